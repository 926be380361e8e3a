/*
 * Builds and copies an action that only lets its duration pass.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(double seconds) {
    auto* a = new DelayTime(seconds);
    a->autorelease();
    return a;
}

Action* DelayTime::clone() const { return create(duration_); }

}  // namespace eng
