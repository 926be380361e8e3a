#include "engine/platform/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/platform/Files.h"
#include "engine/platform/StoreCapture.h"
#include "engine/base/Notices.h"
#include "game/save/SaveTesting.h"
#include "support/FaultyDisk.h"

namespace fs = std::filesystem;
using enginetest::TempDir;

namespace {

// Runs SQL on a file through its own connection, as another program would.
struct RawDb {
    sqlite3* db = nullptr;
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    void exec(const std::string& sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
        sqlite3_free(err);
    }
    // The first column of every row, as text.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        sqlite3_finalize(st);
        return out;
    }
};

struct StoreTest : ::testing::Test {
    TempDir tmp;
    std::string path = tmp / "prefs.db";
    eng::Notices notices;
    std::vector<std::string> lines;
    void SetUp() override {
        notices.setSink([this](const std::string& l) { lines.push_back(l); });
    }
    std::vector<std::string> filesInTmp() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(tmp.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StoreTest, KeysNeverWrittenReadAsZeroFalseAndEmpty) {
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInteger("kUserCoin"), 0);
    EXPECT_EQ(store.getFloat("kUserCoin"), 0.0f);
    EXPECT_FALSE(store.getBool("kUserCoin"));
    EXPECT_EQ(store.getString("kUserCoin"), "");
    EXPECT_FALSE(store.has("kUserCoin"));
    EXPECT_FALSE(store.hasPendingChanges());  // reading writes nothing
    EXPECT_TRUE(lines.empty());
}

TEST(StoreKinds, ReadingThroughAnotherAccessorConverts) {
    struct Case {
        const char* what;
        eng::Store::Value stored;
        int asInt;
        float asFloat;
        bool asBool;
        const char* asString;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"int", 7, 7, 7.0f, true, ""},
        {"int zero", 0, 0, 0.0f, false, ""},
        {"negative int", -3, -3, -3.0f, true, ""},
        {"float", 2.75f, 2, 2.75f, true, ""},
        {"negative float", -2.75f, -2, -2.75f, true, ""},
        {"huge float", 1e20f, INT_MAX, 1e20f, true, ""},
        {"huge negative float", -1e20f, INT_MIN, -1e20f, true, ""},
        {"float zero", 0.0f, 0, 0.0f, false, ""},
        {"bool true", true, 1, 1.0f, true, ""},
        {"bool false", false, 0, 0.0f, false, ""},
        {"string of a number", std::string("12"), 0, 0.0f, false, "12"},
        {"string", std::string("True"), 0, 0.0f, false, "True"},
    };
    for (const Case& c : cases) {
        eng::Store store;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) store.setInteger("k", v);
                else if constexpr (std::is_same_v<T, float>) store.setFloat("k", v);
                else if constexpr (std::is_same_v<T, bool>) store.setBool("k", v);
                else store.setString("k", v);
            },
            c.stored);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store.getInteger("k"), c.asInt);
        EXPECT_EQ(store.getFloat("k"), c.asFloat);
        EXPECT_EQ(store.getBool("k"), c.asBool);
        EXPECT_EQ(store.getString("k"), c.asString);
    }
    eng::Store store;
    store.setFloat("nan", nan);
    EXPECT_EQ(store.getInteger("nan"), 0);
}

TEST_F(StoreTest, StoringTheValueAlreadyHeldIsNoChange) {
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    store.setInteger("kUserCoin", 0);  // the key did not exist: a change (it is listed from now on)
    EXPECT_TRUE(store.hasPendingChanges());
    store.flush();
    EXPECT_FALSE(store.hasPendingChanges());

    store.setInteger("kUserCoin", 0);
    store.setString("kName", "");
    store.flush();
    store.setString("kName", "");
    store.setFloat("kF", std::nanf(""));
    store.flush();
    store.setFloat("kF", std::nanf(""));  // NaN holds NaN
    EXPECT_FALSE(store.hasPendingChanges());

    store.setFloat("kUserCoin", 0.0f);  // same number, another kind: a change
    EXPECT_TRUE(store.hasPendingChanges());
    store.flush();
    store.setInteger("kUserCoin", 5);
    store.setInteger("kUserCoin", 0);  // back again within the frame: still written, harmless
    store.flush();
    eng::Store again(notices);
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInteger("kUserCoin"), 0);
    EXPECT_EQ(again.describeAll(), (std::vector<std::string>{"kF=nan", "kName=", "kUserCoin=0"}));
}

TEST_F(StoreTest, EveryKindSurvivesAReopenExactly) {
    const std::string tricky = "x'); DROP TABLE settings; --";
    const std::string withNul("a\0b", 3);
    {
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
        store.setInteger("min", INT_MIN);
        store.setInteger("max", INT_MAX);
        store.setFloat("third", 1.0f / 3.0f);
        store.setFloat("tiny", 1e-40f);  // subnormal
        store.setFloat("inf", std::numeric_limits<float>::infinity());
        store.setFloat("nan", std::nanf(""));
        store.setBool("yes", true);
        store.setBool("no", false);
        store.setString("empty", "");
        store.setString("utf8", "Võ sĩ 武术");
        store.setString(tricky, tricky);
        store.setString("nul", withNul);
        store.setString("list", "1;0;0,2;1;0,");
        store.close();
    }
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInteger("min"), INT_MIN);
    EXPECT_EQ(store.getInteger("max"), INT_MAX);
    EXPECT_EQ(store.getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store.getFloat("tiny"), 1e-40f);
    EXPECT_EQ(store.getFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_TRUE(store.getBool("yes"));
    EXPECT_TRUE(store.has("no"));
    EXPECT_FALSE(store.getBool("no"));
    EXPECT_TRUE(store.has("empty"));
    EXPECT_EQ(store.getString("utf8"), "Võ sĩ 武术");
    EXPECT_EQ(store.getString(tricky), tricky);
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.getString("list"), "1;0;0,2;1;0,");
    EXPECT_EQ(store.keys().size(), 13u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(StoreTest, TheFileHasTheAgreedLayout) {
    {
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
        store.setInteger("i", 3);
        store.setFloat("f", 0.5f);
        store.setBool("b", true);
        store.setString("s", "text");
        store.flush();
        RawDb raw(path);
        EXPECT_EQ(raw.column("PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
        EXPECT_EQ(raw.column("SELECT sql FROM sqlite_schema WHERE name = 'settings'"),
                  (std::vector<std::string>{"CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"}));
        EXPECT_EQ(raw.column("SELECT key || ' ' || kind || ' ' || typeof(value) || ' ' || value FROM settings ORDER BY key"),
                  (std::vector<std::string>{"b bool integer 1", "f float real 0.5", "i int integer 3",
                                            "s string text text"}));
        // The connection's own durability setting: NORMAL is 1.
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(store.connection(), "PRAGMA synchronous", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 1);
        sqlite3_finalize(st);
    }
}

int countCommit(void* n) {
    ++*static_cast<int*>(n);
    return 0;
}

TEST_F(StoreTest, AFlushIsOneTransactionAndNothingWhenNothingChanged) {
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    int commits = 0;
    sqlite3_commit_hook(store.connection(), countCommit, &commits);
    for (int i = 0; i < 50; ++i) store.setInteger("k" + std::to_string(i), i);
    store.setString("k7", "now a string");
    store.flush();
    EXPECT_EQ(commits, 1);
    store.flush();
    store.setInteger("k3", 3);  // unchanged
    store.flush();
    EXPECT_EQ(commits, 1);
    RawDb raw(path);
    EXPECT_EQ(raw.column("SELECT count(*) FROM settings"), (std::vector<std::string>{"50"}));
    EXPECT_EQ(raw.column("SELECT kind || value FROM settings WHERE key = 'k7'"),
              (std::vector<std::string>{"stringnow a string"}));
}

TEST_F(StoreTest, AnotherReaderSeesAFlushedFrameWhileTheWriterStaysOpen) {
    eng::Store writer(notices);
    ASSERT_TRUE(writer.open(path));
    writer.setInteger("kUserCoin", 1500);
    writer.setString("kUserTimer", "10:20:30,1:2:2024");
    writer.flush();
    writer.setInteger("kUserGem", 9);  // not flushed: the frame did not finish

    eng::Store reader(notices);  // the writer is never closed, as after a crash
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.getInteger("kUserCoin"), 1500);
    EXPECT_EQ(reader.getString("kUserTimer"), "10:20:30,1:2:2024");
    EXPECT_FALSE(reader.has("kUserGem"));
}

TEST_F(StoreTest, AKilledProgramLosesNothingItFlushed) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::Store store;
        store.open(path);
        for (int frame = 1; frame <= 20; ++frame) {
            store.setInteger("kFrame", frame);
            store.setString("kUserTimer", "t" + std::to_string(frame));
            store.flush();
        }
        char c = 'k';
        (void)!::write(ready[1], &c, 1);
        for (;;) ::pause();  // killed here, never closed
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fs::exists(path + "-wal"));  // the frames were still in the journal

    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInteger("kFrame"), 20);
    EXPECT_EQ(store.getString("kUserTimer"), "t20");
    EXPECT_TRUE(lines.empty());
}

// Files that are not a valid store: each is set aside whole, reported in one line, and the game
// goes on with fresh settings that save normally.
void makeDb(const std::string& path, const std::string& sql) {
    RawDb raw(path);
    raw.exec(sql);
}

TEST_F(StoreTest, AFileThatIsNotAStoreIsSetAsideAndTheStoreStartsFresh) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"text", [](const std::string& p) { eng::Files::writeFileAtomic(p, "kUserCoin=100\nkUserGem=5\n"); }},
        {"garbage after a real header",
         [](const std::string& p) { eng::Files::writeFileAtomic(p, std::string("SQLite format 3\0", 16) + std::string(4096, '\x7f')); }},
        {"settings of another shape",
         [](const std::string& p) { makeDb(p, "CREATE TABLE settings(key TEXT PRIMARY KEY, value); INSERT INTO settings VALUES('a', 1);"); }},
        {"settings without a primary key",
         [](const std::string& p) { makeDb(p, "CREATE TABLE settings(key TEXT, kind TEXT NOT NULL, value);"); }},
        {"another database",
         [](const std::string& p) { makeDb(p, "CREATE TABLE DataHeros(ID INTEGER, HeroName TEXT);"); }},
        {"cut in half",
         [](const std::string& p) {
             {
                 eng::Store s;
                 s.open(p);
                 for (int i = 0; i < 2000; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
                 s.close();
             }
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir / "prefs.db";
        c.make(file);
        std::string before = eng::Files::readFile(file).value_or("");
        ASSERT_FALSE(before.empty());
        lines.clear();

        eng::Store store(notices);
        EXPECT_TRUE(store.open(file));
        EXPECT_TRUE(store.keys().empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file + ": not a valid settings file"), std::string::npos) << lines[0];

        // The old file is kept, byte for byte, under the name the notice gives.
        std::string aside;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            std::string n = e.path().filename().string();
            bool journal = n.size() > 4 && (n.compare(n.size() - 4, 4, "-wal") == 0 || n.compare(n.size() - 4, 4, "-shm") == 0);
            if (n.rfind("prefs.db.corrupt-", 0) == 0 && !journal) aside = e.path().string();
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(lines[0].find("renamed to " + aside), std::string::npos) << lines[0];
        EXPECT_TRUE(eng::Files::readFile(aside) == before);
        std::string stamp = aside.substr(aside.find("corrupt-") + 8);
        long long when = std::stoll(stamp);
        EXPECT_LE(std::llabs(when - static_cast<long long>(std::time(nullptr))), 5);

        store.setInteger("kUserCoin", 42);
        store.close();
        lines.clear();
        eng::Store again(notices);
        ASSERT_TRUE(again.open(file));
        EXPECT_EQ(again.getInteger("kUserCoin"), 42);
        EXPECT_TRUE(lines.empty());
    }
}

// One hand-edited row with a value that does not fit its kind costs that key only: every other
// setting stays, the bad row is moved to the table settings_aside of the same file (nothing is
// destroyed), one notice names the key, and the key reads its default until the game writes it.
TEST_F(StoreTest, ABadRowIsKeptAsideAndEveryGoodRowIsKept) {
    struct Case {
        const char* what;
        std::string row;      // VALUES(...) of the bad row
        std::string named;    // how the notice names its key
        std::string kept;     // the set-aside row, as "key|kind|value"
    };
    const std::vector<Case> cases{
        {"int holding text", "('kUserCoin', 'int', 'many')", "\"kUserCoin\" (a bad int value)", "kUserCoin|int|many"},
        {"int out of range", "('kUserCoin', 'int', 4294967296)", "\"kUserCoin\" (a bad int value)",
         "kUserCoin|int|4294967296"},
        {"float holding text", "('kUserCoin', 'float', 'x')", "\"kUserCoin\" (a bad float value)", "kUserCoin|float|x"},
        {"bool of 2", "('kUserCoin', 'bool', 2)", "\"kUserCoin\" (a bad bool value)", "kUserCoin|bool|2"},
        {"string holding a number", "('kUserCoin', 'string', 5)", "\"kUserCoin\" (a bad string value)",
         "kUserCoin|string|5"},
        {"unknown kind", "('kUserCoin', 'double', 2.5)", "\"kUserCoin\" (the unknown kind \"double\")",
         "kUserCoin|double|2.5"},
        {"a NULL key", "(NULL, 'int', 1)", "a row without a text key", "NULL|int|1"},
        {"a blob key", "(x'00ff', 'int', 1)", "a row without a text key", "\x01|int|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir / "prefs.db";
        makeDb(file, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                     "INSERT INTO settings VALUES('kUserGem', 'int', 500), ('kUserName', 'string', 'Lee'),"
                     "('kUserMusic', 'bool', 1), ('kVolume', 'float', 0.5), " + c.row + ";");
        lines.clear();
        {
            eng::Store store(notices);
            ASSERT_TRUE(store.open(file));
            EXPECT_EQ(store.getInteger("kUserGem"), 500);
            EXPECT_EQ(store.getString("kUserName"), "Lee");
            EXPECT_TRUE(store.getBool("kUserMusic"));
            EXPECT_EQ(store.getFloat("kVolume"), 0.5f);
            EXPECT_EQ(store.keys(), (std::vector<std::string>{"kUserGem", "kUserMusic", "kUserName", "kVolume"}));
            EXPECT_EQ(store.getInteger("kUserCoin"), 0);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind(file + ": ", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("settings_aside"), std::string::npos) << lines[0];
        }
        // No file was renamed; the row waits in the side table as it was.
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
        {
            RawDb raw(file);
            std::vector<std::string> kept = raw.column(
                "SELECT CASE WHEN typeof(key) = 'blob' THEN '\x01' ELSE coalesce(key, 'NULL') END"
                " || '|' || kind || '|' || value FROM settings_aside");
            EXPECT_EQ(kept, (std::vector<std::string>{c.kept}));
            EXPECT_EQ(raw.column("SELECT count(*) FROM settings"), (std::vector<std::string>{"4"}));
        }
        // The next start is quiet, and the key can be written again.
        lines.clear();
        {
            eng::Store again(notices);
            ASSERT_TRUE(again.open(file));
            EXPECT_TRUE(lines.empty()) << lines[0];
            EXPECT_EQ(again.getInteger("kUserGem"), 500);
            again.setInteger("kUserCoin", 42);
        }
        eng::Store third(notices);
        ASSERT_TRUE(third.open(file));
        EXPECT_EQ(third.getInteger("kUserCoin"), 42);
    }
}

TEST_F(StoreTest, SeveralBadRowsMakeOneNoticeNamingEachKey) {
    makeDb(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                 "INSERT INTO settings VALUES('kUserGem', 'int', 7), ('kA', 'int', 'x'), ('kB', 'bool', 'yes');");
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"kUserGem"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"kA\" (a bad int value)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"kB\" (a bad bool value)"), std::string::npos) << lines[0];
}

// A hand-edited row of another kind than the game keeps (coins as text) reads as the accessor
// converts, and the game's write of its own kind does not destroy it: the flush that writes the
// new value keeps the old row in settings_aside, exactly as the file held it, and says so once.
TEST_F(StoreTest, AValueOfAnotherKindReplacingTheFilesKeepsTheOldRowAside) {
    makeDb(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                 "INSERT INTO settings VALUES('kUserCoins', 'string', '5000'), ('kUserGems', 'int', 500),"
                 "('kVolume', 'float', 0.1);");
    const std::string aside =
        "SELECT key || '|' || kind || '|' || typeof(value) || '|' || value || '|' || reason FROM settings_aside";
    const auto before = static_cast<long long>(std::time(nullptr));
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(store.getInteger("kUserCoins"), 0);  // strings still do not convert
    EXPECT_EQ(store.getString("kUserCoins"), "5000");

    store.setInteger("kUserCoins", 130);
    store.setInteger("kUserGems", 600);  // the kind the file held: nothing to keep
    store.flush();
    {
        RawDb raw(path);
        EXPECT_EQ(raw.column("SELECT kind || ' ' || typeof(value) || ' ' || value FROM settings"
                             " WHERE key = 'kUserCoins'"),
                  (std::vector<std::string>{"int integer 130"}));
        EXPECT_EQ(raw.column(aside),
                  (std::vector<std::string>{"kUserCoins|string|text|5000|replaced by a value of another kind"}));
        const long long at = std::stoll(raw.column("SELECT set_aside_at FROM settings_aside").at(0));
        EXPECT_GE(at, before);
        EXPECT_LE(at, static_cast<long long>(std::time(nullptr)));
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(path + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"kUserCoins\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("kUserGems"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("settings_aside"), std::string::npos) << lines[0];

    // From now on the values are the game's own: more writes, of any kind, keep nothing more.
    store.setInteger("kUserCoins", 140);
    store.flush();
    store.setFloat("kUserGems", 2.5f);
    store.setString("kUserCoins", "x");
    store.flush();
    store.setFloat("kVolume", 0.25f);  // the kind the file held
    store.flush();
    store.close();
    RawDb raw(path);
    EXPECT_EQ(raw.column("SELECT count(*) FROM settings_aside"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(lines.size(), 1u);
    lines.clear();
    eng::Store again(notices);
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getString("kUserCoins"), "x");
    EXPECT_EQ(again.getFloat("kUserGems"), 2.5f);
    EXPECT_TRUE(lines.empty());
}

// Every kind the file held is kept when the game writes another, each key once per load, and one
// notice per flush names all of them; a flush that fails keeps the copy for the next one.
TEST_F(StoreTest, EveryKindReplacedByAnotherIsKeptWithItsFlush) {
    makeDb(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                 "INSERT INTO settings VALUES('kA', 'int', 7), ('kB', 'float', 2.5), ('kC', 'bool', 1),"
                 "('kD', 'string', 'Lee');");
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    store.setString("kA", "7");
    store.setInteger("kB", 2);
    store.setInteger("kC", 1);
    store.setBool("kD", true);
    {
        RawDb lock(path);  // another writer holds the file: the flush fails and keeps everything
        lock.exec("PRAGMA busy_timeout = 0; BEGIN IMMEDIATE");
        sqlite3_busy_timeout(store.connection(), 0);
        store.flush();
        EXPECT_TRUE(store.hasPendingChanges());
        lock.exec("ROLLBACK");
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot save settings"), std::string::npos) << lines[0];
    {
        RawDb raw(path);
        EXPECT_EQ(raw.column("SELECT count(*) FROM sqlite_schema WHERE name = 'settings_aside'"),
                  (std::vector<std::string>{"0"}));
    }
    store.flush();
    ASSERT_EQ(lines.size(), 3u);  // "saved again", then the rows kept
    EXPECT_NE(lines[2].find("\"kA\", \"kB\", \"kC\", \"kD\""), std::string::npos) << lines[2];
    RawDb raw(path);
    EXPECT_EQ(raw.column("SELECT key || '|' || kind || '|' || typeof(value) || '|' || value FROM settings_aside"
                         " ORDER BY key"),
              (std::vector<std::string>{"kA|int|integer|7", "kB|float|real|2.5", "kC|bool|integer|1",
                                        "kD|string|text|Lee"}));
    EXPECT_EQ(raw.column("SELECT kind FROM settings ORDER BY key"),
              (std::vector<std::string>{"string", "int", "int", "bool"}));
}

TEST_F(StoreTest, AnEmptyFileIsAnEmptyStore) {
    eng::Files::writeFileAtomic(path, "");
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    store.setBool("b", true);
    store.close();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(filesInTmp(), (std::vector<std::string>{"prefs.db"}));
}

TEST_F(StoreTest, AJournalBesideABadFileGoesWithIt) {
    eng::Files::writeFileAtomic(path, "not a database at all, not at all, no");
    eng::Files::writeFileAtomic(path + "-wal", "old journal");
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    store.setInteger("k", 1);
    store.close();
    // The fresh store has its own file; the old one and its journal sit side by side, untouched.
    auto names = filesInTmp();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "prefs.db");
    ASSERT_EQ(names[1].rfind("prefs.db.corrupt-", 0), 0u);
    EXPECT_EQ(eng::Files::readFile(tmp / (names[1] + "-wal")), "old journal");
    EXPECT_FALSE(fs::exists(path + "-wal"));
    eng::Store again(notices);
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInteger("k"), 1);
}

TEST_F(StoreTest, ASetAsideFileTakesItsWalAndShmWithItUntouched) {
    // Another program's database in WAL mode, its last writes still in the -wal, copied as a crash
    // would leave it (the writer still open, nothing checkpointed).
    TempDir other;
    const std::string live = other / "other.db";
    RawDb writer(live);
    writer.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                "CREATE TABLE DataHeros(ID INTEGER, HeroName TEXT); INSERT INTO DataHeros VALUES(1, 'Lee');");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(live + suffix, path + suffix);
    const std::string wal = *eng::Files::readFile(path + "-wal");
    const std::string db = *eng::Files::readFile(path);
    ASSERT_FALSE(wal.empty());

    {
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
        store.setInteger("k", 1);
    }
    ASSERT_EQ(lines.size(), 1u);
    std::string aside;
    for (const std::string& name : filesInTmp())
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            aside = tmp / name;
    ASSERT_FALSE(aside.empty());
    // The three side by side, the file and its -wal byte for byte as they were: the journal is
    // neither folded into the file nor emptied (the -shm is only an index of it).
    EXPECT_TRUE(eng::Files::readFile(aside) == db);
    EXPECT_TRUE(eng::Files::readFile(aside + "-wal") == wal);
    EXPECT_TRUE(eng::Files::exists(aside + "-shm"));
    // Opened together they still hold the other program's last row.
    RawDb kept(aside);
    EXPECT_EQ(kept.column("SELECT HeroName FROM DataHeros"), (std::vector<std::string>{"Lee"}));
}

TEST_F(StoreTest, TwoBadFilesInOneSecondKeepBothCopies) {
    for (int i = 0; i < 2; ++i) {
        eng::Files::writeFileAtomic(path, "broken " + std::to_string(i) + std::string(600, '#'));
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
    }
    auto names = filesInTmp();
    ASSERT_EQ(names.size(), 3u);  // prefs.db and two different copies
    EXPECT_NE(names[1], names[2]);
}

TEST_F(StoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreLivesInMemory) {
    // A folder in the file's place, and a file in a folder that does not exist.
    fs::create_directory(path);
    for (const std::string& file : {path, tmp / "missing/prefs.db"}) {
        lines.clear();
        eng::Store store(notices);
        EXPECT_FALSE(store.open(file));
        EXPECT_FALSE(store.isOpen());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file + ": cannot "), std::string::npos) << lines[0];
        store.setInteger("kUserCoin", 7);
        EXPECT_EQ(store.getInteger("kUserCoin"), 7);
        store.flush();
        EXPECT_FALSE(store.hasPendingChanges());
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(filesInTmp(), (std::vector<std::string>{"prefs.db"}));
}

// Something other than a file in the file's place or in that of a file SQLite keeps beside it (its
// journal, its write-ahead log, its shared-memory file) is refused at once, named, and left where it
// is: a named pipe would keep SQLite's open waiting for good, a folder makes it blame the disk. The
// store lives in memory.
TEST_F(StoreTest, SomethingOtherThanAFileInPlaceOfTheFileOrASideFileIsRefusedAtOnce) {
    {
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
        store.setInteger("kUserCoins", 500);
    }
    const std::string before = eng::Files::readFile(path).value_or("");
    const struct {
        const char* kind;
        int (*make)(const char* at);
        bool (*isIt)(mode_t mode);
    } kinds[] = {{"a named pipe", [](const char* at) { return ::mkfifo(at, 0644); }, [](mode_t m) { return S_ISFIFO(m); }},
                 {"a folder", [](const char* at) { return ::mkdir(at, 0755); }, [](mode_t m) { return S_ISDIR(m); }}};
    const struct {
        std::string at, file, said;
    } places[] = {{path + "-journal", path, "in place of its journal prefs.db-journal"},
                  {path + "-wal", path, "in place of its write-ahead log prefs.db-wal"},
                  {path + "-shm", path, "in place of its shared-memory file prefs.db-shm"},
                  {tmp / "other.db", tmp / "other.db", "in its place"}};
    for (const auto& kind : kinds) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(kind.kind) + " " + place.said);
            ASSERT_EQ(kind.make(place.at.c_str()), 0);
            EXPECT_EXIT(
                {
                    ::alarm(10);  // a wait for good ends the child, not the whole run
                    eng::Store store(notices);
                    const bool opened = store.open(place.file);
                    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
                    _exit(!opened && !store.canSave() && lines.size() == 1 ? 0 : 1);
                },
                ::testing::ExitedWithCode(0),
                place.file + ": cannot open the settings file \\(" + kind.kind + " stands " + place.said +
                    "\\); settings will not be saved");
            struct stat st {};
            EXPECT_TRUE(::lstat(place.at.c_str(), &st) == 0 && kind.isIt(st.st_mode));
            fs::remove(place.at);
        }
    }
    EXPECT_EQ(eng::Files::readFile(path).value_or(""), before);
}

TEST_F(StoreTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    store.setInteger("kUserCoin", 1);
    store.flush();
    // Another program holds the write lock: this frame's save cannot go through.
    RawDb other(path);
    other.exec("PRAGMA busy_timeout = 0; BEGIN IMMEDIATE");
    sqlite3_busy_timeout(store.connection(), 0);
    store.setInteger("kUserCoin", 2);
    store.flush();
    store.flush();
    EXPECT_TRUE(store.hasPendingChanges());
    ASSERT_EQ(lines.size(), 1u);  // reported once
    EXPECT_NE(lines[0].find("cannot save settings"), std::string::npos) << lines[0];
    other.exec("COMMIT");
    store.flush();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(other.column("SELECT value FROM settings WHERE key = 'kUserCoin'"), (std::vector<std::string>{"2"}));
}

// What a capture watches is listed and can be undone, and none of it reaches the file meanwhile.
TEST_F(StoreTest, ACaptureListsWhatItsSetsChangedAndUndoesThem) {
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    store.setInteger("kUserCoins", 500);
    store.setString("kUserChest", "Bronze");
    store.flush();
    store.setInteger("kUserGems", 7);  // waits for the frame's flush
    RawDb raw(path);
    const std::vector<std::string> fileBefore = raw.column("SELECT key || '=' || value FROM settings ORDER BY key");
    {
        eng::StoreCapture capture(store);
        EXPECT_TRUE(capture.empty());
        store.setInteger("kUserCoins", 300);
        store.setInteger("kUserGems", 9);
        store.setFloat("kNew", 1.5f);
        store.setString("kUserChest", "Silver");
        store.setString("kUserChest", "Bronze");  // back to what it held: no change
        const std::vector<eng::StoreCapture::Change> changes = capture.changes();
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[0].key, "kNew");
        EXPECT_EQ(std::get<float>(changes[0].value), 1.5f);
        EXPECT_EQ(changes[1].key, "kUserCoins");
        EXPECT_STREQ(eng::Store::kindName(changes[1].value), "int");
        EXPECT_EQ(changes[2].key, "kUserGems");
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(raw.column("SELECT key || '=' || value FROM settings ORDER BY key"), fileBefore);
        capture.revert();
        EXPECT_EQ(store.getInteger("kUserCoins"), 500);
        EXPECT_EQ(store.getInteger("kUserGems"), 7);
        EXPECT_FALSE(store.has("kNew"));
        EXPECT_TRUE(store.isSaved("kUserCoins"));
        EXPECT_FALSE(store.isSaved("kUserGems"));  // still waits, as before the capture
    }
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(raw.column("SELECT key || '=' || value FROM settings ORDER BY key"),
              (std::vector<std::string>{"kUserChest=Bronze", "kUserCoins=500", "kUserGems=7"}));
    {
        eng::StoreCapture capture(store);
        store.setInteger("kUserCoins", 250);
    }  // its end keeps the changes, and the flush writes them
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(raw.column("SELECT value FROM settings WHERE key = 'kUserCoins'"), (std::vector<std::string>{"250"}));
}

// A capture taken back over a key whose file row is of another kind (coins hand-edited into text)
// leaves the key as it found it: the game's later write of its own kind still keeps the file's row
// aside, whether the capture's set was the key's first change since the load or came after one.
TEST_F(StoreTest, ARevertedCaptureKeepsTheMarkOfARowReplacedByAnotherKind) {
    for (const bool changedBefore : {false, true}) {
        SCOPED_TRACE(changedBefore ? "changed before the capture" : "first changed by the capture");
        fs::remove(path);
        makeDb(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                     "INSERT INTO settings VALUES('kUserCoins', 'string', '5000');");
        lines.clear();
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
        if (changedBefore) store.setInteger("kUserCoins", 130);  // not saved yet
        {
            eng::StoreCapture capture(store);
            store.setInteger("kUserCoins", 300);
            capture.revert();  // the paid work failed
        }
        EXPECT_EQ(store.getInteger("kUserCoins"), changedBefore ? 130 : 0);
        store.setInteger("kUserCoins", 140);
        EXPECT_TRUE(store.flush());
        RawDb raw(path);
        EXPECT_EQ(raw.column("SELECT key || '|' || kind || '|' || value FROM settings_aside"),
                  (std::vector<std::string>{"kUserCoins|string|5000"}));
        EXPECT_EQ(raw.column("SELECT kind || ' ' || value FROM settings"), (std::vector<std::string>{"int 140"}));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"kUserCoins\"; the old rows are kept in its table settings_aside"),
                  std::string::npos)
            << lines[0];
    }
}

// A settings file the game may not write whose -wal still holds the last saves (the game was
// killed before they were folded into the file): they are read too, and the files are left as
// they were. Root writes anything, so the store opens without root's powers.
TEST_F(StoreTest, AReadOnlyFileIsReadWithTheSavesItsWalHolds) {
    if (!savetest::CanDropRootPowers()) GTEST_SKIP() << "root here cannot become another user";
    {
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
        store.setInteger("kUserCoins", 500);
    }  // the close folds the -wal into the file
    {
        RawDb writer(path);
        sqlite3_db_config(writer.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        writer.exec("PRAGMA wal_autocheckpoint = 0; UPDATE settings SET value = 300 WHERE key = 'kUserCoins'");
    }
    fs::remove(path + "-shm");
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    const std::string file = eng::Files::readFile(path).value_or("");
    const std::string wal = eng::Files::readFile(path + "-wal").value_or("");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0777), 0);
    EXPECT_EXIT(
        {
            if (!savetest::DropRootPowers(tmp.path())) _exit(9);
            eng::Store store(notices);
            store.open(path);
            std::fprintf(stderr, "coins %d, saves %d: %s\n", store.getInteger("kUserCoins"), store.canSave(),
                         store.whyNotSaved().c_str());
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "coins 300, saves 0: the settings file is read-only");
    EXPECT_EQ(eng::Files::readFile(path).value_or(""), file);
    EXPECT_EQ(eng::Files::readFile(path + "-wal").value_or(""), wal);
    EXPECT_FALSE(fs::exists(path + "-shm"));
}

// Whatever write of a frame's save fails, before it is made or after, the flush answers what the
// file keeps: killed right after, the next start finds the change if and only if the flush said it
// was saved. A write that lands but answers an I/O error is a saved one, and once the disk works
// again the store saves as before.
TEST_F(StoreTest, AFlushAnswersWhatTheFileKeepsAtEveryWritePoint) {
    using harness::FaultyDisk;
    FaultyDisk::Install();
    // One flush of the run already made, then the flush under the fault.
    auto run = [&](FaultyDisk::Fault fault, int at, bool goesOn) {
        fs::remove(path);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        const pid_t child = ::fork();
        if (child == 0) {
            eng::Store store(notices);
            store.open(path);
            store.setInteger("kUserCoins", 500);
            store.flush();
            store.setInteger("kUserCoins", 300);
            store.setString("kUserChest", "Silver");
            FaultyDisk::Arm(tmp.path(), fault, at, SQLITE_IOERR);
            const bool saved = store.flush();
            const int points = FaultyDisk::Count();
            if (goesOn) {
                store.setInteger("kUserGems", 6);
                store.flush();  // a full disk stays full for the next frame's save
                FaultyDisk::Disarm();  // room again
                store.setInteger("kUserGems", 7);
                if (!store.flush()) _exit(3);
                store.close();
            }
            // Killed here otherwise: nothing more is written.
            if (fault == FaultyDisk::Fault::None) _exit(100 + points);
            _exit(saved ? 1 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const int points = run(FaultyDisk::Fault::None, 0, false) - 100;
    ASSERT_GT(points, 0);
    const struct {
        FaultyDisk::Fault fault;
        const char* what;
        bool goesOn;  // the disk works again after the flush, and the game saves once more
    } cases[] = {{FaultyDisk::Fault::FailOnce, "an I/O error", false},
                 {FaultyDisk::Fault::FailOnce, "an I/O error", true},
                 {FaultyDisk::Fault::FailAfter, "a write made that answers an I/O error", false},
                 {FaultyDisk::Fault::FailAfter, "a write made that answers an I/O error", true},
                 {FaultyDisk::Fault::Full, "the disk full", false},
                 {FaultyDisk::Fault::Full, "the disk full", true},
                 {FaultyDisk::Fault::FullAfter, "a write made that answers an I/O error, then the disk full", false},
                 {FaultyDisk::Fault::FullAfter, "a write made that answers an I/O error, then the disk full", true}};
    for (const auto& c : cases) {
        for (int at = 1; at <= points; ++at) {
            SCOPED_TRACE(std::string(c.what) + (c.goesOn ? ", then a save" : "") + " at write point " +
                         std::to_string(at) + " of " + std::to_string(points));
            const int code = run(c.fault, at, c.goesOn);
            ASSERT_TRUE(code == 1 || code == 2) << "exit " << code;
            const bool saved = code == 1;
            eng::Store store(notices);
            ASSERT_TRUE(store.open(path));
            if (c.goesOn) {
                EXPECT_EQ(store.getInteger("kUserCoins"), 300);
                EXPECT_EQ(store.getInteger("kUserGems"), 7);
            } else {
                EXPECT_EQ(store.getInteger("kUserCoins"), saved ? 300 : 500);
                EXPECT_EQ(store.getString("kUserChest"), saved ? "Silver" : "");
            }
        }
    }
}

// A disk with no room left at the start: the notice says so, not that the file cannot be read.
// A file there reads all the same (a reading's -shm finds no room, the file needs none), so the
// player's settings play, unsaved, and nothing is left beside the file; with none yet the store
// lives in memory.
TEST_F(StoreTest, AFullDiskAtTheStartSaysTheFolderIsFull) {
    harness::FaultyDisk::Install();
    {
        eng::Store store(notices);
        ASSERT_TRUE(store.open(path));
        store.setInteger("kUserCoins", 500);
    }
    const std::string fileBefore = eng::Files::readFile(path).value_or("");
    for (bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "an existing file" : "no file yet");
        const std::string file = fileThere ? path : tmp / "new-prefs.db";
        lines.clear();
        harness::FaultyDisk::Arm(tmp.path(), harness::FaultyDisk::Fault::Full, 1);
        eng::Store store(notices);
        EXPECT_FALSE(store.open(file, eng::Store::Unreadable::Refuse));
        harness::FaultyDisk::Disarm();
        EXPECT_FALSE(store.canSave());
        EXPECT_EQ(store.whyNotRead(), "");
        ASSERT_EQ(lines.size(), 1u);
        if (fileThere) {
            EXPECT_EQ(store.getInteger("kUserCoins"), 500);
            EXPECT_EQ(store.whyNotSaved(), "the save folder is full");
            EXPECT_EQ(lines[0], file + ": the save folder is full; its settings are read and nothing will be saved");
            EXPECT_FALSE(eng::Files::exists(file + "-wal"));
            EXPECT_FALSE(eng::Files::exists(file + "-shm"));
            continue;
        }
        EXPECT_EQ(store.whyNotSaved(), "the save folder is full or cannot be written");
        EXPECT_EQ(lines[0].rfind(tmp.path() + ": the folder is full or cannot be written, so " + file + " cannot be used (", 0), 0u)
            << lines[0];
        EXPECT_EQ(lines[0].find("cannot read"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(eng::Files::readFile(path).value_or(""), fileBefore);
}

TEST_F(StoreTest, ChangesPostedFromOtherThreadsWaitForTheMainThreadAndRunWhole) {
    eng::Store store(notices);
    ASSERT_TRUE(store.open(path));
    store.post([](eng::Store& s) { s.setInteger("kUserCoinReward", 150); });
    EXPECT_FALSE(store.has("kUserCoinReward"));  // not before the main thread applies it
    store.applyQueued();
    EXPECT_EQ(store.getInteger("kUserCoinReward"), 150);

    // Many threads add to one inbox while the main thread keeps applying and reading.
    constexpr int kThreads = 8, kEach = 500;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                store.post([](eng::Store& s) { s.setInteger("kUserDoubleReward", s.getInteger("kUserDoubleReward") + 1); });
            --running;
        });
    while (running > 0) {
        store.applyQueued();
        store.flush();
    }
    for (auto& th : threads) th.join();
    store.applyQueued();
    EXPECT_EQ(store.getInteger("kUserDoubleReward"), kThreads * kEach);
    store.close();
    eng::Store again(notices);
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInteger("kUserDoubleReward"), kThreads * kEach);
}

TEST(StoreDescribe, ListsEveryKeySortedInTheAgreedFormats) {
    eng::Store store;
    store.setString("kUserTimer", "1:2:3,4:5:2024");
    store.setInteger("kUserCoin", -30);
    store.setFloat("kHalf", 0.5f);
    store.setFloat("kBig", 1e8f);
    store.setFloat("kSmall", 1e-7f);
    store.setFloat("kThird", 1.0f / 3.0f);
    store.setBool("kUserMusic", true);
    store.setBool("kUserSound", false);
    store.setString("kEq", "a=b");
    store.setString("Z", "");
    EXPECT_EQ(store.describeAll(), (std::vector<std::string>{
                                       "Z=",
                                       "kBig=1e+08",
                                       "kEq=a=b",
                                       "kHalf=0.5",
                                       "kSmall=1e-07",
                                       "kThird=0.333333",
                                       "kUserCoin=-30",
                                       "kUserMusic=1",
                                       "kUserSound=0",
                                       "kUserTimer=1:2:3,4:5:2024",
                                   }));
    EXPECT_EQ(store.keys().front(), "Z");
}

}  // namespace
