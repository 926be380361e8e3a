/*
 * Restarts one inner action until the count is reached, feeding the time left by one run into the
 * next. step starts and stops the inner action, and stop ends one still running.
 */
#include "engine/actions/Repeat.h"

#include <limits>

namespace eng {

Repeat* Repeat::create(Action* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    r->inner_ = adopt(action);
    r->times_ = times;
    r->autorelease();
    return r;
}

Action* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

double Repeat::duration() const {
    // Checked first, because times_ stays 0 for an endless repeat.
    if (forever_) return std::numeric_limits<double>::infinity();
    return inner_->duration() * times_;
}

void Repeat::start(Node* target) {
    Action::start(target);
    count_ = 0;
    innerActive_ = false;
}

double Repeat::step(double dt) {
    const bool timed = inner_->duration() > 0;
    while (forever_ || count_ < times_) {
        if (!innerActive_) {
            inner_->start(target_);
            innerActive_ = true;
        }
        double left = inner_->step(dt);
        // The inner step may end with this action stopped, so nothing more is run.
        if (stopped_) return 0;
        if (!inner_->isDone()) return 0;
        // Cleared before inner_->stop(), so a nested stop() cannot stop the inner action twice.
        innerActive_ = false;
        inner_->stop();
        ++count_;
        if (forever_ && !timed) return 0;  // a 0 s body: once per frame
        // A 0.5 s body run twice in a 1.25 s step passes on 0.75, then returns 0.25.
        dt = left;
    }
    done_ = true;
    return dt;
}

void Repeat::stop() {
    if (innerActive_) {
        innerActive_ = false;
        inner_->stop();
    }
    Action::stop();
}

}  // namespace eng
