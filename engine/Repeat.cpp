/*
 * Plays one action a fixed number of times by restarting it, feeding the time left over by each
 * run into the next.
 */
#include "engine/Repeat.h"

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
    return inner_->duration() * times_;
}

void Repeat::start(Node* target) {
    Action::start(target);
    count_ = 0;
    innerActive_ = false;
}

double Repeat::step(double dt) {
    // With times_ at 3 and a 0.5 s body, a dt of 1.25 completes two runs and starts the third with
    // 0.25.
    while (count_ < times_) {
        if (!innerActive_) {
            inner_->start(target_);
            innerActive_ = true;
        }
        double left = inner_->step(dt);
        if (stopped_) return 0;
        if (!inner_->isDone()) return 0;
        // Cleared before the call, so a stop() re-entered from it cannot stop the inner action
        // twice.
        innerActive_ = false;
        inner_->stop();
        ++count_;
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
