#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "app/Program.h"
#include "engine/TempDir.h"
#include "engine/platform/Files.h"
#include "game/save/SaveTesting.h"
#include "start/GameApplication.h"
#include "support/FaultyDisk.h"

namespace fs = std::filesystem;
using apptest::runProgram;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first-run marker in the settings file at `path` as it lies on disk, read leaving nothing
// beside the file (a reader of a file in WAL mode would leave a -wal and a -shm).
std::string storedMarker(const std::string& path) {
    sqlite3* db = nullptr;
    std::string value;
    const std::string uri = "file:" + path + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select value from settings where key = 'kUserUpdate'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Whether a first run of two seconds saved its game in `folder` (ending in '/'): the settings, with
// the first-run marker, and the game's database.
bool savedAFirstRun(const std::string& folder) {
    return storedMarker(folder + "prefs.db") == "1" && fs::is_regular_file(folder + "db.db");
}

// A folder path under `base` (ending in '/') that is `length` characters long with its final '/'
// (the length the program reports), made of components of at most 100 characters.
std::string folderOfLength(const std::string& base, size_t length) {
    std::string path = base + "saves";
    while (path.size() + 1 < length) {
        const size_t room = length - 1 - path.size();
        if (room == 1) {
            path += 'd';
            break;
        }
        path += "/" + std::string(std::min<size_t>(100, room - 1), 'd');
    }
    return path;
}

// Runs the game as the program does, in a child of this process, which first does `before` (makes
// its disk fail, gives up root's powers; false: it could not). Its stdout and stderr go to files in
// `scratch` (ending in '/'), as a started program's do.
apptest::Outcome runGameInChild(const std::vector<std::string>& args, const std::string& scratch,
                                const std::function<bool()>& before) {
    apptest::Started started{-1, scratch + "stdout.txt", scratch + "stderr.txt"};
    started.pid = ::fork();
    if (started.pid == 0) {
        std::FILE* out = std::freopen(started.outPath.c_str(), "w", stdout);
        std::FILE* err = std::freopen(started.errPath.c_str(), "w", stderr);
        if (!out || !err || !before()) _exit(99);
        const int status = app::Program::main(args, [] { return std::make_unique<GameApplication>(""); });
        std::cout.flush();
        std::fflush(nullptr);
        _exit(status);
    }
    return apptest::finish(started);
}

// Every file of `folder` with its size and a digest of its bytes ("not a file" for anything else).
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string& seen = files[e.path().filename().string()];
        if (!e.is_regular_file()) {
            seen = "not a file";
        } else if (const std::optional<std::string> bytes = eng::Files::readFile(e.path())) {
            seen = std::to_string(bytes->size()) + " bytes, digest " + std::to_string(std::hash<std::string>{}(*bytes));
        } else {
            seen = "unreadable";
        }
    }
    return files;
}

}  // namespace

// A save folder reached through a link is as good as any: the folder itself a link, a link among
// its parents, and the default folder under a home or an XDG_DATA_HOME on another disk.
TEST(SaveFolder, OneReachedThroughALinkIsUsedAsAnyOther) {
    struct Case {
        const char* name;
        std::vector<std::string> args;  // after the run's own
        std::map<std::string, std::string> env;
        std::string savesIn;  // where the files land, through no link
    };
    enginetest::TempDir dir;
    const std::string real = fs::canonical(dir.path()).string() + "/";
    for (const char* folder : {"real", "real-parent", "real-home", "real-xdg"}) fs::create_directories(real + folder);
    fs::create_directory_symlink(real + "real", real + "link");
    fs::create_directory_symlink("real-parent", real + "parent-link");
    fs::create_directory_symlink(real + "real-home", real + "home-link");
    fs::create_directory_symlink(real + "real-xdg", real + "xdg-link");
    const std::vector<Case> cases{
        {"the folder a link", {"--data-dir", real + "link"}, {}, real + "real/"},
        {"a parent a link", {"--data-dir", real + "parent-link/saves"}, {}, real + "real-parent/saves/"},
        // An XDG_DATA_HOME that is not absolute is ignored: the home decides.
        {"the home through a link", {}, {{"HOME", real + "home-link"}, {"XDG_DATA_HOME", ""}},
         real + "real-home/.local/share/tarvolin/"},
        {"XDG_DATA_HOME through a link", {}, {{"XDG_DATA_HOME", real + "xdg-link/data"}},
         real + "real-xdg/data/tarvolin/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--headless", "--seconds", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const apptest::Outcome r = runProgram(args, dir.path(), c.env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(contains(r.err, "cannot use the writable folder")) << r.err;
        EXPECT_TRUE(savedAFirstRun(c.savesIn)) << r.err;
    }
}

// SQLite opens files of at most 511 characters, so the save files (the longest is
// "prefs.db-journal") fit in a folder of at most 495: one of 495 plays and saves, a longer one
// exits 1 saying so and makes nothing. A link that leads there counts the path it leads to.
TEST(SaveFolder, ItsPathMayBeUpTo495CharactersLongLinksFollowed) {
    struct Case {
        size_t length;
        bool throughALink;
    };
    for (const Case c : {Case{495, false}, Case{496, false}, Case{511, false}, Case{495, true}, Case{496, true}}) {
        SCOPED_TRACE(std::to_string(c.length) + (c.throughALink ? " through a link" : ""));
        enginetest::TempDir dir;
        const std::string base = fs::canonical(dir.path()).string() + "/";
        const std::string folder = folderOfLength(base, c.length);
        ASSERT_EQ(folder.size() + 1, c.length);
        std::string named = folder;
        if (c.throughALink) {
            fs::create_directories(folder);
            fs::create_directory_symlink(folder, base + "link");
            named = base + "link";
        }
        const apptest::Outcome r = runProgram({"--headless", "--seconds", "2", "--data-dir", named}, dir.path());
        if (c.length <= 495) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(savedAFirstRun(folder + "/")) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tarvolin: cannot use the writable folder " + named + "/: its path is too long for the save files (" +
                             std::to_string(c.length) + " characters" + (c.throughALink ? " once its links are followed" : "") +
                             ", where they take at most 495)\n");
        if (c.throughALink)
            EXPECT_TRUE(fs::is_empty(folder));
        else
            EXPECT_FALSE(fs::exists(base + "saves"));
    }
}

// Settings that are there but cannot be had may be the player's whole progress: the start stops
// with status 1 in one line naming the file and the real reason, before anything is written or a
// new game is shown in their place. (Root reads whatever the modes say, so a child without root's
// powers stands for a player whose file he may not read.)
TEST(SettingsFileAtStart, OneThatIsThereButCannotBeReadStopsTheStartAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string& prefs)> make;
        std::function<bool(const std::string& folder)> inChild;
        std::string why;
    };
    auto nothing = [](const std::string&) { return true; };
    const std::vector<Case> cases{
        {"no right to read it", [](const std::string& prefs) { ::chmod(prefs.c_str(), 0); },
         [](const std::string& folder) { return savetest::DropRootPowers(folder); }, "Permission denied"},
        {"an I/O error as it opens", [](const std::string&) {},
         [](const std::string& folder) {
             harness::FaultyDisk::Install();
             harness::FaultyDisk::Arm(folder, harness::FaultyDisk::Fault::FailOnce, 1, SQLITE_IOERR);
             return true;
         },
         "disk I/O error"},
        {"a link to nothing (a disk not there)",
         [](const std::string& prefs) {
             fs::rename(prefs, prefs + ".kept");
             fs::create_symlink("/nonexistent/disk/prefs.db", prefs);
         },
         nothing, "No such file or directory"},
        {"a folder at its write-ahead log", [](const std::string& prefs) { fs::create_directory(prefs + "-wal"); },
         nothing, "a folder stands in place of its write-ahead log prefs.db-wal"},
        {"a named pipe at its shared-memory file",
         [](const std::string& prefs) { ::mkfifo((prefs + "-shm").c_str(), 0644); }, nothing,
         "a named pipe stands in place of its shared-memory file prefs.db-shm"},
    };
    if (!savetest::CanDropRootPowers()) GTEST_SKIP() << "root here cannot become another user";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir dir;
        const std::string folder = dir / "saves/", prefs = folder + "prefs.db";
        ASSERT_EQ(runProgram({"--headless", "--seconds", "2", "--data-dir", folder}, dir.path()).status, 0);
        ASSERT_TRUE(savedAFirstRun(folder));
        fs::permissions(folder, fs::perms::all);  // the player's own folder, whoever he is
        c.make(prefs);
        const std::map<std::string, std::string> before = filesIn(folder);
        const apptest::Outcome r = runGameInChild({"--headless", "--seconds", "2", "--data-dir", folder, "--print-settings"},
                                                  dir.path(), [&] { return c.inChild(folder); });
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tarvolin: cannot read the settings file " + prefs + " (" + c.why + ")\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(filesIn(folder), before);
    }
}

// Beside them, what plays as it did: no settings file is a first run, saved; one the player may
// only read plays his settings and keeps them as they were; and with no settings file yet,
// something other than a file beside it is named in one line, and the run plays without saving.
TEST(SettingsFileAtStart, AMissingOneIsAFirstRunAndAReadOnlyOnePlaysItsSettings) {
    if (!savetest::CanDropRootPowers()) GTEST_SKIP() << "root here cannot become another user";
    enginetest::TempDir dir;
    const std::string fresh = dir / "fresh/";
    apptest::Outcome first = runGameInChild({"--headless", "--seconds", "2", "--data-dir", fresh}, dir.path(), [] { return true; });
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(savedAFirstRun(fresh)) << first.err;

    ASSERT_TRUE(savetest::MakeDatabase(fresh + "prefs.db", {"update settings set value = 1234 where key = 'kUserCoins'"}));
    ASSERT_EQ(::chmod((fresh + "prefs.db").c_str(), 0444), 0);
    fs::permissions(fresh, fs::perms::all);
    const std::map<std::string, std::string> before = filesIn(fresh);
    apptest::Outcome readOnly = runGameInChild({"--headless", "--seconds", "2", "--data-dir", fresh, "--print-settings"},
                                               dir.path(), [&] { return savetest::DropRootPowers(fresh); });
    EXPECT_EQ(readOnly.status, 0) << readOnly.err;
    EXPECT_TRUE(contains(readOnly.out, "kUserCoins=1234\n")) << readOnly.out;
    EXPECT_TRUE(contains(readOnly.err, fresh + "prefs.db: the settings file is read-only")) << readOnly.err;
    EXPECT_EQ(filesIn(fresh), before);

    const std::string piped = dir / "piped/";
    fs::create_directories(piped);
    ASSERT_EQ(::mkfifo((piped + "prefs.db-shm").c_str(), 0644), 0);
    apptest::Outcome r = runProgram({"--headless", "--seconds", "2", "--data-dir", piped}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, piped + "prefs.db: cannot open the settings file (a named pipe stands in place of its "
                             "shared-memory file prefs.db-shm); settings will not be saved\n");
    EXPECT_FALSE(fs::exists(piped + "prefs.db"));
}
