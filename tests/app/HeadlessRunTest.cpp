/*
 * Drives app::HeadlessRun over a real engine and checks what a small recording game saw.
 * RecordingApp brings up a scene with a RecordingLayer; the layer's listeners and update() and the
 * app's background hooks append to g_seen through see(), and the tests read it back by kind with
 * seen(). run() parses a script and hands over to runParsed(), which fills the plan and runs it on
 * the engine that SetUp() built. The recorder and the layer's switches are static, so SetUp()
 * clears them for each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <filesystem>

#include "app/HeadlessRun.h"
#include "app/RunPlan.h"
#include "app/Script.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Layer.h"
#include "engine/base/LocalClock.h"
#include "engine/base/Notices.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/TempDir.h"
#include "engine/input/TouchListener.h"
#include "Subprocess.h"

namespace {

// What the game saw, with the director's frame number and game time when it saw it.
struct Seen {
    std::string what;  // "began", "moved", "ended", "key", "background", "foreground", "update"
    int id = 0;
    eng::Vec2 at;
    uint64_t frame = 0;
    double time = 0;   // game time at the end of the frame
    float dt = 0;      // updates
    double clock = 0;  // local clock, seconds
};
// Global, so that the layer's listeners, which capture nothing, can write to it without a pointer
// to the fixture.
std::vector<Seen> g_seen;

void see(const std::string& what, int id = 0, eng::Vec2 at = {}, float dt = 0) {
    Seen s;
    s.what = what;
    s.id = id;
    s.at = at;
    s.dt = dt;
    // Frame, game time and clock are read at the moment of the call, so an engine must be alive.
    eng::Director& d = eng::Engine::get().director();
    s.frame = d.frameNumber();
    s.time = d.gameTime();
    s.clock = eng::Engine::get().clock().secondsNow();
    g_seen.push_back(s);
}

// Returns copies in the order they were recorded, so began[i] and ended[i] can be paired when
// touches end in the order they began.
std::vector<Seen> seen(const std::string& what) {
    std::vector<Seen> out;
    for (const Seen& s : g_seen)
        if (s.what == what) out.push_back(s);
    return out;
}

// A screen that claims every touch and hears the back key; "Target" is a 100 x 50 sprite whose
// centre stands at (200, 100). The back key ends the main loop when endOnBack is set.
class OtherLayer : public eng::Layer {};

class RecordingLayer : public eng::Layer {
public:
    // The switches are static because the layer is made inside the run: a test sets them before
    // the layer exists.
    static inline bool endOnBack = false;
    static inline bool replaceOnBack = false;
    // The signal raised when the touch of this number begins (0: none).
    static inline int raiseSignal = 0;
    static inline size_t raiseAtBegan = 0;
    bool init() override {
        if (!eng::Layer::init()) return false;
        auto* target = eng::Sprite::create();
        target->setTextureRect(eng::Rect(0, 0, 100, 50));
        target->setPosition(200, 100);
        target->setName("Target");
        addChild(target);
        // A member list of two slots, the first one hidden.
        for (int i = 0; i < 2; ++i) {
            auto* slot = eng::Sprite::create();
            slot->setTextureRect(eng::Rect(0, 0, 40, 40));
            // Slots[0] stands at x = 400 and is hidden; Slots[1] stands at x = 500 and is shown.
            slot->setPosition(400 + 100 * i, 200);
            slot->setName("Slots[" + std::to_string(i) + "]");
            slot->setVisible(i == 1);
            addChild(slot);
        }
        scheduleUpdate();
        return true;
    }
    void onEnter() override {
        eng::Layer::onEnter();
        auto* touches = eng::TouchListener::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [](eng::Touch* t) {
            see("began", t->id, t->location);
            // The touch is already recorded here, so with raiseAtBegan = 10 the signal comes in
            // the tenth touch. raiseSignal is tested first because seen() copies the records:
            // without that, a run with very many taps would copy a growing list at each one.
            if (raiseSignal && seen("began").size() == raiseAtBegan) std::raise(raiseSignal);
            return true;
        };
        touches->onTouchMoved = [](eng::Touch* t) { see("moved", t->id, t->location); };
        touches->onTouchEnded = [](eng::Touch* t) { see("ended", t->id, t->location); };
        eng::Engine::get().events().addTouchListener(touches, this);
        auto* keys = eng::KeyListener::create();
        keys->onKeyReleased = [](int code) {
            see("key", code);
            if (endOnBack) eng::Director::getInstance()->end();
            if (replaceOnBack) {
                eng::Director::getInstance()->replaceScene([] {
                    auto* next = eng::Scene::create();
                    auto* other = new OtherLayer();
                    other->init();
                    other->autorelease();
                    next->addChild(other);
                    return next;
                });
            }
        };
        eng::Engine::get().events().addKeyListener(keys, this);
    }
    void update(float dt) override {
        see("update", 0, {}, dt);
    }
};

class RecordingApp : public eng::Application {
public:
    // The run launches the application, not the fixture, so switches set between SetUp() and run()
    // are in force when the layer is made.
    bool applicationDidFinishLaunching() override {
        auto* scene = eng::Scene::create();
        auto* layer = new RecordingLayer();
        layer->init();
        layer->autorelease();
        scene->addChild(layer);
        eng::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { see("background"); }
    void applicationWillEnterForeground() override { see("foreground"); }
};

// A fixed start makes the local clock predictable: tests expect kStartSeconds plus the seconds
// that passed.
const eng::LocalTime kStart{2024, 3, 1, 12, 0, 0};

class HeadlessRunTest : public ::testing::Test {
protected:
    // Some tests also call this by hand, after TearDown(), to get a fresh engine for each case of
    // a loop. It leaves parsed, plan and notices as they are, so plan settings carry over to the
    // next case.
    void SetUp() override {
        g_seen.clear();
        RecordingLayer::endOnBack = false;
        RecordingLayer::replaceOnBack = false;
        RecordingLayer::raiseSignal = 0;
        eng::Engine::Config c;
        c.frameSize = {667, 384};  // half the design frame: script points are halved
        c.dataDir = dir.path() + "data";
        c.clock = kStart;
        c.seed = 7;
        engine = std::make_unique<eng::Engine>(c);
        engine->notices().setSink([this](const std::string& line) { notices.push_back(line); });
    }
    // notices is declared after engine and would be destroyed before it. Dropping the engine here
    // means its sink does not outlive the vector it writes to.
    void TearDown() override { engine.reset(); }

    // Runs a script (may be empty) to its end or `seconds`; returns the failures.
    int run(const std::string& script, std::optional<double> seconds) {
        // Kept in a member because plan.script points to it during the run. The name "s.txt" is
        // the prefix of failure messages, such as "s.txt:2:"; no such file is written.
        parsed = app::parseScript(script, "s.txt");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return runParsed(seconds);
    }
    // Runs the commands in `parsed`.
    int runParsed(std::optional<double> seconds) {
        plan.seconds = seconds;
        // Without commands plan.script is not set, so the run is bounded by its seconds alone.
        if (!parsed.commands.empty()) {
            plan.script = &parsed;
            plan.scriptFile = "s.txt";
        }
        app::HeadlessRun run(*engine, application, plan);
        return run.run();
    }
    double clockNow() { return engine->clock().secondsNow(); }

    enginetest::TempDir dir;
    std::unique_ptr<eng::Engine> engine;
    RecordingApp application;
    app::ParsedScript parsed;
    app::RunPlan plan;
    std::vector<std::string> notices;
};

// The step of a run that leaves plan.fps alone. Recorded times are those of a frame's end, so
// tests take kStep off to get the frame's start.
constexpr double kStep = 1.0 / 60.0;
const double kStartSeconds = static_cast<double>(eng::LocalClock::toSeconds(kStart));

}  // namespace

TEST_F(HeadlessRunTest, RunsUntilItsSecondsAreUp) {
    EXPECT_EQ(run("", 2.0), 0);
    // Frame 1 has dt 0; 120 steps of 1/60 s follow.
    EXPECT_EQ(engine->director().frameNumber(), 121u);
    EXPECT_NEAR(engine->director().gameTime(), 2.0, 1e-4);
    EXPECT_NEAR(clockNow(), kStartSeconds + 2, 1e-3);
}

TEST_F(HeadlessRunTest, ATapGoesDownInTheFrameAtItsTimeAndUpInTheNextAtTheScaledPoint) {
    run("at 0.5 tap 667 384\n", 1.0);
    auto began = seen("began"), ended = seen("ended");
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(began[0].at, eng::Vec2(333.5f, 192));
    EXPECT_EQ(ended[0].at, eng::Vec2(333.5f, 192));
    EXPECT_EQ(began[0].id, ended[0].id);
    // A tap's id lies above the ids a script may give its own touches, so the two cannot collide.
    EXPECT_GT(began[0].id, app::kMaxScriptTouchId);
    // The frame that starts at 0.5 s.
    EXPECT_NEAR(began[0].time - kStep, 0.5, 1e-4);
    EXPECT_EQ(ended[0].frame, began[0].frame + 1);
}

TEST_F(HeadlessRunTest, ADragMovesEveryFrameAlongTheLineAndEndsAtItsEndPointOnTime) {
    run("at 0 drag 0 0 1334 768 0.5\n", 1.0);
    auto began = seen("began"), moved = seen("moved"), ended = seen("ended");
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(began[0].at, eng::Vec2(0, 0));
    EXPECT_EQ(ended[0].at, eng::Vec2(667, 384));
    // Half a second is 30 steps of 1/60 s; one frame either way is allowed for rounding.
    ASSERT_GE(moved.size(), 29u);
    EXPECT_LE(moved.size(), 31u);
    for (size_t i = 0; i < moved.size(); ++i) {
        // One move in each frame, starting with the frame after the down: a skipped frame or two
        // moves in one frame would break this sum.
        EXPECT_EQ(moved[i].frame, began[0].frame + 1 + i);
        if (i) {
            EXPECT_GT(moved[i].at.x, moved[i - 1].at.x);
        }
        // On the straight line from (0, 0) to (667, 384).
        EXPECT_NEAR(moved[i].at.y, moved[i].at.x * 384.0f / 667.0f, 1e-3);
    }
    // The last move already stands on the end point, so the touch does not jump when it goes up.
    EXPECT_EQ(moved.back().at, eng::Vec2(667, 384));
    EXPECT_NEAR(ended[0].time - kStep, 0.5, 1e-4);
}

TEST_F(HeadlessRunTest, AHoldGoesUpWhereItWentDownAfterItsDuration) {
    run("at 1 hold 100 100 0.25\n", 2.0);
    auto began = seen("began"), ended = seen("ended");
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    // A finger held still sends no moves between its down and its up.
    EXPECT_TRUE(seen("moved").empty());
    EXPECT_EQ(ended[0].at, eng::Vec2(50, 50));
    EXPECT_NEAR(began[0].time - kStep, 1.0, 1e-4);
    EXPECT_NEAR(ended[0].time - kStep, 1.25, 1e-4);
}

TEST_F(HeadlessRunTest, TouchesWithIdsKeepTheirIdsAndTwoFingersGoTogether) {
    // Both downs share a time and must land in one frame. The second finger goes up before the
    // first, which shows that each up is matched by id and not by order.
    run("at 0.1 down 1 100 100\n"
        "at 0.1 down 2 200 200\n"
        "at 0.2 move 1 300 300\n"
        "at 0.3 up 2 200 200\n"
        "at 0.4 up 1 300 300\n",
        1.0);
    auto began = seen("began"), moved = seen("moved"), ended = seen("ended");
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].id, 1);
    EXPECT_EQ(began[1].id, 2);
    EXPECT_EQ(began[0].frame, began[1].frame);
    // Each up names the point where its finger already is, so the explicit move is the only one
    // expected.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].id, 1);
    EXPECT_EQ(moved[0].at, eng::Vec2(150, 150));
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].id, 2);
    EXPECT_EQ(ended[1].id, 1);
}

TEST_F(HeadlessRunTest, TheBackKeyIsCodeSix) {
    run("at 0.3 key back\n", 1.0);
    auto keys = seen("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].id, eng::KeyListener::kBackKey);
    EXPECT_NEAR(keys[0].time - kStep, 0.3, 1e-4);
}

TEST_F(HeadlessRunTest, TapNodeTapsTheCentreOfTheNamedNodeAndAMissingNodeIsAFailure) {
    const std::string longName(1000, 'N');
    // A failed command does not stop the script: the third one still runs and is counted after the
    // second has failed.
    int failures = run("at 0.1 tap-node Target\nat 0.2 tap-node Nowhere\nat 0.3 tap-node " + longName + "\n", 0.5);
    auto began = seen("began");
    ASSERT_EQ(began.size(), 1u);
    // The node's own place is used unscaled; a plain "tap 200 100" would land at (100, 50).
    EXPECT_EQ(began[0].at, eng::Vec2(200, 100));  // frame pixels, not design units
    EXPECT_EQ(failures, 2);
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices[notices.size() - 2], "s.txt:2: tap-node: no node named \"Nowhere\" in the running scene");
    // A long name is echoed cut at 200 characters.
    EXPECT_EQ(notices.back(),
              "s.txt:3: tap-node: no node named \"" + std::string(200, 'N') + "...\" in the running scene");
}

TEST_F(HeadlessRunTest, TapNodeTakesAListsNameOrAMembersAndTapsOnlyShownNodes) {
    // The bare list name passes over the hidden first member and finds Slots[1] at 400 + 100 =
    // 500. Naming the hidden member outright is a failure, with no fallback to a shown one.
    int failures = run("at 0.1 tap-node Slots\nat 0.2 tap-node Slots[1]\nat 0.3 tap-node Slots[0]\n", 0.5);
    auto began = seen("began");
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].at, eng::Vec2(500, 200));  // the first shown member
    EXPECT_EQ(began[1].at, eng::Vec2(500, 200));
    EXPECT_EQ(failures, 1);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(),
              "s.txt:3: tap-node: no shown node named \"Slots[0]\" (only hidden ones) in the running scene");
}

TEST_F(HeadlessRunTest, BetweenBackgroundAndForegroundNoFrameRunsAndTheClockMovesOn) {
    // With no time limit, quit is what ends the run. Script times count the time away too: 1 s of
    // frames, 60 s in the background, then 1 s of frames up to 62.
    run("at 1 background\nat 61 foreground\nat 62 quit\n", std::nullopt);
    auto bg = seen("background"), fg = seen("foreground");
    ASSERT_EQ(bg.size(), 1u);
    ASSERT_EQ(fg.size(), 1u);
    EXPECT_NEAR(bg[0].time, 1.0, 1e-4);
    EXPECT_NEAR(bg[0].clock, kStartSeconds + 1, 1e-3);
    // The foreground handler runs in the first frame after, before its input; the frames before
    // and after are one apart.
    EXPECT_EQ(fg[0].frame, bg[0].frame + 1);
    EXPECT_NEAR(fg[0].clock, kStartSeconds + 61, 1e-3);
    // That frame has dt 0.
    for (const Seen& u : seen("update"))
        if (u.frame == fg[0].frame) {
            // A dt of 0 keeps the game from taking the 60 s away as one huge step.
            EXPECT_EQ(u.dt, 0.0f);
        }
    // Two seconds of frames, 62 of local time.
    EXPECT_NEAR(engine->director().gameTime(), 2.0, 1e-3);
    EXPECT_NEAR(clockNow(), kStartSeconds + 62, 1e-3);
}

TEST_F(HeadlessRunTest, ABackgroundWithoutForegroundEndsTheRunWhenItsTimeIsUp) {
    // The limit counts background time as well. Frames stop at 1 s, yet the run still ends at 30
    // s, with the clock moved on by the whole 30.
    run("at 1 background\n", 30.0);
    EXPECT_EQ(seen("background").size(), 1u);
    EXPECT_TRUE(seen("foreground").empty());
    EXPECT_NEAR(engine->director().gameTime(), 1.0, 1e-4);
    EXPECT_NEAR(clockNow(), kStartSeconds + 30, 1e-3);
}

TEST_F(HeadlessRunTest, ClockStepsMoveTheLocalClockWithoutFrames) {
    run("at 0.5 clock +3600\nat 0.5 clock -60\n", 1.0);
    // The clock ends 1 + 3600 - 60 = 3541 s after the start against 1 s of game time: the jumps
    // neither add frames nor use up the run's seconds.
    EXPECT_NEAR(clockNow(), kStartSeconds + 1 + 3600 - 60, 1e-3);
    EXPECT_NEAR(engine->director().gameTime(), 1.0, 1e-4);
}

TEST_F(HeadlessRunTest, DumpTreeWritesTheTreeAtItsTime) {
    const std::string file = dir / "tree.txt";
    // The second dump goes to a folder that does not exist; it has to give a notice while the
    // first file stays good.
    run("at 0.5 dump-tree " + file + "\nat 0.6 dump-tree " + dir.path() + "missing/folder/t.txt\n", 1.0);
    std::string text = apptest::slurp(file);
    // rfind() with position 0 looks at the start of the text alone, so this is a prefix test. The
    // scene is named by the class of its layer.
    EXPECT_EQ(text.rfind("scene RecordingLayer music=none\n", 0), 0u) << text;
    EXPECT_NE(text.find("Sprite Target pos=(200,100)"), std::string::npos) << text;
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().rfind("s.txt:2: dump-tree: cannot write ", 0), 0u) << notices.back();
}

TEST_F(HeadlessRunTest, QuitEndsTheRunBeforeTheFrameAtItsTime) {
    const std::string file = dir / "late.txt";
    // The dump has the same time as the quit but stands after it, so it must not run either; a
    // file on disk would show that it did.
    run("at 0.5 quit\nat 0.5 dump-tree " + file + "\n", 5.0);
    EXPECT_NEAR(engine->director().gameTime(), 0.5, 1e-4);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HeadlessRunTest, TheGameEndingItsMainLoopEndsTheRun) {
    RecordingLayer::endOnBack = true;
    run("at 0.5 key back\n", 5.0);
    auto keys = seen("key");
    ASSERT_EQ(keys.size(), 1u);
    // The key's own frame is the last one, although the run had about 4.5 s left.
    EXPECT_EQ(engine->director().frameNumber(), keys[0].frame);
}

TEST_F(HeadlessRunTest, EachSceneThatComesUpIsNamedOnceByItsLayerClass) {
    RecordingLayer::replaceOnBack = true;
    plan.announceScenes = true;
    run("at 0.5 key back\n", 1.0);
    // The whole list is compared, so a scene named again in a later frame would fail as well as a
    // missing one.
    EXPECT_EQ(notices, (std::vector<std::string>{"tarvolin: scene RecordingLayer", "tarvolin: scene OtherLayer"}));
}

TEST_F(HeadlessRunTest, SceneChangesAreOtherwiseToldOnlyWithVerbose) {
    RecordingLayer::replaceOnBack = true;
    run("at 0.5 key back\n", 1.0);
    // The scene did change, and nothing said so.
    eng::Scene* running = engine->director().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<OtherLayer*>(running->getChildren()[0]), nullptr);
    EXPECT_TRUE(notices.empty());
}

TEST_F(HeadlessRunTest, VerboseRunsTellSceneChanges) {
    RecordingLayer::replaceOnBack = true;
    // Verbose is enough by itself here: plan.announceScenes keeps its default, and the lines are
    // the same.
    engine->notices().setVerbose(true);
    run("at 0.5 key back\n", 1.0);
    EXPECT_EQ(notices, (std::vector<std::string>{"tarvolin: scene RecordingLayer", "tarvolin: scene OtherLayer"}));
}

TEST_F(HeadlessRunTest, RealtimeRunsArePacedAtRealTimeAndLastTheirWholeTime) {
    plan.realtime = true;
    // At 4 frames a second the last step is a quarter of the run: it is waited for too.
    for (int fps : {60, 4}) {
        SCOPED_TRACE(fps);
        // The engine is rebuilt by hand for each rate. plan is not reset by this, so realtime
        // stays on.
        TearDown();
        SetUp();  // a fresh engine at game time 0
        plan.fps = fps;
        const auto start = std::chrono::steady_clock::now();
        run("", 0.5);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // At 4 frames a second the run is two steps of 0.25 s; without the wait for the last one
        // it would take about 0.25 s and fail here. There is no upper bound, since a busy machine
        // may take longer.
        EXPECT_GE(took, 0.49);
        EXPECT_NEAR(engine->director().gameTime(), 0.5, 1e-4);
    }
}

TEST_F(HeadlessRunTest, ABackgroundAndForegroundAtOneTimeStillSkipAFrameAndRestartAtDtZero) {
    // Both commands fall due together, so no time passes in the background. The frame must still
    // end there and the foreground handler run in the next one.
    run("at 1 background\nat 1 foreground\n", 1.5);
    auto bg = seen("background"), fg = seen("foreground");
    ASSERT_EQ(bg.size(), 1u);
    ASSERT_EQ(fg.size(), 1u);
    EXPECT_EQ(fg[0].frame, bg[0].frame + 1);
    // Shows that the loop really met an update in the foreground frame; without it, a frame with
    // no update would pass unnoticed.
    bool checked = false;
    for (const Seen& u : seen("update"))
        if (u.frame == fg[0].frame) {
            EXPECT_EQ(u.dt, 0.0f);
            checked = true;
        }
    EXPECT_TRUE(checked);
}

// N taps at one moment cost N times one: three hundred thousand go down together in one frame and
// up together in the next, in their order, well within a generous bound (taken out one at a time,
// 100,000 of them took 5 s and these would take 45).
TEST_F(HeadlessRunTest, ManyTapsAtOneMomentGoDownAndUpTogetherInLinearTime) {
    constexpr size_t kTaps = 300000;
    app::ScriptCommand tap;
    tap.time = 0.5;
    tap.kind = app::ScriptCommand::Kind::Tap;
    tap.x = tap.y = 100;
    // The commands are built directly, so neither writing nor parsing a long script counts in the
    // measured time.
    parsed.commands.assign(kTaps, tap);
    const auto start = std::chrono::steady_clock::now();
    runParsed(1.0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto began = seen("began"), ended = seen("ended");
    ASSERT_EQ(began.size(), kTaps);
    ASSERT_EQ(ended.size(), kTaps);
    size_t inStep = 0;
    // Each tap that kept its place, its frames and its id adds 1. One sum is checked at the end,
    // so a fault gives one message and not hundreds of thousands.
    for (size_t i = 0; i < kTaps; ++i)
        inStep += began[i].frame == began[0].frame && ended[i].frame == began[0].frame + 1 && ended[i].id == began[i].id;
    EXPECT_EQ(inStep, kTaps);
    EXPECT_LT(took, 20.0);
}

// A signal in the middle of a long frame ends it there: the commands still due wait, the touches
// still queued for the frame are dropped, and the run ends after it, as when its time is up.
TEST_F(HeadlessRunTest, ASignalEndsTheFrameUnderWay) {
    constexpr size_t kMany = 1000, kSignalAt = 10;
    // All 2000 commands share one time and so one frame: first the taps, which queue touches, then
    // the tap-nodes, each of which fails with a notice that can be counted.
    std::string script;
    for (size_t i = 0; i < kMany; ++i) script += "at 0.5 tap 100 100\n";
    for (size_t i = 0; i < kMany; ++i) script += "at 0.5 tap-node Missing\n";
    struct Case {
        int signal;
        bool whileCommandsRun;  // else while the frame's touches go out
    };
    // By default either signal would end the test program, so the run must have its own handling
    // in place when they are raised.
    for (const Case c : {Case{SIGINT, true}, Case{SIGTERM, false}}) {
        SCOPED_TRACE(c.signal);
        TearDown();
        SetUp();
        size_t failures = 0;
        if (c.whileCommandsRun) {
            // Takes the place of the sink from SetUp(). Each notice stands for one failed
            // tap-node, so the signal is raised within the tenth.
            engine->notices().setSink([&](const std::string&) {
                if (++failures == kSignalAt) std::raise(c.signal);
            });
        } else {
            // Set after SetUp(), which puts raiseSignal back to 0.
            RecordingLayer::raiseSignal = c.signal;
            RecordingLayer::raiseAtBegan = kSignalAt;
        }
        const int failed = run(script, 5.0);
        const auto began = seen("began");
        // Commands run before the frame's touches go out. A signal at the tenth failure therefore
        // leaves 10 failures and no touch at all, although 1000 taps were queued; a signal at the
        // tenth touch finds all 1000 failures counted and drops the other 990 touches.
        EXPECT_EQ(began.size(), c.whileCommandsRun ? 0 : kSignalAt);
        EXPECT_EQ(static_cast<size_t>(failed), c.whileCommandsRun ? kSignalAt : kMany);
        // The ups belong to the next frame, which does not come.
        EXPECT_TRUE(seen("ended").empty());
        // The frame that began at 0.5 s still completes its step, so game time stops at about
        // 0.5167 s.
        EXPECT_NEAR(engine->director().gameTime(), 0.5 + kStep, 1e-4);  // no frame after it
    }
}
