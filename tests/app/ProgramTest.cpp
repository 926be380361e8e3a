#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "Subprocess.h"
#include "app/Program.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Host.h"
#include "engine/base/LocalClock.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/TempDir.h"
#include "engine/TinyImages.h"

namespace fs = std::filesystem;
using apptest::runProgram;
using apptest::slurp;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool isPng(const std::string& path) { return slurp(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A device that is always full: one of our own where one may be made (so that nothing could ever
// replace the system's), else the system's.
std::string fullDevice(const enginetest::TempDir& dir) {
    const std::string own = dir / "full";
    return ::mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 ? own : "/dev/full";
}

}  // namespace

// ---- the built program, run as the player would

TEST(Program, AHeadlessRunWritesTheTreeAndPrintsTheSettingsSorted) {
    enginetest::TempDir dir;
    const std::string data = dir / "saves";
    {
        // Settings a previous run left behind.
        fs::create_directories(data);
        eng::Store store;
        ASSERT_TRUE(store.open(data + "/prefs.db"));
        store.setInteger("kUserCoin", 1500);
        store.setFloat("kUserSpeed", 1.5f);
        store.setBool("kUserMusic", true);
        store.setString("kUserLogTimeChest", "12:0:0,1:3:2024");
        store.flush();
    }
    apptest::Outcome r = runProgram({"--demo", "--headless", "--seconds", "2", "--data-dir", data, "--dump-tree",
                                     data + "/tree.txt", "--print-settings"},
                                    dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "kUserCoin=1500\n"
              "kUserLogTimeChest=12:0:0,1:3:2024\n"
              "kUserMusic=1\n"
              "kUserSpeed=1.5\n");
    const std::string tree = slurp(data + "/tree.txt");
    EXPECT_EQ(tree.rfind("scene DemoScene music=none\n", 0), 0u) << tree;
    // Two seconds walk the sprite from 367 to the far end at 967.
    EXPECT_TRUE(contains(tree, "Sprite DemoSprite pos=(967,384)")) << tree;
    EXPECT_TRUE(contains(tree, "DemoButton")) << tree;
    EXPECT_TRUE(contains(tree, "DemoLabel")) << tree;
}

TEST(Program, AMissingSaveFolderIsMadeAndReportedEndingInASlash) {
    enginetest::TempDir dir;
    const std::string data = dir / "new/deeper";
    apptest::Outcome r = runProgram({"--headless", "--seconds", "0.1", "--data-dir", data}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::exists(data + "/prefs.db"));
    EXPECT_TRUE(contains(r.err, "tarvolin: made the save folder " + data + "/\n")) << r.err;
}

TEST(Program, WithoutDataDirTheSavesGoUnderXdgDataHome) {
    enginetest::TempDir dir;
    apptest::Outcome r = runProgram({"--headless", "--seconds", "0.1"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "xdg/tarvolin/prefs.db"));
}

TEST(Program, AScriptTappingTheDemoButtonPrintsItsLine) {
    enginetest::TempDir dir;
    dir.write("tap.txt",
              "# press the button by name, then by its place on the design frame\n"
              "at 0.5 tap-node DemoButton\n"
              "at 1 tap 967 200\n"
              "at 1.5 dump-tree " + dir.path() + "tree.txt\n"
              "at 2 quit\n");
    apptest::Outcome r = runProgram({"--demo", "--headless", "--data-dir", dir / "d", "--script", dir / "tap.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "demo: button pressed (1)\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "demo: button pressed (2)\n")) << r.err;
    EXPECT_TRUE(contains(slurp(dir / "tree.txt"), "text=\"Pressed 2 times\"")) << slurp(dir / "tree.txt");
}

TEST(Program, TheScaledFrameScalesTheScriptsPoints) {
    enginetest::TempDir dir;
    dir.write("tap.txt", "at 0.5 tap 967 200\nat 1 quit\n");
    apptest::Outcome r = runProgram(
        {"--demo", "--headless", "--size", "667x384", "--data-dir", dir / "d", "--script", dir / "tap.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "demo: button pressed (1)\n")) << r.err;
}

TEST(Program, TheBackKeyEndsTheDemoAndTheRunWithStatusZero) {
    enginetest::TempDir dir;
    dir.write("back.txt", "at 1 key back\nat 3 dump-tree " + dir.path() + "late.txt\n");
    apptest::Outcome r = runProgram({"--demo", "--headless", "--seconds", "5", "--data-dir", dir / "d", "--script",
                                     dir / "back.txt", "--dump-tree", dir / "end.txt"},
                                    dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "late.txt"));
    // The frame that took the key was finished: the sprite walked 1 s and one step, 300 px a second.
    EXPECT_TRUE(contains(slurp(dir / "end.txt"), "Sprite DemoSprite pos=(672,384)")) << slurp(dir / "end.txt");
}

TEST(Program, AnUnwritableSaveFolderExitsOneNamingIt) {
    enginetest::TempDir dir;
    dir.write("file", "not a folder");
    const std::string data = dir / "file/saves";
    apptest::Outcome r = runProgram({"--headless", "--seconds", "1", "--data-dir", data}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "tarvolin: cannot use the writable folder " + data + "/")) << r.err;
    EXPECT_EQ(countOf(r.err, "\n"), 1) << r.err;

    if (::geteuid() != 0) {  // root writes anywhere
        fs::create_directories(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        apptest::Outcome locked = runProgram({"--headless", "--seconds", "1", "--data-dir", dir / "locked"}, dir.path());
        EXPECT_EQ(locked.status, 1);
        EXPECT_TRUE(contains(locked.err, dir / "locked/")) << locked.err;
    }
}

// A save folder whose path is too long for the save files to be opened in it cannot be used:
// the program says why in one line and exits 1, making nothing.
TEST(Program, ASaveFolderWhosePathIsTooLongExitsOneSayingSo) {
    enginetest::TempDir dir;
    std::string data = dir.path() + "saves";
    while (data.size() < 520) data += "/" + std::string(50, 'd');
    apptest::Outcome r = runProgram({"--headless", "--seconds", "1", "--data-dir", data}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "tarvolin: cannot use the writable folder " + data +
                                    "/: its path is too long for the save files ("))
        << r.err;
    EXPECT_EQ(countOf(r.err, "\n"), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir / "saves"));
}

// A second copy started on a save folder that a running copy uses says so in one line naming the
// folder and exits with status 1 before it reads or writes a save; a copy killed outright never
// blocks the next start.
TEST(Program, ASecondCopyOnASaveFolderInUseExitsOneAndAKilledCopyNeverBlocksTheNext) {
    enginetest::TempDir dir;
    const std::string data = dir / "saves";
    for (const char* scratch : {"first", "second", "third"}) fs::create_directories(dir / scratch);
    // Runs until it is stopped, at the pace of real time.
    apptest::RunningCopy first({"--headless", "--realtime", "--data-dir", data}, dir / "first/");
    ASSERT_TRUE(first.holdsTheFolder(data)) << slurp(first.started.errPath);

    apptest::Outcome second = runProgram({"--headless", "--seconds", "1", "--data-dir", data}, dir / "second/");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "tarvolin: the save folder " + data + "/ is in use by another copy of the game\n");
    EXPECT_EQ(::kill(first.started.pid, 0), 0);  // the first copy runs on

    first.stop();
    apptest::Outcome third = runProgram({"--headless", "--seconds", "0.5", "--data-dir", data}, dir / "third/");
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_FALSE(contains(third.err, "in use")) << third.err;
}

// Whatever stands at `tarvolin.lock`, two copies never run on one folder: a folder or a file that
// can only be read is held all the same (a second copy is refused while the first runs), and a link
// there (to nothing, or a loop) is never followed: the copy refuses to start, naming the file, and
// makes nothing where the link points.
TEST(Program, WhateverStandsAtTheLockFileTwoCopiesNeverShareTheFolder) {
    enum class Expect { HeldByTheFirst, Refused };
    struct Case {
        const char* name;
        std::function<bool(const std::string& lock, const std::string& outside)> make;  // false: cannot be made here
        Expect expect;
    };
    const std::vector<Case> cases{
        {"a folder", [](const std::string& lock, const std::string&) { return fs::create_directory(lock); },
         Expect::HeldByTheFirst},
        {"a file it can only read",
         [](const std::string& lock, const std::string&) {
             std::ofstream{lock};
             fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // Whoever may write anyway (the superuser) is kept out by the immutable flag.
             if (::geteuid() == 0) apptest::setImmutable(lock, true);
             return ::access(lock.c_str(), W_OK) != 0;
         },
         Expect::HeldByTheFirst},
        {"a link to nothing",
         [](const std::string& lock, const std::string& outside) {
             fs::create_symlink(outside, lock);
             return true;
         },
         Expect::Refused},
        {"a loop of links",
         [](const std::string& lock, const std::string&) {
             fs::create_symlink("tarvolin.lock", lock);
             return true;
         },
         Expect::Refused},
    };
    std::vector<std::string> notMade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir dir;
        const std::string data = dir / "saves", lock = data + "/tarvolin.lock", outside = dir / "outside.lock";
        for (const char* scratch : {"first", "second"}) fs::create_directories(dir / scratch);
        fs::create_directories(data);
        struct Unfreeze {
            std::string path;
            ~Unfreeze() { apptest::setImmutable(path, false); }
        } unfreeze{lock};
        if (!c.make(lock, outside)) {
            notMade.push_back(c.name);
            continue;
        }
        if (c.expect == Expect::Refused) {
            apptest::Outcome r = runProgram({"--headless", "--seconds", "0.5", "--data-dir", data}, dir / "first/");
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "tarvolin: cannot lock the save folder " + data + "/ (" + lock +
                                 ": a link, which the lock never follows)\n");
            EXPECT_FALSE(fs::exists(data + "/prefs.db"));
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "a file was made outside the save folder";
            EXPECT_TRUE(fs::is_symlink(lock));
            continue;
        }
        apptest::RunningCopy first({"--headless", "--realtime", "--data-dir", data}, dir / "first/");
        ASSERT_TRUE(first.holdsTheFolder(data)) << slurp(first.started.errPath);
        apptest::Outcome second = runProgram({"--headless", "--seconds", "1", "--data-dir", data}, dir / "second/");
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.err, "tarvolin: the save folder " + data + "/ is in use by another copy of the game\n");
        EXPECT_FALSE(contains(slurp(first.started.errPath), "lock")) << slurp(first.started.errPath);
    }
    if (!notMade.empty()) GTEST_SKIP() << "cannot be made here: " << notMade.front();
}

// Ctrl-C or kill in the middle of a long frame (hundreds of thousands of commands at one moment)
// ends the run there, the clean way: the commands still due are left, the settings are saved and
// the exit outputs written.
TEST(Program, ASignalEndsALongFrameCleanly) {
    constexpr int kCommands = 400000;
    std::string script;
    for (int i = 0; i < kCommands; ++i) script += "at 2.5 tap-node Missing\n";
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        enginetest::TempDir dir;
        dir.write("s.txt", script);
        apptest::Started run = apptest::startProgram({"--headless", "--data-dir", dir / "d", "--script", dir / "s.txt",
                                                      "--dump-tree", dir / "tree.txt", "--print-settings"},
                                                     dir.path());
        // The frame at 2.5 s (the first run's settings are written by then) is under way once the
        // first of its commands has failed.
        const std::string first = dir / "s.txt" + ":1: tap-node";
        for (int i = 0; i < 6000 && !contains(slurp(run.errPath), first); ++i) ::usleep(10000);
        ASSERT_EQ(::kill(run.pid, signal), 0);
        // Without --seconds a run the signal did not end would go on for good: it has a few seconds.
        apptest::Outcome r = apptest::finishWithin(run, 15);
        ASSERT_FALSE(r.timedOut) << "the signal did not end the run";
        EXPECT_EQ(r.status, 1);  // for the commands that failed
        const int failed = countOf(r.err, ": tap-node: no node named \"Missing\"");
        EXPECT_GE(failed, 1);
        EXPECT_LT(failed, kCommands);
        EXPECT_EQ(slurp(dir / "tree.txt").rfind("scene FirstLoad ", 0), 0u);
        EXPECT_TRUE(contains(r.out, "kUserTutorial=1\n")) << r.out;
        apptest::Outcome after = runProgram({"--headless", "--seconds", "0", "--data-dir", dir / "d", "--print-settings"},
                                            dir.path());
        EXPECT_EQ(after.out, r.out);  // what was printed was saved
    }
}

TEST(Program, AMalformedScriptLineExitsTwoBeforeAnyFrame) {
    enginetest::TempDir dir;
    dir.write("bad.txt", "at 0.5 tap 10 10\n\nat 1 tap ten 10\n");
    apptest::Outcome r =
        runProgram({"--headless", "--seconds", "2", "--data-dir", dir / "d", "--script", dir / "bad.txt"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, dir / "bad.txt" + ":3: bad coordinate \"ten\" (a number in design units)\n");
    // Nothing ran: not even the save folder was made.
    EXPECT_FALSE(fs::exists(dir / "d"));
}

TEST(Program, AMissingScriptExitsTwo) {
    enginetest::TempDir dir;
    apptest::Outcome r = runProgram({"--headless", "--script", dir / "none.txt"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, dir / "none.txt" + ": cannot read the script\n");
}

TEST(Program, AScriptCommandThatFailsMakesTheStatusOne) {
    enginetest::TempDir dir;
    dir.write("s.txt", "at 0.2 tap-node NoSuchNode\n");
    apptest::Outcome r =
        runProgram({"--headless", "--seconds", "0.5", "--data-dir", dir / "d", "--script", dir / "s.txt"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, dir / "s.txt" + ":1: tap-node: no node named \"NoSuchNode\"")) << r.err;
}

TEST(Program, WithoutADisplayItRunsTenSecondsHeadlessAndNamesEachScene) {
    enginetest::TempDir dir;
    dir.write("s.txt", "at 9.9 dump-tree " + dir.path() + "early.txt\nat 10.5 dump-tree " + dir.path() + "late.txt\n");
    apptest::Outcome r = runProgram({"--demo", "--data-dir", dir / "d", "--script", dir / "s.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "tarvolin: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running "
                                "headless for 10 s of game time\n"))
        << r.err;
    EXPECT_EQ(countOf(r.err, "tarvolin: scene DemoScene\n"), 1) << r.err;
    EXPECT_TRUE(fs::exists(dir / "early.txt"));
    EXPECT_FALSE(fs::exists(dir / "late.txt"));
}

TEST(Program, ScreenshotsAreWrittenHeadlessAtTheirTimeAndAtExit) {
    enginetest::TempDir dir;
    dir.write("s.txt", "at 0.5 screenshot " + dir.path() + "mid.png\nat 0.6 screenshot " + dir.path() +
                           "no/such/folder/x.png\n");
    apptest::Outcome r = runProgram({"--headless", "--seconds", "1", "--data-dir", dir / "d", "--script",
                                     dir / "s.txt", "--screenshot", dir / "end.png"},
                                    dir.path());
    EXPECT_TRUE(isPng(dir / "mid.png"));
    EXPECT_TRUE(isPng(dir / "end.png"));
    // The one that could not be written is named and fails the run.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, dir / "s.txt" + ":2: screenshot: cannot write " + dir.path() + "no/such/folder/x.png"))
        << r.err;
}

// An exit output goes where its name leads: through a link to the file at its end (made when
// missing; the link stays), into a pipe or a device as it stands (never replaced by a file). One
// that cannot be written (a full device) is named with the reason and the run ends with 1, at exit
// as from a script's command.
TEST(Program, ExitOutputsGoWhereTheirNamesLeadAndAFailedOneEndsWithOne) {
    auto isDump = [](const std::string& bytes) { return bytes.rfind("scene FirstLoad music=", 0) == 0; };
    auto isPngBytes = [](const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; };
    struct Output {
        const char* option;
        const char* what;  // in the message
        std::function<bool(const std::string&)> valid;
    };
    const Output outputs[] = {{"--dump-tree", "tarvolin: cannot write the tree dump ", isDump},
                              {"--screenshot", "tarvolin: screenshot: cannot write ", isPngBytes}};
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.option);
        enginetest::TempDir dir;
        auto runTo = [&](const std::string& file) {
            return runProgram({"--headless", "--seconds", "0.2", "--size", "64x48", "--data-dir", dir / "d",
                               output.option, file},
                              dir.path());
        };

        dir.write("elsewhere/old", "old");
        fs::create_symlink(dir / "elsewhere/old", dir / "to-a-file");
        fs::create_symlink("elsewhere/new", dir / "to-nothing");
        for (const char* link : {"to-a-file", "to-nothing"}) {
            SCOPED_TRACE(link);
            const fs::path target = fs::read_symlink(dir / link);
            apptest::Outcome r = runTo(dir / link);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(fs::is_symlink(dir / link));
            EXPECT_TRUE(output.valid(slurp(target.is_absolute() ? target.string() : dir / target.string())));
        }

        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        apptest::Outcome piped = runTo(dir / "pipe");
        EXPECT_EQ(piped.status, 0) << piped.err;
        std::string through(1 << 16, '\0');
        const ssize_t n = ::read(reader, through.data(), through.size());
        ::close(reader);
        through.resize(n > 0 ? static_cast<size_t>(n) : 0);
        EXPECT_TRUE(output.valid(through));
        struct stat st {};
        EXPECT_TRUE(::lstat((dir / "pipe").c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe was replaced";

        const std::string full = fullDevice(dir);
        apptest::Outcome r = runTo(full);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(contains(r.err, output.what + full + " (No space left on device)\n")) << r.err;
        struct stat device {};
        EXPECT_TRUE(::lstat(full.c_str(), &device) == 0 && S_ISCHR(device.st_mode)) << "the device was replaced";
    }

    enginetest::TempDir dir;
    const std::string full = fullDevice(dir);
    dir.write("s.txt", "at 0.1 dump-tree " + full + "\nat 0.1 screenshot " + full + "\n");
    apptest::Outcome r = runProgram(
        {"--headless", "--seconds", "0.2", "--size", "64x48", "--data-dir", dir / "d", "--script", dir / "s.txt"},
        dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, dir / "s.txt" + ":1: dump-tree: cannot write " + full + " (No space left on device)\n"))
        << r.err;
    EXPECT_TRUE(contains(r.err, dir / "s.txt" + ":2: screenshot: cannot write " + full + " (No space left on device)\n"))
        << r.err;
}

// The settings printed at exit are an exit output too: into a full device they are named with the
// reason and the run ends with 1; into a file they are all there.
TEST(Program, PrintedSettingsThatCannotBeWrittenAreNamedAndEndTheRunWithOne) {
    enginetest::TempDir dir;
    fs::create_directories(dir / "d");
    auto printInto = [&](const std::string& target) {
        return apptest::runCommand({"sh", "-c", "exec \"$0\" --headless --seconds 2 --data-dir \"$1\" --print-settings > \"$2\"",
                                    apptest::programPath(), dir / "d", target},
                                   dir.path());
    };
    const std::string full = fullDevice(dir);
    const apptest::Outcome r = printInto(full);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tarvolin: cannot print the settings to the standard output (No space left on device)\n");

    const apptest::Outcome saved = printInto(dir / "settings.txt");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.err, "");
    const std::string printed = slurp(dir / "settings.txt");
    EXPECT_TRUE(contains(printed, "\nkUserUpdate=1\n")) << printed;
    EXPECT_EQ(countOf(printed, "\n"), countOf(printed, "="));
}

TEST(Program, APictureClaimingHugeDimensionsIsOneNoticeAndAPlaceholderInTheScreenshot) {
    enginetest::TempDir dir;
    dir.write("art/DemoButton.png", enginetest::pngClaiming(30000, 30000));
    apptest::Outcome r = runProgram({"--demo", "--headless", "--seconds", "3", "--data-dir", dir / "d", "--assets",
                                     dir / "art", "--screenshot", dir / "end.png"},
                                    dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countOf(r.err, "DemoButton.png: its header claims 30000 x 30000 pixels"), 1) << r.err;
    EXPECT_TRUE(isPng(dir / "end.png"));
}

TEST(Program, WhenTheWindowCannotOpenItRunsHeadlessInstead) {
    enginetest::TempDir dir;
    apptest::Outcome r = runProgram({"--demo", "--data-dir", dir / "d", "--seconds", "1", "--mute"}, dir.path(),
                                    {{"DISPLAY", ":97"}, {"SDL_VIDEODRIVER", "no-such-driver"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "tarvolin: cannot open a window: ")) << r.err;
    EXPECT_TRUE(contains(r.err, "; running headless for 1 s of game time\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "tarvolin: scene DemoScene\n")) << r.err;
}

TEST(Program, ADisplayThatCannotBeReachedIsNoDisplay) {
    // SDL quietly falls back on its offscreen driver; the program runs headless instead, with one
    // line saying so and none of the display libraries' own (a relative XDG_RUNTIME_DIR makes the
    // Wayland library complain).
    struct Case {
        std::string variable, value;
    };
    const Case cases[] = {{"DISPLAY", ":999"}, {"WAYLAND_DISPLAY", "wayland-stale-999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        enginetest::TempDir dir;
        fs::create_directories(dir / "d");
        apptest::Outcome r = runProgram({"--demo", "--data-dir", dir / "d", "--seconds", "1"}, dir.path(),
                                        {{c.variable, c.value}, {"XDG_RUNTIME_DIR", "not-a-folder"}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "tarvolin: cannot open a window: no display can be reached (" + c.variable + "=" + c.value +
                             "); running headless for 1 s of game time\n"
                             "tarvolin: scene DemoScene\n");
    }
    // Asked for by name, the driver that shows nothing is a window all the same (how tests run one).
    enginetest::TempDir dir;
    apptest::Outcome asked = runProgram({"--demo", "--data-dir", dir / "d", "--seconds", "0.2", "--mute"}, dir.path(),
                                        {{"DISPLAY", ":999"}, {"SDL_VIDEODRIVER", "dummy"}});
    EXPECT_EQ(asked.status, 0) << asked.err;
    EXPECT_FALSE(contains(asked.err, "running headless")) << asked.err;
}

TEST(Program, WithoutASoundDeviceTheWindowSaysSoOnceAndPlaysSilent) {
    enginetest::TempDir dir;
    fs::create_directories(dir / "d");
    // The sound library is sent to a configuration that is not there: no device, whatever the machine.
    apptest::Outcome r = runProgram({"--demo", "--data-dir", dir / "d", "--seconds", "0.5"}, dir.path(),
                                    {{"DISPLAY", ":97"},
                                     {"SDL_VIDEODRIVER", "dummy"},
                                     {"SDL_AUDIODRIVER", "alsa"},
                                     {"ALSA_CONFIG_PATH", dir / "no-such.conf"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("tarvolin: no sound device (", 0), 0u) << r.err;
    EXPECT_TRUE(contains(r.err, "); the game runs silent\n")) << r.err;
    EXPECT_EQ(countOf(r.err, "\n"), 1) << r.err;
}

TEST(Program, InTheWindowAScriptPlaysAndEndsTheLoop) {
    enginetest::TempDir dir;
    dir.write("s.txt",
              "at 0.2 tap-node DemoButton\n"
              "at 0.4 background\n"
              "at 100 foreground\n"
              "at 100.2 dump-tree " + dir.path() + "tree.txt\n"
              "at 100.3 quit\n");
    // SDL's dummy video driver: a real window loop with nothing on screen.
    apptest::Outcome r = runProgram({"--demo", "--data-dir", dir / "d", "--script", dir / "s.txt", "--mute", "--screenshot",
                                     dir / "end.png", "--window", "667x384"},
                                    dir.path(), {{"DISPLAY", ":97"}, {"SDL_VIDEODRIVER", "dummy"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "running headless")) << r.err;
    EXPECT_TRUE(contains(r.err, "demo: button pressed (1)\n")) << r.err;
    // The frame follows the window.
    EXPECT_TRUE(contains(slurp(dir / "tree.txt"), "Button DemoButton pos=(483.5,100)")) << slurp(dir / "tree.txt");
    EXPECT_TRUE(isPng(dir / "end.png"));
}

TEST(Program, TheControlsLiveUnderXdgConfigHomeAndAnOldFileInTheSaveFolderMovesThere) {
    enginetest::TempDir dir;
    const std::string mine = R"({"pads": {}, "buttons": {"AttackButton": ["h"]}})";
    dir.write("d/controls.json", mine);
    const std::map<std::string, std::string> window{{"DISPLAY", ":97"}, {"SDL_VIDEODRIVER", "dummy"}};
    apptest::Outcome r = runProgram({"--demo", "--data-dir", dir / "d", "--seconds", "0.2", "--mute"}, dir.path(), window);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir / "config/tarvolin/controls.json"), mine);
    EXPECT_FALSE(fs::exists(dir / "d/controls.json"));
    EXPECT_EQ(countOf(r.err, "moved the controls file " + dir / "d/controls.json to " + dir / "config/tarvolin/controls.json\n"), 1)
        << r.err;

    // Without XDG_CONFIG_HOME, under ~/.config; a fresh start writes the defaults there.
    auto noConfig = window;
    noConfig["HOME"] = dir / "home";
    noConfig["XDG_CONFIG_HOME"] = "";
    apptest::Outcome fresh = runProgram({"--demo", "--data-dir", dir / "e", "--seconds", "0.2", "--mute"}, dir.path(), noConfig);
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_TRUE(fs::exists(dir / "home/.config/tarvolin/controls.json"));
    EXPECT_FALSE(fs::exists(dir / "e/controls.json"));
}

TEST(Program, HelpAndVersionPrintAndABadCommandLineExitsTwoWithTheUsage) {
    enginetest::TempDir dir;
    apptest::Outcome help = runProgram({"--help"}, dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: tarvolin [options]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    apptest::Outcome h = runProgram({"-h"}, dir.path());
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, help.out);

    // The version is the build's project version.
    apptest::Outcome version = runProgram({"--version"}, dir.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tarvolin ") + TARVOLIN_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    apptest::Outcome bad = runProgram({"--headless", "--frobnicate"}, dir.path());
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind("tarvolin: unknown option --frobnicate\n", 0), 0u) << bad.err;
    EXPECT_TRUE(contains(bad.err, "usage: tarvolin [options]\n"));

    apptest::Outcome value = runProgram({"--headless", "--fps", "0"}, dir.path());
    EXPECT_EQ(value.status, 2);
    EXPECT_TRUE(contains(value.err, "bad --fps value \"0\"")) << value.err;
    EXPECT_TRUE(contains(value.err, "usage: tarvolin [options]\n"));
}

TEST(Program, AnAssetsFolderNamedButMissingIsReported) {
    enginetest::TempDir dir;
    apptest::Outcome r = runProgram({"--headless", "--seconds", "0.1", "--data-dir", dir / "d", "--assets",
                                     dir / "art"},
                                    dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.err, "tarvolin: no assets folder at " + dir / "art" + ": placeholder pictures and no sound"))
        << r.err;
    // The same through the environment; the default folder beside the program stays quiet.
    apptest::Outcome env = runProgram({"--headless", "--seconds", "0.1", "--data-dir", dir / "d"}, dir.path(),
                                      {{"TARVOLIN_ASSETS", dir / "art2"}});
    EXPECT_TRUE(contains(env.err, "no assets folder at " + dir / "art2")) << env.err;
    apptest::Outcome quiet = runProgram({"--headless", "--seconds", "0.1", "--data-dir", dir / "d"}, dir.path());
    EXPECT_FALSE(contains(quiet.err, "assets")) << quiet.err;
}

// ---- the program in this process, with an application that looks at what it was given

namespace {

struct Launch {
    eng::Size frame;
    eng::LocalTime clock;
    uint32_t firstDraw = 0;
    bool videoRequest = false;
    std::vector<std::pair<std::string, int>> rewards;
    std::string assets;
};
Launch g_launch;

// Shows a coin video at launch and keeps what it pays.
class LookingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Engine& e = eng::Engine::get();
        g_launch.frame = e.director().getVisibleSize();
        g_launch.clock = e.clock().now();
        g_launch.firstDraw = e.random().next();
        g_launch.assets = e.files().assetsPath();
        g_launch.videoRequest = e.host().isVideoRequest();
        e.host().setRewardHandler([](const std::string& v, int n) { g_launch.rewards.emplace_back(v, n); });
        e.host().showRewardedVideo("coins");
        e.host().showRewardedVideo("speed");  // ignored: the coin video still plays
        e.director().runWithScene(eng::Scene::create());
        return true;
    }
};

int runInProcess(const std::vector<std::string>& args) {
    g_launch = Launch{};
    return app::Program::main(args, [] { return std::make_unique<LookingApp>(); });
}

}  // namespace

TEST(ProgramInProcess, TheOptionsReachTheEngine) {
    enginetest::TempDir dir;
    int status = runInProcess({"--headless", "--seconds", "0.5", "--data-dir", dir / "d", "--size", "800x600",
                               "--seed", "99", "--clock", "2025-06-30 23:59:59", "--assets", dir.path()});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g_launch.frame, eng::Size(800, 600));
    EXPECT_EQ(g_launch.clock, (eng::LocalTime{2025, 6, 30, 23, 59, 59}));
    EXPECT_EQ(g_launch.firstDraw, std::mt19937(99)());
    EXPECT_EQ(g_launch.assets, dir.path());
}

TEST(ProgramInProcess, TheDesktopHostPaysTheChosenAmountTwoSecondsLater) {
    enginetest::TempDir dir;
    EXPECT_EQ(runInProcess({"--headless", "--seconds", "1.9", "--data-dir", dir / "d", "--video-reward", "coins=777"}),
              0);
    EXPECT_TRUE(g_launch.videoRequest);
    EXPECT_TRUE(g_launch.rewards.empty());

    EXPECT_EQ(runInProcess({"--headless", "--seconds", "2.5", "--data-dir", dir / "d", "--video-reward", "coins=777"}),
              0);
    ASSERT_EQ(g_launch.rewards.size(), 1u);
    EXPECT_EQ(g_launch.rewards[0], (std::pair<std::string, int>{"coins", 777}));

    EXPECT_EQ(runInProcess({"--headless", "--seconds", "2.5", "--data-dir", dir / "d"}), 0);
    ASSERT_EQ(g_launch.rewards.size(), 1u);
    EXPECT_EQ(g_launch.rewards[0].second, 150);
}

TEST(ProgramInProcess, NoVideosMeansNoneIsReadyAndNonePays) {
    enginetest::TempDir dir;
    EXPECT_EQ(runInProcess({"--headless", "--seconds", "3", "--data-dir", dir / "d", "--no-videos"}), 0);
    EXPECT_FALSE(g_launch.videoRequest);
    EXPECT_TRUE(g_launch.rewards.empty());
}
