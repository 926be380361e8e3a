/*
 * Runs the application in an SDL window, with an optional script played through the backend's
 * per-frame hooks. Before a frame the local clock advances and then the script runs; after it,
 * scene changes are reported and the plan's time limit is checked. The script's requests come back
 * through the ScriptTarget methods, and the time limit, a quit and an unfinished background all
 * stop the run through the director's end(). Without SDL, open() fails with a reason and run()
 * does nothing.
 */
#include "app/WindowRun.h"

#include "app/Screenshot.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/base/LocalClock.h"
#include "engine/base/Notices.h"
#include "engine/platform/Store.h"

#if TARVOLIN_HAVE_SDL
#include <SDL.h>

#include "engine/backends/sdl/SdlBackend.h"
#endif

namespace app {

namespace {
// Half a 60 Hz frame, about 0.0083 s: the script's tolerance, and the margin by which a run may
// end early.
constexpr double kHalfFrame = 0.5 / 60.0;
}

#if TARVOLIN_HAVE_SDL

WindowRun::WindowRun(eng::Engine& engine, eng::Application& app, const RunPlan& plan, eng::Size windowSize, bool mute)
    : engine_(engine), app_(app), plan_(plan) {
    eng::SdlBackend::Options o;
    o.windowSize = windowSize;
    o.mute = mute;
    // Both hooks capture this, so the backend must not call them once this object is gone.
    o.beforeFrame = [this](eng::SdlBackend&, float dt) { beforeFrame(dt); };
    o.afterFrame = [this](eng::SdlBackend&) { afterFrame(); };
    backend_ = std::make_unique<eng::SdlBackend>(std::move(o));
    if (plan_.script)
        runner_ = std::make_unique<ScriptRunner>(plan_.script->commands, plan_.scriptFile, engine_, *this, kHalfFrame,
                                                 /*gapInHook=*/true);
}

// Defined here because the header only declares SdlBackend, and unique_ptr needs the complete type
// to delete it.
WindowRun::~WindowRun() = default;

bool WindowRun::available() { return true; }

void WindowRun::shutdown() { SDL_Quit(); }

bool WindowRun::open(std::string& error) { return backend_->open(&error); }

int WindowRun::run() {
    backend_->run(app_);
    return runner_ ? runner_->failures() : 0;
}

void WindowRun::beforeFrame(float dt) {
    if (plan_.advanceClock) engine_.clock().advance(dt);
    if (!runner_) return;
    runner_->beforeFrame();
    // The runner has already played the whole span, so still being in the background means that no
    // foreground came.
    if (runner_->inBackground()) {
        // Sent away with no way back: the run ends here, as a headless one does.
        engine_.director().end();
    }
}

void WindowRun::afterFrame() {
    if (auto layer = scenes_.poll(engine_.director())) engine_.notices().verbose("tarvolin: scene " + *layer);
    // With a script, background time counts towards the limit: a 10 s plan with 6 s in the
    // background ends after about 4 s of frames.
    const double t = runner_ ? runner_->now() : engine_.director().gameTime();
    if (plan_.seconds && t >= *plan_.seconds - kHalfFrame) engine_.director().end();
}

// The window's own focus handling waits for the window to come back; a script's background
// instead runs the same handlers directly, and its foreground handler runs before the next
// frame's input.
void WindowRun::background() {
    app_.applicationDidEnterBackground();
    // Flushed after the handler, so that what it saves is included.
    engine_.store().flush();
}

void WindowRun::foreground() {
    eng::Application* app = &app_;
    // Deferred, so touches that later commands queue in this same hook are dispatched after the
    // handler has run.
    engine_.director().runBeforeNextInput([app] { app->applicationWillEnterForeground(); });
}

bool WindowRun::screenshot(const std::string& file, std::string& error) { return writeScreenshot(file, error); }

void WindowRun::quit() { engine_.director().end(); }

#else  // no window backend in this build

}  // namespace app
namespace eng {
// An empty definition is enough for unique_ptr to compile; backend_ stays null in this build.
class SdlBackend {};
}  // namespace eng
namespace app {

WindowRun::WindowRun(eng::Engine& engine, eng::Application& app, const RunPlan& plan, eng::Size, bool)
    : engine_(engine), app_(app), plan_(plan) {}
WindowRun::~WindowRun() = default;
bool WindowRun::available() { return false; }
void WindowRun::shutdown() {}
bool WindowRun::open(std::string& error) {
    error = "this build has no window backend";
    return false;
}
int WindowRun::run() { return 0; }
void WindowRun::beforeFrame(float) {}
void WindowRun::afterFrame() {}
void WindowRun::background() {}
void WindowRun::foreground() {}
bool WindowRun::screenshot(const std::string& file, std::string& error) { return writeScreenshot(file, error); }
void WindowRun::quit() {}

#endif

}  // namespace app
