/*
 * Checks that the desktop host stands in for rewarded videos: a shown video pays its amount to the
 * reward handler after two seconds of game time, and each call is recorded. The fixture plays the
 * engine's part: run() adds up frame times and passes the sum to the host's tick, while watch()
 * collects the payments, so it has to come before the frames that pay. The last test leaves the
 * clock to a real engine instead.
 */
#include "engine/platform/DesktopHost.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/Director.h"
#include "engine/base/Notices.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace {

using eng::DesktopHost;

struct DesktopHostTest : ::testing::Test {
    eng::Notices notices;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, int>> paid;
    // Carries on from one run() to the next within a test, so a video's two seconds may span
    // several calls.
    double time = 0;

    void SetUp() override {
        notices.setSink([this](const std::string& l) { lines.push_back(l); });
    }
    void watch(DesktopHost& host) {
        host.setRewardHandler([this](const std::string& video, int amount) { paid.emplace_back(video, amount); });
    }
    // Frames of 1/60 s as the engine sums them; returns the frame of the first payment (0: none).
    int run(DesktopHost& host, int frames) {
        int paidAt = 0;
        for (int f = 1; f <= frames; ++f) {
            // As a float, 1/60 is rounded slightly up, so 120 steps add up to about 2.0000001 and
            // the 120th frame reaches two seconds.
            time += 1.0f / 60;
            size_t before = paid.size();
            host.tick(time);
            // Frames count from 1, which leaves 0 free to mean that nothing was paid.
            if (paid.size() > before && paidAt == 0) paidAt = f;
        }
        return paidAt;
    }
};

TEST_F(DesktopHostTest, AVideoPaysItsAmountTwoSecondsOfGameTimeLater) {
    DesktopHost host(notices);
    watch(host);
    EXPECT_TRUE(host.isVideoRequest());
    // Starts the video one second in, so a host that counted from zero instead of from the show
    // would pay too early.
    run(host, 60);
    host.showRewardedVideo("coins");
    EXPECT_FALSE(host.isComplete());
    EXPECT_EQ(run(host, 119), 0);  // not before two seconds
    EXPECT_FALSE(host.isComplete());
    EXPECT_EQ(run(host, 1), 1);     // the 120th frame reaches them
    EXPECT_EQ(paid, (std::vector<std::pair<std::string, int>>{{"coins", 150}}));
    EXPECT_TRUE(host.isComplete());
    run(host, 300);
    EXPECT_EQ(paid.size(), 1u);      // paid once
    EXPECT_TRUE(host.isComplete());  // until the next show
    host.showRewardedVideo("replay");
    EXPECT_FALSE(host.isComplete());
    run(host, 120);
    EXPECT_TRUE(host.isComplete());
    EXPECT_EQ(paid.back(), (std::pair<std::string, int>{"replay", 1}));
}

TEST_F(DesktopHostTest, AmountsFollowTheTableAndUnknownNamesPayOne) {
    auto rewards = DesktopHost::defaultRewards();
    rewards["coins"] = 500;  // as --video-reward coins=500 sets it
    DesktopHost host(notices, rewards);
    watch(host);
    const std::pair<const char*, int> cases[] = {{"coins", 500}, {"energy", 1}, {"speed", 1800}, {"double", 1},
                                                 {"replay", 1},  {"recover", 1}, {"mystery", 1}};
    for (const auto& [video, amount] : cases) {
        host.showRewardedVideo(video);
        // One frame more than the 120 needed. Each video must be over before the next show, which
        // would otherwise be ignored.
        run(host, 121);
        // Stops here if nothing was paid, since back() on an empty vector is undefined.
        ASSERT_FALSE(paid.empty());
        EXPECT_EQ(paid.back(), (std::pair<std::string, int>{video, amount})) << video;
    }
    EXPECT_EQ(paid.size(), std::size(cases));
}

TEST_F(DesktopHostTest, AShowWhileAVideoPlaysIsIgnored) {
    DesktopHost host(notices);
    watch(host);
    host.showRewardedVideo("double");
    run(host, 60);
    host.showRewardedVideo("double");  // a second tap during the video
    // Frame 60 here is the 120th since the first show; had the second tap restarted the video, the
    // payment would come at frame 120 of this run.
    EXPECT_EQ(run(host, 60), 60);      // the first one pays at its own time
    run(host, 300);
    EXPECT_EQ(paid, (std::vector<std::pair<std::string, int>>{{"double", 1}}));
    EXPECT_EQ(host.calls().size(), 3u);  // both shows and the payment recorded
}

TEST_F(DesktopHostTest, WithVideosOffNothingIsReadyAndNothingPays) {
    DesktopHost host(notices, DesktopHost::defaultRewards(), false);
    watch(host);
    EXPECT_FALSE(host.isVideoRequest());
    host.showRewardedVideo("energy");
    // Ten seconds, five times what a video needs to pay.
    run(host, 600);
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(host.isComplete());
    // The show is recorded even though no video plays.
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].op, "showVideo");
}

TEST_F(DesktopHostTest, CallsAreRecordedWithTheirTimesAndToldWhenVerbose) {
    DesktopHost host(notices);
    run(host, 30);
    host.showInterstitial();
    run(host, 30);
    host.openVideoChannel();
    host.showRewardedVideo("energy");  // no handler: the payment is only recorded
    // Shown after 60 frames, at 1.0 s, the video pays 120 frames later, at 3.0 s.
    run(host, 120);
    const auto& calls = host.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "showInterstitial");
    EXPECT_NEAR(calls[0].time, 0.5, 1e-6);
    EXPECT_EQ(calls[1].op, "openVideoChannel");
    EXPECT_NEAR(calls[1].time, 1.0, 1e-6);
    EXPECT_EQ(calls[2].op, "showVideo");
    EXPECT_EQ(calls[2].video, "energy");
    EXPECT_EQ(calls[3].op, "reward");
    EXPECT_NEAR(calls[3].time, 3.0, 1e-6);
    EXPECT_TRUE(lines.empty());  // quiet without --verbose

    // Calls made before this are not told afterwards: only the next two give lines.
    notices.setVerbose(true);
    host.showInterstitial();
    host.openVideoChannel();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "host: interstitial advert");
    EXPECT_EQ(lines[1], "host: video channel opened");
}

// In the running engine: a video shown by the game during a frame pays two seconds of game time
// after that frame, never a frame before.
TEST(DesktopHostInTheEngine, AVideoShownDuringAFramePaysTwoSecondsAfterThatFrame) {
    harness::Harness h;
    // Replaces the harness's own host, so the reward handler below must be set after this.
    h.engine().setHost(std::make_unique<DesktopHost>(h.engine().notices()));
    eng::Director& director = h.director();
    // Negative until set, so the checks at the end also catch a video that was never shown or
    // never paid.
    double shownAt = -1, paidAt = -1;
    h.engine().host().setRewardHandler([&](const std::string&, int) { paidAt = director.gameTime(); });
    eng::Scene* scene = eng::Scene::create();
    h.runScene(scene);
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::CallFunc::create([&] {
        shownAt = director.gameTime();
        eng::Engine::get().host().showRewardedVideo("coins");
    })));
    // Long enough for the 0.5 s delay and the two seconds after it.
    h.advance(4);
    ASSERT_GE(shownAt, 0.5 - 1e-6);
    ASSERT_GE(paidAt, 0.0);
    EXPECT_NEAR(paidAt - shownAt, 2.0, 1e-6);
}

}  // namespace
