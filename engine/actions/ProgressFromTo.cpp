/*
 * Runs a progress change from a given value instead of the bar's own.
 */
#include "engine/actions/ProgressFromTo.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(double duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo(duration, fromPercent, toPercent);
    a->autorelease();
    return a;
}

Action* ProgressFromTo::clone() const { return create(duration_, fixedFrom_, to_); }

void ProgressFromTo::start(Node* target) {
    ProgressTo::start(target);
    // Must come after ProgressTo::start, which may set from_ from the bar.
    from_ = fixedFrom_;
}

}  // namespace eng
