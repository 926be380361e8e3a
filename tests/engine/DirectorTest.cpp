// The frame's phases, scene replacement, the first frame's dt, ending, background and foreground,
// posted call-backs, game time and the local clock.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/actions/Actions.h"
#include "engine/Application.h"
#include "engine/platform/Audio.h"
#include "engine/input/KeyListener.h"
#include "engine/base/Random.h"
#include "engine/platform/Store.h"
#include "engine/input/TouchListener.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "EngineTestNodes.h"
#include "TempDir.h"
#include "support/Harness.h"

using namespace eng;
using enginetest::Log;
using enginetest::LoggingNode;
using enginetest::LoggingScene;

namespace {

std::string phaseTag(const std::string& what) {
    return what + "@" + std::to_string(Director::getInstance()->currentPhase());
}

// A node that draws by noting the phase and whether the store still had changes to write.
class DrawProbe : public Node {
public:
    static DrawProbe* create(Log* log) {
        auto* n = makeAutoreleased<DrawProbe>();
        n->log_ = log;
        return n;
    }
    void draw(Canvas&, const Affine&) override {
        log_->push_back(phaseTag(Engine::get().store().hasPendingChanges() ? "draw-unflushed" : "draw"));
    }

private:
    Log* log_ = nullptr;
};

TEST(DirectorTest, OneFrameRunsItsSevenPhasesInOrder) {
    Log log;  // outlives the engine
    harness::Harness h;
    LoggingScene* first = LoggingScene::create(&log, "old");
    h.runScene(first);
    h.frame();
    LoggingNode* n = LoggingNode::create(&log, "n");
    first->addChild(n);
    DrawProbe* probe = DrawProbe::create(&log);
    first->addChild(probe);
    n->scheduleUpdate();
    n->onUpdate = [&](float) { log.back() = phaseTag("update"); };
    n->runAction(CallFunc::create([&] { log.push_back(phaseTag("action")); }));
    TouchListener* touch = TouchListener::create();
    touch->onTouchBegan = [&](Touch*) {
        log.push_back(phaseTag("touch"));
        Director::getInstance()->replaceScene([&] { return LoggingScene::create(&log, "new"); });
        return true;
    };
    h.engine().events().addTouchListener(touch, n);
    KeyListener* key = KeyListener::create();
    key->onKeyReleased = [&](int) { log.push_back(phaseTag("key")); };
    h.engine().events().addKeyListener(key, n);
    h.engine().postToMainThread([&] {
        log.push_back(phaseTag("posted"));
        h.store().setInteger("kFrameOrder", 1);
    });
    h.queueTouch(EventDispatcher::TouchPhase::Began, 1, 5, 5);
    h.engine().events().queueKeyRelease(KeyListener::kBackKey);
    enginetest::RecordingCanvas canvas;
    h.backend().setCanvas(&canvas);
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"touch@1", "key@1", "action@2", "update@3", "posted@4", "old:exit", "n:exit", "new:enter"}));
    // Drawing comes after the flush, and draws the new scene (nothing to draw in it).
    EXPECT_FALSE(h.store().hasPendingChanges());
    EXPECT_EQ(h.director().currentPhase(), 0);

    // The draw phase follows the store's flush.
    h.runScene(LoggingScene::create(&log, "third"));
    h.frame();
    Scene* s = h.scene();
    s->addChild(DrawProbe::create(&log));
    h.store().setInteger("kFrameOrder", 2);
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"draw@7"}));
}

// A running scene "old" after its first frame, holding a node "worker" with an update.
LoggingNode* RunOldSceneWithWorker(harness::Harness& h, Log* log) {
    LoggingScene* old = LoggingScene::create(log, "old");
    h.runScene(old);
    h.frame();
    LoggingNode* worker = LoggingNode::create(log, "worker");
    old->addChild(worker);
    worker->scheduleUpdate();
    return worker;
}

TEST(DirectorTest, ReplacementWaitsForPhaseFiveAndTheFirstOfAFrameWins) {
    Log log;  // outlives the engine
    harness::Harness h;
    LoggingNode* worker = RunOldSceneWithWorker(h, &log);
    Scene* old = h.scene();
    RefPtr<Scene> keepOld(old);
    RefPtr<Node> keepWorker(worker);
    int oldActionsAfterAsk = 0;
    worker->runAction(CallFunc::create([&] {
        Director::getInstance()->replaceScene([&] {
            log.push_back(phaseTag("make first"));
            return LoggingScene::create(&log, "first");
        });
        Director::getInstance()->replaceScene([&] {
            log.push_back("make second");
            return LoggingScene::create(&log, "second");
        });
        EXPECT_EQ(Director::getInstance()->getRunningScene(), old);  // the old scene goes on
        EXPECT_TRUE(Director::getInstance()->hasPendingScene());
    }));
    worker->runAction(CallFunc::create([&] { ++oldActionsAfterAsk; }));
    h.frame();
    EXPECT_EQ(oldActionsAfterAsk, 1);
    // The next scene is made after the old one's last update, before the old one exits; the second
    // request's factory never runs.
    EXPECT_EQ(log, (Log{"old:enter", "worker:enter", "worker:update", "make first@5", "old:exit", "worker:exit",
                        "first:enter"}));
    EXPECT_EQ(h.scene()->getName(), "first");
    EXPECT_FALSE(h.director().hasPendingScene());
    EXPECT_EQ(old->getChildrenCount(), 0u);
    EXPECT_FALSE(worker->isRunning());
}

// What the leaving scene does after asking, in the rest of that frame (its update, a posted
// call-back), is there when the next scene is made.
TEST(DirectorTest, TheNextSceneReadsWhatTheLeavingOneDidInItsLastFrame) {
    Log log;  // outlives the engine
    harness::Harness h;
    LoggingNode* worker = RunOldSceneWithWorker(h, &log);
    Scene* old = h.scene();
    worker->onUpdate = [&](float) { h.store().setInteger("kSavedByUpdate", 7); };
    int seenUpdate = 0, seenPosted = 0;
    KeyListener* key = KeyListener::create();
    key->onKeyReleased = [&](int) {
        Director::getInstance()->replaceScene([&] {
            seenUpdate = Engine::get().store().getInteger("kSavedByUpdate");
            seenPosted = Engine::get().store().getInteger("kPostedReward");
            return Scene::create();
        });
    };
    h.engine().events().addKeyListener(key, worker);
    h.engine().postToMainThread([&] { h.store().setInteger("kPostedReward", 150); });
    h.key(KeyListener::kBackKey);
    EXPECT_EQ(seenUpdate, 7);
    EXPECT_EQ(seenPosted, 150);
    EXPECT_NE(h.scene(), old);
}

// Asked for between frames, the replacement waits for the next frame's phase 5; asked for while
// one is applied (by the factory, an exit or an entry handler), for the frame after.
TEST(DirectorTest, ARequestBetweenFramesOrDuringAReplacementWaitsForTheNextPhaseFive) {
    Log log;  // outlives the engine
    harness::Harness h;
    RunOldSceneWithWorker(h, &log);
    Scene* old = h.scene();
    log.clear();
    h.director().replaceScene([&] {
        log.push_back(phaseTag("make a"));
        // The factory's own request goes to the next frame.
        Director::getInstance()->replaceScene([&] {
            log.push_back(phaseTag("make b"));
            return LoggingScene::create(&log, "b");
        });
        return LoggingScene::create(&log, "a");
    });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h.scene(), old);
    h.frame();
    EXPECT_EQ(log, (Log{"worker:update", "make a@5", "old:exit", "worker:exit", "a:enter"}));
    EXPECT_TRUE(h.director().hasPendingScene());
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"make b@5", "a:exit", "b:enter"}));
    EXPECT_EQ(h.scene()->getName(), "b");
}

// A factory that throws or makes no scene leaves the running scene as it was, with one notice;
// the next request is carried out as usual.
TEST(DirectorTest, AFactoryThatFailsKeepsTheRunningScene) {
    const struct {
        const char* name;
        Director::SceneFactory factory;
        const char* why;
    } cases[] = {
        {"null", [] { return static_cast<Scene*>(nullptr); }, "no scene was made"},
        {"throws", []() -> Scene* { throw std::runtime_error("out of pictures"); }, "out of pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;  // outlives the engine
        harness::Harness h;
        LoggingNode* worker = RunOldSceneWithWorker(h, &log);
        Scene* old = h.scene();
        h.frame();
        h.director().replaceScene(c.factory);
        log.clear();
        h.frame();
        EXPECT_EQ(h.scene(), old);
        EXPECT_TRUE(worker->isRunning());
        EXPECT_FALSE(h.director().hasPendingScene());
        ASSERT_EQ(h.notices().size(), 1u);
        EXPECT_EQ(h.notices()[0], std::string("the next scene could not be made (") + c.why +
                                      "); the running one stays");
        log.clear();
        h.frame();
        EXPECT_EQ(log, (Log{"worker:update"}));  // it goes on running
        h.director().replaceScene([&] { return LoggingScene::create(&log, "next"); });
        h.frame();
        EXPECT_EQ(h.scene()->getName(), "next");
    }
}

TEST(DirectorTest, TheNewScenesActionsAndUpdateStartInTheNextFrame) {
    Log log;  // outlives the engine
    harness::Harness h;
    h.runScene(LoggingScene::create(&log, "old"));
    h.frame();
    LoggingScene* next = LoggingScene::create(&log, "next");
    LoggingNode* n = LoggingNode::create(&log, "n");
    next->addChild(n);
    n->scheduleUpdate();
    n->runAction(CallFunc::create([&] { log.push_back("n:action"); }));
    h.runScene(next);
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"old:exit", "n:enter", "next:enter"}));
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"n:action", "n:update"}));
}

// A node scheduled long before it is added, then added during a frame's input: its update waits
// for the next frame, like its actions.
TEST(DirectorTest, ANodeThatEntersDuringAFrameUpdatesFromTheNextOne) {
    Log log;  // outlives the engine
    harness::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    RefPtr<LoggingNode> n = LoggingNode::create(&log, "n");
    n->scheduleUpdate();
    n->runAction(CallFunc::create([&] { log.push_back("n:action"); }));
    h.frame();
    h.frame();
    KeyListener* adder = KeyListener::create();
    adder->onKeyReleased = [&](int) { scene->addChild(n); };
    h.engine().events().addKeyListener(adder, scene);
    log.clear();
    h.key(KeyListener::kBackKey);
    EXPECT_EQ(log, (Log{"n:enter"}));
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"n:action", "n:update"}));

    // Taken out and put back in one frame's action phase: no update in that frame either.
    n->runAction(CallFunc::create([&] {
        n->removeFromParentAndCleanup(false);
        scene->addChild(n);
    }));
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"n:exit", "n:enter"}));
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"n:update"}));
}

class DtProbe : public Node {
public:
    static DtProbe* create(std::vector<float>* dts) {
        auto* n = makeAutoreleased<DtProbe>();
        n->dts_ = dts;
        n->scheduleUpdate();
        return n;
    }
    void update(float dt) override { dts_->push_back(dt); }

private:
    std::vector<float>* dts_ = nullptr;
};

class RecordingApp : public Application {
public:
    explicit RecordingApp(Log* log) : log_(log) {}
    void initGLContextAttrs() override { log_->push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        log_->push_back("launched");
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        log_->push_back("background");
        Engine::get().store().setInteger("kBackgroundWrite", 7);
    }
    void applicationWillEnterForeground() override {
        log_->push_back(phaseTag("foreground"));
    }
    Scene* scene = nullptr;

private:
    Log* log_;
};

TEST(DirectorTest, FirstFrameAfterStartAndAfterForegroundHasDtZero) {
    Log log;  // outlives the engine
    harness::Harness h;
    RecordingApp app(&log);
    ASSERT_TRUE(h.runApplication(app));
    EXPECT_EQ(log, (Log{"attrs", "launched"}));
    std::vector<float> dts;
    app.scene->addChild(DtProbe::create(&dts));
    h.frame();
    h.frame();
    h.frame();
    h.background();
    h.foreground();
    h.frame();
    h.frame();
    EXPECT_EQ(dts, (std::vector<float>{0.0f, 1.0f / 60, 1.0f / 60, 0.0f, 1.0f / 60}));
}

TEST(DirectorTest, BackgroundFlushesAndNoFrameRunsUntilTheForegroundHandler) {
    Log log;  // outlives the engine
    harness::Harness h;
    RecordingApp app(&log);
    h.runApplication(app);
    std::vector<float> dts;
    app.scene->addChild(DtProbe::create(&dts));
    h.advance(0.5);
    const uint64_t frames = h.director().frameNumber();
    log.clear();
    h.background();
    EXPECT_EQ(log, (Log{"background"}));
    EXPECT_FALSE(h.store().hasPendingChanges());  // flushed at the end of the handler
    const LocalTime before = h.now();
    EXPECT_FALSE(h.frame());
    h.advance(600);  // time away: the clock moves on, no frame runs
    EXPECT_EQ(h.director().frameNumber(), frames);
    EXPECT_EQ(LocalClock::toSeconds(h.now()) - LocalClock::toSeconds(before), 600);
    h.foreground();
    EXPECT_EQ(log, (Log{"background"}));  // runs with the next frame
    h.frame();
    EXPECT_EQ(log, (Log{"background", "foreground@1"}));
}

TEST(DirectorTest, EndFinishesTheFrameThenNoFrameRuns) {
    Log log;  // outlives the engine
    harness::Harness h;
    Scene* s = Scene::create();
    h.runScene(s);
    LoggingNode* n = LoggingNode::create(&log, "n");
    s->addChild(n);
    n->scheduleUpdate();
    n->runAction(Sequence::create(DelayTime::create(0.2), CallFunc::create([&] { Director::getInstance()->end(); })));
    h.advance(5);
    // The frame that asked still ran its update; none after it.
    EXPECT_TRUE(h.backend().ended());
    const uint64_t last = h.director().frameNumber();
    EXPECT_EQ(last, 13u);  // dt 0, then 12 steps reach 0.2 s
    EXPECT_EQ(std::count(log.begin(), log.end(), "n:update"), 13);
    EXPECT_FALSE(h.frame());
}

TEST(DirectorTest, PostedCallBacksFromOtherThreadsRunInPhaseFour) {
    harness::Harness h;
    h.runScene(Scene::create());
    Log log;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            Engine::get().postToMainThread([&log, i] { log.push_back(phaseTag("posted" + std::to_string(i))); });
    });
    worker.join();
    EXPECT_TRUE(log.empty());
    h.frame();
    EXPECT_EQ(log, (Log{"posted0@4", "posted1@4", "posted2@4"}));
}

TEST(DirectorTest, GameTimeFramesClockAndAudioTimeAdvanceTogether) {
    harness::Harness h;
    h.runScene(Scene::create());
    const LocalTime start = h.now();
    h.advance(1.0);
    EXPECT_EQ(h.director().frameNumber(), 61u);  // the dt 0 frame and 60 steps
    EXPECT_NEAR(h.director().gameTime(), 1.0, 1e-6);
    EXPECT_EQ(LocalClock::toSeconds(h.now()) - LocalClock::toSeconds(start), 1);
    h.engine().audio().playEffect("hit.wav");
    ASSERT_FALSE(h.sounds().empty());
    EXPECT_NEAR(h.sounds().back().time, 1.0, 1e-6);
}

TEST(DirectorTest, ScriptedHostDeliversOnItsFrameInPhaseFour) {
    harness::Harness h;
    h.runScene(Scene::create());
    Log log;
    h.host().setRewardHandler([&](const std::string& video, int amount) {
        log.push_back(phaseTag(video + "=" + std::to_string(amount)) + "#" +
                      std::to_string(Director::getInstance()->frameNumber()));
    });
    h.host().deliverOnFrame(3, "coins", 150);
    h.host().showRewardedVideo("coins");
    h.advance(0.1);
    EXPECT_EQ(log, (Log{"coins=150@4#3"}));
    ASSERT_FALSE(h.hostCalls().empty());
    EXPECT_EQ(h.hostCalls().front().op, "showVideo");
}

TEST(DirectorTest, EngineWithoutAHostHasOneThatSaysNo) {
    harness::Harness h;
    h.engine().setHost(nullptr);
    EXPECT_FALSE(h.engine().host().isVideoRequest());
    EXPECT_FALSE(h.engine().host().isComplete());
    h.engine().host().showInterstitial();
    EXPECT_EQ(h.engine().host().calls().size(), 3u);
    EXPECT_EQ(h.engine().host().calls().back().op, "showInterstitial");
}

TEST(DirectorTest, AnUnwritableDataFolderIsRecordedNotFatal) {
    Engine::Config config;
    config.dataDir = "/proc/tarvolin-cannot-exist/";
    config.seed = 1;
    Engine engine(config);
    EXPECT_FALSE(engine.dataDirOk());
    EXPECT_FALSE(engine.dataDirError().empty());
    engine.store().setInteger("k", 3);
    EXPECT_EQ(engine.store().getInteger("k"), 3);
}

TEST(DirectorTest, TheStoreIsOpenedInTheDataFolderAndSeedComesFromTheConfig) {
    std::vector<uint32_t> draws;
    for (int run = 0; run < 2; ++run) {
        harness::Harness h;
        EXPECT_EQ(h.store().path(), h.prefsPath());
        draws.push_back(h.engine().random().next());
    }
    EXPECT_EQ(draws[0], draws[1]);
}

// Without --seed every session rolls its own chests and enemy choices, even two started in the
// same second on a machine whose local time is UTC, with the same local clock.
TEST(DirectorTest, TwoEnginesWithoutASeedRollDifferently) {
    enginetest::TempDir dir;
    std::vector<uint32_t> seeds, draws;
    for (int run = 0; run < 2; ++run) {
        Engine::Config config;
        config.dataDir = dir.path();
        config.openStore = false;
        config.clock = LocalTime{2024, 3, 1, 12, 0, 0};
        Engine engine(config);
        seeds.push_back(engine.seed());
        draws.push_back(engine.random().next());
    }
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_NE(draws[0], draws[1]);
}

// The value of `key` in the store file at `path`, read through a connection of its own.
std::optional<int> OnDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// A reward the host hands over after the last frame's phase 4 is not lost: the end of the main loop
// and the engine's end apply the queue before they save.
TEST(DirectorTest, StoreWritesPostedAfterTheLastFrameAreSavedAtTheEnd) {
    enginetest::TempDir dir;
    const std::string prefs = dir / "prefs.db";
    {
        Engine::Config config;
        config.dataDir = dir.path();
        config.seed = 1;
        Engine engine(config);
        HeadlessBackend backend(engine, 60);
        engine.director().runWithScene(Scene::create());
        backend.frame();
        std::thread([&] { engine.store().post([](Store& s) { s.setInteger("kUserCoinReward", 150); }); }).join();
        backend.finish();  // the main loop's end
        EXPECT_EQ(OnDisk(prefs, "kUserCoinReward"), 150);
        std::thread([&] { engine.store().post([](Store& s) { s.setInteger("kUserEnergyReward", 1); }); }).join();
    }
    EXPECT_EQ(OnDisk(prefs, "kUserCoinReward"), 150);
    EXPECT_EQ(OnDisk(prefs, "kUserEnergyReward"), 1);
}

}  // namespace
