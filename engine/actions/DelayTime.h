/*
 * An interval action that affects nothing but timing.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double seconds);
    Action* clone() const override;

private:
    explicit DelayTime(double d) : ActionInterval(d) {}
    // Stays empty because the node must not change during the wait.
    void update(double) override {}
};

}  // namespace eng
