#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Application;
class Canvas;
class Scene;

// Runs scenes and the frame. One frame, in this order: (1) queued input (after a pending
// foreground handler), (2) actions, (3) scheduled updates, (4) call-backs posted from other threads,
// (5) a scene replacement asked for during the frame, (6) the store's flush, (7) drawing; then the
// autorelease pool drains. The background handler runs between frames (the backend's business).
class Director {
public:
    // The current engine's director.
    static Director* getInstance();

    explicit Director(Size frameSize);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Makes the next scene; nullptr when it cannot.
    using SceneFactory = std::function<Scene*()>;

    // The first scene enters at once; its actions and update first run in the next frame. With a
    // scene already running, it replaces that one as replaceScene does.
    void runWithScene(Scene* scene);
    // Asks for the running scene to be replaced by the one `factory` makes. The factory runs in
    // phase 5 of the current frame (or of the next frame, when asked between frames), after every
    // action, update and posted call-back of that frame, so the new scene reads what the leaving
    // one did in it: the leaving code writes its hand-off keys before asking. Then the old scene
    // exits (exit handlers, then its actions, updates and listeners stop and its children are
    // removed) and the new one enters. Until then the old scene runs normally. Of several asked
    // for in one frame, the first is carried out (a request made while one is applied, by the
    // factory or an exit or entry handler, waits for the next frame). A factory that throws or
    // makes no scene leaves the old scene running, with one notice. An empty factory asks nothing.
    void replaceScene(SceneFactory factory);
    Scene* getRunningScene() const { return running_.get(); }
    // Whether a replacement waits for phase 5.
    bool hasPendingScene() const { return static_cast<bool>(pending_); }

    Size getVisibleSize() const { return frameSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return frameSize_; }
    void setFrameSize(Size s) { frameSize_ = s; }

    // Finish the current frame, then the main loop ends (the program exits with status 0).
    void end() { endRequested_ = true; }
    bool isEnding() const { return endRequested_; }

    // While stopped, frames still run their logic but draw nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Drops cached images, fonts and skeletons; later lookups load them again.
    void purgeCachedData();
    void dropUnusedFrames();

    // Runs one whole frame of `dt` seconds and drains the autorelease pool.
    void runFrame(float dt, Canvas* canvas = nullptr);
    // Runs `fn` once, at the start of the next frame, just before its input (the foreground
    // handler goes here).
    void runBeforeNextInput(std::function<void()> fn) { beforeInput_ = std::move(fn); }
    // Draws the running scene only (screenshots).
    void drawScene(Canvas& canvas);

    uint64_t frameNumber() const { return frame_; }  // number of the current (or last) frame
    // The running engine's frame number; 0 when no engine runs.
    static uint64_t currentFrame();
    const uint64_t& frameCounter() const { return frame_; }
    double gameTime() const { return gameTime_; }   // sum of all frame times
    int currentPhase() const { return phase_; }      // 0 between frames

    void setApplication(Application* app) { app_ = app; }
    Application* getApplication() const { return app_; }

    // Exits and drops the running and pending scenes (engine shutdown).
    void shutdown();

private:
    // Each phase is a turn of its own (Turn), and so is the time between frames.
    void enterPhase(int phase);
    void applyReplacement();
    // Runs the pending factory; nullptr (after a notice) when it made no scene.
    RefPtr<Scene> makePendingScene();

    Size frameSize_;
    RefPtr<Scene> running_;
    SceneFactory pending_;
    bool endRequested_ = false;
    bool animating_ = true;
    uint64_t frame_ = 0;
    double gameTime_ = 0;
    int phase_ = 0;
    Application* app_ = nullptr;
    std::function<void()> beforeInput_;
};

}  // namespace eng
