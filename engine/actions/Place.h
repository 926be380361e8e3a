#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace eng {

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    Action* clone() const override { return create(position_); }

private:
    explicit Place(Vec2 p) : position_(p) {}
    void execute() override;
    Vec2 position_;
};

}  // namespace eng
