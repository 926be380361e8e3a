/*
 * Snapshots what a store holds for a key just before its first watched change, so the sets can be
 * listed or undone. The store's capture_ pointer marks the capture in charge, and before_ holds
 * one snapshot for each key. changes() compares these with the live values, while revert() writes
 * them back into the store's tables.
 */
#include "engine/platform/StoreCapture.h"

namespace eng {

StoreCapture::StoreCapture(Store& store) : store_(store) {
    if (store_.capture_) return;
    store_.capture_ = this;
    watching_ = true;
}

StoreCapture::~StoreCapture() { stopWatching(); }

void StoreCapture::stopWatching() {
    // Only the capture that registered itself clears the pointer; a second one would otherwise end
    // the first one's watch.
    if (watching_) store_.capture_ = nullptr;
    watching_ = false;
}

void StoreCapture::remember(const std::string& key) {
    // The first snapshot stands: a later one would make revert() stop at a value set midway.
    if (before_.count(key)) return;
    Before b;
    if (auto it = store_.values_.find(key); it != store_.values_.end()) b.value = it->second;
    b.dirty = store_.dirty_.count(key) != 0;
    if (auto it = store_.fromFile_.find(key); it != store_.fromFile_.end()) b.fromFile = it->second;
    b.replacing = store_.replacing_.count(key) != 0;
    before_.emplace(key, std::move(b));
}

std::vector<StoreCapture::Change> StoreCapture::changes() const {
    std::vector<Change> out;
    for (const auto& [key, before] : before_) {
        auto it = store_.values_.find(key);
        if (it == store_.values_.end()) continue;
        if (before.value && Store::sameValue(*before.value, it->second)) continue;
        out.push_back({key, it->second});
    }
    return out;
}

void StoreCapture::revert() {
    for (const auto& [key, before] : before_) {
        if (before.value) store_.values_[key] = *before.value;
        else store_.values_.erase(key);
        // Nothing was flushed while the capture watched (nor by a flush that failed since): the
        // file still holds what it held.
        if (before.dirty) store_.dirty_.insert(key);
        else store_.dirty_.erase(key);
        if (before.fromFile) store_.fromFile_[key] = *before.fromFile;
        else store_.fromFile_.erase(key);
        if (before.replacing) store_.replacing_.insert(key);
        else store_.replacing_.erase(key);
    }
    before_.clear();
}

}  // namespace eng
