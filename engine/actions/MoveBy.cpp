/*
 * Moves a node by a delta while adding up what others moved it between steps.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace eng {

MoveBy* MoveBy::create(double duration, Vec2 delta) {
    auto* a = new MoveBy(duration, delta);
    a->autorelease();
    return a;
}

Action* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::start(Node* target) {
    ActionInterval::start(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
    shift_ = {0, 0};
    last_ = start_;
}

void MoveBy::update(double t) {
    shift_ += target_->getPosition() - last_;
    // With start 0, delta 100 and an outside push of 10, t 0.5 gives 60 and the end gives 110.
    Vec2 p = t >= 1 ? end_ + shift_ : start_ + shift_ + delta_ * static_cast<float>(t);
    target_->setPosition(p);
    last_ = p;
}

}  // namespace eng
