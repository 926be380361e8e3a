#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/base/Notices.h"
#include "engine/platform/Store.h"

// A quiet engine for a benchmark: its own temporary folder (removed afterwards), a fixed seed and
// clock, no settings file unless asked for (openStore), and the assets folder given (none by
// default).
class BenchEngine {
public:
    explicit BenchEngine(const std::string& name, const std::string& assetsDir = "")
        : dir_((std::filesystem::temp_directory_path() / ("tarvolin-bench-" + name + "/")).string()),
          engine_(config(dir_, assetsDir)) {
        engine_.notices().setSink([](const std::string&) {});
    }
    ~BenchEngine() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    eng::Engine& engine() { return engine_; }
    // The settings saved to their file in the folder, for work whose time includes the disk.
    void openStore() { engine_.store().open(dir_ + "prefs.db"); }

private:
    static eng::Engine::Config config(const std::string& dir, const std::string& assetsDir) {
        eng::Engine::Config c;
        c.dataDir = dir;
        c.assetsDir = assetsDir;
        c.seed = 1;
        c.clock = eng::LocalTime{2024, 1, 1, 0, 0, 0};
        c.openStore = false;
        return c;
    }

    std::string dir_;
    eng::Engine engine_;
};
