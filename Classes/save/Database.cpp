#include "save/Database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>

#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreCapture.h"
#include "engine/base/Notices.h"
#include "save/DatabaseSeed.h"
#include "save/StoredKeys.h"

namespace {

// The table definitions, to the character: reads take columns by position.
const char* const kCreateDataMaps =
    "create table DataMaps( ID integer primary key autoincrement,SagaName nvarchar(64) , MapStar int, "
    "MapUnlock nvarchar(16) , Quest int)";
const char* const kCreateDataHeros =
    "create table DataHeros( ID integer primary key autoincrement,HeroName nvarchar(64), HeroLv int,"
    "HeroNumber int,HeroPoint int,SkillPoint int,Atk float,Def float,Hp float,Crit float,GlovesID int,"
    "HelmsID int,ArmorID int,BootsID int,PantsID int,RingsID int,AtkAdd float,DefAdd float,HpAdd float,"
    "CritAdd float,PointUsed int) ";
const char* const kCreateDataItems =
    "create table DataItems( ID integer primary key autoincrement,ItemStar int,ItemLv nvarchar(64),UpLv int,"
    "AtkAdd float,DefAdd float,HpAdd float,CritAdd float,ItemType nvarchar(64),HeroUsed nvarchar(64),"
    "TimeUp nvarchar(64) ) ";
const char* const kCreateDataSkills =
    "create table DataSkills( ID integer primary key autoincrement,SkillName nvarchar(64),SkillLv int,"
    "AtkAdd int int,Unlock nvarchar(16) , HeroUsed nvarchar(64),SkillType int , SkillImage nvarchar(16)) ";
const char* const kCreateData2Player = "create table Data2Player(Hero1Name nvarchar(64),Hero2Name nvarchar(64)) ";
// The stored settings of units the store has not saved yet, by key: each row holds the latest
// unit's value.
const char* const kPendingTable = "PendingSettings";
const char* const kCreatePendingSettings =
    "create table PendingSettings(key text primary key, kind text not null, value, unit integer not null)";

struct GameTable {
    const char* name;
    const char* create;
};
// PendingSettings last: a file whose only foreign table is it keeps the rest (it alone is set aside).
const GameTable kGameTables[] = {
    {"DataMaps", kCreateDataMaps},     {"DataHeros", kCreateDataHeros},     {"DataItems", kCreateDataItems},
    {"DataSkills", kCreateDataSkills}, {"Data2Player", kCreateData2Player},
    {kPendingTable, kCreatePendingSettings},
};

// The insert statements up to their value list and after it. Between them the values stand
// separated by " , ", so a map row reads
// "insert into DataMaps(SagaName , MapStar , MapUnlock , Quest ) values ( 'HK' , 0 , 'No' , 1 )".
const char* const kInsertMapHead = "insert into DataMaps(SagaName , MapStar , MapUnlock , Quest ) values ( ";
const char* const kInsertMapTail = " )";
const char* const kInsertHeroHead =
    "insert into DataHeros(HeroName,HeroLv,HeroNumber,HeroPoint,SkillPoint,Atk,Def,Hp,Crit,AtkAdd,DefAdd,"
    "HpAdd,CritAdd,HelmsID,ArmorID,GlovesID,BootsID,PantsID,RingsID,PointUsed) values( ";
const char* const kInsertHeroTail = " ) ";
const char* const kInsertItemHead =
    "insert into DataItems ( ItemStar,ItemLv,UpLv,AtkAdd,DefAdd,HpAdd,CritAdd,ItemType,HeroUsed,TimeUp ) "
    "values ( ";
const char* const kInsertItemTail = " ) ";
const char* const kInsertSkillHead =
    "insert into DataSkills(SkillName,SkillLv,AtkAdd,Unlock,HeroUsed,SkillType,SkillImage) values ( ";
const char* const kInsertSkillTail = " )";
const char* const kInsertTeam = "insert into Data2Player(Hero1Name , Hero2Name) values ('Lee','Hero')";

// The value list of an insert as its text shows it.
class Values {
public:
    Values& text(const std::string& v) {
        next();
        out_ += '\'';
        out_ += Database::EscapeText(v);
        out_ += '\'';
        return *this;
    }
    Values& integer(int v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", v);
        next();
        out_ += buf;
        return *this;
    }
    Values& real(float v) {
        char buf[64];  // "%f" of the largest float is 46 characters
        std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v));
        next();
        out_ += buf;
        return *this;
    }
    std::string statement(const char* head, const char* tail) const { return head + out_ + tail; }

private:
    void next() {
        if (!out_.empty()) out_ += " , ";
    }
    std::string out_;
};

// A prepared statement, finalized when it goes.
class Statement {
public:
    // Prepares the whole of `sql` as one statement; fails when it does not prepare or when another
    // statement follows it.
    Statement(sqlite3* db, const std::string& sql) {
        if (!db) return;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt_, &tail) != SQLITE_OK)
            return;
        for (; tail && *tail; ++tail) {
            if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
                sqlite3_finalize(stmt_);
                stmt_ = nullptr;
                return;
            }
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // The result of the last step.
    int code() const { return last_; }
    bool row() { return stmt_ && (last_ = sqlite3_step(stmt_)) == SQLITE_ROW; }
    // Steps to the end, ignoring rows; true when the statement ran to completion.
    bool run() {
        if (!stmt_) return false;
        while (row()) {
        }
        return last_ == SQLITE_DONE;
    }

    bool has(int col) const { return col < sqlite3_column_count(stmt_) && sqlite3_column_type(stmt_, col) != SQLITE_NULL; }
    int integer(int col) const { return has(col) ? sqlite3_column_int(stmt_, col) : 0; }
    double real(int col) const { return has(col) ? sqlite3_column_double(stmt_, col) : 0.0; }
    // A missing value keeps the record's default.
    std::string text(int col, const std::string& fallback) const {
        if (!has(col)) return fallback;
        const unsigned char* p = sqlite3_column_text(stmt_, col);
        if (!p) return fallback;
        return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, col)));
    }
    // A double column narrowed to float (kept inside the float range).
    float narrowed(int col) const {
        const double v = real(col);
        if (v > FLT_MAX) return FLT_MAX;
        if (v < -FLT_MAX) return -FLT_MAX;
        return static_cast<float>(v);
    }
    // A double column truncated toward zero (kept inside the int range).
    int truncated(int col) const {
        const double v = std::trunc(real(col));
        if (std::isnan(v)) return 0;
        if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(v);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int last_ = SQLITE_OK;
};

bool IsNotADatabase(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

// SQLite's quick check of every page in use (a whole small file in a fraction of a millisecond):
// SQLITE_OK, SQLITE_CORRUPT when it finds a fault, or the error that stopped it.
int QuickCheck(sqlite3* db) {
    Statement st(db, "pragma quick_check(1)");
    if (st.row()) return st.text(0, "") == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    return st.ok() ? st.code() : sqlite3_errcode(db);
}

// One column as its table's definition gives it.
struct Column {
    std::string name, type, defaultValue;
    int notNull = 0, keyPosition = 0;
    bool operator==(const Column&) const = default;
};
using Columns = std::vector<Column>;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The columns of `table` in the main database of `db` (names and types in lower case: SQLite
// compares them without case); empty when there is no such table.
Columns ColumnsOf(sqlite3* db, const std::string& table) {
    Columns columns;
    Statement st(db, "pragma main.table_info('" + Database::EscapeText(table) + "')");
    while (st.row())
        columns.push_back({Lower(st.text(1, "")), Lower(st.text(2, "")), st.text(4, ""), st.integer(3), st.integer(5)});
    return columns;
}

// What stands under one of the game's table names: its kind ("table", "view" or "index") and the
// statement that made it.
struct Holder {
    std::string kind;
    std::string sql;
};

// The holders of the game's table names in the main database of `db`, by the name in lower case
// (SQLite compares names without case). The schema is a handful of rows: reading them all and
// picking here is cheaper than any filter in the statement.
std::map<std::string, Holder> HoldersOfGameNames(sqlite3* db) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> lower;
        for (const GameTable& t : kGameTables) lower.push_back(Lower(t.name));
        return lower;
    }();
    std::map<std::string, Holder> holders;
    Statement st(db, "select name, type, sql from sqlite_master");
    while (st.row()) {
        const std::string name = Lower(st.text(0, ""));
        const std::string kind = st.text(1, "");
        if (kind == "trigger" || std::find(names.begin(), names.end(), name) == names.end()) continue;
        holders[name] = {kind, st.text(2, "")};
    }
    return holders;
}

// Each of the game's tables as its own statement makes it, by the name in lower case.
struct OwnTable {
    std::string sql;  // as SQLite keeps it
    Columns columns;
};
const std::map<std::string, OwnTable>& GameTablesAsMade() {
    static const std::map<std::string, OwnTable> tables = [] {
        std::map<std::string, OwnTable> made;
        sqlite3* scratch = nullptr;
        if (sqlite3_open(":memory:", &scratch) == SQLITE_OK) {
            for (const GameTable& t : kGameTables) sqlite3_exec(scratch, t.create, nullptr, nullptr, nullptr);
            for (const auto& [name, holder] : HoldersOfGameNames(scratch))
                made[name] = {holder.sql, ColumnsOf(scratch, name)};
        }
        sqlite3_close(scratch);
        return made;
    }();
    return tables;
}

// What a failure of SQLite's says of the folder, in a few words for the player; empty when it is
// not the folder's (a refused statement, a damaged file).
std::string FolderTrouble(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: return "the save folder is full";
        case SQLITE_IOERR:
            if (rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ) return "the file cannot be read";
            return "the save folder is full or cannot be written";
        case SQLITE_CANTOPEN: return "the save folder is full or cannot be written";
        default: return {};
    }
}

// Something other than a file where SQLite keeps the unit's journal (or in the file's own place):
// nothing can be written, and a pipe would keep SQLite waiting for good.
std::string JournalTrouble(const std::string& path) { return eng::Files::databaseBlocker(path); }

// Why the database file at `path` could not be opened, in a few words for the player.
std::string WhyUnopenable(const std::string& path, bool readOnly, int rc) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "a folder stands in its place";
    if (std::string journal = JournalTrouble(path); !journal.empty()) return journal;
    const std::string folder = fs::path(path).parent_path().string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string("its folder cannot be written: ") + std::strerror(errno);
    if (readOnly) return "it is read-only";
    if (fs::exists(path, ec) && ::access(path.c_str(), R_OK | W_OK) != 0) return std::strerror(errno);
    if (std::string folder = FolderTrouble(rc); !folder.empty()) return folder;
    return "it cannot be opened as a database";
}

// The rows of PendingSettings that could not be put into the store, kept as they were with why.
const char* const kCreatePendingAside =
    "create table if not exists PendingSettingsAside(key, kind, value, unit, reason text, set_aside_at integer)";

// Puts the value of a PendingSettings row (key, kind, value) into the store as its kind says, by
// the store's own rules for the rows of its file; "" when it did, else why it cannot (a row the
// game did not write).
std::string StoreSetting(eng::Store& store, sqlite3_stmt* row) {
    auto text = [row](int col) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(row, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(row, col))) : std::string();
    };
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "a key that is not text";
    const std::string key = text(0);
    const std::string kind = sqlite3_column_type(row, 1) == SQLITE_TEXT ? text(1) : std::string();
    const int type = sqlite3_column_type(row, 2);
    if (kind == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (type != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) return "a bad int value";
        store.setInteger(key, static_cast<int>(v));
    } else if (kind == "float") {
        // SQLite keeps a NaN as NULL.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER && type != SQLITE_NULL) return "a bad float value";
        store.setFloat(key, type == SQLITE_NULL ? std::nanf("") : static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (kind == "bool") {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (type != SQLITE_INTEGER || (v != 0 && v != 1)) return "a bad bool value";
        store.setBool(key, v == 1);
    } else if (kind == "string") {
        if (type != SQLITE_TEXT) return "a bad string value";
        store.setString(key, text(2));
    } else {
        return "the unknown kind \"" + kind + "\"";
    }
    return {};
}

// How many units `unit` lies ahead of the stored number `saved`; 0 when the store has saved it or
// a later one. Units are numbered 1 to INT_MAX, and 1 again after the largest, so a unit more than
// half of that range ahead is one behind. With no stored number (below 1) every unit is ahead.
long long UnitsAhead(int unit, int saved) {
    if (saved < 1) return unit;
    const long long ahead = ((static_cast<long long>(unit) - saved) % INT_MAX + INT_MAX) % INT_MAX;
    return ahead <= INT_MAX / 2 ? ahead : 0;
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;

Database* Database::sharedDB() {
    static Database instance;
    return &instance;
}

std::string Database::EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

Database::OpenResult Database::OpenUnit(const std::string& path, std::string& badTable) {
    unitBroken = false;
    unitFailed = false;
    if (!JournalTrouble(path).empty()) {
        lastError = SQLITE_CANTOPEN;
        return OpenResult::Failed;  // refused before SQLite opens what it would wait on
    }
    if (const int rc = sqlite3_open_v2(path.c_str(), &pDB, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        lastError = rc;
        Drop();
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(pDB, 1);
    // A second copy of the game may be in the middle of its own unit: wait for it a little.
    sqlite3_busy_timeout(pDB, 2000);
    // Taking the write lock at once reads the file's header: a file that is not a database shows here.
    int rc = sqlite3_exec(pDB, "begin immediate", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(pDB, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    // A good header over damaged pages shows only in a check of the pages.
    if (rc == SQLITE_OK) rc = QuickCheck(pDB);
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_OK) {
        lastError = rc;
        if (IsNotADatabase(rc))
            result = OpenResult::NotADatabase;
        else if ((rc & 0xff) == SQLITE_READONLY)
            result = OpenResult::ReadOnly;  // SQLite's own rule (a header that asks for a newer writer)
        else
            result = OpenResult::Failed;
    } else if (badTable = ForeignTable(); !badTable.empty() && badTable != kPendingTable) {
        result = OpenResult::WrongTables;
    } else if (sqlite3_db_readonly(pDB, "main") == 1 ||
               ::access(std::filesystem::path(path).parent_path().c_str(), W_OK | X_OK) != 0) {
        // A file the game may not write is opened read-only without a word, and a folder that
        // takes no journal fails only at the first write: nothing of a unit could be kept.
        result = OpenResult::ReadOnly;
    } else if (!badTable.empty() && !SetPendingTableAside()) {
        result = OpenResult::WrongTables;  // the whole file goes aside after all
    }
    if (result != OpenResult::Ok) Drop();
    return result;
}

void Database::Drop() {
    sqlite3_close(pDB);  // an unfinished transaction is rolled back
    pDB = nullptr;
}

std::string Database::ForeignTable() {
    const std::map<std::string, OwnTable>& game = GameTablesAsMade();
    if (game.size() != std::size(kGameTables)) return {};  // nothing to compare with
    const std::map<std::string, Holder> found = HoldersOfGameNames(pDB);
    for (const GameTable& t : kGameTables) {
        const auto it = found.find(Lower(t.name));
        if (it == found.end()) continue;  // missing: the open makes it
        const Holder& holder = it->second;
        const OwnTable& own = game.at(it->first);
        if (holder.kind != "table") return t.name;
        // The game's own statement made it (the usual case, and a cheap one); otherwise its
        // columns must be the game's, one by one.
        if (holder.sql != own.sql && ColumnsOf(pDB, t.name) != own.columns) return t.name;
    }
    return {};
}

bool Database::SetPendingTableAside() {
    const auto holders = HoldersOfGameNames(pDB);
    const auto it = holders.find("pendingsettings");
    if (it == holders.end()) return false;
    const std::string kind = it->second.kind;
    // A name of the file's own that no table, view or index has yet.
    const std::string stem = "PendingSettings_corrupt_" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    for (int n = 2; Count("select count(*) from sqlite_master where name = '" + aside + "' collate nocase") != 0; ++n) {
        if (n > 100) return false;
        aside = stem + "_" + std::to_string(n);
    }
    // A table keeps its rows under the new name; a view or an index (which hold no rows of their
    // own) is kept as the statements that made it.
    const bool kept =
        kind == "table"
            ? Run("alter table PendingSettings rename to " + aside)
            : Run("create table " + aside +
                  " as select type, name, tbl_name, sql from sqlite_master where name = 'PendingSettings' collate "
                  "nocase or (type = 'trigger' and tbl_name = 'PendingSettings' collate nocase)") &&
                  Run("drop " + kind + " PendingSettings");
    if (!kept) return false;
    if (eng::Engine* engine = eng::Engine::current())
        engine->notices().notice(path + ": table PendingSettings is not the game's; kept in the file as " + aside +
                                 ", starting a new one");
    return true;
}

bool Database::HasEveryTable() {
    // The checks before made sure no view or index holds a game table's name.
    return HoldersOfGameNames(pDB).size() == std::size(kGameTables);
}

bool Database::OpenDBWithFileName(const std::string& name) {
    if (openDepth > 0) {
        ++openDepth;
        return true;
    }
    whyNotOpened.clear();
    lastError = SQLITE_OK;
    eng::Engine* engine = eng::Engine::current();
    if (!engine || !eng::Files::isSafeRelativeName(name)) {
        whyNotOpened = "no such file can be used";
        return false;
    }
    path = engine->files().writablePath() + name;

    std::string badTable;
    OpenResult result = OpenUnit(path, badTable);
    if (result == OpenResult::NotADatabase || result == OpenResult::WrongTables) {
        // Whatever the file holds is kept, under another name.
        const std::string what =
            result == OpenResult::NotADatabase ? "not a valid database" : "table " + badTable + " is not the game's";
        const std::string keptAs = eng::Files::setAsideCorrupt(path);
        if (keptAs.empty()) {
            engine->notices().notice(path + ": " + what + ", and it could not be renamed; the game goes on without it");
            whyNotOpened = what;
            return false;
        }
        engine->notices().notice(path + ": " + what + "; renamed to " + keptAs + ", starting a new one");
        result = OpenUnit(path, badTable);
    }
    if (result != OpenResult::Ok) {
        whyNotOpened = WhyUnopenable(path, result == OpenResult::ReadOnly, lastError);
        return false;
    }

    openDepth = 1;
    unitBroken = false;
    unitFailed = false;
    // Whoever opens first finds every table: a new or damaged install gets them here, seeded.
    CreateDataMap();
    CreateDataHero();
    CreateDataItem();
    CreateDataSkill();
    CreateData2Player();
    PrepareTable("PendingSettings", kCreatePendingSettings);
    if (unitBroken || !HasEveryTable()) {
        // A database that takes no tables would pass for one without heroes and maps.
        Drop();
        openDepth = 0;
        std::string why = JournalTrouble(path);
        if (why.empty()) why = FolderTrouble(lastError);
        whyNotOpened = "its tables cannot be made" + (why.empty() ? "" : ": " + why);
        return false;
    }
    return true;
}

bool Database::CloseDB() {
    if (openDepth == 0) return false;
    if (--openDepth > 0) return !unitBroken;
    bool kept = !unitBroken;
    int unit = 0;
    if (kept && capture && !capture->empty()) kept = WritePendingSettings(unit);
    if (kept) kept = Commit(unit);
    if (!kept) Drop();  // anything not committed is rolled back
    FinishSettings(kept, unit);
    Drop();
    return kept;
}

bool Database::Commit(int unit) {
    const int rc = sqlite3_exec(pDB, "commit", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    lastError = sqlite3_extended_errcode(pDB);
    if (!sqlite3_get_autocommit(pDB)) sqlite3_exec(pDB, "rollback", nullptr, nullptr, nullptr);
    return unit > 0 && Count("select count(*) from PendingSettings where unit = " + std::to_string(unit)) > 0;
}

void Database::AbandonUnit() {
    if (!pDB || unitBroken) return;
    sqlite3_exec(pDB, "rollback", nullptr, nullptr, nullptr);
    unitBroken = true;
}

void Database::StoreWithUnit(const Stores& stores) {
    eng::Engine* engine = eng::Engine::current();
    if (!pDB || unitBroken || !stores || !engine) return;
    if (!capture) capture = std::make_unique<eng::StoreCapture>(engine->store());
    stores(engine->store());
}

bool Database::WritePendingSettings(int& unit) {
    eng::Store& store = eng::Engine::get().store();
    const int saved = store.getInteger(kUserSavedUnit);
    // A number the store has not saved (after the largest comes 1 again).
    unit = saved >= 1 && saved < INT_MAX ? saved + 1 : 1;
    // Rows left by earlier units are done with once the store has saved them, whatever their
    // numbers; otherwise they ride with this unit, whose save saves them too.
    if (!Run(store.isSaved(kUserSavedUnit) ? std::string("delete from PendingSettings")
                                           : "update PendingSettings set unit = " + std::to_string(unit)))
        return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(pDB,
                           "insert into PendingSettings(key, kind, value, unit) values(?1, ?2, ?3, ?4) on conflict(key) "
                           "do update set kind = excluded.kind, value = excluded.value, unit = excluded.unit",
                           -1, &st, nullptr) != SQLITE_OK) {
        lastError = sqlite3_extended_errcode(pDB);
        return false;
    }
    bool ok = true;
    for (const eng::StoreCapture::Change& change : capture->changes()) {
        sqlite3_bind_text(st, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, eng::Store::kindName(change.value), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&change.value)) sqlite3_bind_int64(st, 3, *i);
        else if (const float* f = std::get_if<float>(&change.value)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
        else if (const bool* b = std::get_if<bool>(&change.value)) sqlite3_bind_int(st, 3, *b ? 1 : 0);
        else {
            const std::string& text = std::get<std::string>(change.value);
            sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        sqlite3_bind_int64(st, 4, unit);
        ok = sqlite3_step(st) == SQLITE_DONE;
        if (!ok) lastError = sqlite3_extended_errcode(pDB);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!ok) break;
    }
    sqlite3_finalize(st);
    return ok;
}

void Database::FinishSettings(bool kept, int unit) {
    if (!capture) return;
    if (!kept) capture->revert();
    capture.reset();
    if (!kept || unit == 0) return;
    eng::Store& store = eng::Engine::get().store();
    store.setInteger(kUserSavedUnit, unit);
    // Saved now rather than at the end of the frame: the commit and the save stand together. Once
    // the store holds the unit its rows go, so no later start puts them in again.
    if (store.flush() && pDB) sqlite3_exec(pDB, "delete from PendingSettings", nullptr, nullptr, nullptr);
}

void Database::TakePendingSettings() {
    eng::Engine* engine = eng::Engine::current();
    if (!pDB || unitBroken || !engine) return;
    eng::Store& store = engine->store();
    const int saved = store.getInteger(kUserSavedUnit);
    bool any = false;
    bool taken = false;
    int takenUnit = 0;  // the latest unit put in
    long long takenAhead = 0;
    std::vector<std::pair<sqlite3_int64, std::string>> unusable;  // rowid, why
    std::string doneIds;  // rows of units the store has saved
    std::string named;
    {
        Statement st(pDB, "select key, kind, value, unit, rowid from PendingSettings");
        while (st.row()) {
            any = true;
            sqlite3_stmt* row = st.get();
            const sqlite3_int64 number = sqlite3_column_int64(row, 3);
            const bool numbered = sqlite3_column_type(row, 3) == SQLITE_INTEGER && number >= 1 && number <= INT_MAX;
            const int unit = numbered ? static_cast<int>(number) : 0;
            const long long ahead = numbered ? UnitsAhead(unit, saved) : 0;
            if (numbered && ahead == 0) {
                // The store saved this unit, or a later one: only the row's deletion was not done.
                doneIds += (doneIds.empty() ? "" : ",") + std::to_string(sqlite3_column_int64(row, 4));
                continue;
            }
            std::string why = numbered ? StoreSetting(store, row) : "a bad unit number";
            if (why.empty()) {
                taken = true;
                if (ahead > takenAhead) {
                    takenAhead = ahead;
                    takenUnit = unit;
                }
                continue;
            }
            named += (named.empty() ? "" : ", ") +
                     (sqlite3_column_type(row, 0) == SQLITE_TEXT ? "\"" + st.text(0, "") + "\" (" + why + ")"
                                                                  : "a row without a text key");
            unusable.emplace_back(sqlite3_column_int64(row, 4), std::move(why));
        }
    }
    if (!any) return;
    bool keptAside = true;
    std::string unusableIds;
    if (!unusable.empty()) {
        // Kept aside, named once: the next start does not meet them again.
        keptAside = Run(kCreatePendingAside);
        const std::string now = std::to_string(static_cast<long long>(std::time(nullptr)));
        for (const auto& [rowid, why] : unusable) {
            const std::string id = std::to_string(static_cast<long long>(rowid));
            unusableIds += (unusableIds.empty() ? "" : ",") + id;
            keptAside = keptAside &&
                        Run("insert into PendingSettingsAside select key, kind, value, unit, '" + EscapeText(why) +
                            "', " + now + " from PendingSettings where rowid = " + id) &&
                        Run("delete from PendingSettings where rowid = " + id);
        }
        engine->notices().notice(path + ": settings of a paid action that cannot be put in, left out: " + named +
                                 (keptAside ? "; the rows are kept in its table PendingSettingsAside" : ""));
    }
    if (taken) {
        // Should the rows' deletion fail, the store's number says they are in.
        store.setInteger(kUserSavedUnit, takenUnit);
        if (!store.flush()) {
            // Kept for a start whose store can save them; only those of saved units go, so a
            // later unit of this run carries no older settings with its own.
            if (!doneIds.empty()) Run("delete from PendingSettings where rowid in (" + doneIds + ")");
            return;
        }
    }
    // Every row is done with: its unit's settings are in the store's file now (rows that could not
    // be kept aside stay where they are).
    Run(std::string("delete from PendingSettings") +
        (keptAside ? std::string() : " where rowid not in (" + unusableIds + ")"));
}

void Database::DropPendingSettings() { Run("delete from PendingSettings"); }

std::string Database::WhyNotWritten() const {
    if (std::string journal = JournalTrouble(path); !journal.empty()) return journal;
    if (std::string folder = FolderTrouble(lastError); !folder.empty()) return folder;
    if ((lastError & 0xff) == SQLITE_READONLY) return "it is read-only";
    return "the game data could not be written";
}

bool Database::RunUnit(const Writes& writes, const Stores& stores, std::string& whyNot) {
    whyNot.clear();
    if (stores && !SettingsSavable(whyNot)) return false;
    if (!OpenDBWithFileName("db.db")) {
        whyNot = WhyNotOpened();
        return false;
    }
    const bool granted = !writes || writes(*this, whyNot);
    if (!granted || UnitFailed()) {
        AbandonUnit();
        CloseDB();
        if (granted || whyNot.empty()) whyNot = WhyNotWritten();
        return false;
    }
    StoreWithUnit(stores);
    if (!CloseDB()) {
        whyNot = WhyNotWritten();
        return false;
    }
    return true;
}

bool Database::SettingsSavable(std::string& whyNot) {
    eng::Engine* engine = eng::Engine::current();
    if (engine && engine->store().canSave()) return true;
    whyNot = kCannotSave +
             (engine ? engine->store().whyNotSaved() : std::string("there is no settings file"));
    return false;
}

bool Database::WriteUnit(const std::vector<std::string>& statements, std::string& whyNot) {
    return WriteUnit(statements, nullptr, whyNot);
}

bool Database::WriteUnit(const std::vector<std::string>& statements, const Stores& stores, std::string& whyNot) {
    return RunUnit(
        [&statements](Database& db, std::string&) {
            for (const std::string& statement : statements) db.Execute(statement);
            return true;
        },
        stores, whyNot);
}

bool Database::Run(const std::string& sql) {
    if (!pDB || unitBroken) return false;
    Statement st(pDB, sql);
    const bool ok = st.run();
    if (!ok) {
        unitFailed = true;
        lastError = st.ok() ? sqlite3_extended_errcode(pDB) : SQLITE_ERROR;
    }
    // An error that ended the transaction (or a stray commit) would let the rest of the unit be
    // written piece by piece: refuse the rest instead.
    if (sqlite3_get_autocommit(pDB)) unitBroken = true;
    return ok;
}

int Database::Count(const std::string& sql) {
    Statement st(pDB, sql);
    return st.row() ? st.integer(0) : -1;
}

bool Database::Execute(const std::string& sql) { return Run(sql); }

bool Database::CreateTable(const std::string& sql) { return Run(sql); }

bool Database::IsTableExistedWithTableName(const std::string& name) {
    return Count("select count(type) from sqlite_master where type='table' and name='" + EscapeText(name) +
                 "' collate nocase") > 0;
}

// Creates `table` when it is missing; true when it holds no rows yet and so takes its starting rows.
bool Database::PrepareTable(const char* table, const char* createSql) {
    if (!pDB) return false;
    const std::string name = table;
    if (!IsTableExistedWithTableName(name)) CreateTable(createSql);
    if (Count("select count(*) from " + name) != 0) return false;
    // The player can sell every item: an item table that ever held a row is left empty.
    if (name == "DataItems" && Count("select count(*) from sqlite_sequence where name='DataItems'") > 0)
        return false;
    return true;
}

void Database::CreateDataMap() {
    if (!PrepareTable("DataMaps", kCreateDataMaps)) return;
    for (const DataMap& m : DatabaseSeed::Maps()) InsertDataMap(m.SagaName, m.MapStar, m.MapUnlock, m.Quest);
}

void Database::CreateDataHero() {
    if (!PrepareTable("DataHeros", kCreateDataHeros)) return;
    for (const DataHero& h : DatabaseSeed::Heroes())
        InsertDataHero(h.HeroName, h.HeroLv, h.HeroNumber, h.HeroPoint, h.SkillPoint, h.Atk, h.Def, h.Hp, h.Crit,
                       h.AtkAdd, h.DefAdd, h.HpAdd, h.CritAdd, h.HelmsID, h.ArmorID, h.GlovesID, h.BootsID,
                       h.PantsID, h.RingsID, h.PointUsed);
}

void Database::CreateDataItem() {
    if (!PrepareTable("DataItems", kCreateDataItems)) return;
    for (const DataItem& i : DatabaseSeed::Items())
        InsertDataItem(i.ItemStar, i.ItemLv, i.UpLv, i.AtkAdd, i.DefAdd, i.HpAdd, i.CritAdd, i.ItemType, i.HeroUsed,
                       i.TimeUp);
}

void Database::CreateDataSkill() {
    if (!PrepareTable("DataSkills", kCreateDataSkills)) return;
    for (const DataSkill& s : DatabaseSeed::Skills())
        InsertDataSkill(s.SkillName, s.SkillLv, static_cast<int>(s.AtkAdd), s.Unlock, s.HeroUsed, s.SkillType,
                        s.SkillImage);
}

void Database::CreateData2Player() {
    if (!PrepareTable("Data2Player", kCreateData2Player)) return;
    Run(kInsertTeam);
}

bool Database::InsertDataMap(const std::string& SagaName, int MapStar, const std::string& MapUnlock, int Quest) {
    return Run(Values().text(SagaName).integer(MapStar).text(MapUnlock).integer(Quest).statement(kInsertMapHead,
                                                                                                  kInsertMapTail));
}

bool Database::InsertDataHero(const std::string& HeroName, int HeroLv, int HeroNumber, int HeroPoint, int SkillPoint,
                              float Atk, float Def, float Hp, float Crit, float AtkAdd, float DefAdd, float HpAdd,
                              float CritAdd, int HelmsID, int ArmorID, int GlovesID, int BootsID, int PantsID,
                              int RingsID, int PointUsed) {
    Values v;
    v.text(HeroName).integer(HeroLv).integer(HeroNumber).integer(HeroPoint).integer(SkillPoint);
    v.real(Atk).real(Def).real(Hp).real(Crit).real(AtkAdd).real(DefAdd).real(HpAdd).real(CritAdd);
    v.integer(HelmsID).integer(ArmorID).integer(GlovesID).integer(BootsID).integer(PantsID).integer(RingsID);
    v.integer(PointUsed);
    return Run(v.statement(kInsertHeroHead, kInsertHeroTail));
}

bool Database::InsertDataItem(int ItemStar, const std::string& ItemLv, int UpLv, float AtkAdd, float DefAdd,
                              float HpAdd, float CritAdd, const std::string& ItemType, const std::string& HeroUsed,
                              const std::string& TimeUp) {
    Values v;
    v.integer(ItemStar).text(ItemLv).integer(UpLv).real(AtkAdd).real(DefAdd).real(HpAdd).real(CritAdd);
    v.text(ItemType).text(HeroUsed).text(TimeUp);
    return Run(v.statement(kInsertItemHead, kInsertItemTail));
}

bool Database::InsertDataSkill(const std::string& SkillName, int SkillLv, int AtkAdd, const std::string& Unlock,
                               const std::string& HeroUsed, int SkillType, const std::string& SkillImage) {
    Values v;
    v.text(SkillName).integer(SkillLv).integer(AtkAdd).text(Unlock).text(HeroUsed).integer(SkillType);
    v.text(SkillImage);
    return Run(v.statement(kInsertSkillHead, kInsertSkillTail));
}

std::vector<DataMap> Database::GetDataMap() {
    std::vector<DataMap> rows;
    Statement st(pDB, "select * from DataMaps ");
    while (st.row()) {
        DataMap m;
        m.ID = st.integer(0);
        m.SagaName = st.text(1, m.SagaName);
        m.MapStar = st.integer(2);
        m.MapUnlock = st.text(3, m.MapUnlock);
        m.Quest = st.integer(4);
        rows.push_back(std::move(m));
    }
    return rows;
}

std::vector<DataHero> Database::GetDataHero() {
    std::vector<DataHero> rows;
    Statement st(pDB, "select * from DataHeros ");
    while (st.row()) {
        DataHero h;  // HeroStar has no column and stays 1
        h.ID = st.integer(0);
        h.HeroName = st.text(1, h.HeroName);
        h.HeroLv = st.integer(2);
        h.HeroNumber = st.integer(3);
        h.HeroPoint = st.integer(4);
        h.SkillPoint = st.integer(5);
        h.Atk = st.narrowed(6);
        h.Def = st.narrowed(7);
        h.Hp = st.narrowed(8);
        h.Crit = st.narrowed(9);
        h.GlovesID = st.integer(10);
        h.HelmsID = st.integer(11);
        h.ArmorID = st.integer(12);
        h.BootsID = st.integer(13);
        h.PantsID = st.integer(14);
        h.RingsID = st.integer(15);
        h.AtkAdd = st.narrowed(16);
        h.DefAdd = st.narrowed(17);
        h.HpAdd = st.narrowed(18);
        h.CritAdd = st.narrowed(19);
        h.PointUsed = st.truncated(20);
        rows.push_back(std::move(h));
    }
    return rows;
}

std::vector<DataItem> Database::GetDataItem() {
    std::vector<DataItem> rows;
    Statement st(pDB, "select * from DataItems ");
    while (st.row()) {
        DataItem i;
        i.ID = st.integer(0);
        i.ItemStar = st.integer(1);
        i.ItemLv = st.text(2, i.ItemLv);
        i.UpLv = st.integer(3);
        i.AtkAdd = st.narrowed(4);
        i.DefAdd = st.narrowed(5);
        i.HpAdd = st.narrowed(6);
        i.CritAdd = st.narrowed(7);
        i.ItemType = st.text(8, i.ItemType);
        i.HeroUsed = st.text(9, i.HeroUsed);
        i.TimeUp = st.text(10, i.TimeUp);
        rows.push_back(std::move(i));
    }
    return rows;
}

std::vector<DataSkill> Database::GetDataSkill() {
    std::vector<DataSkill> rows;
    Statement st(pDB, "select * from DataSkills ");
    while (st.row()) {
        DataSkill s;
        s.ID = st.integer(0);
        s.SkillName = st.text(1, s.SkillName);
        s.SkillLv = st.integer(2);
        s.AtkAdd = static_cast<float>(st.integer(3));  // a whole percent: a stored fraction is dropped
        s.Unlock = st.text(4, s.Unlock);
        s.HeroUsed = st.text(5, s.HeroUsed);
        s.SkillType = st.integer(6);
        s.SkillImage = st.text(7, s.SkillImage);
        rows.push_back(std::move(s));
    }
    return rows;
}

std::vector<std::string> Database::GetData2Player() {
    std::vector<std::string> names;
    Statement st(pDB, "select * from Data2Player ");
    while (st.row()) {
        names.push_back(st.text(0, "Hero"));  // a slot without a name is empty
        names.push_back(st.text(1, "Hero"));
    }
    return names;
}
