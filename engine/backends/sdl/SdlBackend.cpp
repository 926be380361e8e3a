#include "engine/backends/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/platform/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/input/InputMap.h"
#include "engine/base/Notices.h"
#include "engine/platform/StderrCapture.h"
#include "engine/platform/Store.h"
#include "engine/backends/sdl/SdlAudioOutput.h"
#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/backends/sdl/SdlFramePainter.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlOffscreen.h"

namespace eng {

namespace {

bool showsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Whether SDL_VIDEODRIVER names the driver (alone, or in a comma-separated list where SDL takes one).
bool askedFor(const std::string& driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!hint) return false;
    const std::string names = hint;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(',', start);
        if (end == std::string::npos) end = names.size();
        if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver.c_str()) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The displays the environment names, as the message about them shows them.
std::string displayNames() {
    std::string out;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (!value || !*value) continue;
        out += (out.empty() ? "" : ", ") + std::string(name) + "=" + value;
    }
    return out.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : out;
}

// A renderer for the window; with `plainCopies`, a window surface made for the software renderer
// goes to the display as plain copies. Left to itself SDL puts that surface there through a GL
// renderer of its own, every frame: with a software GL (Mesa's llvmpipe) that costs a whole core
// on a still screen, and the copies next to nothing. SDL decides once, when the surface is first
// made; SDL_FRAMEBUFFER_ACCELERATION, where it is set, decides instead.
SDL_Renderer* makeRenderer(SDL_Window* window, Uint32 flags, bool plainCopies) {
    const bool decide = plainCopies && SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr;
    if (decide) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (decide) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

}  // namespace

SdlBackend::SdlBackend(Options options) : options_(std::move(options)) {}

SdlBackend::~SdlBackend() {
    painter_.reset();
    canvas_.reset();
    input_.reset();
    offscreen_.reset();
    if (engine_ && Engine::current() == engine_) engine_->audio().setOutput(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlBackend::open(std::string* error) {
    if (window_) return true;
    engine_ = Engine::current();
    if (!engine_) {
        if (error) *error = "no engine is running";
        return false;
    }
    // Probing the display systems makes their libraries talk ("XDG_RUNTIME_DIR is invalid"):
    // that is for --verbose only.
    StderrCapture chatter;
    const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const std::string videoError = videoUp ? "" : SDL_GetError();
    const bool gamepadsUp = videoUp && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    const std::string gamepadError = gamepadsUp ? "" : SDL_GetError();
    for (const std::string& line : chatter.finish()) engine_->notices().verbose(line);
    if (!videoUp) {
        if (error) *error = "cannot open a window: " + videoError;
        return false;
    }
    videoInitialised_ = true;
    if (!gamepadsUp) engine_->notices().verbose("no gamepads: " + gamepadError);
    // With no display to reach, SDL falls back on a driver that shows nothing: that is no window
    // (unless that driver was asked for by name).
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && showsNothing(driver) && !askedFor(driver)) {
        if (error) *error = "cannot open a window: no display can be reached (" + displayNames() + ")";
        return false;
    }

    const int w = std::max(1, static_cast<int>(std::lround(options_.windowSize.width)));
    const int h = std::max(1, static_cast<int>(std::lround(options_.windowSize.height)));
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }

    // Vsync paces the frames only where the display runs at 60 Hz: the game moves many things by
    // fixed steps per frame, so it must see 60 frames a second whatever the display does.
    SDL_DisplayMode mode{};
    const bool sixtyHz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 59 &&
                         mode.refresh_rate <= 61 && std::fabs(options_.framesPerSecond - 60) < 0.5;
    const bool wantVsync = options_.vsync && sixtyHz;
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (wantVsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    // The software renderer, asked for by name or all there is, draws without GL.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    renderer_ = makeRenderer(window_, rflags, asked && SDL_strcasecmp(asked, "software") == 0);
    if (!renderer_) renderer_ = makeRenderer(window_, SDL_RENDERER_SOFTWARE, true);
    if (!renderer_) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // The software renderer claims vsync whether or not it waits for it.
    vsyncPaced_ = wantVsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    engine_->notices().verbose(std::string("renderer ") + info.name + (vsyncPaced_ ? ", vsync" : ", 60 fps by sleeping"));

    canvas_ = std::make_unique<SdlCanvas>(renderer_, engine_->files(), engine_->resources());
    painter_ = std::make_unique<SdlFramePainter>(renderer_, *canvas_);
    input_ = std::make_unique<SdlInput>(InputMap::instance());
    input_->openControllers();
    InputMap::instance().loadBindings(engine_->files(), engine_->notices());

    if (!options_.mute) {
        if (std::unique_ptr<SdlAudioOutput> out = SdlAudioOutput::open(engine_->notices())) {
            Files& files = engine_->files();
            // The mixer gets file paths; a sound that is not in the assets folder stays silent.
            engine_->audio().setResolver([&files](const std::string& name) -> std::optional<std::string> {
                if (!files.assetExists(name)) return std::nullopt;
                return files.assetPath(name);
            });
            engine_->audio().setOutput(std::move(out));
        }
    }
    // A window runs for hours: keep the sound state, not a log of every call.
    engine_->audio().setRecording(false);
    // The frame is the window as it opens; screens are laid out for it once.
    int w0 = 0, h0 = 0;
    SDL_GetWindowSize(window_, &w0, &h0);
    if (w0 > 0 && h0 > 0) engine_->director().setFrameSize(Size(static_cast<float>(w0), static_cast<float>(h0)));
    fitFrameToWindow();
    return true;
}

void SdlBackend::fitFrameToWindow() {
    // The frame keeps its size whatever the window does (the running screen was laid out for it):
    // the renderer shows all of it, scaled to fit the window in proportion, with black bands on
    // the sides left over, on a high-density display too, and maps the mouse back into the frame.
    const Size frame = engine_->director().getVisibleSize();
    SDL_RenderSetLogicalSize(renderer_, std::max(1, static_cast<int>(std::lround(frame.width))),
                             std::max(1, static_cast<int>(std::lround(frame.height))));
}

int SdlBackend::run(Application& app, const Options& options) {
    SdlBackend backend(options);
    return backend.run(app);
}

void SdlBackend::enterBackground() {
    if (background_) return;
    background_ = true;
    if (foregroundPending_) {
        // Back and away again before a frame ran: the game never heard it came back.
        foregroundPending_ = false;
        return;
    }
    if (input_) input_->cancelAll(engine_->events());
    if (app_) app_->applicationDidEnterBackground();
    engine_->store().flush();
}

void SdlBackend::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (painter_) painter_->forget();  // the window may have been covered meanwhile
    foregroundPending_ = true;
}

SDL_Surface* SdlBackend::unscaledSurface() const {
    // A software renderer draws on the window's surface; while that shows the frame pixel for
    // pixel, the canvas may copy pictures onto it itself.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const Size frame = engine_->director().getVisibleSize();
    if (!surface || sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0 ||
        surface->w != static_cast<int>(std::lround(frame.width)) || surface->h != static_cast<int>(std::lround(frame.height)))
        return nullptr;
    return surface;
}

bool SdlBackend::idle() const {
    return background_ || (!foregroundPending_ && !engine_->director().isAnimating());
}

void SdlBackend::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    fitFrameToWindow();
    if (painter_) painter_->forget();
}

bool SdlBackend::screenshot(const std::string& file, std::string* error) {
    if (!engine_) engine_ = Engine::current();
    if (!engine_) {
        if (error) *error = "no engine is running";
        return false;
    }
    if (!offscreen_) offscreen_ = std::make_unique<SdlOffscreen>(engine_->files(), engine_->resources());
    if (!offscreen_->render(engine_->director())) {
        if (error) *error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    return offscreen_->savePng(file, error);
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            painter_->forget();
            // A window that is shown but still minimised stays in the background.
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            fitFrameToWindow();
            painter_->forget();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // Uncovered while no frame runs (in the background): without a compositor the other
            // window's picture would stay there until the game came back.
            if (idle()) {
                painter_->showAgain(engine_->director(), unscaledSurface());
                SDL_RenderPresent(renderer_);
            } else {
                painter_->forget();
            }
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            painter_->forget();
            break;
        default:
            break;
    }
}

void SdlBackend::pace() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const auto period = static_cast<Uint64>(static_cast<double>(freq) / options_.framesPerSecond);
    Uint64 now = SDL_GetPerformanceCounter();
    if (nextFrameDue_ == 0 || now > nextFrameDue_ + period) nextFrameDue_ = now;  // no catching up
    if (vsyncPaced_) {
        // Vsync that does not block (a compositor that ignores it) falls back to sleeping.
        nextFrameDue_ = now;
        return;
    }
    // Sleeps through the wait in whole milliseconds: spinning a core through the last fraction of
    // one costs more than it is worth (the frame's dt carries the real time, and the due times
    // keep the rate at 60 a second).
    while (now < nextFrameDue_) {
        const auto ms = static_cast<Uint32>((nextFrameDue_ - now) * 1000 / freq);
        if (ms == 0) break;
        SDL_Delay(ms);
        now = SDL_GetPerformanceCounter();
    }
    nextFrameDue_ += period;
}

void SdlBackend::runOneFrame() {
    Director& director = engine_->director();
    if (foregroundPending_) {
        foregroundPending_ = false;
        zeroNextDt_ = true;
        if (app_) app_->applicationWillEnterForeground();
    }
    if (!director.isAnimating()) return;
    pace();
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = 0;
    if (!zeroNextDt_ && lastFrame_ != 0)
        dt = static_cast<float>(static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    zeroNextDt_ = false;
    lastFrame_ = now;

    if (options_.beforeFrame) options_.beforeFrame(*this, dt);
    if (background_) return;  // the hook sent the game away
    director.runFrame(dt);
    switch (painter_->paint(director, unscaledSurface())) {
        case SdlFramePainter::Shown::Whole: ++framesDrawn_; break;
        case SdlFramePainter::Shown::Partly: ++framesPartlyDrawn_; break;
        case SdlFramePainter::Shown::Again: break;
    }
    SDL_RenderPresent(renderer_);
    ++framesRun_;
    if (options_.afterFrame) options_.afterFrame(*this);

    // A vsync that returns at once is not pacing anything: sleep instead.
    if (vsyncPaced_) {
        const double took = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
        quickFrames_ = took < 0.7 / options_.framesPerSecond ? quickFrames_ + 1 : 0;
        if (quickFrames_ > 30) vsyncPaced_ = false;
    }
}

int SdlBackend::run(Application& app) {
    std::string error;
    if (!open(&error)) {
        if (Engine* e = Engine::current()) e->notices().notice(error);
        return 1;
    }
    app_ = &app;
    Director& director = engine_->director();
    director.setApplication(&app);
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();

    const auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(e.window);
                break;
            case SDL_RENDER_TARGETS_RESET:
                painter_->forget();
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is gone: pictures load again, the kept frame is made again.
                painter_->dropTexture();
                canvas_->clearCache();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                enterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                enterForeground();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    toggleFullscreen();
                    break;
                }
                [[fallthrough]];
            default:
                if (!background_) input_->handle(e, engine_->events(), director.getVisibleSize());
                break;
        }
    };

    zeroNextDt_ = true;
    while (!quit_ && !director.isEnding()) {
        SDL_Event e;
        // Nothing runs in the background: wait for the window to come back. The event the wait
        // takes is handled here, then the rest of the queue: one put back would land behind the
        // end-of-poll mark SDL's poll stops at, and be taken by the next wait again, for ever.
        bool have = idle() ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
        while (have) {
            handle(e);
            have = SDL_PollEvent(&e) != 0;
        }
        if (quit_) break;
        if (background_) continue;
        if (!director.isAnimating() && !foregroundPending_) {
            // The game stopped its loop (it went to the background on its own); the next frame
            // after it starts again has dt 0.
            zeroNextDt_ = true;
            continue;
        }
        runOneFrame();
    }
    engine_->notices().verbose(std::to_string(framesRun_) + " frames: " + std::to_string(framesDrawn_) +
                               " drawn whole, " + std::to_string(framesPartlyDrawn_) + " in part, the others shown again");
    engine_->store().applyQueuedAndFlush();
    return 0;
}

}  // namespace eng
