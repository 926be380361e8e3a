#include "app/Program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/RunPlan.h"
#include "app/Screenshot.h"
#include "app/Script.h"
#include "app/WindowRun.h"
#include "engine/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DesktopHost.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"
#include "engine/base/LocalClock.h"
#include "engine/base/Notices.h"
#include "engine/platform/Store.h"
#include "engine/nodes/TreeDump.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// The file in the save folder that the running copy holds its lock on.
constexpr const char* kLockFile = "tarvolin.lock";

// The run of a program without a display lasts this long.
constexpr double kNoDisplaySeconds = 10.0;
const eng::Size kDefaultFrame{1334, 768};

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

std::string Program::assetsFolder(const std::string& option) {
    if (!option.empty()) return option;
    if (std::string env = envOr("TARVOLIN_ASSETS"); !env.empty()) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    // Beside the program (a build tree, an unpacked folder), else where an install puts it.
    const fs::path beside = exe.parent_path() / "assets";
    const fs::path installed = (exe.parent_path() / TARVOLIN_INSTALLED_ASSETS).lexically_normal();
    if (!isFolder(beside.string()) && isFolder(installed.string())) return installed.string();
    return beside.string();
}

std::string Program::noDisplayReason() {
    if (!envOr("DISPLAY").empty() || !envOr("WAYLAND_DISPLAY").empty()) return {};
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

int Program::main(int argc, char** argv, const ApplicationFactory& makeApplication) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return main(args, makeApplication);
}

int Program::main(const std::vector<std::string>& args, const ApplicationFactory& makeApplication) {
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.options) {
        std::cerr << "tarvolin: " << parsed.error << "\n\n" << usage();
        return 2;
    }
    const Options& o = *parsed.options;
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.version) {
        std::cout << "tarvolin " << version() << "\n";
        return 0;
    }

    // The whole script is read before any frame runs: a bad line stops the program here.
    ParsedScript script;
    if (!o.scriptFile.empty()) {
        script = loadScript(o.scriptFile);
        if (!script.ok()) {
            std::cerr << script.error << "\n";
            return 2;
        }
    }

    bool window = !o.headless;
    std::string noWindow;
    if (window) {
        noWindow = WindowRun::available() ? noDisplayReason() : "this build has no window backend";
        if (!noWindow.empty()) window = false;
    }

    const eng::Size windowSize = o.window.value_or(o.size.value_or(kDefaultFrame));
    eng::Engine::Config config;
    config.frameSize = window ? windowSize : o.size.value_or(kDefaultFrame);
    config.dataDir = o.dataDir.empty() ? eng::Files::defaultWritablePath() : o.dataDir;
    config.assetsDir = assetsFolder(o.assetsDir);
    config.configDir = eng::Files::defaultConfigPath();
    config.seed = o.seed;
    config.verbose = o.verbose;
    // Headless, the local clock moves with game time from --clock or from now; the window's follows
    // the system unless --clock fixes its start.
    if (o.clock)
        config.clock = o.clock;
    else if (!window)
        config.clock = eng::LocalClock::systemNow();

    const bool dataDirExisted = isFolder(config.dataDir);
    // The settings file opens once this copy holds the save folder.
    config.openStore = false;
    auto engine = std::make_unique<eng::Engine>(config);
    eng::Notices& notices = engine->notices();
    notices.setProgramName("tarvolin");
    if (!engine->dataDirOk()) {
        notices.notice("tarvolin: " + engine->dataDirError());
        return 1;
    }
    const std::string& saves = engine->files().writablePath();
    // Two copies on one folder would each write their own copy of the coins and chests over the
    // other's. The lock outlives the engine, whose end saves the settings last.
    eng::FolderLock folderLock;
    std::string lockWhy;
    const eng::FolderLock::Result lock = folderLock.take(saves + kLockFile, &lockWhy);
    if (lock == eng::FolderLock::Result::InUse) {
        notices.notice("tarvolin: the save folder " + saves + " is in use by another copy of the game");
        return 1;
    }
    if (lock != eng::FolderLock::Result::Taken) {
        const std::string line =
            "tarvolin: cannot lock the save folder " + saves + " (" + saves + kLockFile + ": " + lockWhy + ")";
        // Any other failure (a link in its place, a file that cannot be opened) would let a second
        // copy in unseen.
        if (lock == eng::FolderLock::Result::Failed) {
            notices.notice(line);
            return 1;
        }
        // Without locks on this file system nothing is lost by going on; only a second copy would
        // not be noticed.
        notices.notice(line + "; a second copy started on it would not be stopped");
    }
    // Settings that are there but cannot be had may be the player's whole progress: a run on
    // defaults in their place would show a new game, so the start stops, as for a lock it cannot take.
    const std::string prefs = saves + "prefs.db";
    if (eng::Store& store = engine->store(); !store.open(prefs, eng::Store::Unreadable::Refuse) &&
                                             !store.whyNotRead().empty()) {
        notices.notice("tarvolin: cannot read the settings file " + prefs + " (" + store.whyNotRead() + ")");
        return 1;
    }
    if (!dataDirExisted)
        notices.notice("tarvolin: made the save folder " + saves);
    else
        notices.verbose("tarvolin: saves in " + saves);

    if (!isFolder(config.assetsDir)) {
        std::string line = "tarvolin: no assets folder at " + config.assetsDir +
                           ": placeholder pictures and no sound";
        // Asked for by name, a missing folder is worth a word; the default one only with --verbose.
        if (!o.assetsDir.empty() || !envOr("TARVOLIN_ASSETS").empty())
            notices.notice(line);
        else
            notices.verbose(line);
    } else {
        notices.verbose("tarvolin: assets from " + engine->files().assetsPath());
    }

    engine->setHost(std::make_unique<eng::DesktopHost>(notices, o.videoRewards, o.videos));
    engine->audio().setMuted(o.mute);

    std::unique_ptr<eng::Application> application = makeApplication();

    RunPlan plan;
    plan.seconds = o.seconds;
    plan.realtime = o.realtime;
    plan.fps = o.fps;
    plan.advanceClock = window && o.clock.has_value();
    if (!o.scriptFile.empty()) {
        plan.script = &script;
        plan.scriptFile = o.scriptFile;
    }

    int failures = 0;
    bool ranInWindow = false;
    if (window) {
        WindowRun run(*engine, *application, plan, windowSize, o.mute);
        std::string why;
        if (run.open(why)) {
            failures = run.run();
            ranInWindow = true;
        } else {
            noWindow = why;
            // The clock must move with game time now that frames come as fast as they can.
            if (!o.clock) engine->clock().set(eng::LocalClock::systemNow());
            engine->director().setFrameSize(o.size.value_or(kDefaultFrame));
        }
    }
    if (!ranInWindow) {
        if (!noWindow.empty()) {
            if (!plan.seconds) plan.seconds = kNoDisplaySeconds;
            plan.announceScenes = true;
            char secs[32];
            std::snprintf(secs, sizeof secs, "%g", *plan.seconds);
            notices.notice("tarvolin: " + noWindow + "; running headless for " + secs + " s of game time");
        }
        HeadlessRun run(*engine, *application, plan);
        failures = run.run();
    }

    int status = failures > 0 ? 1 : 0;
    std::string dumpWhy;
    if (!o.dumpTreeFile.empty() && !eng::TreeDump::writeFile(o.dumpTreeFile, eng::TreeDump::dumpRunning(), &dumpWhy)) {
        notices.notice("tarvolin: cannot write the tree dump " + o.dumpTreeFile + " (" + dumpWhy + ")");
        status = 1;
    }
    if (!o.screenshotFile.empty()) {
        std::string why;
        if (!writeScreenshot(o.screenshotFile, why)) {
            notices.notice("tarvolin: screenshot: " + why);
            status = 1;
        }
    }
    if (o.printSettings) {
        std::string text;
        for (const std::string& line : engine->store().describeAll()) text += line + "\n";
        std::cout.flush();
        std::string why;
        if (!eng::Files::writeToDescriptor(STDOUT_FILENO, text, &why)) {
            notices.notice("tarvolin: cannot print the settings to the standard output (" + why + ")");
            status = 1;
        }
    }

    // The application outlives the engine, whose scenes may still reach it as they exit.
    engine.reset();
    application.reset();
    WindowRun::shutdown();
    return status;
}

}  // namespace app
