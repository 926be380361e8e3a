/*
 * Gathers changes under a mutex; takeAll() swaps the whole batch out, so running it needs no lock.
 */
#include "engine/platform/StoreQueue.h"

namespace eng {

void StoreQueue::post(Change change) {
    std::lock_guard lock(mutex_);
    changes_.push_back(std::move(change));
}

std::vector<StoreQueue::Change> StoreQueue::takeAll() {
    std::vector<Change> taken;
    std::lock_guard lock(mutex_);
    taken.swap(changes_);
    return taken;
}

}  // namespace eng
