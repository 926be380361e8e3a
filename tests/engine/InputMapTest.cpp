#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/input/InputMap.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Layer.h"
#include "engine/base/Notices.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/input/TouchListener.h"
#include "engine/backends/sdl/SdlInput.h"

namespace eng {
namespace {

using enginetest::TempDir;

struct Seen {
    std::string phase;
    int id;
    Vec2 at;
};

// A scene whose layer records every touch and key that reaches it, fed by synthetic SDL events.
class InputMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Config c;
        c.frameSize = {1334, 768};
        c.dataDir = data.path();
        c.seed = 1;
        engine = std::make_unique<Engine>(c);
        engine->notices().setSink([this](const std::string& line) { notices.push_back(line); });
        map().clear();
        map().setBindings(InputMap::defaultBindings());
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        engine->director().runWithScene(scene);
        auto* touches = TouchListener::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](Touch* t) {
            seen.push_back({"began", t->id, t->getLocation()});
            return true;
        };
        touches->onTouchMoved = [this](Touch* t) { seen.push_back({"moved", t->id, t->getLocation()}); };
        touches->onTouchEnded = [this](Touch* t) { seen.push_back({"ended", t->id, t->getLocation()}); };
        touches->onTouchCancelled = [this](Touch* t) { seen.push_back({"cancelled", t->id, t->getLocation()}); };
        engine->events().addTouchListener(touches, layer);
        auto* keys = KeyListener::create();
        keys->onKeyReleased = [this](int code) { this->keys.push_back(code); };
        engine->events().addKeyListener(keys, layer);
        engine->director().runFrame(0);
    }
    void TearDown() override {
        map().clear();
        engine.reset();
    }

    static InputMap& map() { return InputMap::instance(); }
    void send(const SDL_Event& e) { input.handle(e, engine->events(), engine->director().getVisibleSize()); }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        send(e);
    }
    void frame() { engine->director().runFrame(1.0f / 60); }

    TempDir data;
    std::unique_ptr<Engine> engine;
    Layer* layer = nullptr;
    SdlInput input{InputMap::instance()};
    std::vector<Seen> seen;
    std::vector<int> keys;
    std::vector<std::string> notices;
};

TEST_F(InputMapTest, AKeyBoundToAButtonTouchesItsPoint) {
    map().registerButton("AttackButton", Vec2{1200, 150});
    key(SDLK_j, true);
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[0].at, (Vec2{1200, 150}));
    EXPECT_NE(seen[0].id, SdlInput::kMouseTouch);
    key(SDLK_j, false);
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].phase, "ended");
    EXPECT_EQ(seen[1].id, seen[0].id);
    EXPECT_EQ(seen[1].at, (Vec2{1200, 150}));
    // A point nobody registered: the key does nothing.
    key(SDLK_k, true);
    key(SDLK_k, false);
    frame();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InputMapTest, ButtonFollowsItsNodeAndLapsesWhenItLeaves) {
    Sprite* button = Sprite::create("AttackBt.png");  // 100 x 100 placeholder
    button->setPosition(1000, 200);
    layer->addChild(button);
    map().registerButton("AttackButton", button);
    button->setPosition(900, 220);  // moved after registering
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].at, (Vec2{900, 220}));
    button->removeFromParent();
    key(SDLK_SPACE, true);
    frame();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InputMapTest, WalkingAndHittingAtOnceUseTwoTouches) {
    map().registerPad("MovePad", Vec2{247, 219}, 100);
    map().registerButton("AttackButton", Vec2{1200, 150});
    key(SDLK_RIGHT, true);
    key(SDLK_j, true);
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[0].at, (Vec2{247 + 60, 219}));  // inside the pad: a walk
    EXPECT_EQ(seen[1].phase, "began");
    EXPECT_NE(seen[0].id, seen[1].id);
    // Up as well: the diagonal, still at the walking reach.
    key(SDLK_w, true);
    frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].phase, "moved");
    EXPECT_NEAR(seen[2].at.x - 247, 60 / std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR(seen[2].at.y - 219, 60 / std::sqrt(2.0f), 0.01f);
    // Shift reaches past 1.2 radii: the fight runs.
    key(SDLK_LSHIFT, true);
    frame();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR((seen[3].at - Vec2{247, 219}).length(), 150, 0.01f);
    // Right comes up first: straight up, still running.
    key(SDLK_RIGHT, false);
    frame();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].phase, "moved");
    EXPECT_EQ(seen[4].at, (Vec2{247, 219 + 150}));
    key(SDLK_w, false);
    frame();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[5].phase, "ended");
    EXPECT_EQ(seen[5].id, seen[0].id);
    // The attack touch is still held until its key comes up.
    key(SDLK_j, false);
    frame();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[6].phase, "ended");
    EXPECT_EQ(seen[6].id, seen[1].id);
}

TEST_F(InputMapTest, RunningStartsInsideThePadThenReachesOut) {
    map().registerPad("MovePad", Vec2{200, 200}, 100);
    key(SDLK_LSHIFT, true);
    frame();
    EXPECT_TRUE(seen.empty());  // no direction yet
    key(SDLK_a, true);
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].at, (Vec2{140, 200}));  // began inside
    EXPECT_EQ(seen[1].phase, "moved");
    EXPECT_EQ(seen[1].at, (Vec2{50, 200}));
}

TEST_F(InputMapTest, TheCentreKeyPullsAHeldPadTouchInToTheMiddle) {
    map().registerPad("MovePad", Vec2{200, 200}, 100);
    // Alone it touches nothing.
    key(SDLK_e, true);
    frame();
    EXPECT_TRUE(seen.empty());
    // With a direction the touch still begins at the walking reach, then comes in, the same way.
    key(SDLK_d, true);
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[0].at, (Vec2{260, 200}));
    EXPECT_EQ(seen[1].phase, "moved");
    EXPECT_EQ(seen[1].at, (Vec2{210, 200}));
    // Let go, the touch goes back out; held again, in; the run key does not reach past it.
    key(SDLK_e, false);
    frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].at, (Vec2{260, 200}));
    key(SDLK_LSHIFT, true);
    key(SDLK_e, true);
    frame();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[3].at, (Vec2{350, 200}));
    EXPECT_EQ(seen[4].at, (Vec2{210, 200}));
    // The last direction let go ends the touch, centre key or not.
    key(SDLK_d, false);
    frame();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[5].phase, "ended");
    // A controls file of an earlier version, without centre keys, still reads.
    const auto old = InputMap::parseBindings(R"({"pads": {"MovePad": {"left": ["A"], "stick": "left"}}})");
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->pads.at("MovePad").centre.empty());
    const auto round = InputMap::parseBindings(InputMap::toJson(InputMap::defaultBindings()));
    ASSERT_TRUE(round);
    EXPECT_EQ(round->pads.at("MovePad").centre, InputMap::defaultBindings().pads.at("MovePad").centre);
}

TEST_F(InputMapTest, GamepadStickAndButtons) {
    map().registerPad("MovePad", Vec2{200, 200}, 100);
    map().registerButton("PickUpButton", Vec2{1100, 100});
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32768;  // pushed fully up
    send(e);
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].at, (Vec2{200, 260}));
    EXPECT_EQ(seen[1].at, (Vec2{200, 350}));  // a full tilt runs
    e.caxis.value = 2000;  // back inside the dead zone
    send(e);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    send(b);
    frame();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].phase, "ended");
    EXPECT_EQ(seen[3].phase, "began");
    EXPECT_EQ(seen[3].at, (Vec2{1100, 100}));
    // The pad's back button is the back key.
    b.type = SDL_CONTROLLERBUTTONUP;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    send(b);
    frame();
    EXPECT_EQ(keys, std::vector<int>{KeyListener::kBackKey});
}

TEST_F(InputMapTest, MouseIsOneFingerInFramePixelsAndEscapeIsBack) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 68;  // 700 above the bottom of a 768-high frame
    send(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 110;
    e.motion.y = 78;
    send(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;
    e.button.y = 78;
    send(e);
    // The right button is not a finger; motion without a button held is nothing.
    e.button.button = SDL_BUTTON_RIGHT;
    e.type = SDL_MOUSEBUTTONDOWN;
    send(e);
    frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_EQ(seen[0].at, (Vec2{100, 700}));
    EXPECT_EQ(seen[1].at, (Vec2{110, 690}));
    EXPECT_EQ(seen[2].phase, "ended");

    key(SDLK_ESCAPE, true);
    frame();
    EXPECT_TRUE(keys.empty());  // on release only
    key(SDLK_ESCAPE, false);
    key(SDLK_BACKSPACE, true);
    key(SDLK_BACKSPACE, false);
    frame();
    EXPECT_EQ(keys, (std::vector<int>{6, 6}));
}

TEST_F(InputMapTest, LosingFocusCancelsWhatIsHeld) {
    map().registerButton("AttackButton", Vec2{1200, 150});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    send(e);
    key(SDLK_j, true);
    input.cancelAll(engine->events());
    frame();
    // Both touches are cancelled; a layer's listener hears that as ended, so what it held is let go.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].phase, "ended");
    EXPECT_EQ(seen[3].phase, "ended");
    EXPECT_EQ(engine->events().touchesInFlight(), 0u);
    // The key's release after coming back sends nothing more.
    key(SDLK_j, false);
    frame();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(InputMapTest, ControlsFileIsWrittenOnFirstUseAndReadBack) {
    const std::string path = engine->files().writablePath() + "controls.json";
    map().loadBindings(engine->files(), engine->notices());
    ASSERT_TRUE(Files::exists(path));
    auto parsed = InputMap::parseBindings(*Files::readFile(path));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->buttons, InputMap::defaultBindings().buttons);
    EXPECT_TRUE(notices.empty());

    // The player's own mapping: H attacks, J does nothing any more.
    ASSERT_TRUE(Files::writeFileAtomic(path, R"({"pads": {}, "buttons": {"AttackButton": ["h"]}})"));
    map().loadBindings(engine->files(), engine->notices());
    map().registerButton("AttackButton", Vec2{1200, 150});
    key(SDLK_j, true);
    key(SDLK_h, true);
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].at, (Vec2{1200, 150}));
}

TEST_F(InputMapTest, MalformedControlsAreReportedOnceAndTheDefaultsUsed) {
    const std::string path = engine->files().writablePath() + "controls.json";
    const std::string bad[] = {
        "{ not json",
        R"([1, 2])",
        R"({"buttons": {"AttackButton": "J"}})",
        R"({"pads": {"MovePad": {"up": ["W"], "stick": "middle"}}})",
        R"({"keys": {}})",
    };
    for (const std::string& text : bad) {
        notices.clear();
        ASSERT_TRUE(Files::writeFileAtomic(path, text));
        map().loadBindings(engine->files(), engine->notices());
        ASSERT_EQ(notices.size(), 1u) << text;
        EXPECT_NE(notices[0].find("controls.json"), std::string::npos);
        EXPECT_EQ(map().bindings().buttons, InputMap::defaultBindings().buttons) << text;
        // The player's file is kept as it was.
        EXPECT_EQ(*Files::readFile(path), text);
    }
}

TEST_F(InputMapTest, TheControlsLiveInTheConfigFolderAndAnOldFileBesideTheSavesMovesThereOnce) {
    TempDir config;
    const std::string folder = config / "tarvolin/";
    engine->files().setConfigPath(folder);
    const std::string oldPath = engine->files().writablePath() + "controls.json";
    const std::string path = folder + "controls.json";

    // A first start writes the defaults in the config folder (made for it), nothing beside the saves.
    map().loadBindings(engine->files(), engine->notices());
    EXPECT_TRUE(Files::exists(path));
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    EXPECT_TRUE(notices.empty());

    // A player's file from an earlier version moves over, whole, with one notice.
    std::filesystem::remove(path);
    const std::string mine = R"({"pads": {}, "buttons": {"AttackButton": ["h"]}})";
    ASSERT_TRUE(Files::writeFileAtomic(oldPath, mine));
    map().loadBindings(engine->files(), engine->notices());
    EXPECT_EQ(Files::readFile(path), mine);
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    EXPECT_EQ(notices, (std::vector<std::string>{"moved the controls file " + oldPath + " to " + path}));
    EXPECT_EQ(map().bindings().buttons.at("AttackButton"), (std::vector<std::string>{"h"}));

    // Once there, a file that turns up in the old place again is left alone; the moved one holds.
    notices.clear();
    ASSERT_TRUE(Files::writeFileAtomic(oldPath, "{ stale"));
    map().loadBindings(engine->files(), engine->notices());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Files::readFile(oldPath), "{ stale");
    EXPECT_EQ(map().bindings().buttons.at("AttackButton"), (std::vector<std::string>{"h"}));
}

TEST_F(InputMapTest, AControlsFileThatIsAFolderIsReportedAsAMalformedOneIs) {
    const std::string path = engine->files().configPath() + "controls.json";
    std::filesystem::create_directories(path);
    map().loadBindings(engine->files(), engine->notices());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], path + ": a folder, not a controls file; using the default controls");
    EXPECT_EQ(map().bindings().buttons, InputMap::defaultBindings().buttons);
    EXPECT_TRUE(std::filesystem::is_directory(path));  // kept as it was
}

// What stands at controls.json and cannot be read as one: the player's file (or link) is kept as
// it is, told of once, and the defaults are used.
TEST_F(InputMapTest, ControlsThatCannotBeReadAreKeptAndToldOnce) {
    namespace fs = std::filesystem;
    const std::string path = engine->files().configPath() + "controls.json";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string notice;
    };
    const Case cases[] = {
        {"a file larger than the limit",
         [&] {
             ASSERT_TRUE(Files::writeFileAtomic(path, R"({"pads": {}, "buttons": {}})"));
             fs::resize_file(path, Files::kMaxTextFileBytes + 1);  // sparse
         },
         path + ": larger than 4 MB, not a controls file; using the default controls"},
        {"a link to nothing", [&] { fs::create_symlink(data / "nowhere/controls.json", path); },
         path + ": a link to nothing, not a controls file; using the default controls"},
        {"a loop of links",
         [&] {
             fs::create_symlink(data / "other.json", path);
             fs::create_symlink(path, data / "other.json");
         },
         path + ": a loop of links, not a controls file; using the default controls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(path, ec);
        fs::remove(data / "other.json", ec);
        c.make();
        const fs::file_status before = fs::symlink_status(path);
        notices.clear();
        map().loadBindings(engine->files(), engine->notices());
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        EXPECT_EQ(map().bindings().buttons, InputMap::defaultBindings().buttons);
        EXPECT_EQ(fs::symlink_status(path).type(), before.type());  // kept as it was
    }
}

}  // namespace
}  // namespace eng
