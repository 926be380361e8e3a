/*
 * Turns a relative angle into an end rotation when the action starts.
 */
#include "engine/actions/RotateBy.h"

namespace eng {

RotateBy* RotateBy::create(double duration, float degrees) {
    auto* a = new RotateBy(duration, degrees);
    a->autorelease();
    return a;
}

Action* RotateBy::clone() const { return create(duration_, arg_); }

void RotateBy::start(Node* target) {
    RotateTo::start(target);
    // Replaces the absolute end_ set by RotateTo::start, which also supplies start_.
    end_ = start_ + arg_;
}

}  // namespace eng
