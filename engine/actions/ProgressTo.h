#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Moves a progress bar's percentage to `percent` from the value it has when the action starts (its
// first step, or the moment the action before it in a sequence ends). Two progress actions started
// on one bar in the same frame both start from the value the bar had before that frame's steps.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(double duration, float percent);
    Action* clone() const override;
    void start(Node* target) override;

protected:
    ProgressTo(double d, float to) : ActionInterval(d), to_(to) {}
    void update(double t) override;

    float from_ = 0;
    float to_;
};

}  // namespace eng
