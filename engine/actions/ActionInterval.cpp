/*
 * Turns elapsed time into a fraction for update(): with duration 2 and elapsed 2.5 it passes 1 and
 * returns 0.5.
 */
#include "engine/actions/ActionInterval.h"

namespace eng {

void ActionInterval::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double ActionInterval::step(double dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        update(1.0);
        done_ = true;
        return elapsed_ - duration_;
    }
    update(elapsed_ / duration_);
    return 0;
}

}  // namespace eng
