/*
 * Moves a node along a line with hops on top, carrying along position changes made between its
 * steps.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace eng {

JumpBy* JumpBy::create(double duration, Vec2 delta, float height, int jumps) {
    auto* a = new JumpBy(duration, delta, height, jumps);
    a->autorelease();
    return a;
}

Action* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

void JumpBy::start(Node* target) {
    ActionInterval::start(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
    shift_ = {0, 0};
    last_ = start_;
}

void JumpBy::update(double t) {
    // Must be read before setPosition below: any difference from last_ was made by others.
    shift_ += target_->getPosition() - last_;
    Vec2 p;
    if (t >= 1) {
        p = end_ + shift_;
    } else {
        // Without a positive jump count the hop stays 0 and the move is straight.
        double hop = t * (jumps_ > 0 ? jumps_ : 0);
        double f = hop - std::floor(hop);
        // The parabola peaks at f 0.5: with 2 jumps, t 0.25 lifts by the full height_.
        float lift = static_cast<float>(height_ * 4.0 * f * (1.0 - f));
        p = start_ + shift_ + delta_ * static_cast<float>(t) + Vec2(0, lift);
    }
    target_->setPosition(p);
    last_ = p;
}

}  // namespace eng
