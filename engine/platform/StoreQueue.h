#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class Store;

// Changes to the store handed over from any thread and applied on the main thread (in phase 4 of a
// frame, and at the end of the main loop and of the engine). It is shared: whoever holds it may
// post from any thread at any time, without reaching the engine; a change posted after the store
// is gone is dropped with the queue.
class StoreQueue {
public:
    using Change = std::function<void(Store&)>;

    void post(Change change);
    // Everything posted so far, in the order it was posted; the queue is then empty.
    std::vector<Change> takeAll();

private:
    std::mutex mutex_;
    std::vector<Change> changes_;
};

}  // namespace eng
