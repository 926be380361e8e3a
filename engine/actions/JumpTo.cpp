/*
 * Turns a fixed destination into a jump delta when the action starts.
 */
#include "engine/actions/JumpTo.h"

#include "engine/nodes/Node.h"

namespace eng {

JumpTo* JumpTo::create(double duration, Vec2 position, float height, int jumps) {
    auto* a = new JumpTo(duration, position, height, jumps);
    a->autorelease();
    return a;
}

Action* JumpTo::clone() const { return create(duration_, destination_, height_, jumps_); }

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    // Must follow JumpBy::start, which sets start_ and fills end_ from the old delta_.
    delta_ = destination_ - start_;
    end_ = destination_;
}

}  // namespace eng
