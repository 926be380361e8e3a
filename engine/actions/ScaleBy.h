#pragma once

#include "engine/actions/ScaleTo.h"

namespace eng {

// Scales by factors of the scale at the first step.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);
    Action* clone() const override;
    void start(Node* target) override;

private:
    ScaleBy(double d, float fx, float fy) : ScaleTo(d, fx, fy) {}
};

}  // namespace eng
