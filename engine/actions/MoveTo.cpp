/*
 * Turns a fixed destination into a move delta when the action starts.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace eng {

MoveTo* MoveTo::create(double duration, Vec2 position) {
    auto* a = new MoveTo(duration, position);
    a->autorelease();
    return a;
}

Action* MoveTo::clone() const { return create(duration_, destination_); }

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    delta_ = destination_ - start_;
    // Set directly, because start_ + delta_ could round to slightly off the destination.
    end_ = destination_;
}

}  // namespace eng
