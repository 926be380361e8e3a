/*
 * Steps all unfinished members with the same dt and is done once none is left running. Each member
 * is started on its first step and stopped as soon as it finishes, so stop only has to end those
 * still active.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <limits>

namespace eng {

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    auto* s = new Spawn();
    for (Action* a : actions) {
        if (!a) continue;
        Member m;
        m.action = adopt(a);
        // The longest member sets the duration, which stays 0 without members.
        s->duration_ = std::max(s->duration_, m.action->duration());
        s->members_.push_back(std::move(m));
    }
    s->autorelease();
    return s;
}

Action* Spawn::clone() const {
    std::vector<Action*> copies;
    for (const auto& m : members_) copies.push_back(m.action->clone());
    return create(copies);
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& m : members_) {
        m.active = false;
        m.finished = false;
    }
}

double Spawn::step(double dt) {
    bool allDone = true;
    // Infinity marks that no member finished in this step. An empty spawn therefore returns all of
    // dt.
    double left = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < members_.size(); ++i) {
        Member& m = members_[i];
        if (m.finished) continue;
        if (!m.active) {
            m.action->start(target_);
            m.active = true;
        }
        double l = m.action->step(dt);
        // Returns before touching further members, since a member's step may have stopped the
        // whole spawn.
        if (stopped_) return 0;
        if (m.action->isDone()) {
            // The flags change before the member's stop, so a nested stop() skips it.
            m.active = false;
            m.finished = true;
            m.action->stop();
            // Members of 1 s and 2 s in a 3 s step leave 2 and 1, so 1 is returned.
            left = std::min(left, l);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    done_ = true;
    // The longest member finished last and left the least time over.
    return left == std::numeric_limits<double>::infinity() ? dt : left;
}

void Spawn::stop() {
    for (auto& m : members_) {
        if (m.active) {
            m.active = false;
            m.action->stop();
        }
    }
    Action::stop();
}

}  // namespace eng
