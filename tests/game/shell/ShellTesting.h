#pragma once

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace shelltest {

// The running scene's screen layer when it is a T, else nullptr.
template <class T>
T* RunningLayer(harness::Harness& h) {
    eng::Scene* scene = h.scene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (T* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// Runs standard frames until `done` holds (checked after each frame) or `limit` seconds of game
// time have passed; returns the game time at which it held.
inline std::optional<double> RunUntil(harness::Harness& h, const std::function<bool()>& done, double limit) {
    const double end = h.director().gameTime() + limit;
    while (h.director().gameTime() < end) {
        if (!h.frame()) return std::nullopt;
        if (done()) return h.director().gameTime();
    }
    return std::nullopt;
}

// The first column of the first row of `sql` in the SQLite file at `path`, read through a
// connection of its own (what is on disk); nullopt when the file or the row is not there.
inline std::optional<std::string> FileValue(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            value = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return value;
}

// A stored setting as the store's file holds it.
inline std::optional<std::string> StoredOnDisk(harness::Harness& h, const std::string& key) {
    return FileValue(h.prefsPath(), "select value from settings where key='" + key + "'");
}

}  // namespace shelltest
