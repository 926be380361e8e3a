#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

// The key/value store of the game's settings. Values live in memory; every change made during a
// frame is written to `prefs.db` in one transaction when the frame ends (flush). A key never written
// reads 0, 0.0, false or "". Writes from other threads are queued and applied on the main thread.
class Store {
public:
    enum class Kind { Int, Float, Bool, String };
    using Value = std::variant<int, float, bool, std::string>;

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) the store file and loads every key. A file that is not a valid store is
    // renamed `<path>.corrupt-<unix time>` with one notice, and the store starts empty.
    // Returns false only when no usable file could be made (the store then lives in memory only).
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    int getInteger(const std::string& key) const;
    float getFloat(const std::string& key) const;
    bool getBool(const std::string& key) const;
    std::string getString(const std::string& key) const;

    void setInteger(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    std::vector<std::string> keys() const;  // sorted
    // key=value lines, sorted by key: int %d, float %g, bool 0/1, string as stored.
    std::vector<std::string> describeAll() const;

    // Writes pending changes in one transaction; no-op when nothing changed.
    void flush();
    bool hasPendingChanges() const { return !dirty_.empty(); }

    // Thread-safe: queue a change to be applied on the main thread by applyQueued(). A queued
    // read-modify-write (such as adding to an inbox) runs whole on the main thread.
    void post(std::function<void(Store&)> change);
    void applyQueued();

private:
    void set(const std::string& key, Value value);
    bool load();

    std::map<std::string, Value> values_;
    std::map<std::string, bool> dirty_;  // key -> still present (false: erased)
    std::string path_;
    sqlite3* db_ = nullptr;
    std::mutex queueMutex_;
    std::vector<std::function<void(Store&)>> queue_;
};

}  // namespace eng
