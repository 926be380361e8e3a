#pragma once

#include <memory>

#include "app/RunPlan.h"
#include "app/SceneWatch.h"
#include "app/ScriptRunner.h"
#include "engine/backends/headless/HeadlessBackend.h"

namespace eng {
class Application;
class Engine;
}  // namespace eng

namespace app {

// A run without a window: fixed steps as fast as the machine goes (or paced at real time), until
// the plan's time is up, the script quits, the game ends its main loop, or the program is
// interrupted (SIGINT, SIGTERM). The store is flushed at the end.
class HeadlessRun : public ScriptTarget {
public:
    HeadlessRun(eng::Engine& engine, eng::Application& app, const RunPlan& plan);
    ~HeadlessRun() override;

    // Launches the application and runs. Returns the number of script commands that failed.
    int run();

    void background() override;
    void foreground() override;
    bool screenshot(const std::string& file, std::string& error) override;
    void quit() override;

private:
    void watchScenes();

    eng::Engine& engine_;
    eng::Application& app_;
    RunPlan plan_;
    eng::HeadlessBackend backend_;
    std::unique_ptr<ScriptRunner> runner_;
    SceneWatch scenes_;
};

}  // namespace app
