#pragma once

#include "engine/actions/JumpBy.h"

namespace eng {

// A jump whose delta is taken at its first step: from where the node is then to `position`.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, Vec2 position, float height, int jumps);
    Action* clone() const override;
    void start(Node* target) override;

private:
    JumpTo(double d, Vec2 position, float height, int jumps)
        : JumpBy(d, {}, height, jumps), destination_(position) {}
    Vec2 destination_;
};

}  // namespace eng
