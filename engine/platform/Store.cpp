#include "engine/platform/Store.h"

#include "engine/platform/Files.h"
#include "engine/platform/StoreCapture.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/Notices.h"

namespace eng {

namespace {

bool pathExists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// What SQLite answers when the folder takes no write: a full disk, a journal or a -shm that cannot
// be made or grown, a write or a sync that fails. A read that fails is not one.
bool isFolderTrouble(int rc) {
    if (rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ) return false;
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: return true;
        default: return rc == SQLITE_READONLY_CANTINIT || rc == SQLITE_READONLY_DIRECTORY;
    }
}

// `path` as an SQLite URI file name, with its query options.
std::string uriOf(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Damage and foreign files are "not a store"; anything else (locks, permissions, I/O) is a
// reason to leave the file alone.
bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

// Rows the store keeps rather than destroys, with why and when.
const char* const kAsideTable =
    "CREATE TABLE IF NOT EXISTS settings_aside(key, kind, value, reason TEXT, set_aside_at INTEGER)";
const char* const kReplacedByAnotherKind = "replaced by a value of another kind";

struct Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

std::string columnText(sqlite3_stmt* st, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
    int n = sqlite3_column_bytes(st, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

}  // namespace

Store::Store() : ownNotices_(std::make_unique<Notices>()), notices_(ownNotices_.get()) {}

Store::Store(Notices& notices) : notices_(&notices) {}

Store::~Store() { close(); }

Notices& Store::notices() const { return *notices_; }

const char* Store::kindName(const Value& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        case 2: return "bool";
        default: return "string";
    }
}

bool Store::sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return *fa == fb || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}

// ---- reading ----

int Store::getInteger(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const Value& v = it->second;
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const float* f = std::get_if<float>(&v)) {
        if (std::isnan(*f)) return 0;
        if (*f >= 2147483648.0f) return INT_MAX;
        if (*f <= -2147483648.0f) return INT_MIN;
        return static_cast<int>(*f);
    }
    return 0;
}

float Store::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const Value& v = it->second;
    if (const float* f = std::get_if<float>(&v)) return *f;
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    return 0.0f;
}

bool Store::getBool(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    const Value& v = it->second;
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const int* i = std::get_if<int>(&v)) return *i != 0;
    if (const float* f = std::get_if<float>(&v)) return *f != 0.0f;
    return false;
}

std::string Store::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

bool Store::has(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

std::vector<std::string> Store::describeAll() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) {
        std::string text;
        if (const int* i = std::get_if<int>(&v)) {
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&v)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
            text = buf;
        } else if (const bool* b = std::get_if<bool>(&v)) {
            text.push_back(*b ? '1' : '0');
        } else {
            text = std::get<std::string>(v);
        }
        std::string line;
        line.reserve(k.size() + 1 + text.size());
        line.append(k).append(1, '=').append(text);
        out.push_back(std::move(line));
    }
    return out;
}

// ---- writing ----

void Store::set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, value)) return;
    if (capture_) capture_->remember(key);
    if (it != values_.end()) {
        // The first change of a value the file held: another kind keeps the file's row aside.
        auto loaded = fromFile_.find(key);
        if (loaded != fromFile_.end()) {
            if (loaded->second != kindName(value)) replacing_.insert(key);
            fromFile_.erase(loaded);
        }
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_.insert(key);
}

void Store::setInteger(const std::string& key, int value) { set(key, value); }
void Store::setFloat(const std::string& key, float value) { set(key, value); }
void Store::setBool(const std::string& key, bool value) { set(key, value); }
void Store::setString(const std::string& key, const std::string& value) { set(key, value); }

void Store::post(std::function<void(Store&)> change) { queue_->post(std::move(change)); }

void Store::applyQueued() {
    for (auto& change : queue_->takeAll())
        if (change) change(*this);
}

void Store::applyQueuedAndFlush() {
    applyQueued();
    flush();
}

bool Store::flush() {
    if (dirty_.empty()) return true;
    if (capture_) return false;
    if (!db_) {
        dirty_.clear();  // memory only: nothing to write to
        replacing_.clear();
        return false;
    }
    auto stepDone = [](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    };
    // A connection opened again after a commit that answered an error prepares its statements
    // once the file can be read.
    bool ok = (remove_ || prepareAgain()) && stepDone(begin_);
    bool inTransaction = ok;
    std::vector<std::string> keptAside;
    if (ok && !replacing_.empty()) ok = copyAside(keptAside);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const auto held = values_.find(*it);
        if (held == values_.end()) {
            // A key that went again (an undone change): the file keeps no row of it.
            sqlite3_bind_text(remove_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            ok = stepDone(remove_);
            sqlite3_clear_bindings(remove_);
            continue;
        }
        const Value& v = held->second;
        sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, kindName(v), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int64(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else if (const bool* b = std::get_if<bool>(&v)) {
            sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
        } else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = stepDone(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    const bool committing = ok;
    if (ok) ok = stepDone(commit_);
    if (!ok) {
        const std::string why = sqlite3_errmsg(db_);
        const int rc = sqlite3_extended_errcode(db_);
        if (inTransaction && !sqlite3_get_autocommit(db_)) stepDone(rollback_);
        // A commit that answers an I/O error may have reached the file all the same (a full disk
        // takes no write, a lock none is made under): what the file holds is the answer.
        if (!committing || (rc & 0xff) != SQLITE_IOERR || !committedAfterAll()) {
            whyNotFlushed_ = isFolderTrouble(rc) ? "the save folder is full or cannot be written"
                                                 : "the settings file cannot be written";
            if (!failing_)
                notices().notice(path_ + ": cannot save settings (" + why + "); will try again");
            failing_ = true;
            return false;  // the changes stay pending
        }
    }
    if (failing_) notices().notice(path_ + ": settings saved again");
    failing_ = false;
    whyNotFlushed_.clear();
    dirty_.clear();
    replacing_.clear();
    if (!keptAside.empty()) {
        std::string names;
        for (const std::string& key : keptAside) names += (names.empty() ? "\"" : ", \"") + key + "\"";
        notices().notice(path_ + ": settings stored with another kind than the file held: " + names +
                         "; the old rows are kept in its table settings_aside");
    }
    return true;
}

bool Store::copyAside(std::vector<std::string>& kept) {
    // Copied from the file itself, so the row is kept exactly as it was written there.
    Stmt copy;
    if (sqlite3_exec(db_, kAsideTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings_aside(key, kind, value, reason, set_aside_at)"
                           " SELECT key, kind, value, ?2, ?3 FROM settings WHERE key = ?1",
                           -1, &copy.st, nullptr) != SQLITE_OK)
        return false;
    const sqlite3_int64 now = static_cast<sqlite3_int64>(std::time(nullptr));
    for (const std::string& key : replacing_) {
        sqlite3_bind_text(copy.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(copy.st, 2, kReplacedByAnotherKind, -1, SQLITE_STATIC);
        sqlite3_bind_int64(copy.st, 3, now);
        if (sqlite3_step(copy.st) != SQLITE_DONE) return false;
        if (sqlite3_changes(db_) > 0) kept.push_back(key);
        sqlite3_reset(copy.st);
        sqlite3_clear_bindings(copy.st);
    }
    return true;
}

bool Store::committedAfterAll() {
    // SQLite counts the frames of a commit only once it has answered, so this connection would
    // write over them with its next flush, while every later open reads them: it is closed
    // without folding the -wal into the file, and opened again once the file has been read.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    const bool holds = fileHoldsChanges();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        cannotUse("open", "opened", rc, why);
        return holds;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return holds;
}

bool Store::fileHoldsChanges() const {
    // A connection of its own that keeps its index of the -wal in its memory, so it reads the
    // -wal's frames as an open after the program's end does, and writes nothing.
    sqlite3* file = nullptr;
    bool holds = sqlite3_open_v2(path_.c_str(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
                 SQLITE_OK;
    sqlite3_db_config(file, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    holds = holds && sqlite3_exec(file, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    {
        Stmt q;
        holds = holds && sqlite3_prepare_v2(file, "SELECT kind, value FROM settings WHERE key = ?1", -1, &q.st,
                                            nullptr) == SQLITE_OK;
        for (auto it = dirty_.begin(); holds && it != dirty_.end(); ++it) {
            sqlite3_bind_text(q.st, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            const int rc = sqlite3_step(q.st);
            const auto held = values_.find(*it);
            Value value;
            // A key that went again has no row.
            if (rc == SQLITE_DONE) holds = held == values_.end();
            else holds = rc == SQLITE_ROW && held != values_.end() && valueOfRow(q.st, 0, 1, value).empty() &&
                         sameValue(value, held->second);
            sqlite3_reset(q.st);
        }
    }
    sqlite3_close(file);
    return holds;
}

bool Store::prepareAgain() {
    if (prepare()) return true;
    finalize();
    return false;
}

// ---- the file ----

bool Store::open(const std::string& path, Unreadable unreadable) {
    close();
    path_ = path;
    unreadable_ = unreadable;
    whyNotRead_.clear();
    values_.clear();
    dirty_.clear();
    fromFile_.clear();
    replacing_.clear();
    failing_ = false;
    new_ = false;
    return openFile(false);
}

void Store::close() {
    if (!db_) return;
    flush();
    finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    whyNotSaved_ = "the settings file is not open";
}

void Store::finalize() {
    for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &remove_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

void Store::cannotUse(const char* verb, const char* done, int rc, const std::string& why) {
    if (isFolderTrouble(rc)) {
        whyNotSaved_ = "the save folder is full or cannot be written";
        notices().notice(folderOf(path_) + ": the folder is full or cannot be written, so " + path_ +
                         " cannot be used (" + why + "); settings will not be saved");
        return;
    }
    whyNotSaved_ = std::string("the settings file cannot be ") + done;
    notices().notice(path_ + ": cannot " + verb + " the settings file (" + why + "); settings will not be saved");
}

bool Store::cannotRead(const char* verb, const char* done, int rc, const std::string& why) {
    whyNotRead_ = why;
    if (unreadable_ == Unreadable::InMemory) {
        cannotUse(verb, done, rc, why);
    } else {
        whyNotSaved_ = std::string("the settings file cannot be ") + done;
    }
    return false;
}

bool Store::openFile(bool afterRename) {
    // A pipe in the file's place or in that of one beside it would keep SQLite's open waiting for
    // good. Only a file holds settings: one blocked that way cannot be read.
    if (std::string why = Files::databaseBlocker(path_); !why.empty()) {
        if (Files::exists(path_)) return cannotRead("open", "opened", SQLITE_OK, why);
        cannotUse("open", "opened", SQLITE_OK, why);
        return false;
    }
    const bool existed = pathExists(path_);
    if (existed) {
        // The system's own reason when the file cannot even be opened for reading (its mode, a
        // link to nothing), which SQLite would only call a file it cannot open.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return cannotRead("read", "read", SQLITE_OK, std::strerror(errno));
        ::close(fd);
    }
    // A file the game may not write (its mode, a read-only disk) is only read.
    if (existed && ::access(path_.c_str(), W_OK) != 0) return readOnlyFile("the settings file is read-only");
    const bool walWas = pathExists(path_ + "-wal"), shmWas = pathExists(path_ + "-shm");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        if (existed) return cannotRead("open", "opened", SQLITE_OK, why);
        cannotUse("open", "opened", SQLITE_OK, why);  // the file itself, whatever the code
        return false;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);

    // Until the file is known to be a store, closing must neither remove a journal beside it nor
    // fold that journal into the file: a file set aside keeps its bytes and its -wal as they were.
    int persistWal = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string reason;
    std::map<std::string, Value> loaded;
    std::vector<BadRow> bad;
    Check check = existed ? load(reason, loaded, bad) : Check::Ok;
    persistWal = 0;
    if (check == Check::Ok) {
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    if (check == Check::NotAStore && !afterRename) {
        sqlite3_close(db_);
        db_ = nullptr;
        std::string aside = Files::setAsideCorrupt(path_);
        if (aside.empty()) {
            notices().notice(path_ + ": not a valid settings file (" + reason +
                             ") and it cannot be renamed; settings will not be saved");
            whyNotSaved_ = "the settings file is damaged";
            return false;
        }
        notices().notice(path_ + ": not a valid settings file (" + reason + "); renamed to " + aside +
                         ", starting with fresh settings");
        return openFile(true);
    }
    if (check != Check::Ok) {
        const int error = sqlite3_system_errno(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        // A file that could not be read is left as it was found: an empty -wal and a -shm the
        // attempt made go (this copy holds the folder, so no other copy of the game uses them).
        struct stat wal {};
        if (!walWas && ::stat((path_ + "-wal").c_str(), &wal) == 0 && S_ISREG(wal.st_mode) && wal.st_size == 0)
            ::unlink((path_ + "-wal").c_str());
        if (!shmWas) ::unlink((path_ + "-shm").c_str());
        // A full disk has no room for the -shm a reading takes, yet the file itself reads as it
        // is: the player's settings play, and nothing is saved, as on a read-only file.
        if ((loadRc_ & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT)
            return readOnlyFile("the save folder is full");
        return cannotRead("read", "read", loadRc_, reason);
    }
    values_ = std::move(loaded);
    for (const auto& [key, value] : values_) fromFile_.emplace(key, kindName(value));

    // WAL: a commit is one append, and a crash of the program loses no committed frame.
    char* err = nullptr;
    rc = sqlite3_exec(db_,
                      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);",
                      nullptr, nullptr, &err);
    std::string why = err ? err : "";
    sqlite3_free(err);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        rc = SQLITE_READONLY;
        why = "the file is read-only";
    }
    if (rc != SQLITE_OK || !prepare()) {
        if (why.empty()) why = sqlite3_errmsg(db_);
        cannotUse("write", "written", rc == SQLITE_OK ? sqlite3_extended_errcode(db_) : rc, why);
        if (!bad.empty()) reportBadRows(bad, "the file cannot be written");
        finalize();
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Before anything is written, so a later write of such a key never replaces the row unseen.
    if (!bad.empty()) reportBadRows(bad, keepAside(bad));
    new_ = values_.empty() && bad.empty();
    whyNotSaved_.clear();
    return true;
}

bool Store::readOnlyFile(const std::string& whyNot) {
    const std::string shm = path_ + "-shm";
    struct stat st {};
    const bool walHolds = ::stat((path_ + "-wal").c_str(), &st) == 0 && st.st_size > 0;
    const bool shmWas = pathExists(shm);
    // Without a -wal holding frames the file alone is the whole store, read as it is, with no
    // journal or -shm made beside it; with one, SQLite reads it too, and a -shm it made goes.
    const std::string uri = uriOf(path_, walHolds ? "mode=ro" : "immutable=1");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    std::map<std::string, Value> loaded;
    std::vector<BadRow> bad;
    Check check = Check::Unreadable;
    loadRc_ = rc;
    if (rc == SQLITE_OK) {
        db_ = db;
        sqlite3_extended_result_codes(db_, 1);
        check = load(reason, loaded, bad);
        db_ = nullptr;
    }
    sqlite3_close(db);
    if (!shmWas && walHolds) ::unlink(shm.c_str());
    if (check == Check::NotAStore) {
        // Damaged or foreign, as for a file the game may write: kept aside, and a fresh store made.
        const std::string aside = Files::setAsideCorrupt(path_);
        if (!aside.empty()) {
            notices().notice(path_ + ": not a valid settings file (" + reason + "); renamed to " + aside +
                             ", starting with fresh settings");
            return openFile(true);
        }
    }
    if (check == Check::Unreadable) return cannotRead("read", "read", loadRc_, reason);
    if (check != Check::Ok) {
        cannotUse("read", "read", loadRc_, reason);  // damaged, and it cannot be set aside
        return false;
    }
    values_ = std::move(loaded);
    whyNotSaved_ = whyNot;
    notices().notice(path_ + ": " + whyNot + "; its settings are read and nothing will be saved");
    if (!bad.empty()) reportBadRows(bad, whyNot);
    return false;
}

std::string Store::keepAside(const std::vector<BadRow>& bad) {
    auto failure = [&] {
        std::string why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return why;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kAsideTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure();
    Stmt insert, remove;
    if (sqlite3_prepare_v2(db_, "INSERT INTO settings_aside VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert.st, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key IS ?1 AND kind IS ?2 AND value IS ?3", -1, &remove.st,
                           nullptr) != SQLITE_OK)
        return failure();
    const sqlite3_int64 now = static_cast<sqlite3_int64>(std::time(nullptr));
    for (const BadRow& row : bad) {
        for (sqlite3_stmt* st : {insert.st, remove.st}) {
            sqlite3_bind_value(st, 1, row.key.get());
            sqlite3_bind_value(st, 2, row.kind.get());
            sqlite3_bind_value(st, 3, row.value.get());
        }
        sqlite3_bind_text(insert.st, 4, row.reason.data(), static_cast<int>(row.reason.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert.st, 5, now);
        for (sqlite3_stmt* st : {insert.st, remove.st}) {
            if (sqlite3_step(st) != SQLITE_DONE) return failure();
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failure();
    return {};
}

void Store::reportBadRows(const std::vector<BadRow>& bad, const std::string& failure) {
    std::string names;
    for (const BadRow& row : bad) names += (names.empty() ? "" : ", ") + row.named;
    notices().notice(path_ + ": unreadable settings, reading their defaults: " + names +
                     (failure.empty() ? "; the rows are kept in its table settings_aside"
                                      : "; the rows stay where they are (" + failure + ")"));
}

bool Store::prepare() {
    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
    };
    return prep("BEGIN IMMEDIATE", &begin_) && prep("COMMIT", &commit_) && prep("ROLLBACK", &rollback_) &&
           prep("INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                &upsert_) &&
           prep("DELETE FROM settings WHERE key = ?1", &remove_);
}

std::string Store::valueOfRow(sqlite3_stmt* st, int kindCol, int valueCol, Value& out) {
    const std::string kind = columnText(st, kindCol);
    const int type = sqlite3_column_type(st, valueCol);
    if (kind == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(st, valueCol);
        if (type != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) return "a bad int value";
        out = static_cast<int>(v);
    } else if (kind == "float") {
        // SQLite keeps a NaN as NULL.
        if (type != SQLITE_NULL && type != SQLITE_FLOAT && type != SQLITE_INTEGER) return "a bad float value";
        out = type == SQLITE_NULL ? std::nanf("") : static_cast<float>(sqlite3_column_double(st, valueCol));
    } else if (kind == "bool") {
        const sqlite3_int64 v = sqlite3_column_int64(st, valueCol);
        if (type != SQLITE_INTEGER || (v != 0 && v != 1)) return "a bad bool value";
        out = v == 1;
    } else if (kind == "string") {
        if (type != SQLITE_TEXT) return "a bad string value";
        out = columnText(st, valueCol);
    } else {
        return "the unknown kind \"" + kind + "\"";
    }
    return {};
}

Store::Check Store::load(std::string& reason, std::map<std::string, Value>& into, std::vector<BadRow>& bad) {
    // Every statement here is fixed text; what the file holds only ever comes back as columns.
    loadRc_ = SQLITE_OK;
    auto failed = [&](int rc) {
        loadRc_ = rc;
        reason = sqlite3_errmsg(db_);
        return isDamage(rc) ? Check::NotAStore : Check::Unreadable;
    };
    auto notAStore = [&](std::string why) {
        reason = std::move(why);
        return Check::NotAStore;
    };
    {
        Stmt q;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q.st, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
        rc = sqlite3_step(q.st);
        if (rc != SQLITE_ROW) return failed(rc);
        std::string first = columnText(q.st, 0);
        if (first != "ok") return notAStore("damaged: " + first);
    }

    bool hasSettings = false, hasOthers = false;
    {
        Stmt q;
        int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &q.st, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
        while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
            const std::string table = columnText(q.st, 0);
            if (table == "settings") hasSettings = true;
            else if (table != "settings_aside") hasOthers = true;
        }
        if (rc != SQLITE_DONE) return failed(rc);
    }
    if (!hasSettings) {
        if (hasOthers) return notAStore("another database, without a settings table");
        return Check::Ok;  // an empty database: the table is made next
    }

    {
        Stmt q;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &q.st, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
        std::vector<std::string> columns;
        bool keyIsPrimary = false;
        while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
            columns.push_back(columnText(q.st, 1));
            if (columns.back() == "key" && sqlite3_column_int(q.st, 5) == 1) keyIsPrimary = true;
        }
        if (rc != SQLITE_DONE) return failed(rc);
        if (columns != std::vector<std::string>{"key", "kind", "value"} || !keyIsPrimary)
            return notAStore("the settings table has another shape");
    }

    Stmt q;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &q.st, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
        const bool textKey = sqlite3_column_type(q.st, 0) == SQLITE_TEXT;
        std::string key = columnText(q.st, 0);
        Value value;
        // Why the row cannot be read, or "" when it can.
        const std::string why = textKey ? valueOfRow(q.st, 1, 2, value) : "a key that is not text";
        if (why.empty()) {
            into[key] = std::move(value);
            continue;
        }
        auto copy = [&](int col) {
            return std::shared_ptr<sqlite3_value>(sqlite3_value_dup(sqlite3_column_value(q.st, col)),
                                                  sqlite3_value_free);
        };
        BadRow row{copy(0), copy(1), copy(2),
                   textKey ? "\"" + key + "\" (" + why + ")" : std::string("a row without a text key"), why};
        if (!row.key || !row.kind || !row.value) return failed(SQLITE_NOMEM);
        bad.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return failed(rc);
    return Check::Ok;
}


}  // namespace eng
