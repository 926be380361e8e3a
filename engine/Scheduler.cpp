/*
 * Calls update on scheduled nodes in scheduling order. Unscheduling only blanks an entry and
 * update() drops the blanks after its loop, so positions hold while node code schedules or
 * unschedules nodes.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/nodes/Node.h"
#include "engine/base/RefPtr.h"

namespace eng {

Scheduler::~Scheduler() {
    for (Entry& e : entries_)
        if (e.node) e.node->updateScheduled_ = false;
}

void Scheduler::scheduleUpdate(Node* node) {
    if (node->updateScheduled_) return;
    node->updateScheduled_ = true;
    entries_.push_back({node, frame_});
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (!node->updateScheduled_) return;
    node->updateScheduled_ = false;
    for (Entry& e : entries_) {
        if (e.node == node) {
            e.node = nullptr;
            ++dead_;
        }
    }
}

void Scheduler::update(float dt) {
    const uint64_t frame = frame_;
    // The count is fixed and entries are reached by index, since an update may append and make the
    // vector reallocate.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* node = entries_[i].node;
        if (!node || entries_[i].frame >= frame || !node->running_ || node->paused_ || node->enteredFrame_ >= frame)
            continue;
        // Holds the node until its update returns, even if that call drops the last other
        // reference.
        RefPtr<Node> keep(node);
        node->update(dt);
    }
    if (dead_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.node; }),
                       entries_.end());
        dead_ = 0;
    }
}

}  // namespace eng
