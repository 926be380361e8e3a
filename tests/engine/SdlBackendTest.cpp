#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "TempDir.h"
#include "engine/Application.h"
#include "engine/nodes/ColorRect.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace eng {
namespace {

using enginetest::TempDir;

// Records what the loop tells it, in order.
class RecordingApp : public Application {
public:
    std::vector<std::string> log;
    bool applicationDidFinishLaunching() override {
        log.push_back("launched");
        Scene* scene = Scene::create();
        scene->addChild(ColorRect::create({0, 200, 0}, {64, 64}));
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        wentAway = true;
        Engine::get().store().setInteger("kUserIsContinue", 1);
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        cameBack = true;
    }
    // For a thread that waits on the loop.
    std::atomic<bool> wentAway{false}, cameBack{false};
};

// The window loop under SDL's dummy video driver: no display is needed.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::Config c;
        c.frameSize = {320, 200};
        c.dataDir = data.path();
        c.seed = 3;
        engine = std::make_unique<Engine>(c);
    }
    void TearDown() override { engine.reset(); }

    TempDir data;
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlBackendTest, RunsFramesOfRealTimeUntilTheGameEnds) {
    RecordingApp app;
    std::vector<float> dts;
    SdlBackend::Options o;
    o.windowSize = {480, 270};
    o.mute = true;
    o.beforeFrame = [&](SdlBackend& b, float dt) {
        dts.push_back(dt);
        if (dts.size() == 5) Director::getInstance()->end();
    };
    SdlBackend backend(o);
    std::string error;
    ASSERT_TRUE(backend.open(&error)) << error;
    // The visible size is the window's.
    EXPECT_EQ(engine->director().getVisibleSize(), (Size{480, 270}));
    EXPECT_STREQ(SDL_GetWindowTitle(backend.window()), "Tarvolin");
    EXPECT_EQ(backend.run(app), 0);
    ASSERT_EQ(dts.size(), 5u);
    EXPECT_EQ(dts[0], 0.0f);
    // Paced at 60 a second: no later frame comes sooner than about 1/60 s after the one before,
    // and each carries the real time that passed (a loaded machine may stretch a frame, so the
    // upper bound is loose).
    for (size_t i = 1; i < dts.size(); ++i) {
        EXPECT_GT(dts[i], 0.010f) << i;
        EXPECT_LT(dts[i], 1.0f) << i;
    }
    EXPECT_EQ(app.log, std::vector<std::string>{"launched"});
    // The controls file is written on first use.
    EXPECT_TRUE(Files::exists(engine->files().writablePath() + "controls.json"));
}

TEST_F(SdlBackendTest, BackgroundStopsFramesAndForegroundComesBackWithDtZero) {
    RecordingApp app;
    std::vector<float> dts;
    SdlBackend::Options o;
    o.windowSize = {320, 200};
    o.mute = true;
    o.beforeFrame = [&](SdlBackend& b, float dt) {
        dts.push_back(dt);
        if (dts.size() == 3) {
            b.enterBackground();
            app.log.push_back("frames stopped");
            // The store was flushed after the handler wrote to it.
            EXPECT_EQ(Engine::get().store().getInteger("kUserIsContinue"), 1);
            EXPECT_FALSE(Engine::get().store().hasPendingChanges());
            b.enterForeground();
        }
        if (dts.size() == 6) Director::getInstance()->end();
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    // Frame 3 was given up (the game went away during its hook); the next one has dt 0.
    ASSERT_EQ(dts.size(), 6u);
    EXPECT_EQ(dts[3], 0.0f);
    EXPECT_GT(dts[4], 0.0f);
    EXPECT_EQ(app.log, (std::vector<std::string>{"launched", "background", "frames stopped", "foreground"}));
}

TEST_F(SdlBackendTest, AwayAndBackTwiceBeforeAFrameIsOnePairOfHandlers) {
    RecordingApp app;
    int frames = 0;
    SdlBackend::Options o;
    o.mute = true;
    o.beforeFrame = [&](SdlBackend& b, float) {
        if (++frames == 2) {
            b.enterBackground();
            b.enterForeground();
            b.enterBackground();
            b.enterForeground();
        }
        if (frames == 4) Director::getInstance()->end();
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"launched", "background", "foreground"}));
}

void pushWindowEvent(SDL_Window* window, Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = which;
    SDL_PushEvent(&e);
}

// Alt-tab away and back: the focus comes back while the loop waits in the background, and the
// game goes on from there. (Should the loop never come back, the other thread closes the window
// after 5 s, so the test fails instead of hanging.)
TEST_F(SdlBackendTest, FocusLostThenGainedWhileWaitingInTheBackgroundRunsFramesAgain) {
    RecordingApp app;
    int frames = 0, framesAfterComingBack = 0;
    std::thread otherWindow;
    SdlBackend::Options o;
    o.mute = true;
    o.beforeFrame = [&](SdlBackend& b, float) {
        if (app.cameBack && ++framesAfterComingBack == 3) Director::getInstance()->end();
        if (++frames != 2) return;
        pushWindowEvent(b.window(), SDL_WINDOWEVENT_FOCUS_LOST);
        SDL_Window* window = b.window();
        otherWindow = std::thread([&app, window] {
            using namespace std::chrono;
            const auto deadline = steady_clock::now() + seconds(5);
            while (!app.wentAway && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(5));
            // Well into the loop's wait before the window has the focus again.
            std::this_thread::sleep_for(milliseconds(250));
            pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
            while (!app.cameBack && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(5));
            if (!app.cameBack) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    };
    const int status = SdlBackend::run(app, o);
    if (otherWindow.joinable()) otherWindow.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"launched", "background", "foreground"}));
    EXPECT_EQ(framesAfterComingBack, 3);
}

// Green over the whole frame, red in its top-left corner, and where the last touch began.
class MarkedApp : public Application {
public:
    Vec2 touchedAt{-1, -1};
    bool applicationDidFinishLaunching() override {
        const Size frame = Director::getInstance()->getVisibleSize();
        Scene* scene = Scene::create();
        scene->addChild(ColorRect::create({0, 200, 0}, frame));
        auto* corner = ColorRect::create({200, 0, 0}, {20, 20});
        corner->setPosition(0, frame.height - 20);
        scene->addChild(corner);
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [this](Touch* t) {
            touchedAt = t->getLocation();
            return true;
        };
        Engine::get().events().addTouchListener(l, scene);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
};

// The window as it shows after the frame was presented, top-left origin.
Color3B windowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {1, 2, 3};
    Uint32 p = 0;
    SDL_LockSurface(s);
    std::memcpy(&p, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

// A window made larger shows the whole running screen from the first frame after the resize: the
// 320 x 200 frame doubled to 640 x 400 in the middle of an 800 x 400 window, black bands of 80 on
// both sides; a click in the window's middle reaches the game at the frame's middle.
TEST_F(SdlBackendTest, AResizedWindowShowsTheWholeFrameInProportionFromTheNextFrame) {
    MarkedApp app;
    SdlBackend::Options o;
    o.windowSize = {320, 200};
    o.mute = true;
    int frames = 0;
    std::vector<Color3B> seen;
    o.afterFrame = [&](SdlBackend& b) {
        if (++frames == 1) {
            SDL_SetWindowSize(b.window(), 800, 400);
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.windowID = SDL_GetWindowID(b.window());
            press.button.button = SDL_BUTTON_LEFT;
            press.button.state = SDL_PRESSED;
            press.button.x = 400;
            press.button.y = 200;
            SDL_PushEvent(&press);
            return;
        }
        for (auto [x, y] : {std::pair{40, 200}, {100, 20}, {130, 20}, {400, 200}, {700, 390}, {760, 200}})
            seen.push_back(windowPixel(b.window(), x, y));
        Director::getInstance()->end();
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    ASSERT_EQ(frames, 2);
    EXPECT_EQ(engine->director().getVisibleSize(), (Size{320, 200}));  // laid out once, for good
    const Color3B black{0, 0, 0}, red{200, 0, 0}, green{0, 200, 0};
    EXPECT_EQ(seen, (std::vector<Color3B>{black, red, green, green, green, black}));
    EXPECT_EQ(app.touchedAt, (Vec2{160, 100}));
}

TEST_F(SdlBackendTest, ScreenshotOfTheRunningScene) {
    RecordingApp app;
    SdlBackend::Options o;
    o.windowSize = {200, 100};
    o.mute = true;
    std::string shot = data / "last.png", error;
    bool ok = false;
    o.afterFrame = [&](SdlBackend& b) {
        ok = b.screenshot(shot, &error);
        Director::getInstance()->end();
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    EXPECT_TRUE(ok) << error;
    EXPECT_TRUE(Files::exists(shot));
}

}  // namespace
}  // namespace eng
