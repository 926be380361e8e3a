#pragma once

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/base/Geometry.h"

namespace eng {

class Application;
class Engine;
class SdlCanvas;
class SdlFramePainter;
class SdlInput;
class SdlOffscreen;

// The desktop window and its main loop. The program makes the Engine (its frame size the window's
// size), then hands the application to run(). Each frame: SDL's events become queued input, the
// frame hook runs (the program's script runner), the Director runs one frame of the real time
// since the last one and draws it, and the picture is presented. Frames are paced at 60 a second
// (vsync on a 60 Hz display, else a sleep). Losing focus or being minimised runs the application's
// background handler and a store flush, and no frame runs until the window comes back; the
// foreground handler runs just before the next frame, whose dt is 0 (as is the first frame's).
// Director::end() and closing the window end the loop with status 0. F11 toggles full screen.
// The frame keeps the size the window opened with: a resized or full-screen window shows the
// whole frame, scaled to fit in proportion with black bands on the sides left over (letterboxed),
// from the first frame after the change; the mouse reaches the game in frame pixels.
// A still screen costs little: each frame first writes down what the scene would draw; a frame
// that would draw what the last one drew is shown again from the last frame kept, and one that
// differs in a few small areas (a pulsing badge) has only those drawn again (SdlFramePainter).
// Every frame is presented all the same. Whatever may have wiped the window's pixels (shown
// again, resized, full screen, the renderer's targets or device reset, back from the background)
// makes the next frame a whole one; shown or uncovered while no frame runs (in the background),
// the window shows its last frame again at once. The software renderer (asked for by name, or all
// there is) puts the window's surface on the display without GL.
class SdlBackend {
public:
    struct Options {
        std::string title = "Tarvolin";
        Size windowSize{1334, 768};
        bool fullscreen = false;
        bool mute = false;           // no audio output at all (calls are still recorded)
        bool vsync = true;           // use vsync where the display runs at 60 Hz
        double framesPerSecond = 60;
        // Runs before each frame (after input was queued), with the frame's dt.
        std::function<void(SdlBackend&, float dt)> beforeFrame;
        // Runs after each frame was drawn and presented.
        std::function<void(SdlBackend&)> afterFrame;
    };

    explicit SdlBackend(Options options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window, renderer, audio (unless muted) and gamepads for the current Engine, and
    // sets the Director's frame size to the window's (for good). False (with the reason) when no window can
    // be made.
    bool open(std::string* error = nullptr);
    // Tells the application that launching has finished, then runs frames until the loop ends.
    // Opens the window first when open() was not called. Returns the exit status.
    int run(Application& app);
    // Convenience: open and run in one call.
    static int run(Application& app, const Options& options);

    // For the program's script runner (and the window's own focus events).
    void enterBackground();   // background handler, store flush, frames stop
    void enterForeground();   // the foreground handler runs before the next frame (dt 0)
    bool isInBackground() const { return background_; }
    void toggleFullscreen();
    // Renders the running scene with the software renderer and writes a PNG of the frame size.
    bool screenshot(const std::string& file, std::string* error = nullptr);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlInput& input() { return *input_; }
    bool vsyncPaced() const { return vsyncPaced_; }
    uint64_t framesRun() const { return framesRun_; }
    // Of those, the frames that drew the whole scene, and those that drew it again in part (the
    // others showed the last one again).
    uint64_t framesDrawn() const { return framesDrawn_; }
    uint64_t framesPartlyDrawn() const { return framesPartlyDrawn_; }

private:
    void handleWindowEvent(const SDL_WindowEvent& e);
    // No frame runs until an event comes (the background, or the game stopped its loop).
    bool idle() const;
    void fitFrameToWindow();
    SDL_Surface* unscaledSurface() const;
    void runOneFrame();
    void pace();

    Options options_;
    Engine* engine_ = nullptr;
    Application* app_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlOffscreen> offscreen_;
    std::unique_ptr<SdlFramePainter> painter_;
    bool videoInitialised_ = false;
    bool vsyncPaced_ = false;
    bool background_ = false;
    bool foregroundPending_ = false;
    bool zeroNextDt_ = true;
    bool quit_ = false;
    Uint64 lastFrame_ = 0;
    Uint64 nextFrameDue_ = 0;
    uint64_t framesRun_ = 0;
    uint64_t framesDrawn_ = 0;
    uint64_t framesPartlyDrawn_ = 0;
    int quickFrames_ = 0;           // frames in a row that vsync did not hold back
};

}  // namespace eng
