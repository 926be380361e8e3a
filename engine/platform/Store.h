#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/StoreQueue.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace eng {

class Notices;
class StoreCapture;

// The key/value store of the game's settings. Values live in memory; every change made during a
// frame is written to `prefs.db` in one transaction when the frame ends (flush). A key never written
// reads 0, 0.0, false or "". Writes from other threads are queued and applied on the main thread.
//
// Reading a key through another kind's accessor converts: int and float convert numerically (a
// float read as an int is truncated toward zero and clamped to the int range, NaN gives 0); a bool
// reads as 0 or 1 through the numeric accessors, and a number reads as true when it is not zero;
// strings and numbers do not convert into each other (a number read as a string gives "", a string
// read as a number gives 0, as a bool false).
//
// The file: SQLite, WAL, synchronous NORMAL, table
// `settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)` with kind one of int, float, bool,
// string. Keys and values are always bound as parameters.
//
// A row that cannot be read (a value whose SQLite type does not fit its kind, an int out of range,
// a bool other than 0 or 1, an unknown kind, a key that is not text) costs that row only: every
// other setting is kept, the row moves to the table `settings_aside(key, kind, value, reason,
// set_aside_at)` of the same file (nothing is destroyed), its key reads its default, and one notice
// names every such key. A value loaded from the file that the game replaces with a value of
// another kind (a hand-edited string under a key the game keeps as an int) is not lost either: the
// flush that writes the new value copies the old row to `settings_aside` in the same transaction,
// and one notice names the key. Only the first change of each loaded value is checked, so values
// the game wrote itself never go aside. Only a file SQLite cannot read as a settings table (not
// SQLite, damaged, a settings table of another shape, another database's tables) is set aside
// whole, renamed with its -wal and -shm files, never deleted. A file the game may not write is read
// without writing anything beside it (no -wal or -shm is made) and the store then lives in memory:
// canSave() says so, and why.
class Store {
public:
    enum class Kind { Int, Float, Bool, String };
    using Value = std::variant<int, float, bool, std::string>;
    // The kind's name as the file keeps it: "int", "float", "bool" or "string".
    static const char* kindName(const Value& value);

    // Notices go to `notices` (or straight to stderr without one).
    Store();
    explicit Store(Notices& notices);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // What open() does when the file is there but cannot be opened or read (no right to read it,
    // an I/O error, something other than a file beside it, a link to nothing): its settings may be
    // the player's whole progress. `InMemory`: one notice, and the store lives in memory, as for
    // any file it cannot use. `Refuse`: no notice, whyNotRead() says why, and the caller stops
    // before anything is written or shown in their place.
    enum class Unreadable { InMemory, Refuse };

    // Opens (or creates) the store file and loads every key, replacing what memory held. Rows that
    // cannot be read are moved to `settings_aside` with one notice naming their keys. A file that
    // is not a valid store is renamed `<path>.corrupt-<unix time>` (its -wal and -shm files beside
    // it likewise) with one notice, and the store starts empty. A file that cannot be read
    // or written (permissions, a missing folder, a full disk) is left alone with one notice (one
    // that is there and cannot be read, as `unreadable` says); a read-only one is read, and left as
    // it was. Returns false only when no file could be had to save to; the store then lives in
    // memory only.
    bool open(const std::string& path, Unreadable unreadable = Unreadable::InMemory);
    // Flushes and closes the file; the values stay in memory.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Whether changes reach a file; when not, whyNotSaved() says why in a few words for the
    // player ("the settings file is read-only").
    bool canSave() const { return db_ != nullptr; }
    const std::string& whyNotSaved() const { return whyNotSaved_; }
    // Why the file the last open() found could not be opened or read, in a few words
    // ("Permission denied", "disk I/O error"); "" when it was read, made or set aside, or was not
    // there.
    const std::string& whyNotRead() const { return whyNotRead_; }
    // Whether the file the store saves to held no setting when it was opened: the open made it (or
    // made it again after setting the old one aside), or it was empty. False when the store cannot
    // save: a file that could not be opened or may only be read may hold anything.
    bool isNew() const { return db_ && new_; }
    // Whether the file holds the key's value as memory does (nothing of it waits for a flush).
    bool isSaved(const std::string& key) const { return db_ && !dirty_.count(key); }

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

    // Writes pending changes in one transaction; no-op when nothing changed. When the write
    // fails the changes stay pending for the next flush (reported once until a flush succeeds).
    // False when changes are left unwritten (a failed write, no file to write to, or a
    // StoreCapture watching: its changes wait for its end). A commit that answers an I/O error
    // but reached the file all the same is a write that succeeded: the answer is what the file
    // holds.
    bool flush();
    // Why the last flush that tried to write failed, in a few words for the player ("the save
    // folder is full or cannot be written"); "" once one has written everything.
    const std::string& whyNotFlushed() const { return whyNotFlushed_; }
    bool hasPendingChanges() const { return !dirty_.empty(); }

    // Thread-safe: queue a change to be applied on the main thread by applyQueued(). A queued
    // read-modify-write (such as adding to an inbox) runs whole on the main thread.
    void post(std::function<void(Store&)> change);
    // The queue itself, for code on other threads that must post without reaching the engine.
    std::shared_ptr<StoreQueue> queue() const { return queue_; }
    // Runs the changes queued so far, in the order they were posted.
    void applyQueued();
    // The end of the main loop and of the engine: the queued changes, then a flush, so nothing
    // handed over after the last frame is lost.
    void applyQueuedAndFlush();

    // The open connection, for tests that watch transactions; nullptr when closed.
    sqlite3* connection() const { return db_; }

private:
    friend class StoreCapture;
    enum class Check { Ok, NotAStore, Unreadable };
    // A row load() could not read, copied as the file holds it.
    struct BadRow {
        std::shared_ptr<sqlite3_value> key, kind, value;
        std::string named;  // for the notice: "\"kUserCoin\" (a bad int value)"
        std::string reason;  // for the side table: "a bad int value"
    };

    static bool sameValue(const Value& a, const Value& b);
    // The value of a row's kind and value columns by the file's rules; "" when it can be read,
    // else why not ("a bad int value").
    static std::string valueOfRow(sqlite3_stmt* st, int kindCol, int valueCol, Value& out);
    void set(const std::string& key, Value value);
    bool openFile(bool afterRename);
    // Reads a file the game may not write (`whyNot` says why, for the player and the notice:
    // "the settings file is read-only"), leaving nothing beside it; the store then lives in
    // memory. False when it cannot be read.
    bool readOnlyFile(const std::string& whyNot);
    // The one notice of a file that cannot be used, naming what failed (`verb`: "read", and
    // `done`: "read" for the player) unless SQLite's code says the folder took no write (a full
    // disk, no room for a journal).
    void cannotUse(const char* verb, const char* done, int rc, const std::string& why);
    // The file is there and its settings could not be had: as unreadable_ says. False.
    bool cannotRead(const char* verb, const char* done, int rc, const std::string& why);
    Check load(std::string& reason, std::map<std::string, Value>& into, std::vector<BadRow>& bad);
    // Inside the flush's transaction: copies the file's rows of the keys in replacing_ to
    // settings_aside, listing in `kept` the keys whose row was there. False when SQLite failed.
    bool copyAside(std::vector<std::string>& kept);
    // Moves the bad rows to settings_aside in one transaction; "" or why it could not.
    std::string keepAside(const std::vector<BadRow>& bad);
    void reportBadRows(const std::vector<BadRow>& bad, const std::string& failure);
    bool prepare();
    void finalize();
    // prepare(), leaving nothing half prepared when it fails.
    bool prepareAgain();
    // After a commit that answered an error: whether its transaction is in the file all the same
    // (its last frame reached the -wal before the error), with the connection opened again so its
    // next flush writes after it. Without a connection from then on when none can be opened.
    bool committedAfterAll();
    // Whether the file holds every pending change as memory does, as the next open reads it.
    bool fileHoldsChanges() const;

    Notices& notices() const;

    std::unique_ptr<Notices> ownNotices_;
    Notices* notices_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    // Keys still holding the value loaded from the file, with its kind; the game's first change
    // of each ends its entry.
    std::map<std::string, std::string> fromFile_;
    // Keys whose file row goes to settings_aside with the next flush: a value of another kind
    // replaces it.
    std::set<std::string> replacing_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    bool failing_ = false;  // the last flush failed (reported)
    bool new_ = false;      // the file held no setting when it was opened
    int loadRc_ = 0;        // what SQLite answered when load() failed
    std::string whyNotSaved_ = "the settings file is not open";
    std::string whyNotFlushed_;
    std::string whyNotRead_;
    Unreadable unreadable_ = Unreadable::InMemory;
    StoreCapture* capture_ = nullptr;  // while one watches, nothing is flushed
    std::shared_ptr<StoreQueue> queue_ = std::make_shared<StoreQueue>();
};

}  // namespace eng
