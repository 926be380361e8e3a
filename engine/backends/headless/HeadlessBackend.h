#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class Application;
class Canvas;
class Engine;

// Runs the engine without a window: fixed steps of exactly 1.0f / fps, as fast as the machine goes.
// The first frame after start and after the foreground has dt 0. The local clock (when fixed) and
// the audio's game time advance with game time. Between background() and foreground() no frame
// runs; runFor() then only moves the local clock on.
class HeadlessBackend {
public:
    explicit HeadlessBackend(Engine& engine, int fps = 60);

    // Asks the application for its context attributes, then tells it launching has finished.
    bool launch(Application& app);

    int fps() const { return fps_; }
    float stepDt() const { return 1.0f / static_cast<float>(fps_); }

    // One frame of the standard step (dt 0 when it is the first after start or foreground).
    // False when no frame ran: in the background, or after the game asked to end.
    bool frame();
    // One frame of a chosen dt.
    bool frame(float dt);
    // Frames until game time has moved on by `seconds` (to within half a step) or the game ends.
    void runFor(double seconds);

    // Between frames: the application's background handler, then the store's flush.
    void background();
    // The foreground handler runs just before the input phase of the next frame, which has dt 0.
    void foreground();
    bool inBackground() const { return background_; }

    // The game asked Director::end(): no further frame runs.
    bool ended() const;
    // The main loop's end: applies the store's queued writes and flushes it (once).
    void finish();

    // Runs before every frame, before anything of the frame (the script runner injects input here).
    void setFrameHook(std::function<void()> hook) { hook_ = std::move(hook); }
    // Frames draw through this canvas when set.
    void setCanvas(Canvas* canvas) { canvas_ = canvas; }
    uint64_t framesRun() const { return framesRun_; }

private:
    Engine& engine_;
    int fps_;
    Application* app_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::function<void()> hook_;
    bool zeroNext_ = true;
    bool background_ = false;
    bool finished_ = false;
    uint64_t framesRun_ = 0;
};

}  // namespace eng
