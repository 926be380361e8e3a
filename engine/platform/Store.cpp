#include "engine/platform/Store.h"

#include "engine/platform/Files.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/Notices.h"

namespace eng {

namespace {

const char* kindName(const Store::Value& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        case 2: return "bool";
        default: return "string";
    }
}

bool pathExists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

bool sameValue(const Store::Value& a, const Store::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return *fa == fb || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}

// Damage and foreign files are "not a store"; anything else (locks, permissions, I/O) is a
// reason to leave the file alone.
bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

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
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return;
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

void Store::post(std::function<void(Store&)> change) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(change));
}

void Store::applyQueued() {
    std::vector<std::function<void(Store&)>> run;
    {
        std::lock_guard lock(queueMutex_);
        run.swap(queue_);
    }
    for (auto& change : run)
        if (change) change(*this);
}

void Store::flush() {
    if (dirty_.empty()) return;
    if (!db_) {
        dirty_.clear();  // memory only: nothing to write to
        return;
    }
    auto stepDone = [](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    };
    bool ok = stepDone(begin_);
    bool inTransaction = ok;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const Value& v = values_.at(*it);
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
    if (ok) ok = stepDone(commit_);
    if (!ok) {
        std::string why = sqlite3_errmsg(db_);
        if (inTransaction && !sqlite3_get_autocommit(db_)) stepDone(rollback_);
        if (!failing_)
            notices().notice(path_ + ": cannot save settings (" + why + "); will try again");
        failing_ = true;
        return;  // the changes stay pending
    }
    if (failing_) notices().notice(path_ + ": settings saved again");
    failing_ = false;
    dirty_.clear();
}

// ---- the file ----

bool Store::open(const std::string& path) {
    close();
    path_ = path;
    values_.clear();
    dirty_.clear();
    failing_ = false;
    return openFile(false);
}

void Store::close() {
    if (!db_) return;
    flush();
    finalize();
    sqlite3_close(db_);
    db_ = nullptr;
}

void Store::finalize() {
    for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

bool Store::openFile(bool afterRename) {
    const bool existed = pathExists(path_);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        notices().notice(path_ + ": cannot open the settings file (" + why + "); settings will not be saved");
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
    Check check = existed ? load(reason, loaded) : Check::Ok;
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
            return false;
        }
        notices().notice(path_ + ": not a valid settings file (" + reason + "); renamed to " + aside +
                         ", starting with fresh settings");
        return openFile(true);
    }
    if (check != Check::Ok) {
        notices().notice(path_ + ": cannot read the settings file (" + reason + "); settings will not be saved");
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    values_ = std::move(loaded);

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
        notices().notice(path_ + ": cannot write the settings file (" + why + "); settings will not be saved");
        finalize();
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool Store::prepare() {
    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
    };
    return prep("BEGIN IMMEDIATE", &begin_) && prep("COMMIT", &commit_) && prep("ROLLBACK", &rollback_) &&
           prep("INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                &upsert_);
}

Store::Check Store::load(std::string& reason, std::map<std::string, Value>& into) {
    // Every statement here is fixed text; what the file holds only ever comes back as columns.
    auto failed = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return isDamage(rc) ? Check::NotAStore : Check::Unreadable;
    };
    auto notAStore = [&](std::string why) {
        reason = std::move(why);
        return Check::NotAStore;
    };
    struct Stmt {
        sqlite3_stmt* st = nullptr;
        ~Stmt() { sqlite3_finalize(st); }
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
            if (columnText(q.st, 0) == "settings") hasSettings = true;
            else hasOthers = true;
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
        if (sqlite3_column_type(q.st, 0) != SQLITE_TEXT) return notAStore("a key that is not text");
        std::string key = columnText(q.st, 0);
        std::string kind = columnText(q.st, 1);
        int type = sqlite3_column_type(q.st, 2);
        auto bad = [&] { return notAStore("key \"" + key + "\" holds a bad " + kind + " value"); };
        if (kind == "int") {
            if (type != SQLITE_INTEGER) return bad();
            sqlite3_int64 v = sqlite3_column_int64(q.st, 2);
            if (v < INT_MIN || v > INT_MAX) return bad();
            into[key] = static_cast<int>(v);
        } else if (kind == "float") {
            // SQLite keeps a NaN as NULL.
            if (type == SQLITE_NULL) into[key] = std::nanf("");
            else if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return bad();
            else into[key] = static_cast<float>(sqlite3_column_double(q.st, 2));
        } else if (kind == "bool") {
            if (type != SQLITE_INTEGER) return bad();
            sqlite3_int64 v = sqlite3_column_int64(q.st, 2);
            if (v != 0 && v != 1) return bad();
            into[key] = v == 1;
        } else if (kind == "string") {
            if (type != SQLITE_TEXT) return bad();
            into[key] = columnText(q.st, 2);
        } else {
            return notAStore("key \"" + key + "\" has the unknown kind \"" + kind + "\"");
        }
    }
    if (rc != SQLITE_DONE) return failed(rc);
    return Check::Ok;
}


}  // namespace eng
