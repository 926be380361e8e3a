#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "PictureFiles.h"
#include "TempDir.h"
#include "engine/Application.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlOffscreen.h"

namespace eng {
namespace {

using enginetest::ClipNode;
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
        c.assetsDir = assets.path();
        c.seed = 3;
        engine = std::make_unique<Engine>(c);
    }
    void TearDown() override { engine.reset(); }
    // A window of the frame's size, without sound.
    static SdlBackend::Options silentWindow() {
        SdlBackend::Options o;
        o.windowSize = {320, 200};
        o.mute = true;
        return o;
    }

    TempDir data, assets;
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
    SdlBackend::Options o = silentWindow();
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
    SdlBackend::Options o = silentWindow();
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

// A screen of two layers over the whole frame (a background and a faint veil), a red square,
// a placeholder picture and a label, each kept at hand to change.
class LayeredApp : public Application {
public:
    ColorRect* square = nullptr;
    Sprite* picture = nullptr;
    Label* label = nullptr;
    bool applicationDidFinishLaunching() override {
        const Size frame = Director::getInstance()->getVisibleSize();
        Scene* scene = Scene::create();
        scene->addChild(ColorRect::create({20, 30, 90}, frame));
        scene->addChild(ColorRect::create({250, 250, 250}, frame, 40));
        square = ColorRect::create({220, 0, 0}, {20, 20});
        square->setPosition(30, 30);
        scene->addChild(square);
        picture = Sprite::create("Crate.png");
        picture->setPosition(200, 120);
        scene->addChild(picture);
        label = Label::create("Hi");
        label->setPosition(60, 150);
        scene->addChild(label);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
};

// Pixels where the window differs from the running scene drawn whole by the screenshot's
// renderer (the window shows the frame at its own size).
int pixelsUnlikeAWholeDrawing(SDL_Window* window, SdlOffscreen& whole) {
    if (!whole.render(*Director::getInstance())) return -1;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    const SDL_Surface* w = whole.surface();
    if (!s || s->w != w->w || s->h != w->h) return -2;
    int unlike = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Color3B shown = windowPixel(window, x, y);
            if (!(shown == whole.pixel(x, s->h - 1 - y))) ++unlike;
        }
    return unlike;
}

// A still screen is drawn once and then shown again; whatever changes (a label's text, a node
// moved or removed, each step of a move) is drawn in the frame it changes in, and the window
// then shows exactly what drawing the whole scene shows.
TEST_F(SdlBackendTest, AStillScreenIsDrawnOnceAndEveryChangeShowsInItsNextFrame) {
    LayeredApp app;
    SdlBackend::Options o = silentWindow();
    SdlOffscreen whole(engine->files(), engine->resources());
    struct Seen {
        uint64_t drawn, partly;
        int unlike;
        Vec2 square;
    };
    std::vector<Seen> seen;
    int frames = 0;
    o.afterFrame = [&](SdlBackend& b) {
        seen.push_back({b.framesDrawn(), b.framesPartlyDrawn(), pixelsUnlikeAWholeDrawing(b.window(), whole),
                        app.square->getPosition()});
        switch (++frames) {
            case 4: app.label->setString("Hello there"); break;
            case 6: app.square->setPosition(93, 40); break;
            case 8: app.picture->setOpacity(120); break;
            case 10: app.label->removeFromParent(); break;
            case 12: app.square->runAction(MoveBy::create(0.15, {60, 30})); break;
            case 24: Director::getInstance()->end(); break;
            default: break;
        }
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    ASSERT_EQ(seen.size(), 24u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].unlike, 0) << "frame " << i + 1;
    // Drawn whole once; frames 2 to 4 shown again as they were.
    EXPECT_EQ(seen[0].drawn, 1u);
    EXPECT_EQ(seen[3].drawn, 1u);
    EXPECT_EQ(seen[3].partly, 0u);
    // Each change is drawn (in part) in the next frame, and the frame after it is shown again.
    for (size_t changedAfter : {4u, 6u, 8u, 10u}) {
        EXPECT_EQ(seen[changedAfter].partly, seen[changedAfter - 1].partly + 1) << "frame " << changedAfter + 1;
        EXPECT_EQ(seen[changedAfter + 1].partly, seen[changedAfter].partly) << "frame " << changedAfter + 2;
    }
    // The move is drawn at every step it makes (however many the frames' times give it), and
    // nothing else is.
    int steps = 0;
    for (size_t i = 12; i < seen.size(); ++i) {
        const bool moved = !(seen[i].square == seen[i - 1].square);
        steps += moved;
        EXPECT_EQ(seen[i].partly, seen[i - 1].partly + (moved ? 1 : 0)) << "frame " << i + 1;
    }
    EXPECT_GE(steps, 2);
    EXPECT_EQ(seen[11].square, (Vec2{93, 40}));
    EXPECT_NEAR(seen[23].square.x, 153, 0.01);
    EXPECT_NEAR(seen[23].square.y, 70, 0.01);
    EXPECT_EQ(seen[23].drawn, 1u);
}

// The layered screen of a game that stops its loop while it is away, as the game does, and
// changes its screen as it goes (a fight shows its pause menu): that shows when it comes back.
class AwayApp : public LayeredApp {
public:
    std::vector<std::string> log;
    void applicationDidEnterBackground() override {
        log.push_back("background");
        square->setColor({250, 250, 0});
        label->setString("Paused");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
};

// What the dummy video driver sends the display: with SDL_VIDEO_DUMMY_SAVE_FRAMES set it writes
// each frame presented as a picture into the working folder, here a folder of its own.
class SentFrames {
public:
    SentFrames() : before_(std::filesystem::current_path()) {
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
        std::filesystem::current_path(dir_.path());
    }
    ~SentFrames() {
        unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
        std::filesystem::current_path(before_);
    }
    SentFrames(const SentFrames&) = delete;
    SentFrames& operator=(const SentFrames&) = delete;

    size_t count() const { return names().size(); }
    // The pixels of the latest frame sent (empty when none was).
    std::vector<Uint32> latest() const {
        const std::vector<std::string> sent = names();
        std::vector<Uint32> pixels;
        if (sent.empty()) return pixels;
        SDL_Surface* bmp = SDL_LoadBMP(sent.back().c_str());
        SDL_Surface* argb = bmp ? SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        for (int y = 0; argb && y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                pixels.push_back(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] | 0xFF000000u);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(bmp);
        return pixels;
    }

private:
    // Named after the window and a count of eight digits: in the order sent.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) out.push_back(entry.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir dir_;
    std::filesystem::path before_;
};

// Out of focus, another window is moved over the game's and away: without a compositor its
// picture stays there until the window is told it is uncovered; then the display is sent the
// last frame again as it was, with no game frame run, nothing drawn (what the game changed as it
// went away is not there) and the game still away. At the frame's size the window's own surface
// keeps that frame; letterboxed it is kept apart from the window's pixels, which are gone.
class SdlBackendExposedTest : public SdlBackendTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SdlBackendExposedTest, AnExposedWindowInTheBackgroundShowsItsLastFrameAgain) {
    const bool letterboxed = GetParam();
    SentFrames sent;
    AwayApp app;
    SdlBackend::Options o = silentWindow();
    int frames = 0;
    size_t sentBefore = 0;
    std::vector<Uint32> shown;
    o.afterFrame = [&](SdlBackend& b) {
        if (++frames == 1 && letterboxed) SDL_SetWindowSize(b.window(), 800, 400);
        if (frames != 3) return;
        sentBefore = sent.count();
        shown = sent.latest();
        b.enterBackground();
        if (letterboxed) {
            SDL_Surface* window = SDL_GetWindowSurface(b.window());
            SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 240, 0, 240));
        }
        pushWindowEvent(b.window(), SDL_WINDOWEVENT_EXPOSED);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    SdlBackend backend(o);
    EXPECT_EQ(backend.run(app), 0);
    EXPECT_EQ(backend.framesRun(), 3u);
    EXPECT_EQ(app.log, std::vector<std::string>{"background"});
    EXPECT_EQ(shown.size(), letterboxed ? 800u * 400u : 320u * 200u);
    EXPECT_EQ(sent.count(), sentBefore + 1);
    EXPECT_TRUE(sent.latest() == shown);
    // The square is red there, as it was when the game went away, not the yellow it is now.
    const std::vector<Uint32> latest = sent.latest();
    const size_t square = letterboxed ? 320u * 800u + 160u : 160u * 320u + 40u;
    ASSERT_GT(latest.size(), square);
    EXPECT_GT(latest[square] >> 16 & 0xFF, 180u);
    EXPECT_LT(latest[square] >> 8 & 0xFF, 80u);
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlBackendExposedTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Letterboxed" : "AtTheFramesSize";
                         });

// A fight as it shows without art: a backdrop, black bars across the whole frame above and below,
// two stand-in figures and a radial cooldown (which SDL draws itself, inside the clip of the area
// drawn again).
class FightersApp : public Application {
public:
    ColorRect* backdrop = nullptr;
    SkeletonNode* hero = nullptr;
    SkeletonNode* enemy = nullptr;
    ProgressBar* cooldown = nullptr;
    bool applicationDidFinishLaunching() override {
        const Size frame = Director::getInstance()->getVisibleSize();
        Scene* scene = Scene::create();
        backdrop = ColorRect::create({130, 90, 190}, frame);
        scene->addChild(backdrop);
        for (float y : {0.0f, frame.height - 30}) {
            auto* bar = ColorRect::create({0, 0, 0}, {frame.width, 30});
            bar->setPosition(0, y);
            scene->addChild(bar);
        }
        hero = SkeletonNode::create("Lee");
        enemy = SkeletonNode::create("Thug");
        for (SkeletonNode* figure : {hero, enemy}) {
            figure->setScale(0.1f);
            scene->addChild(figure);
        }
        hero->setPosition(60, 40);
        enemy->setPosition(200, 40);
        enemy->setScaleX(-0.1f);
        cooldown = ProgressBar::create(Sprite::create("Cooldown.png"));
        cooldown->setType(ProgressBar::Type::Radial);
        cooldown->setScale(0.3f);
        cooldown->setPosition(290, 150);
        scene->addChild(cooldown);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
};

// On the software renderer at the frame's own size, the window shows what the scene draws in every
// frame: figures that walk, strike and reel, the bars, a cooldown that runs down, and, once, a
// backdrop that flashes (the whole frame drawn again).
TEST_F(SdlBackendTest, FiguresAndFullWidthBarsShowInEveryFrameOnTheSoftwareRenderer) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    FightersApp app;
    SdlBackend::Options o = silentWindow();
    SdlOffscreen whole(engine->files(), engine->resources());
    std::vector<int> unlike;
    bool software = false;
    int frames = 0;
    o.afterFrame = [&](SdlBackend& b) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(b.renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        unlike.push_back(pixelsUnlikeAWholeDrawing(b.window(), whole));
        ++frames;
        app.cooldown->setPercentage(100.0f - 4.0f * static_cast<float>(frames));
        app.hero->setPosition(60.0f + 3.0f * static_cast<float>(frames), 40);
        const char* poses[] = {"Lee_Walk", "Lee_Punch", "Lee_Hit", "Lee_Idle"};
        app.hero->setAnimation(0, poses[frames / 3 % 4], true);
        if (frames % 4 == 0) app.enemy->setAnimation(0, frames % 8 == 0 ? "Thug_Hit" : "Thug_Idle", true);
        if (frames == 10) app.backdrop->setColor({150, 100, 200});
        if (frames == 16) Director::getInstance()->end();
    };
    const int status = SdlBackend::run(app, o);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(software);
    EXPECT_EQ(unlike, std::vector<int>(16, 0));
}

// A screen made by the test: a dark backdrop and what `build` adds.
class BuiltApp : public Application {
public:
    explicit BuiltApp(std::function<void(Scene*)> build) : build_(std::move(build)) {}
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        scene->addChild(ColorRect::create({20, 30, 90}, Director::getInstance()->getVisibleSize()));
        build_(scene);
        Director::getInstance()->runWithScene(scene);
        return true;
    }

private:
    std::function<void(Scene*)> build_;
};

// Two fonts whose glyphs have the same boxes, one dark and one pale: a label that changes from one
// to the other with its text kept shows the new font's glyphs from its next frame.
TEST_F(SdlBackendTest, ALabelShowsItsNewFontWithItsTextKept) {
    for (auto [name, grey] : {std::pair{"Dark", 90}, {"Pale", 230}}) {
        assets.write("fonts/" + std::string(name) + ".fnt",
                     "common lineHeight=24 base=20\npage id=0 file=\"" + std::string(name) + ".png\"\n"
                     "char id=73 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=16 page=0\n");
        const auto level = static_cast<Uint8>(grey);
        ASSERT_TRUE(enginetest::writePicture(assets / "fonts/" + name + ".png", 16, 16,
                                             [&](int, int) { return SDL_Color{level, level, level, 255}; }));
    }
    Label* label = nullptr;
    BuiltApp app([&](Scene* scene) {
        label = Label::createWithBMFont("fonts/Dark.fnt", "II");
        label->setAnchorPoint({0, 0});
        label->setPosition(20, 20);  // the first glyph covers 20..30 across, 32..44 up
        scene->addChild(label);
    });
    SdlBackend::Options o = silentWindow();
    SdlOffscreen whole(engine->files(), engine->resources());
    std::vector<int> unlike, glyph;
    o.afterFrame = [&](SdlBackend& b) {
        unlike.push_back(pixelsUnlikeAWholeDrawing(b.window(), whole));
        glyph.push_back(windowPixel(b.window(), 25, 200 - 38).g);
        if (unlike.size() == 3) label->setBMFontFilePath("fonts/Pale.fnt");
        if (unlike.size() == 6) Director::getInstance()->end();
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    EXPECT_EQ(unlike, std::vector<int>(6, 0));
    EXPECT_EQ(glyph, (std::vector<int>{90, 90, 90, 230, 230, 230}));
}

// A clip that grows over contents that stay where they are shows what it now uncovers.
TEST_F(SdlBackendTest, AClipThatGrowsOverStillContentsShowsWhatItUncovers) {
    ClipNode* clip = nullptr;
    BuiltApp app([&](Scene* scene) {
        clip = ClipNode::create({60, 60});
        clip->setPosition(100, 60);
        auto* inside = ColorRect::create({230, 200, 0}, {200, 200});
        inside->setPosition(-70, -70);
        clip->addChild(inside);
        scene->addChild(clip);
    });
    SdlBackend::Options o = silentWindow();
    SdlOffscreen whole(engine->files(), engine->resources());
    std::vector<int> unlike;
    o.afterFrame = [&](SdlBackend& b) {
        unlike.push_back(pixelsUnlikeAWholeDrawing(b.window(), whole));
        if (unlike.size() == 3) clip->setContentSize({120, 120});
        if (unlike.size() == 5) Director::getInstance()->end();
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    EXPECT_EQ(unlike, std::vector<int>(5, 0));
}

// A picture of one-pixel stripes that pulses (a new size every frame) and then settles: while it
// pulses SDL shrinks it, once it settles its filtered copy is made, and the window shows that.
TEST_F(SdlBackendTest, APictureThatPulsedAndSettlesShowsItsFilteredCopy) {
    ASSERT_TRUE(enginetest::writePicture(assets / "stripes.png", 64, 64, [](int x, int) {
        const Uint8 v = x % 2 ? 255 : 0;
        return SDL_Color{v, v, v, 255};
    }));
    Sprite* picture = nullptr;
    BuiltApp app([&](Scene* scene) {
        picture = Sprite::create("stripes.png");
        picture->setPosition(160, 100);
        scene->addChild(picture);
    });
    SdlBackend::Options o = silentWindow();
    SdlOffscreen whole(engine->files(), engine->resources());
    std::vector<int> unlike;
    constexpr size_t kFrames = 90;
    o.afterFrame = [&](SdlBackend& b) {
        unlike.push_back(pixelsUnlikeAWholeDrawing(b.window(), whole));
        const size_t frame = unlike.size();
        if (frame <= 8) picture->setScale(0.95f - 0.05f * static_cast<float>(frame));
        if (frame == kFrames) Director::getInstance()->end();
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    EXPECT_EQ(unlike, std::vector<int>(kFrames, 0));
}

// Letterboxed, the frame is kept in a texture: a still frame is shown again from it, a change
// is drawn into it and shows in the window from its next frame, in proportion.
TEST_F(SdlBackendTest, AResizedWindowShowsTheKeptFrameAgainAndEachChangeInItsNextFrame) {
    LayeredApp app;
    SdlBackend::Options o = silentWindow();
    int frames = 0;
    std::vector<uint64_t> drawn, partly;
    std::vector<std::vector<Color3B>> seen;
    o.afterFrame = [&](SdlBackend& b) {
        drawn.push_back(b.framesDrawn());
        partly.push_back(b.framesPartlyDrawn());
        // The square's place before and after its move, the band at the left, the veiled
        // background (doubled: 320 x 200 shows as 640 x 400 from x 80).
        std::vector<Color3B> px;
        for (auto [x, y] : {std::pair{80 + 2 * 40, 400 - 2 * 40}, {80 + 2 * 103, 400 - 2 * 50}, {40, 200}, {400, 40}})
            px.push_back(windowPixel(b.window(), x, y));
        seen.push_back(px);
        switch (++frames) {
            case 1: SDL_SetWindowSize(b.window(), 800, 400); break;
            case 5: app.square->setPosition(93, 40); break;
            case 7: Director::getInstance()->end(); break;
            default: break;
        }
    };
    EXPECT_EQ(SdlBackend::run(app, o), 0);
    ASSERT_EQ(seen.size(), 7u);
    // Frame 2 (resized) is drawn whole, frame 3 whole again where it is kept, frames 4 and 5 are
    // shown from there; frame 6 draws the moved square in part, frame 7 shows it again.
    EXPECT_EQ(drawn, (std::vector<uint64_t>{1, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(partly, (std::vector<uint64_t>{0, 0, 0, 0, 0, 1, 1}));
    const Color3B black{0, 0, 0};
    const Color3B veiled = seen[1][3];
    EXPECT_NE(veiled, black);
    const Color3B red = seen[1][0];
    EXPECT_GT(red.r, 180);
    for (size_t f = 1; f < 5; ++f) EXPECT_EQ(seen[f], (std::vector<Color3B>{red, veiled, black, veiled})) << f + 1;
    for (size_t f = 5; f < 7; ++f) EXPECT_EQ(seen[f], (std::vector<Color3B>{veiled, red, black, veiled})) << f + 1;
}

// The window's pixels as its GL renderer last presented them, top-left origin (empty when they
// cannot be read).
std::vector<Color3B> presentedPixels(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint32> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderSetLogicalSize(renderer, 0, 0);  // the window's own pixels
    const SDL_Rect all{0, 0, w, h};
    std::vector<Color3B> out;
    if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) return out;
    for (Uint32 p : argb)
        out.push_back({static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    return out;
}

// Labels of the built-in letters at a third to a half of their size, as a small window shows the
// game's, some on fractions of a pixel, in `unit` frame pixels a window pixel. The first is
// returned, to pulse.
Label* smallTexts(Scene* scene, float unit) {
    scene->addChild(ColorRect::create({30, 40, 70}, Director::getInstance()->getVisibleSize()));
    struct Text {
        const char* text;
        Vec2 at;
        float scale;
        Color3B ink;
    };
    Label* first = nullptr;
    for (const Text& t : {Text{"NO CHEST", {20, 160}, 0.4f, {255, 255, 255}},
                          Text{"1000 500 10", {20, 130}, 0.35f, {255, 255, 255}},
                          Text{"LOCKED OPEN", {20, 100}, 0.5f, {250, 230, 60}},
                          Text{"Speed Up x2", {170.3f, 60.6f}, 0.45f, {255, 255, 255}}}) {
        Label* label = Label::create(t.text);
        label->setAnchorPoint({0, 0});
        label->setPosition(t.at.x * unit, t.at.y * unit);
        label->setScale(t.scale * unit);
        label->setColor(t.ink);
        scene->addChild(label);
        if (!first) first = label;
    }
    return first;
}

struct SmallWindow {
    const char* name;
    const char* renderer;  // the render driver asked for
    Size opens;            // the window as it opens: the frame
    Size shown;            // the window as it shows the frame
};

// Keeps every library loaded so far loaded for the rest of the process. Mesa's GL driver holds
// what it allocated in its own globals and is unloaded when the window's video ends; kept, those
// stay reachable, and the leak checker of the sanitizer build does not count them as ours.
void keepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class SdlSmallWindowTest : public SdlBackendTest, public ::testing::WithParamInterface<SmallWindow> {
protected:
    void SetUp() override {
        // The offscreen driver draws through GL (EGL) with no display, or in software.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().renderer);
        Engine::Config c;
        c.frameSize = GetParam().opens;
        c.dataDir = data.path();
        c.assetsDir = assets.path();
        c.seed = 3;
        engine = std::make_unique<Engine>(c);
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SdlBackendTest::TearDown();
    }
};

// Small texts read as the game's own picture of them does, every stroke there, one that pulses
// (a new size every frame) too: in a window that opens small, and in one made smaller later
// (letterboxed, the frame shown at half its size).
TEST_P(SdlSmallWindowTest, SmallTextsReadAsTheGamesOwnPictureDoes) {
    const SmallWindow& param = GetParam();
    const float unit = param.opens.width / param.shown.width;
    Label* pulsing = nullptr;
    BuiltApp app([&](Scene* scene) { pulsing = smallTexts(scene, unit); });
    SdlBackend::Options o;
    o.windowSize = param.opens;
    o.mute = true;
    const int w = static_cast<int>(param.shown.width), h = static_cast<int>(param.shown.height);
    constexpr int kFrames = 8;
    auto pulse = [](int frame) { return 0.4f + 0.02f * static_cast<float>(frame); };
    std::vector<Color3B> shown;
    std::string renderer;
    int frames = 0;
    o.afterFrame = [&](SdlBackend& b) {
        if (++frames == 1 && unit != 1) SDL_SetWindowSize(b.window(), w, h);
        if (frames < kFrames) {
            pulsing->setScale(pulse(frames) * unit);
            return;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(b.renderer(), &info) == 0) renderer = info.name;
        shown = presentedPixels(b.renderer(), w, h);
        keepLoadedLibraries();
        Director::getInstance()->end();
    };
    SdlBackend backend(o);
    std::string error;
    if (!backend.open(&error)) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(backend.run(app), 0);
    if (renderer != param.renderer) GTEST_SKIP() << "no " << param.renderer << " renderer (" << renderer << ")";
    ASSERT_EQ(shown.size(), static_cast<size_t>(w * h));

    // The game's own picture of the same texts at the window's size.
    engine->director().setFrameSize(param.shown);
    Scene* scene = engine->director().getRunningScene();
    scene->removeAllChildren();
    smallTexts(scene, 1)->setScale(pulse(kFrames - 1));
    SdlOffscreen whole(engine->files(), engine->resources());
    ASSERT_TRUE(whole.render(engine->director()));
    int unlike = 0, ink = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color3B a = shown[static_cast<size_t>(y * w + x)], b = whole.pixel(x, h - 1 - y);
            unlike += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
            ink += b.r > 120;
        }
    EXPECT_GT(ink, 300);  // the texts are there to be read
    EXPECT_EQ(unlike, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlSmallWindowTest,
                         ::testing::Values(SmallWindow{"GlAtTheFramesSize", "opengl", {320, 200}, {320, 200}},
                                           SmallWindow{"GlLetterboxed", "opengl", {640, 400}, {320, 200}},
                                           SmallWindow{"SoftwareAtTheFramesSize", "software", {320, 200}, {320, 200}},
                                           SmallWindow{"SoftwareLetterboxed", "software", {640, 400}, {320, 200}}),
                         [](const ::testing::TestParamInfo<SmallWindow>& info) { return info.param.name; });

// The software renderer draws on the window's surface. Left to itself SDL puts that surface on
// the screen through a GL renderer of its own (on a software GL a whole core for a still screen);
// a window drawn in software, asked for by name, shows its surface without one. (SDL keeps that
// renderer's texture under the window's data "_SDL_WindowTextureData".) The offscreen driver
// has GL through EGL, as a display has.
TEST_F(SdlBackendTest, ASoftwareRenderedWindowShowsItsSurfaceWithoutAGlRendererOfItsOwn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    MarkedApp app;
    SdlBackend::Options o = silentWindow();
    bool software = false;
    void* glCopy = reinterpret_cast<void*>(1);
    std::vector<Color3B> seen;
    o.afterFrame = [&](SdlBackend& b) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(b.renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        glCopy = SDL_GetWindowData(b.window(), "_SDL_WindowTextureData");
        for (auto [x, y] : {std::pair{5, 5}, {160, 100}}) seen.push_back(windowPixel(b.window(), x, y));
        Director::getInstance()->end();
    };
    SdlBackend backend(o);
    std::string error;
    const bool opened = backend.open(&error);
    const int status = opened ? backend.run(app) : -1;
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!opened) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(software);
    EXPECT_EQ(glCopy, nullptr);
    EXPECT_EQ(seen, (std::vector<Color3B>{{200, 0, 0}, {0, 200, 0}}));  // the frame, shown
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
