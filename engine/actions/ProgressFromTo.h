#pragma once

#include "engine/actions/ProgressTo.h"

namespace eng {

// Moves a progress bar's percentage from one value to another; nothing changes before its first
// step.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(double duration, float fromPercent, float toPercent);
    Action* clone() const override;
    void start(Node* target) override;

private:
    ProgressFromTo(double d, float from, float to) : ProgressTo(d, to), fixedFrom_(from) {}
    float fixedFrom_;
};

}  // namespace eng
