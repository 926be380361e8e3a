#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/home/HomeMenu.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/Harness.h"
#include "HomeTesting.h"

namespace {

using hometest::HomeScreen;
using hometest::kAllEmpty;

int ChestTimeOf(const std::string& hms) {
    return std::stoi(hms.substr(0, 2)) * 3600 + std::stoi(hms.substr(3, 2)) * 60 + std::stoi(hms.substr(6, 2));
}

class HomeMenuTest : public ::testing::Test, public HomeScreen {};

TEST_F(HomeMenuTest, ComesInWithEachSlotDrawnFromItsStoredState) {
    Open("BronzeChest,SilverChest,GoldChest,NoChest,DiamondChest;1,2,3,0,4;False,False,True,False,False;1;100");
    HomeMenu* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Text(home->ChestTimeLabels[0]), "LOCKED");
    EXPECT_EQ(Text(home->ChestTimeLabels[1]).substr(0, 6), "00:01:");
    EXPECT_TRUE(home->ChestClocks[1]->isVisible());
    EXPECT_EQ(Text(home->ChestTimeLabels[2]), "OPEN");
    EXPECT_EQ(Text(home->ChestTimeLabels[3]), "NO CHEST");
    EXPECT_FALSE(home->ChestSprites[3]->isVisible());
    EXPECT_EQ(Text(home->ChestLevelLabels[4]), "Lv.4");
    EXPECT_EQ(home->ChestSlotButtons[2]->getShownImage(), "BoxChestFinish.png");
    // A diamond chest sits 8 units higher in its slot than the others.
    EXPECT_FLOAT_EQ(home->ChestSprites[4]->getPositionY() - home->ChestSprites[0]->getPositionY(), 8);
    EXPECT_TRUE(home->ShopBadge->isVisible());
    EXPECT_TRUE(home->MissionBadge->isVisible());
    EXPECT_EQ(Text(home->Kit.Bar.GemsLabel), "100");
}

TEST_F(HomeMenuTest, TheBackKeyEndsTheGame) {
    Open(kAllEmpty);
    h.key(6);
    EXPECT_TRUE(h.director().isEnding());
}

TEST(HomeMenuCases, UnlockTimesPerKindAndOneUnlockAtATime) {
    const struct {
        const char* kind;
        const char* time;
        const char* price;  // to open it at once while another unlocks
    } cases[] = {{"BronzeChest", "01:00:00", "12"},
                 {"SilverChest", "01:30:00", "18"},
                 {"GoldChest", "02:00:00", "24"},
                 {"PlatiumChest", "03:00:00", "36"},
                 {"DiamondChest", "04:00:00", "48"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        HomeScreen s;
        s.Open(std::string(c.kind) + ",SilverChest,NoChest,NoChest,NoChest;1,1,0,0,0;False,False,False,False,False;6;0");
        HomeMenu* home = s.Home();
        ASSERT_TRUE(s.Tap("ChestSlotButtons[0]"));
        EXPECT_TRUE(home->IsDetailShown);
        EXPECT_EQ(s.Text(home->OpenChestLabel), "Start To Unlock");
        EXPECT_EQ(s.Text(home->DetailTimeLabel), c.time);
        ASSERT_TRUE(s.Tap("OpenChestButton"));
        EXPECT_EQ(home->Timers.ChestUnlocking, 0);
        EXPECT_GE(s.Home()->Timers.TimeUnlockChest, ChestTimeOf(c.time) - 1);
        EXPECT_TRUE(home->SpeedGemsButton->isVisible());  // the popup now offers the skip
        EXPECT_EQ(home->ChestSlotButtons[0]->getShownImage(), "BoxChestItem.png");
        // Another slot cannot start while this one unlocks: it offers the opening for gems.
        ASSERT_TRUE(s.Tap("ChestSlotButtons[0]"));  // closes the popup
        EXPECT_FALSE(home->IsDetailShown);
        ASSERT_TRUE(s.Tap("ChestSlotButtons[1]"));
        EXPECT_TRUE(home->IsOpenWithGems);
        EXPECT_EQ(s.Text(home->DetailTimeLabel), "Another Unlock Is\n Still In Process");
        EXPECT_EQ(s.Text(home->OpenChestPrice), "18");
    }
}

TEST_F(HomeMenuTest, AnUnlockEndsOnTheClockAndTheChestOpensOnTheNextTap) {
    Open("BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;3");
    HomeMenu* home = Home();
    EXPECT_EQ(Text(home->ChestTimeLabels[0]).substr(0, 7), "00:00:0");
    h.advance(3.5);
    EXPECT_EQ(home->Timers.ChestReady[0], "True");
    EXPECT_EQ(Text(home->ChestTimeLabels[0]), "OPEN");
    const int cards = StoredHeroCards();
    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    EXPECT_TRUE(home->IsOpeningChest);
    EXPECT_EQ(home->Timers.ChestNames[0], "NoChest");
    EXPECT_EQ(home->Timers.ChestUnlocking, StoredTimers::kNoChest);
    EXPECT_EQ(StoredHeroCards(), cards + home->ChestDetail.HeroCards);
}

// An empty slot never holds the unlock, however it came to be empty: a word that is no chest read
// on the unlocking slot, or a chest flagged ready by hand taken out while its countdown ran. The
// other chest starts to unlock at once.
TEST(HomeMenuCases, AnEmptySlotHoldsNoUnlock) {
    const struct {
        const char* name;
        const char* chests;
        bool openFirst;  // the first slot's chest is opened and revealed first
    } cases[] = {
        {"a word that is no chest", "Chest,SilverChest,NoChest,NoChest,NoChest;1,2,0,0,0;False,False,False,False,False;0;3000",
         false},
        {"a ready chest taken out", "BronzeChest,SilverChest,NoChest,NoChest,NoChest;1,2,0,0,0;True,False,False,False,False;0;3000",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HomeScreen s;
        s.Open(c.chests);
        HomeMenu* home = s.Home();
        ASSERT_NE(home, nullptr);
        if (c.openFirst) {
            ASSERT_TRUE(s.Tap("ChestSlotButtons[0]"));
            ASSERT_TRUE(home->IsOpeningChest);
            s.FinishReveal();
            ASSERT_FALSE(home->IsOpeningChest);
        }
        EXPECT_EQ(s.Text(home->ChestTimeLabels[0]), "NO CHEST");
        EXPECT_EQ(home->Timers.UnlockingSlot(), -1);
        EXPECT_EQ(s.h.store().getString(kUserChest),
                  "NoChest,SilverChest,NoChest,NoChest,NoChest;1,2,0,0,0;False,False,False,False,False;6;0");
        ASSERT_TRUE(s.Tap("ChestSlotButtons[1]"));
        EXPECT_EQ(s.Text(home->OpenChestLabel), "Start To Unlock");
        EXPECT_FALSE(home->IsOpenWithGems);
        ASSERT_TRUE(s.Tap("OpenChestButton"));
        EXPECT_EQ(home->Timers.UnlockingSlot(), 1);
        EXPECT_EQ(home->ChestSlotButtons[1]->getShownImage(), "BoxChestItem.png");
    }
}

TEST(HomeMenuCases, TheGemSkipCostsWhatItShows) {
    // 7250 s left: 24 gems, a whole number, shown and paid.
    for (int gems : {24, 23}) {
        SCOPED_TRACE(gems);
        HomeScreen s;
        s.Open("GoldChest,NoChest,NoChest,NoChest,NoChest;2,0,0,0,0;False,False,False,False,False;0;7250", "7200;0", gems);
        HomeMenu* home = s.Home();
        ASSERT_TRUE(s.Tap("ChestSlotButtons[0]"));
        EXPECT_EQ(s.Text(home->SpeedGemsPrice), "24");
        ASSERT_TRUE(s.Tap("SpeedGemsButton"));
        if (gems == 24) {
            EXPECT_EQ(home->UserGems, 0);
            EXPECT_EQ(s.h.store().getInteger(kUserGems), 0);
            EXPECT_EQ(home->Timers.ChestReady[0], "True");
            EXPECT_EQ(s.Text(home->OpenChestLabel), "Open Now");  // the popup now opens it
        } else {
            EXPECT_EQ(home->UserGems, 23);
            EXPECT_TRUE(home->Kit.Message.IsOpen());
            EXPECT_EQ(s.Text(home->Kit.Message.Text1), "Not Enough Gems!");
            EXPECT_EQ(home->Timers.ChestReady[0], "False");
            EXPECT_GT(home->Timers.TimeUnlockChest, 7000);
            // Cancel closes the notice; the next message is no gem shortage.
            ASSERT_TRUE(s.Tap("CancelButton"));
            EXPECT_FALSE(home->Kit.Message.IsOpen());
            EXPECT_FALSE(home->IsGemShortage);
            EXPECT_TRUE(s.ButtonsLive());
        }
    }
}

// The gem skip's price steps with the time left (a gem a 300 s): while the popup offers the skip,
// every change of the time left (the seconds passing, the speed-up video, the catch-up after time
// away) gives the price shown and charged for what is left. Before, the popup kept the price it
// was filled with: 16 gems for the 3200 s the speed-up video had left, which cost 10.
TEST(HomeMenuCases, TheSkipCostsWhatTheTimeLeftCostsWhileThePopupIsUp) {
    enum class Change { Seconds, Video, TimeAway };
    struct Case {
        const char* name;
        int unlock;        // seconds left as the screen opens
        const char* first;  // the price the popup opens with
        Change change;
        int until;         // seconds: the time left is at most this once it has changed
        const char* then;  // the price shown and charged then
    };
    const Case cases[] = {
        {"the seconds passing", 3310, "11", Change::Seconds, 3299, "10"},
        {"the last 300 s", 305, "2", Change::Seconds, 300, "1"},
        {"the speed-up video", 5000, "16", Change::Video, 3200, "10"},
        {"time away", 5000, "16", Change::TimeAway, 4000, "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeScreen s;
        s.Open("SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;" +
               std::to_string(c.unlock));
        HomeMenu* home = s.Home();
        ASSERT_TRUE(s.Tap("ChestSlotButtons[0]"));
        ASSERT_EQ(s.Text(home->SpeedGemsPrice), c.first);
        switch (c.change) {
            case Change::Seconds:
                while (home->Timers.TimeUnlockChest > c.until) s.h.frame(1.0f);
                break;
            case Change::Video:
                s.h.host().setReady(true);
                s.h.host().deliverOnFrame(s.h.director().frameNumber() + 3, AdmobHelper::kVideoSpeed, 1800);
                ASSERT_TRUE(s.Tap("SpeedWatchButton"));
                break;
            case Change::TimeAway:  // back from the background: the screen catches up
                s.h.advanceClock(1000);
                s.h.store().setInteger(kUserIsContinue, 1);
                s.h.advance(0.1);
                break;
        }
        ASSERT_LE(home->Timers.TimeUnlockChest, c.until);
        ASSERT_GT(home->Timers.TimeUnlockChest, c.until - 5);
        EXPECT_EQ(s.Text(home->SpeedGemsPrice), c.then);
        ASSERT_TRUE(s.Tap("SpeedGemsButton"));
        EXPECT_EQ(home->Timers.ChestReady[0], "True");
        EXPECT_EQ(s.h.store().getInteger(kUserGems), 100 - std::stoi(c.then));
        EXPECT_EQ(s.Text(home->Kit.Bar.GemsLabel), std::to_string(100 - std::stoi(c.then)));
    }
}

TEST_F(HomeMenuTest, TheSpeedUpVideoShortensTheUnlock) {
    Open("SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;5000");
    HomeMenu* home = Home();
    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    h.host().setReady(true);
    const int before = home->Timers.TimeUnlockChest;
    h.host().deliverOnFrame(h.director().frameNumber() + 3, "speed", 1800);
    ASSERT_TRUE(Tap("SpeedWatchButton"));
    EXPECT_NEAR(home->Timers.TimeUnlockChest, before - 1800, 2);
    EXPECT_EQ(h.store().getInteger(kUserSpeedTime), 0);
}

// The speed-up video makes the chest ready while the popup still offers the skip (its redraw
// pops in first): a skip tapped then costs nothing, the chest being ready already.
TEST_F(HomeMenuTest, ASkipJustAfterTheVideoMadeTheChestReadyCostsNothing) {
    Open("SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;1000");
    HomeMenu* home = Home();
    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    ASSERT_EQ(Text(home->SpeedGemsPrice), "3");
    h.host().deliverOnFrame(h.director().frameNumber() + 3, AdmobHelper::kVideoSpeed, 1800);
    ASSERT_TRUE(h.tapNode("SpeedWatchButton"));
    for (int i = 0; i < 30 && home->Timers.ChestReady[0] != "True"; ++i) h.frame();
    ASSERT_EQ(home->Timers.ChestReady[0], "True");
    ASSERT_TRUE(h.tapNode("SpeedGemsButton"));  // two frames: 0.033 s after the video paid
    h.advance(0.5);
    EXPECT_EQ(home->UserGems, 100);
    EXPECT_EQ(h.store().getInteger(kUserGems), 100);
    EXPECT_EQ(Text(home->Kit.Bar.GemsLabel), "100");
    EXPECT_EQ(Text(home->OpenChestLabel), "Open Now");
}

// While the speed-up video plays, the popup it was asked from is held: its gem skip and a tap
// beside it do nothing (before, the skip was paid and the video's 1800 s then fell on a chest
// already ready). However the video ends, the popup takes presses again and the skip costs what
// it shows.
TEST(HomeMenuCases, TheSpeedUpVideoHoldsThePopupUntilItEnds) {
    enum class End { Reward, OverWithoutReward, NoWord };
    struct Case {
        const char* name;
        End end;
        double wait;  // seconds after the show until the popup is free again
        int left;     // the unlock's seconds then, about
    };
    const Case cases[] = {
        {"the reward", End::Reward, 2.0, 5000 - 1800 - 2},
        {"over without a reward", End::OverWithoutReward, 2.0, 5000 - 2},
        {"no word from the host", End::NoWord, ScreenKit::kVideoWait, 5000 - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeScreen s;
        s.Open("SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;5000");
        HomeMenu* home = s.Home();
        ASSERT_TRUE(s.Tap("ChestSlotButtons[0]"));
        ASSERT_TRUE(home->SpeedGemsButton->isEnabled());
        s.h.host().setReady(true);
        s.h.host().setComplete(false);
        const uint64_t shown = s.h.director().frameNumber() + 1;
        if (c.end == End::Reward) s.h.host().deliverOnFrame(shown + 120, AdmobHelper::kVideoSpeed, 1800);
        ASSERT_TRUE(s.h.tapNode("SpeedWatchButton"));
        s.h.frame();
        s.h.frame();
        EXPECT_FALSE(home->SpeedGemsButton->isEnabled());
        s.h.tapNode("SpeedGemsButton");  // two frames after the video started
        s.h.advance(0.3);
        s.TapScreen();  // beside the popup
        EXPECT_TRUE(home->IsDetailShown);
        EXPECT_EQ(home->UserGems, 100);
        EXPECT_EQ(s.h.store().getInteger(kUserGems), 100);
        EXPECT_EQ(home->Timers.ChestReady[0], "False");
        EXPECT_FALSE(s.ButtonsLive());

        if (c.end == End::OverWithoutReward) {
            s.h.advance(2.0 - 0.8 - 0.1);
            EXPECT_FALSE(home->SpeedGemsButton->isEnabled());
            s.h.host().setComplete(true);
        }
        s.h.advance(c.wait - 0.8 + 0.2);
        EXPECT_NEAR(home->Timers.TimeUnlockChest, c.left, 4);
        ASSERT_TRUE(home->SpeedGemsButton->isEnabled());
        EXPECT_FALSE(home->SpeedWatchButton->isEnabled());  // until the popup is filled again
        const int price = std::stoi(s.Text(home->SpeedGemsPrice));  // what the popup shows
        ASSERT_TRUE(s.Tap("SpeedGemsButton"));
        EXPECT_EQ(home->Timers.ChestReady[0], "True");
        EXPECT_EQ(s.h.store().getInteger(kUserGems), 100 - price);
        s.TapScreen();
        EXPECT_FALSE(home->IsDetailShown);
        EXPECT_TRUE(s.ButtonsLive());
    }
}

// A video whose reward could not be kept is not shown, from the video panel or the chest popup:
// the banner says why at once, and the popup is not held.
TEST(HomeMenuCases, AVideoWhoseRewardCannotBeKeptIsRefusedBeforeItStarts) {
    struct Case {
        const char* video;
        const char* opens;
        const char* watch;
    };
    for (const Case& c : {Case{AdmobHelper::kVideoCoins, "RewardButton", "WatchVideoButton"},
                          Case{AdmobHelper::kVideoSpeed, "ChestSlotButtons[0]", "SpeedWatchButton"}}) {
        SCOPED_TRACE(c.video);
        HomeScreen s;
        s.Open("SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;5000");
        HomeMenu* home = s.Home();
        s.h.host().setReady(true);
        ASSERT_TRUE(s.Tap(c.opens));
        s.h.store().close();
        ASSERT_TRUE(s.Tap(c.watch));
        int shows = 0;
        for (const eng::Host::Call& call : s.h.hostCalls()) shows += call.op == "showVideo";
        EXPECT_EQ(shows, 0);
        EXPECT_TRUE(home->Kit.Notify.Label->isVisible());
        EXPECT_EQ(s.Text(home->Kit.Notify.Label),
                  "The reward cannot be kept now: the settings cannot be saved: the settings file is not open.");
        EXPECT_FALSE(home->Kit.Lock.Holds(HomeMenu::kSpeedVideoHold));
        if (std::string(c.video) == AdmobHelper::kVideoSpeed) {
            EXPECT_TRUE(home->SpeedGemsButton->isEnabled());
        }
    }
}

// Two videos of one kind whose rewards come in the same frame (the second while the first still
// waits in the inbox) are paid together, and the message says what was paid; one alone as ever.
// Before, the second reward replaced the first in its inbox: 150 coins, an energy point or
// 1800 s of the unlock were lost.
TEST(HomeMenuCases, TwoVideosRewardsThatComeTogetherArePaidTogether) {
    struct Case {
        const char* video;
        int amount;
        int videos;
        const char* message;  // "" for none
        int coins, energy, unlockLeft;
    };
    const Case cases[] = {
        {AdmobHelper::kVideoCoins, 150, 1, "+150", 1150, 3, 5000},
        {AdmobHelper::kVideoCoins, 150, 2, "+300", 1300, 3, 5000},
        {AdmobHelper::kVideoEnergy, 1, 2, "+2", 1000, 5, 5000},
        {AdmobHelper::kVideoSpeed, 1800, 1, "", 1000, 3, 3200},
        {AdmobHelper::kVideoSpeed, 1800, 2, "", 1000, 3, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.video) + " x" + std::to_string(c.videos));
        HomeScreen s;
        s.Open("SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;5000");
        HomeMenu* home = s.Home();
        s.h.store().setString(kUserEnergy, "3;2000");
        home->Timers.Energy = 3;
        home->Timers.TimeFullEnergy = 2000;
        const int left = home->Timers.TimeUnlockChest;
        const uint64_t at = s.h.director().frameNumber() + 1;
        for (int v = 0; v < c.videos; ++v) s.h.host().deliverOnFrame(at, c.video, c.amount);
        s.h.frame();
        s.h.frame();
        EXPECT_EQ(s.h.store().getInteger(kUserCoinReward), 0);
        EXPECT_EQ(s.h.store().getInteger(kUserEnergyReward), 0);
        EXPECT_EQ(s.h.store().getInteger(kUserSpeedTime), 0);
        EXPECT_EQ(s.h.store().getInteger(kUserCoins), c.coins);
        EXPECT_EQ(home->Timers.Energy, c.energy);
        EXPECT_NEAR(home->Timers.TimeUnlockChest, c.unlockLeft - (5000 - left), 1);
        EXPECT_EQ(home->Kit.Message.IsOpen(), *c.message != 0);
        if (*c.message) {
            s.h.advance(0.3);
            EXPECT_EQ(s.Text(home->Kit.Message.Amount), c.message);
        }
    }
}

// A reward that comes while the message box is up waits in its inbox until the box is closed,
// then shows in it. Two videos' rewards in one frame: before, the coins replaced the gems'
// message in the same frame.
TEST_F(HomeMenuTest, ARewardThatComesWhileTheBoxIsUpWaitsForItsClose) {
    Open(kAllEmpty);
    HomeMenu* home = Home();
    h.store().setInteger(kUserGemReward, 5);
    h.store().setInteger(kUserCoinReward, 150);
    h.advance(1);
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+5");
    EXPECT_EQ(h.store().getInteger(kUserCoinReward), 150);
    ASSERT_TRUE(Tap("OkButton"));
    h.advance(0.5);
    EXPECT_EQ(Text(home->Kit.Bar.GemsLabel), "105");
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+150");
    ASSERT_TRUE(Tap("OkButton"));
    h.advance(0.5);
    EXPECT_EQ(Text(home->Kit.Bar.CoinsLabel), "1150");
    EXPECT_FALSE(home->Kit.Message.IsOpen());
    EXPECT_EQ(h.store().getInteger(kUserGems), 105);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1150);
    EXPECT_TRUE(ButtonsLive());
}

// The same over a question: coins that come while the box says the gems are short.
TEST_F(HomeMenuTest, ARewardWaitsForTheGemShortageToBeRead) {
    Open("SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;5000", "7200;0", 0);
    HomeMenu* home = Home();
    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    ASSERT_TRUE(Tap("SpeedGemsButton"));
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    h.store().setInteger(kUserCoinReward, 150);
    h.advance(1);
    EXPECT_EQ(home->Kit.Message.Shown(), MessageBox::Kind::Question);
    EXPECT_EQ(Text(home->Kit.Message.Text1), "Not Enough Gems!");
    EXPECT_TRUE(home->Kit.Message.Text1->isVisible());
    ASSERT_TRUE(Tap("OkButton"));
    h.advance(0.5);
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(home->Kit.Message.Shown(), MessageBox::Kind::Reward);
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+150");
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1150);
}

TEST_F(HomeMenuTest, AFreeChestEvery7200SecondsAtMostTwo) {
    Open(kAllEmpty, "2;0");
    HomeMenu* home = Home();
    EXPECT_EQ(Text(home->FreeTimeLabel).substr(0, 7), "00:00:0");
    EXPECT_TRUE(home->FreeBoxShade->isVisible());
    h.advance(2.5);
    EXPECT_EQ(home->Timers.FreeChests, 1);
    EXPECT_EQ(home->Timers.TimeFreeChest, StoredTimers::kFreeChestSeconds - 1);
    EXPECT_EQ(Text(home->FreeTimeLabel), "OPEN");
    EXPECT_FALSE(home->FreeBoxShade->isVisible());
    // Two hours more bring the second, and the countdown stops with two waiting.
    // The game comes back from two hours away: the next frame catches up.
    h.advanceClock(7300);
    h.store().setInteger(kUserIsContinue, 1);
    h.advance(0.5);
    EXPECT_EQ(home->Timers.FreeChests, 2);
    EXPECT_EQ(home->Timers.TimeFreeChest, 0);
    EXPECT_TRUE(home->FreeChestSprite2->isVisible());  // the box was drawn again after the catch-up
    // Opening one starts the countdown again; the other still waits.
    ASSERT_TRUE(Tap("FreeBoxButton"));
    EXPECT_TRUE(home->IsOpeningChest);
    EXPECT_EQ(home->Timers.FreeChests, 1);
    EXPECT_GE(home->Timers.TimeFreeChest, StoredTimers::kFreeChestSeconds - 1);
    EXPECT_EQ(h.store().getString(kUserFreeChest), home->Timers.FreeChestText());
    EXPECT_EQ(home->ChestRewards.size(), 3u);
}

TEST(HomeMenuCases, TheVictoryChestOpensAfterFiveWins) {
    for (int wins : {4, 5}) {
        SCOPED_TRACE(wins);
        HomeScreen s;
        s.Open(kAllEmpty, "7200;0", 100, wins);
        HomeMenu* home = s.Home();
        EXPECT_EQ(home->VictoryOpenLabel->isVisible(), wins == 5);
        ASSERT_TRUE(s.Tap("VictoryBoxButton"));
        if (wins == 4) {
            EXPECT_EQ(s.Text(home->Kit.Notify.Label), "Win 5 games to open this chest.");
            EXPECT_FALSE(home->IsOpeningChest);
            EXPECT_TRUE(home->VictoryBoxButton->isEnabled());
        } else {
            EXPECT_TRUE(home->IsOpeningChest);
            EXPECT_EQ(s.h.store().getInteger(kUserWinChest), 0);
            ASSERT_EQ(home->ChestRewards.size(), 5u);
            EXPECT_EQ(home->ChestRewards[0].RewardType, "Gems");
            EXPECT_EQ(home->UserGems, 100 + home->ChestRewards[0].RewardAmount);
            EXPECT_EQ(s.h.store().getInteger(kUserGems), home->UserGems);
            EXPECT_EQ(s.h.store().getInteger(kMissionChest), 1);
            s.FinishReveal();
            EXPECT_EQ(home->VictoryBars[0]->getImage(), "BarE.png");
            EXPECT_TRUE(home->VictoryBars[0]->isVisible());
        }
    }
}

// A Bronze chest has four cards: the opening presents it, each tap shows one card, a tap on the
// grid gives the screen back; two taps during a card's rise skip it, the next puts it away and
// opens the following card in the same tap.
TEST_F(HomeMenuTest, TheRevealOneCardATapWithItsSkips) {
    Open("BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;True,False,False,False,False;6;0");
    HomeMenu* home = Home();
    const size_t items = StoredItems();
    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    ASSERT_TRUE(home->IsOpeningChest);
    EXPECT_EQ(StoredItems(), items + 1);
    EXPECT_EQ(Text(home->RewardLeftLabel), "x4");
    EXPECT_EQ(Text(home->RewardTitleLabel), "Touch Sceen To Open Chest.");
    EXPECT_FALSE(ButtonsLive());
    h.tap(667, 640);  // card 0 rises out of the chest
    h.advance(0.5);
    EXPECT_EQ(home->RevealIndex, 0);
    EXPECT_TRUE(home->RewardPictures[0]->isVisible());
    EXPECT_EQ(Text(home->RewardLeftLabel), "x3");
    h.advance(2.0);  // and is put away by itself
    EXPECT_FALSE(home->RewardPictures[0]->isVisible());
    EXPECT_EQ(home->RevealStage, 3);
    h.tap(667, 640);  // card 1 starts
    h.tap(667, 640);  // the first tap during its animation only counts
    EXPECT_FALSE(home->CanEndSkip);
    h.tap(667, 640);  // the second shows it at once
    EXPECT_TRUE(home->CanEndSkip);
    EXPECT_TRUE(home->RewardPictures[1]->isVisible());
    h.tap(667, 640);  // puts it away and starts card 2 in the same tap
    EXPECT_EQ(home->RevealIndex, 2);
    h.advance(0.5);
    EXPECT_TRUE(home->RewardPictures[2]->isVisible());
    EXPECT_FALSE(home->RewardPictures[1]->isVisible());
    h.advance(2.0);
    h.tap(667, 640);  // card 3, the last: the item, named by its colour and slot
    h.advance(0.5);
    EXPECT_EQ(Text(home->RewardLeftLabel), "");
    EXPECT_EQ(home->ChestRewards[3].RewardType, "Item");
    EXPECT_EQ(Text(home->RewardAmountLabels[3]),
              home->ChestRewards[3].RewardItem.ItemLv + " " + home->ChestRewards[3].RewardItem.ItemType);
    h.advance(3.5);  // the summary grid
    EXPECT_TRUE(home->RevealDone);
    EXPECT_EQ(Text(home->RewardTitleLabel), "Collect Your Reward Chest.");
    EXPECT_EQ(home->RewardPictures[1]->getPosition(), home->GetPostionReward(1, 4));
    EXPECT_FALSE(ButtonsLive());
    h.tap(667, 640);  // gives the screen back
    h.advance(0.5);
    EXPECT_FALSE(home->IsOpeningChest);
    EXPECT_TRUE(ButtonsLive());
    EXPECT_FALSE(home->ScreenCover->isVisible());
    EXPECT_FALSE(home->RewardPictures[1]->isVisible());
}

TEST_F(HomeMenuTest, AnOpeningWhoseDatabaseCannotBeWrittenPaysNothingAndKeepsTheChest) {
    Open("GoldChest,NoChest,NoChest,NoChest,NoChest;2,0,0,0,0;True,False,False,False,False;6;0");
    HomeMenu* home = Home();
    MakeDatabaseReadOnly();
    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    EXPECT_FALSE(home->IsOpeningChest);
    EXPECT_EQ(home->Timers.ChestNames[0], "GoldChest");
    EXPECT_EQ(home->Timers.ChestReady[0], "True");
    EXPECT_EQ(home->UserCoins, 1000);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1000);
    EXPECT_EQ(h.store().getInteger(kMissionChest), 0);
    EXPECT_NE(Text(home->Kit.Notify.Label).find("cannot be opened"), std::string::npos);
    EXPECT_GT(home->Kit.Notify.Label->getOpacity(), 0);
    h.advance(0.5);
    EXPECT_TRUE(ButtonsLive());
}

// The lock is held by its owners: a message box opened over a reveal and closed again leaves the
// buttons held until the reveal ends; a touch that closes the add-energy popup over a tutorial
// step frees nothing.
TEST_F(HomeMenuTest, TheLockIsReleasedOnlyByItsOwners) {
    Open("BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;True,False,False,False,False;6;0");
    HomeMenu* home = Home();
    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    ASSERT_TRUE(home->IsOpeningChest);
    h.store().setInteger(kUserGemReward, 5);
    h.advance(0.5);
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+5");
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_FALSE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Bar.GemsLabel), "105");
    EXPECT_FALSE(ButtonsLive());
    EXPECT_TRUE(home->ScreenCover->isVisible());
    FinishReveal();
    EXPECT_TRUE(ButtonsLive());

    home->Kit.Lock.Take(HomeMenu::kTutorialHold);
    ASSERT_TRUE(Tap("EnergyBarButton"));
    ASSERT_TRUE(home->Kit.Popup.IsOpen());
    TapScreen();
    EXPECT_FALSE(home->Kit.Popup.IsOpen());
    EXPECT_FALSE(ButtonsLive());
    home->Kit.Lock.Release(HomeMenu::kTutorialHold);
    EXPECT_TRUE(ButtonsLive());
}

TEST_F(HomeMenuTest, TheEnergyRewardNoticeShowsTheAmountGranted) {
    h.store().setString(kUserEnergy, "3;2000");
    Open(kAllEmpty);
    HomeMenu* home = Home();
    h.store().setInteger(kUserEnergyReward, 2);
    h.advance(0.5);
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+2");
    EXPECT_EQ(home->Kit.Message.Amount->getBMFontFilePath(), "fonts/RedFont.fnt");
}

TEST(HomeMenuCases, NavigationLeavesForEachScreen) {
    const struct {
        const char* button;
        const char* screen;
        int shopMode;  // -1: not written
    } cases[] = {{"StoryButton", "Maps", -1},
                 {"ItemsButton", "Inventory", -1},
                 {"ShopButton", "Shops", -1},
                 {"HeroesButton", "SelectMenu", -1},
                 {"AddCoinsButton", "Shops", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        HomeScreen s;
        s.Open(kAllEmpty);
        s.h.store().setInteger(kUserShopMode, -1);
        ASSERT_TRUE(s.h.tapNode(c.button));
        s.h.advance(0.6);
        ASSERT_NE(s.h.scene(), nullptr);
        ASSERT_FALSE(s.h.scene()->getChildren().empty());
        EXPECT_EQ(s.h.scene()->getChildren().front()->getName(), c.screen);
        EXPECT_EQ(s.h.store().getInteger(kUserShopMode), c.shopMode);
    }
}

}  // namespace
