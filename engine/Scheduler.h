#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Node;

// Phase 3 of the frame: the per-frame updates of nodes, in scheduling order. An update scheduled
// during frame N first runs in frame N+1, and a node that entered the running scene in frame N
// (however long ago it was scheduled) first updates in N+1, like its actions; only nodes in the
// running scene and not paused run; nodes unscheduled or destroyed during the phase are skipped
// safely.
class Scheduler {
public:
    explicit Scheduler(const uint64_t& frameCounter) : frame_(frameCounter) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    size_t scheduledCount() const { return entries_.size() - dead_; }

    // Phase 3.
    void update(float dt);

private:
    struct Entry {
        Node* node;          // nullptr once unscheduled
        uint64_t frame;      // frame in which it was scheduled
    };
    const uint64_t& frame_;
    std::vector<Entry> entries_;
    size_t dead_ = 0;
};

}  // namespace eng
