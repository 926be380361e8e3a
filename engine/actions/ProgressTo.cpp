/*
 * Interpolates a progress bar's percentage from the value read in start to a fixed end.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/nodes/ProgressBar.h"

namespace eng {

ProgressTo* ProgressTo::create(double duration, float percent) {
    auto* a = new ProgressTo(duration, percent);
    a->autorelease();
    return a;
}

Action* ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::start(Node* target) {
    ActionInterval::start(target);
    // For a node that is not a progress bar from_ is left alone, and update does nothing.
    if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->percentageForActionStart();
}

void ProgressTo::update(double t) {
    auto* bar = dynamic_cast<ProgressBar*>(target_);
    if (!bar) return;
    // The end is passed as it is, free of rounding.
    bar->setPercentageFromAction(t >= 1 ? to_ : static_cast<float>(from_ + (to_ - from_) * t));
}

}  // namespace eng
