/*
 * Restarts one action without end, passing leftover time from run to run. A step leaves the loop
 * only when the action needs more time, has no length, or the repeat itself was stopped.
 */
#include "engine/RepeatForever.h"

#include <limits>

namespace eng {

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->inner_ = adopt(action);
    r->autorelease();
    return r;
}

Action* RepeatForever::clone() const {
    return create(inner_->clone());
}

double RepeatForever::duration() const {
    return std::numeric_limits<double>::infinity();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    innerActive_ = false;
}

double RepeatForever::step(double dt) {
    // A body of zero length can hand back the whole dt, so looping on it might never end.
    const bool timed = inner_->duration() > 0;
    for (;;) {
        if (!innerActive_) {
            inner_->start(target_);
            innerActive_ = true;
        }
        double left = inner_->step(dt);
        if (stopped_) return 0;
        if (!inner_->isDone()) return 0;
        innerActive_ = false;
        inner_->stop();
        if (!timed) return 0;  // a 0 s body: once per frame
        dt = left;
    }
}

void RepeatForever::stop() {
    if (innerActive_) {
        innerActive_ = false;
        inner_->stop();
    }
    Action::stop();
}

}  // namespace eng
