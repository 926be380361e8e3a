/*
 * Resets and marks the run state common to actions, and claims children for composites.
 */
#include "engine/actions/Action.h"

namespace eng {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
}

Action* Action::adopt(Action* child) {
    if (!child) return nullptr;
    // Run state lives in the object, so a second user needs a copy.
    if (child->isInUse()) child = child->clone();
    child->owned_ = true;
    return child;
}

}  // namespace eng
