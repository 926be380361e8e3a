#pragma once

#include "engine/actions/MoveBy.h"

namespace eng {

// A move whose delta is taken at its first step: from where the node is then to `position`.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, Vec2 position);
    Action* clone() const override;
    void start(Node* target) override;

private:
    MoveTo(double d, Vec2 position) : MoveBy(d, {}), destination_(position) {}
    Vec2 destination_;
};

}  // namespace eng
