/*
 * Interpolates a node's rotation from the value read in start to end_, which a subclass may
 * replace.
 */
#include "engine/actions/RotateTo.h"

#include "engine/nodes/Node.h"

namespace eng {

RotateTo* RotateTo::create(double duration, float degrees) {
    auto* a = new RotateTo(duration, degrees);
    a->autorelease();
    return a;
}

Action* RotateTo::clone() const { return create(duration_, arg_); }

void RotateTo::start(Node* target) {
    ActionInterval::start(target);
    start_ = target->getRotation();
    end_ = arg_;
}

void RotateTo::update(double t) {
    // From 350 to 10 degrees, t 0.5 gives 180.
    target_->setRotation(t >= 1 ? end_ : static_cast<float>(start_ + (end_ - start_) * t));
}

}  // namespace eng
