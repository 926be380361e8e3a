#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "engine/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DesktopHost.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "fight/GamePlay.h"
#include "save/AdmobHelper.h"
#include "start/FirstLoad.h"
#include "start/GameApplication.h"
#include "save/StoredKeys.h"
#include "game/save/SaveTesting.h"
#include "support/Harness.h"

using savetest::RunningLayer;
using savetest::StoredOnDisk;

namespace {

class GameApplicationTest : public ::testing::Test {
protected:
    void Launch() { ASSERT_TRUE(h.runApplication(app)); }
    // The first run, through to the tutorial fight (a screen that keeps no timers).
    void RunToTheFight() {
        Launch();
        h.advance(6.6);
        ASSERT_NE(RunningLayer<GamePlay>(h), nullptr);
    }

    GameApplication app;
    harness::Harness h;
};

TEST_F(GameApplicationTest, LaunchAsksForItsContextAndOpensTheFirstLoadingScreen) {
    eng::Application::setContextAttrs({1, 1, 1, 1, 1, 1, 4});
    Launch();
    const eng::GLContextAttrs& a = eng::Application::contextAttrs();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    EXPECT_NE(RunningLayer<FirstLoad>(h), nullptr);
}

TEST_F(GameApplicationTest, BackgroundMarksTheReturnCatchesUpFlushesAndStopsTheLoop) {
    RunToTheFight();
    h.store().setBool(kUserMusic, true);
    h.engine().audio().playMusic("Fight.mp3", true);
    // Energy 7 counting 1000 s, saved 400 s ago; a free chest 100 s away; events locked 50 s more.
    h.setClock({2024, 3, 1, 13, 0, 0});
    h.store().setString(kUserLogTimeChest, "12:53:20,1:3:2024");
    h.store().setString(kUserEnergy, "7;1000");
    h.store().setString(kUserFreeChest, "100;0");
    h.store().setFloat(kEventTime, 50);
    h.store().setInteger(kUserIsContinue, 0);
    h.frame();

    h.background();
    // Stored at once, and already in the file: the game may be killed while it is away.
    for (auto [key, value] : std::vector<std::pair<const char*, std::string>>{
             {kUserIsContinue, "1"},
             {kUserEnergy, "8;600"},
             {kUserFreeChest, "6900;1"},
             {kEventTime, "0.0"},
             {kUserLogTimeChest, "13:0:0,1:3:2024"},
         }) {
        SCOPED_TRACE(key);
        EXPECT_EQ(StoredOnDisk(h, key), value);
    }
    EXPECT_FALSE(h.director().isAnimating());
    EXPECT_EQ(h.engine().audio().musicState(), eng::Audio::MusicState::Playing);
}

TEST_F(GameApplicationTest, ForegroundRestartsTheLoopAndChangesNoStoredKey) {
    RunToTheFight();
    h.background();
    const std::vector<std::string> before = h.store().describeAll();
    h.advanceClock(3600);
    h.foreground();
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(h.director().isAnimating());
    EXPECT_EQ(h.store().describeAll(), before);
    // The fight keeps no timers: the mark waits for the next timer screen.
    EXPECT_EQ(h.store().getInteger(kUserIsContinue), 1);
}

TEST_F(GameApplicationTest, RewardsFromTheHostLandInTheirInboxes) {
    Launch();
    h.frame();
    const uint64_t next = h.director().frameNumber() + 1;
    h.host().deliverOnFrame(next, AdmobHelper::kVideoDouble, 1);
    h.host().deliverOnFrame(next, AdmobHelper::kVideoCoins, 150);
    h.host().deliverOnFrame(next + 1, AdmobHelper::kVideoDouble, 1);
    h.frame();
    EXPECT_EQ(h.store().getInteger(kUserDoubleReward), 1);
    EXPECT_EQ(h.store().getInteger(kUserCoinReward), 150);
    h.frame();
    EXPECT_EQ(h.store().getInteger(kUserDoubleReward), 2);  // adds up

    // From another thread: the write waits for the main thread's next frame.
    std::thread([] { AdmobHelper::DoubleReward(3); }).join();
    EXPECT_EQ(h.store().getInteger(kUserDoubleReward), 2);
    h.frame();
    EXPECT_EQ(h.store().getInteger(kUserDoubleReward), 5);
}

// A video's reward that comes while another of its kind still waits in the inbox is added to it
// (before, every inbox but the double's was set to the last amount, and the first reward was
// lost); an inbox edited below nothing holds no reward to add to.
TEST_F(GameApplicationTest, EveryVideosRewardAddsToTheOneWaiting) {
    struct Case {
        const char* video;
        const char* inbox;
        int waiting;
        int amount;
        int holds;
    };
    const Case cases[] = {
        {AdmobHelper::kVideoCoins, kUserCoinReward, 150, 150, 300},
        {AdmobHelper::kVideoEnergy, kUserEnergyReward, 3, 5, 8},
        {AdmobHelper::kVideoSpeed, kUserSpeedTime, 1800, 1800, 3600},
        {AdmobHelper::kVideoDouble, kUserDoubleReward, 1, 1, 2},
        {AdmobHelper::kVideoReplay, kUserReplayReward, 1, 1, 2},
        {AdmobHelper::kVideoRecover, kUserRecoverReward, 1, 1, 2},
        {AdmobHelper::kVideoCoins, kUserCoinReward, 0, 150, 150},
        {AdmobHelper::kVideoEnergy, kUserEnergyReward, -4, 1, 1},
        {AdmobHelper::kVideoCoins, kUserCoinReward, 2147483600, 150, 2147483647},
    };
    Launch();
    h.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.video) + " over " + std::to_string(c.waiting));
        h.store().setInteger(c.inbox, c.waiting);
        h.host().deliverOnFrame(h.director().frameNumber() + 1, c.video, c.amount);
        h.frame();
        EXPECT_EQ(h.store().getInteger(c.inbox), c.holds);
        h.store().setInteger(c.inbox, 0);
    }
}

// A video that finishes on the host's thread after the last frame still pays: the end of the main
// loop applies what the call-backs handed over before it saves. Once the engine is gone a late
// call-back finds nothing to write to and does nothing.
TEST(GameApplicationEnd, ARewardHandedOverAfterTheLastFrameIsSaved) {
    {
        GameApplication game;
        harness::Harness h;
        ASSERT_TRUE(h.runApplication(game));
        h.advance(0.5);
        std::thread([] {
            AdmobHelper::RewardVideo(150);
            AdmobHelper::DoubleReward(2);
        }).join();
        h.backend().finish();
        EXPECT_EQ(StoredOnDisk(h, kUserCoinReward), "150");
        EXPECT_EQ(StoredOnDisk(h, kUserDoubleReward), "2");
    }
    std::thread([] { AdmobHelper::EnergyVideo(1); }).join();
    EXPECT_EQ(eng::Engine::current(), nullptr);
}

// The desktop program's host knows the videos by the names the game shows them under.
TEST(GameApplicationDesktopHost, EveryVideoPaysIntoItsOwnInbox) {
    for (const std::string& name : app::videoNames()) {
        harness::Harness h;
        EXPECT_TRUE(AdmobHelper::Deliver(name, 1)) << name;
    }

    struct Case {
        bool (*show)(std::string& refusal);
        const char* inbox;
        int amount;
    };
    const Case cases[] = {
        {AdmobHelper::ShowRewardVideo, kUserCoinReward, 150},  {AdmobHelper::ShowVideoEnergy, kUserEnergyReward, 1},
        {AdmobHelper::ShowVideoSpeed, kUserSpeedTime, 1800},   {AdmobHelper::ShowDoubleVideo, kUserDoubleReward, 1},
        {AdmobHelper::ShowReplayVideo, kUserReplayReward, 1},  {AdmobHelper::ShowRecoverVideo, kUserRecoverReward, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inbox);
        GameApplication game;
        harness::Harness h;
        h.engine().setHost(std::make_unique<eng::DesktopHost>(h.engine().notices()));
        ASSERT_TRUE(h.runApplication(game));
        h.frame();
        std::string refusal;
        EXPECT_TRUE(c.show(refusal));
        h.advance(1.9);
        EXPECT_EQ(h.store().getInteger(c.inbox), 0);
        h.advance(0.2);
        EXPECT_EQ(h.store().getInteger(c.inbox), c.amount);
        EXPECT_TRUE(AdmobHelper::IsComplete());
    }
}

}  // namespace
