#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Subprocess.h"
#include "engine/platform/Store.h"
#include "engine/TempDir.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"

using apptest::runProgram;
using apptest::slurp;

namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// The settings line a first run that went on to the fight prints for a default ("" for the two
// taken from the clock).
std::string DefaultLine(const StoredSettings::Default& d) {
    const std::string key = d.key;
    if (key == kUserLogTimeChest || key == kMissionDay) return "";
    if (key == kUserModeGame) return key + "=1\n";  // the fight's hand-off
    return key + "=" + d.value + "\n";
}

}  // namespace

// The built program starts the game itself: on a fresh folder the first run, then a later one.
TEST(GameStart, FirstRunWritesEveryDefaultAndEndsOnTheFightLaterRunsGoHome) {
    enginetest::TempDir dir;
    const std::string data = dir / "d";
    apptest::Outcome first = runProgram({"--headless", "--seconds", "8", "--data-dir", data, "--print-settings",
                                         "--dump-tree", dir / "first.txt"},
                                        dir.path());
    ASSERT_EQ(first.status, 0) << first.err;
    size_t lines = 0;
    for (char c : first.out) lines += c == '\n';
    EXPECT_EQ(lines, StoredSettings::Defaults().size()) << first.out;
    for (const StoredSettings::Default& d : StoredSettings::Defaults()) {
        const std::string line = DefaultLine(d);
        const std::string key = std::string(d.key) + "=";
        EXPECT_NE(("\n" + first.out).find("\n" + (line.empty() ? key : line)), std::string::npos) << d.key;
    }
    EXPECT_EQ(FirstLine(slurp(dir / "first.txt")), "scene GamePlay music=SoundTutorial.mp3\n");

    // The tutorial fight unfinished, the next start goes back to it.
    apptest::Outcome again =
        runProgram({"--headless", "--seconds", "4", "--data-dir", data, "--dump-tree", dir / "again.txt"}, dir.path());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(FirstLine(slurp(dir / "again.txt")), "scene GamePlay music=SoundTutorial.mp3\n");

    // Once it is done, the home screen opens after 3 s, with the music.
    {
        eng::Store store;
        ASSERT_TRUE(store.open(data + "/prefs.db"));
        store.setInteger(kUserTutorial, 0);
        store.flush();
    }
    dir.write("s.txt", "at 2.9 dump-tree " + dir.path() + "early.txt\n");
    apptest::Outcome home = runProgram({"--headless", "--seconds", "4", "--data-dir", data, "--script", dir / "s.txt",
                                        "--dump-tree", dir / "home.txt"},
                                       dir.path());
    ASSERT_EQ(home.status, 0) << home.err;
    EXPECT_EQ(FirstLine(slurp(dir / "early.txt")), "scene FirstLoad music=none\n");
    EXPECT_EQ(FirstLine(slurp(dir / "home.txt")), "scene HomeMenu music=BgSound.mp3\n");
    EXPECT_EQ(home.err, "") << home.err;
}

TEST(GameStart, TheDemoIsBehindItsOption) {
    enginetest::TempDir dir;
    apptest::Outcome r = runProgram({"--demo", "--headless", "--seconds", "0.5", "--data-dir", dir / "d",
                                     "--dump-tree", dir / "tree.txt"},
                                    dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FirstLine(slurp(dir / "tree.txt")), "scene DemoScene music=none\n");
    // The demo leaves the game's saves alone.
    EXPECT_FALSE(std::filesystem::exists(dir / "d/db.db"));
}

TEST(GameStart, OpenNamesTheScreenToReachAfterTheFirstLoadingScreen) {
    enginetest::TempDir dir;
    apptest::Outcome r = runProgram({"--headless", "--seconds", "7", "--data-dir", dir / "d", "--open", "HomeMenu",
                                     "--dump-tree", dir / "tree.txt"},
                                    dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FirstLine(slurp(dir / "tree.txt")), "scene HomeMenu music=none\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "d/db.db"));  // the first run's set-up ran

    apptest::Outcome bad = runProgram({"--headless", "--open", "Shop", "--data-dir", dir / "d"}, dir.path());
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("bad --open value \"Shop\" (a screen class: FirstLoad, ChangeScene, GamePlay, EndGame, HomeMenu, Maps, SelectMenu, Inventory, Shops)"),
              std::string::npos)
        << bad.err;
}

// The road into a fight, played through the program: the map screen, a map, its Battle button,
// the loading screen, and the fight opened with the choice the map screen handed over.
TEST(GameStart, TheMapScreenLeadsThroughTheLoadingScreenIntoTheChosenFight) {
    enginetest::TempDir dir;
    const std::string data = dir / "d";
    // The first run opens the map screen at 6.5 s; its nodes are in 3 s later.
    dir.write("road.txt", "at 9.5 tap-node MapButtons[0]\n"
                          "at 10 dump-tree " + dir.path() + "/panel.txt\n"
                          "at 10 tap-node BattleButton\n"
                          "at 11 dump-tree " + dir.path() + "/loading.txt\n");
    apptest::Outcome r = runProgram({"--headless", "--seconds", "20", "--data-dir", data, "--open", "Maps",
                                     "--script", dir / "road.txt", "--print-settings", "--dump-tree",
                                     dir / "fight.txt"},
                                    dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string panel = slurp(dir / "panel.txt");
    EXPECT_EQ(FirstLine(panel), "scene Maps music=none\n");
    EXPECT_NE(panel.find("Label StageLabel pos=(747,607) z=50 visible=1"), std::string::npos) << panel;
    EXPECT_NE(panel.find("text=\"1-1\""), std::string::npos);
    EXPECT_EQ(FirstLine(slurp(dir / "loading.txt")), "scene ChangeScene music=none\n");
    // The first fight tutorial is not done yet: the fight plays its music.
    EXPECT_EQ(FirstLine(slurp(dir / "fight.txt")), "scene GamePlay music=SoundTutorial.mp3\n");
    for (const char* line : {"kUserLastHero=Lee\n", "kUserLastMap=1\n", "kUserGameLevel=1\n", "kUserModeGame=1\n",
                             "kUserEnergy=9;360\n"})
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + line), std::string::npos) << line << r.out;
}
