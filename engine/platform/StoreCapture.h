#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Store.h"

namespace eng {

// Watches the sets made on a store while it lives, for work whose settings must be kept together
// with something written elsewhere: it lists what the sets changed and can undo them. While it
// watches the store flushes nothing, so none of it reaches the file before the work's outcome is
// known. A store has at most one capture at a time; a second one on the same store watches
// nothing.
class StoreCapture {
public:
    struct Change {
        std::string key;
        Store::Value value;  // its kind is Store::kindName(value)
    };

    explicit StoreCapture(Store& store);
    // Stops watching; the changes stay.
    ~StoreCapture();
    // Stops watching, so the store may flush again, and keeps what revert() needs: for work that
    // saves the store itself and takes its sets back when the save fails (revert() is right only
    // while no flush has written them). Sets made from now on are not watched.
    void stopWatching();
    StoreCapture(const StoreCapture&) = delete;
    StoreCapture& operator=(const StoreCapture&) = delete;

    // Every key whose value differs from the one it held when the capture began, with its value
    // now, sorted by key.
    std::vector<Change> changes() const;
    bool empty() const { return changes().empty(); }
    // Puts every key back as it was when the capture began: its value (a key the sets made goes
    // again), and whether it waited for the next flush.
    void revert();

private:
    friend class Store;
    struct Before {
        std::optional<Store::Value> value;
        bool dirty = false;
        std::optional<std::string> fromFile;
        bool replacing = false;
    };
    // Called by the store before the first change of `key` while the capture watches.
    void remember(const std::string& key);

    Store& store_;
    bool watching_ = false;
    std::map<std::string, Before> before_;
};

}  // namespace eng
