/*
 * Pins the rules that run a round: the countdown, what comes after a cleared wave, when the walk
 * to the next wave ends, and the texts and banner shown at the end. The rules keep no state of
 * their own, so the caller passes in mode, round and clock and must carry the returned clock into
 * the next frame. The mode number decides most branches, and the tables pair modes to show where
 * they part.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/RoundRules.h"

namespace {

TEST(RoundRules, TheClockDropsASecondAndWhatIsOverIt) {
    // Sixty frames of a sixtieth do not always make a whole second in float: the clock waits for it.
    float second = 0;
    // Plays frames until the first second drops, feeding each result back in as the game loop
    // would have to. A clock that did not tick would keep this loop running for ever.
    int left = 120, frames = 0;
    while (left == 120) {
        const RoundRules::Clock c = RoundRules::Tick(second, left, 1.0f / 60);
        second = c.Second;
        left = c.Left;
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(second, 0);
    // A long frame counts one second, and its remainder is dropped.
    const RoundRules::Clock longFrame = RoundRules::Tick(0.5f, 10, 2.7f);
    // 0.5 + 2.7 makes 3.2 seconds, yet Left falls by one and Second restarts at 0, not at 2.2. The
    // short frame reaches 0.75, so it keeps its fraction and leaves Left alone.
    EXPECT_TRUE(longFrame.Ticked);
    EXPECT_EQ(longFrame.Left, 9);
    EXPECT_EQ(longFrame.Second, 0);
    const RoundRules::Clock shortFrame = RoundRules::Tick(0.5f, 10, 0.25f);
    EXPECT_FALSE(shortFrame.Ticked);
    EXPECT_EQ(shortFrame.Left, 10);
    EXPECT_FLOAT_EQ(shortFrame.Second, 0.75f);
}

// The timed story modes 2, 4 and 5 are a part of the modes with a clock; 11 and 15 have a clock
// without being timed story modes.
TEST(RoundRules, ModesWithAClock) {
    for (int mode : {2, 4, 5, 11, 12, 13, 14, 15}) EXPECT_TRUE(RoundRules::HasClock(mode)) << mode;
    for (int mode : {1, 3}) EXPECT_FALSE(RoundRules::HasClock(mode)) << mode;
    for (int mode : {2, 4, 5}) EXPECT_TRUE(RoundRules::IsTimedStory(mode)) << mode;
    for (int mode : {1, 3, 11, 15}) EXPECT_FALSE(RoundRules::IsTimedStory(mode)) << mode;
}

// The zero is added for 0 to 9 alone. Longer numbers are not cut, and -1 stays "-1" instead of
// becoming "0-1".
TEST(RoundRules, TwoDigitsUpToNine) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& k : {Case{0, "00"}, Case{7, "07"}, Case{9, "09"}, Case{10, "10"}, Case{120, "120"},
                          Case{-1, "-1"}})
        EXPECT_EQ(RoundRules::TwoDigits(k.value), k.text) << k.value;
}

// The flag says whether time ran out. It changes the second line, from half the hero's health to
// 30 more seconds, while the first line is the same for both.
TEST(RoundRules, TheContinueOfferSaysWhatItGives) {
    const RoundRules::Offer fall = RoundRules::ContinueOffer(false);
    EXPECT_STREQ(fall.Text1, "CONTINUE PLAY");
    EXPECT_STREQ(fall.Text2, "WITH 50% HERO HEATH");
    EXPECT_STREQ(fall.Ok, "Yes");
    EXPECT_STREQ(fall.Cancel, "No");
    const RoundRules::Offer timeOut = RoundRules::ContinueOffer(true);
    EXPECT_STREQ(timeOut.Text1, "CONTINUE PLAY");
    EXPECT_STREQ(timeOut.Text2, "WITH MORE 30 SECOND?");
}

// The boss map flag matters from round 3 on, and then just for modes 1 and 3. In round 4 those
// modes go to BossOutro with the flag set, while mode 1 without it answers Wait, so the caller
// must handle a result that moves nothing on.
TEST(RoundRules, WhatFollowsAClearedWave) {
    using Next = RoundRules::Next;
    struct Case {
        int mode, round;
        bool bossMap;
        Next next;
    };
    const Case cases[] = {
        {1, 1, false, Next::NextWave}, {1, 2, true, Next::NextWave},  {5, 2, false, Next::NextWave},
        {1, 3, false, Next::Victory},  {1, 3, true, Next::BossRound}, {3, 3, true, Next::BossRound},
        // Only modes 1 and 3 have the boss round; the timed modes win after the third wave.
        {2, 3, true, Next::Victory},   {4, 3, true, Next::Victory},   {5, 3, false, Next::Victory},
        {4, 4, true, Next::Victory},   {1, 4, true, Next::BossOutro}, {3, 4, true, Next::BossOutro},
        {1, 4, false, Next::Wait},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RoundRules::AfterWave(k.mode, k.round, k.bossMap), k.next)
            << "mode " << k.mode << " round " << k.round << " boss map " << k.bossMap;
}

// The limits are the start positions less the distance walked: 333.5 - 1000.5 = -667 and 3001.5 -
// 1000.5 = 2001. Round 3 takes off another 1000.5, giving -1667.5 and 1000.5. Landing exactly on a
// limit counts as ended.
TEST(RoundRules, TheWalkEndsWhereTheNextWaveStands) {
    struct Case {
        int round;
        float bg1, bg2;
        bool ended;
    };
    const Case cases[] = {
        // After the first wave (round 2): from 333.5 / 3001.5, 1000.5 units on.
        {2, 333.5f, 3001.5f, false},
        {2, -666, 2002, false},
        {2, -667, 2001, true},
        {2, 2001, -667, true},   // either copy may be the one in front
        {2, -667, 2002, false},  // both limits must hold
        // After the second wave (round 3): another 1000.5 on.
        {3, -667, 2001, false},
        {3, -1667.5f, 1000.5f, true},
        {3, 1000.5f, -1667.5f, true},
        {3, -1667, 1000.5f, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RoundRules::WalkEnded(k.round, k.bg1, k.bg2), k.ended)
            << "round " << k.round << " at " << k.bg1 << " / " << k.bg2;
}

// A loss reads as a time-out only when the mode has a clock and it stands at 0; mode 1 at 0 is a
// plain defeat. In mode 14 a positive outcome such as 40 is not a win, whereas in mode 1 an
// outcome of 5 is.
TEST(RoundRules, TheResultBanner) {
    struct Case {
        int mode, winGame, timeLeft;
        const char* image;
    };
    const Case cases[] = {
        {1, 1, 0, "VictoryText.png"},  {2, 1, 0, "VictoryText.png"},  {1, 0, 0, "DefeatText.png"},
        {2, 0, 0, "TimeOutText.png"},  {4, 0, 0, "TimeOutText.png"},  {5, 0, 0, "TimeOutText.png"},
        {2, 0, 14, "DefeatText.png"},  {14, 40, 40, "DefeatText.png"}, {14, 40, 0, "TimeOutText.png"},
        {11, 0, 3, "DefeatText.png"},  {1, 5, 0, "VictoryText.png"},
    };
    for (const Case& k : cases)
        EXPECT_STREQ(RoundRules::BannerImage(k.mode, k.winGame, k.timeLeft), k.image)
            << "mode " << k.mode << " outcome " << k.winGame << " clock " << k.timeLeft;
    // A negative story outcome leaves the banner as it is.
    EXPECT_EQ(RoundRules::BannerImage(1, -1, 0), nullptr);
}

}  // namespace
