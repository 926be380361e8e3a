/*
 * Runs child actions in order, one active at a time. step starts a child when its turn comes,
 * stops it when done and gives its leftover time to the next.
 */
#include "engine/actions/Sequence.h"

namespace eng {

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* s = new Sequence();
    for (Action* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(adopt(a));
        s->duration_ += s->actions_.back()->duration();
    }
    s->autorelease();
    return s;
}

Action* Sequence::clone() const {
    std::vector<Action*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

void Sequence::start(Node* target) {
    Action::start(target);
    // Resetting here lets the same sequence run again, for example inside a Repeat.
    index_ = 0;
    childActive_ = false;
}

double Sequence::step(double dt) {
    while (index_ < actions_.size()) {
        Action* a = actions_[index_].get();
        if (!childActive_) {
            a->start(target_);
            childActive_ = true;
        }
        double left = a->step(dt);
        // A child's step may end with the whole sequence stopped, so no further child starts.
        if (stopped_) return 0;
        if (!a->isDone()) return 0;
        childActive_ = false;
        a->stop();
        ++index_;
        dt = left;
    }
    // An empty sequence gets here at once and returns all of dt.
    done_ = true;
    return dt;
}

void Sequence::stop() {
    // Children already finished were stopped in step, so only the active one is left.
    if (childActive_ && index_ < actions_.size()) {
        childActive_ = false;
        actions_[index_]->stop();
    }
    Action::stop();
}

}  // namespace eng
