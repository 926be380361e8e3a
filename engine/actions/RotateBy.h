#pragma once

#include "engine/actions/RotateTo.h"

namespace eng {

// Turns by `degrees` (positive clockwise) from the rotation at the first step.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(double duration, float degrees);
    Action* clone() const override;
    void start(Node* target) override;

private:
    RotateBy(double d, float degrees) : RotateTo(d, degrees) {}
};

}  // namespace eng
