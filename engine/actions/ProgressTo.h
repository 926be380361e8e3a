#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Moves a progress bar's percentage to `percent` from the value it had when the action took its
// first step. Two progress actions that take their first step in the same frame both start from the
// value the bar had before that frame's action steps.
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
