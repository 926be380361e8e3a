/*
 * Drives the engine without a window: the caller asks for frames or a span of time, and each frame
 * advances the clock, the audio time and the director in that order. Backgrounding holds frames
 * back, and the store is flushed on the way there and once when the director ends.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/Application.h"
#include "engine/platform/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/base/LocalClock.h"
#include "engine/platform/Store.h"

namespace eng {

HeadlessBackend::HeadlessBackend(Engine& engine, int fps) : engine_(engine), fps_(fps > 0 ? fps : 60) {}

bool HeadlessBackend::launch(Application& app) {
    app_ = &app;
    engine_.director().setApplication(&app);
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

bool HeadlessBackend::ended() const { return engine_.director().isEnding(); }

// The first frame after foreground() gets a zero step, so time spent away does not move the game.
bool HeadlessBackend::frame() { return frame(zeroNext_ ? 0.0f : stepDt()); }

bool HeadlessBackend::frame(float dt) {
    if (background_ || ended()) return false;
    if (hook_) hook_();
    // Checked again because the hook may have sent the app to the background or ended it.
    if (background_ || ended()) return false;
    zeroNext_ = false;
    Director& director = engine_.director();
    engine_.clock().advance(dt);
    // The director has not run yet, so dt is added to give the time this frame reaches.
    engine_.audio().setGameTime(director.gameTime() + dt);
    director.runFrame(dt, canvas_);
    ++framesRun_;
    if (ended()) finish();
    return true;
}

void HeadlessBackend::runFor(double seconds) {
    // In the background only the clock moves on and no frame runs.
    if (background_) {
        engine_.clock().advance(seconds);
        return;
    }
    // Half a step of slack absorbs rounding: with 0.1 s steps, 0.3 s gives a target of 0.25,
    // passed after three frames.
    const double target = engine_.director().gameTime() + seconds - 0.5 * stepDt();
    while (engine_.director().gameTime() < target) {
        if (!frame()) break;
    }
}

void HeadlessBackend::background() {
    if (background_) return;
    background_ = true;
    if (app_) app_->applicationDidEnterBackground();
    // Comes after the app's callback, which may still write to the store.
    engine_.store().flush();
}

void HeadlessBackend::foreground() {
    if (!background_) return;
    background_ = false;
    zeroNext_ = true;
    if (app_) {
        Application* app = app_;
        // Deferred through the director, so the app is not called from within foreground().
        engine_.director().runBeforeNextInput([app] { app->applicationWillEnterForeground(); });
    }
}

void HeadlessBackend::finish() {
    // Keeps the final flush to a single run.
    if (finished_) return;
    finished_ = true;
    engine_.store().applyQueuedAndFlush();
}

}  // namespace eng
