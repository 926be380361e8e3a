/*
 * Switches a node's visibility with the progress of the action. start saves the visibility, and
 * the final update or stop puts it back.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace eng {

Blink* Blink::create(double duration, int times) {
    auto* a = new Blink(duration, times);
    a->autorelease();
    return a;
}

Action* Blink::clone() const { return create(duration_, times_); }

void Blink::start(Node* target) {
    ActionInterval::start(target);
    original_ = target->isVisible();
    restorePending_ = true;
}

void Blink::update(double t) {
    if (t >= 1 || times_ <= 0) {
        target_->setVisible(original_);
        return;
    }
    // With times_ 3 and t 0.5, slice is 1.5 and within is 0.5, so the node is visible.
    double slice = t * times_;
    double within = slice - std::floor(slice);
    target_->setVisible(within >= 0.5);
}

void Blink::stop() {
    // A stop without a start before it, or a second stop, leaves the node's visibility alone.
    if (restorePending_ && target_) target_->setVisible(original_);
    restorePending_ = false;
    ActionInterval::stop();
}

}  // namespace eng
