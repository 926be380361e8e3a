#pragma once

#include <memory>
#include <string>

#include "app/RunPlan.h"
#include "app/SceneWatch.h"
#include "app/ScriptRunner.h"
#include "engine/base/Geometry.h"

namespace eng {
class Application;
class Engine;
class SdlBackend;
}  // namespace eng

namespace app {

// A run in the desktop window (SDL). Frames come at 60 a second with the real time between them;
// the frame is the window's size as it opens, and a resized window shows it whole, letterboxed.
// A script runs here too: its background span passes inside
// one frame hook (the window's loop runs nothing while away), and a background without a later
// foreground ends the run, as it does headless.
class WindowRun : public ScriptTarget {
public:
    WindowRun(eng::Engine& engine, eng::Application& app, const RunPlan& plan, eng::Size windowSize, bool mute);
    ~WindowRun() override;

    // Whether this build has a window backend at all.
    static bool available();
    // Shuts the window system down (once, at the program's end, after any screenshot): SDL keeps
    // connections of its own (the desktop bus) until then.
    static void shutdown();
    // Opens the window; false with the reason when it cannot (no display, no video driver).
    bool open(std::string& error);
    // Launches the application and runs until the window closes, the game ends its main loop, the
    // plan's time is up or the script quits. Returns the number of script commands that failed.
    int run();

    void background() override;
    void foreground() override;
    bool screenshot(const std::string& file, std::string& error) override;
    void quit() override;

private:
    void beforeFrame(float dt);
    void afterFrame();

    eng::Engine& engine_;
    eng::Application& app_;
    RunPlan plan_;
    std::unique_ptr<eng::SdlBackend> backend_;
    std::unique_ptr<ScriptRunner> runner_;
    SceneWatch scenes_;
};

}  // namespace app
