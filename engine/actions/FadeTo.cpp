/*
 * Interpolates a node's opacity from the value read in start to an end fixed at creation.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

namespace eng {

FadeTo* FadeTo::create(double duration, int opacity) {
    auto* a = new FadeTo(duration, opacity);
    a->autorelease();
    return a;
}

Action* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::start(Node* target) {
    ActionInterval::start(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (t >= 1) {
        target_->setOpacity(end_);
        return;
    }
    // From 0 to 255, t 0.5 gives 127.5, which is cut to 127.
    target_->setOpacity(static_cast<int>(start_ + (end_ - start_) * t));
}

}  // namespace eng
