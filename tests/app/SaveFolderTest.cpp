#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "Subprocess.h"
#include "engine/TempDir.h"
#include "game/save/SaveTesting.h"

namespace fs = std::filesystem;
using apptest::runProgram;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether a first run of two seconds saved its game in `folder` (ending in '/'): the settings, with
// the first-run marker, and the game's database.
bool savedAFirstRun(const std::string& folder) {
    return savetest::FileValue(folder + "prefs.db", "select value from settings where key = 'kUserUpdate'") == "1" &&
           fs::is_regular_file(folder + "db.db");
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
