#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Turns from the rotation at the first step to `degrees` (positive clockwise), linearly, the way
// the numbers go (no shortest-way wrapping).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees);
    Action* clone() const override;
    void start(Node* target) override;

protected:
    RotateTo(double d, float degrees) : ActionInterval(d), arg_(degrees) {}
    void update(double t) override;

    float arg_;
    float start_ = 0, end_ = 0;
};

}  // namespace eng
