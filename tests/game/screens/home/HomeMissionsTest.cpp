/*
 * Tests the home screen's mission board, its milestone rewards, its video tiers and the daily
 * reset, by tapping nodes in a simulated game and reading back labels, store keys and hero rows.
 * Board adds the opening steps and taps to the shared HomeScreen, which owns the harness with its
 * clock, store and host. A test seeds counters and flags in the store, opens a panel, taps, lets
 * time pass, then checks both the screen and the stored values. The panels take their text from
 * the store when they open, so seeding comes before opening. Table tests build a new Board per
 * case; the others get one from the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/MissionRules.h"
#include "screens/home/HomeMenu.h"
#include "save/AdmobHelper.h"
#include "save/DailyMissions.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"
#include "support/Harness.h"
#include "HomeTesting.h"

namespace {

using hometest::kAllEmpty;

// Looks up the store key of the counter that the mission at this table index watches, so tests can
// raise a mission's progress without naming its key. The index is zero-based and must be below
// kMissions.
std::string Key(int mission) {
    return DailyMissions::CounterKey(MissionRules::Table()[static_cast<size_t>(mission)].Watches);
}

// The home screen with its mission board: the last hero is Lee, so mission cards go to him.
class Board : public hometest::HomeScreen {
public:
    // The hero and the level must be stored before Open, which builds the scene and lets it run
    // for 1.3 s. Open also seeds 1000 coins and 100 gems, the base of the totals expected below.
    void OpenHome(int level = 1) {
        h.store().setString(kUserLastHero, "Lee");
        SetLevel(level);
        Open(kAllEmpty);
    }
    // A failed ASSERT in a helper returns from the helper alone; the calling test still runs its
    // next lines.
    void OpenBoard() {
        ASSERT_TRUE(Tap("MissionButton"));
        ASSERT_TRUE(Home()->MissionList->isVisible());
    }
    // Scrolls the row into the list's view and taps its button; its press takes 0.22 s, and a
    // success popup holds the list from 0.2 s after it starts.
    void TapRow(int i) {
        // A row outside the list's view cannot be reached by a tap, so the list jumps first and
        // one frame passes for the new position to take effect.
        Home()->MissionList->jumpToItem(i, {0.5f, 0.5f}, {0.5f, 0.5f});
        h.frame();
        ASSERT_TRUE(h.tapNode(eng::NodeNames::indexed("MissionButtons", static_cast<size_t>(i))));
        // Covers the 0.22 s press and the 0.2 s until the popup takes hold, 0.42 s together, with
        // some time to spare.
        h.advance(0.6);
    }
    void OpenVideos() {
        ASSERT_TRUE(Tap("RewardButton"));
        ASSERT_TRUE(Home()->VideoCountLabel->isVisible());
    }
    // Returns the stored text as it is, so a test sees the exact number of entries written;
    // DailyMissions::ReadFlags is used where one parsed flag is enough.
    std::string Flags(const char* key) { return h.store().getString(key); }
    // The per-second tick runs once a frame of a whole second.
    void RunSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) h.frame(1.0f);
    }
};

// Each TEST_F gets a new Board, and so its own harness. Tests that loop over cases use plain TEST
// and build a Board inside the loop, so no case inherits the store of the one before.
class HomeMissionsTest : public ::testing::Test, public Board {};

// Every mission: its row follows its own counter, and its claim pays its reward, adds its points
// and marks it for the day; a second press pays nothing more.
TEST(HomeMissionsCases, EachMissionsCounterAndClaim) {
    using Reward = MissionRules::Reward;
    for (int i = 0; i < MissionRules::kMissions; ++i) {
        SCOPED_TRACE(i);
        const MissionRules::Mission& m = MissionRules::Table()[static_cast<size_t>(i)];
        Board s;
        s.OpenHome();
        HomeMenu* home = s.Home();
        // One short of the target is the highest count that must still read "Go", so this checks
        // the edge of the "done" condition. A target of 5 shows "4/5".
        s.h.store().setInteger(Key(i), m.Target - 1);
        s.OpenBoard();
        const size_t k = static_cast<size_t>(i);
        EXPECT_EQ(s.Text(home->MissionProgressLabels[k]),
                  std::to_string(m.Target - 1) + "/" + std::to_string(m.Target));
        EXPECT_EQ(s.Text(home->MissionStateLabels[k]), "Go");
        // Done while the board stands open: the row still reads "Go", the press claims it.
        s.h.store().setInteger(Key(i), m.Target);
        // Read before the tap, because the card reward is checked as a difference from this
        // number.
        const int leeCards = s.StoredHero("Lee").HeroNumber;
        s.TapRow(i);
        EXPECT_EQ(s.Text(home->MissionStateLabels[k]), "Claimed");
        EXPECT_FALSE(home->MissionButtons[k]->isEnabled());
        // No points were earned before in this Board, so the total equals this one mission's
        // points.
        EXPECT_EQ(s.h.store().getInteger(kMissionProcess), m.Points);
        EXPECT_EQ(DailyMissions::ReadFlags(s.h.store(), kMissionClaimed)[k], "Yes");
        EXPECT_TRUE(home->IsMissionSuccessShown);
        EXPECT_EQ(s.Text(home->SuccessAmount), "x" + std::to_string(m.Amount));
        switch (m.Kind) {
            case Reward::Coins:
                // Open stored 1000 coins and 100 gems, so the reward is what lies above those
                // amounts.
                EXPECT_EQ(s.h.store().getInteger(kUserCoins), 1000 + m.Amount);
                EXPECT_EQ(home->SuccessIcon->getImage(), "CoinsSmall.png");
                break;
            case Reward::Gems:
                EXPECT_EQ(s.h.store().getInteger(kUserGems), 100 + m.Amount);
                EXPECT_EQ(home->SuccessIcon->getImage(), "GemIcon.png");
                break;
            case Reward::HeroCards:
                EXPECT_EQ(s.StoredHero("Lee").HeroNumber, leeCards + m.Amount);
                // The icon follows the hero who gets the cards, here Lee, the last hero stored by
                // OpenHome.
                EXPECT_EQ(home->SuccessIcon->getImage(), "CardLee.png");
                break;
        }
        s.TapScreen();  // the popup goes
        EXPECT_FALSE(home->IsMissionSuccessShown);
        const int coins = s.h.store().getInteger(kUserCoins), gems = s.h.store().getInteger(kUserGems);
        // The claimed row's button is disabled, so a tap could not reach the handler. Selecting
        // the mission and calling the handler directly checks that the handler itself refuses a
        // second payment.
        home->SelectedMission = i;
        home->ItemMissionClick();  // a claimed mission pays nothing more
        EXPECT_EQ(s.h.store().getInteger(kUserCoins), coins);
        EXPECT_EQ(s.h.store().getInteger(kUserGems), gems);
        EXPECT_EQ(s.h.store().getInteger(kMissionProcess), m.Points);
    }
}

// Taps "Go" on missions whose counters are still at zero. The cases fall into four groups: another
// screen opens, the board stays as it is (3), the board closes and leaves the home screen free (8
// and 9), or a question about watching a video takes the board's place (4).
TEST(HomeMissionsCases, AMissionNotYetDoneLeadsWhereItIsDone) {
    const struct {
        int mission;
        const char* screen;  // the screen that replaces the home screen; nullptr: it stays
        bool panelOpen;
        bool question;
    } cases[] = {{0, "Maps", true, false},    {2, "Maps", true, false},     {5, "SelectMenu", true, false},
                 {7, "SelectMenu", true, false}, {13, "Shops", true, false},  {16, "Maps", true, false},
                 {3, nullptr, true, false},   {8, nullptr, false, false},   {9, nullptr, false, false},
                 {4, nullptr, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        Board s;
        s.OpenHome();
        s.OpenBoard();
        s.TapRow(c.mission);
        s.h.advance(0.1);
        // The first child of the running scene is the screen's own layer, so its name tells which
        // screen is up.
        const std::string shown = s.h.scene()->getChildren().front()->getName();
        EXPECT_EQ(shown, c.screen ? c.screen : "HomeMenu");
        // On another screen Home() gives nullptr, because its cast to HomeMenu fails, so the
        // checks below are for the home screen alone.
        if (c.screen) continue;
        HomeMenu* home = s.Home();
        EXPECT_EQ(home->MissionList->isVisible(), c.panelOpen);
        EXPECT_EQ(home->Kit.Message.IsOpen(), c.question);
        // Being led somewhere is not a claim: the flags must still hold their default text.
        EXPECT_EQ(s.h.store().getString(kMissionClaimed), StoredSettings::DefaultText(kMissionClaimed));
        if (c.question) {
            EXPECT_EQ(s.Text(home->Kit.Message.Text1), "Watch Video Ads ");
            EXPECT_EQ(s.Text(home->Kit.Message.Text2), "To Get Reward!");
            // Its OK offers the coin video.
            ASSERT_TRUE(s.Tap("OkButton"));
            // ASSERT rather than EXPECT, because back() on an empty list is undefined behaviour.
            ASSERT_FALSE(s.h.hostCalls().empty());
            EXPECT_EQ(s.h.hostCalls().back().video, "coins");
        }
        // With neither the board nor the question open, nothing may still hold the screen's
        // buttons.
        if (!c.panelOpen && !c.question) {
            EXPECT_TRUE(s.ButtonsLive());
        }
    }
}

// Rows and milestone buttons show what their claims pay at the player's level.
TEST_F(HomeMissionsTest, AmountsShownAreAmountsPaid) {
    // Rewards grow with the player's level, so a high level shows whether a row prints the scaled
    // amount or a fixed one.
    OpenHome(35);
    HomeMenu* home = Home();
    // Ten is enough to finish mission 9, whose row then reads "Collect" and can be claimed below.
    h.store().setInteger(kMissionChest, 10);
    OpenBoard();
    EXPECT_EQ(Text(home->MissionRewardLabels[9]), "x300");
    EXPECT_EQ(Text(home->MissionRewardLabels[0]), "x125");
    EXPECT_EQ(Text(home->MissionRewardLabels[16]), "x20");
    EXPECT_EQ(home->MissionRewardLabels[16]->getBMFontFilePath(), "fonts/GreenFont.fnt");
    const char* milestones[] = {"x450", "x15", "x550", "x4", "x800"};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(Text(home->MilestoneLabels[k]), milestones[k]);
    EXPECT_EQ(Text(home->MissionProgressLabels[13]), "0/100");  // nothing raises the gems spent
    EXPECT_EQ(Text(home->MissionProgressLabels[3]), "0/1");    // nor the shares
    EXPECT_EQ(Text(home->MissionStateLabels[9]), "Collect");
    EXPECT_EQ(home->MissionButtons[9]->getNormalImage(), "MenuShopClick.png");
    TapRow(9);
    // 1000 coins at the start plus the 300 shown on the row; the popup and the top bar must agree
    // with the store.
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1300);
    EXPECT_EQ(Text(home->SuccessAmount), "x300");
    EXPECT_EQ(Text(home->Kit.Bar.CoinsLabel), "1300");
}

TEST_F(HomeMissionsTest, ACardClaimThatCannotBeWrittenPaysNothingAndStaysOpen) {
    OpenHome();
    HomeMenu* home = Home();
    h.store().setInteger(kMissionWin, 3);
    OpenBoard();
    // The count is read while the database can still be opened. StoredHero returns an empty
    // DataHero when opening fails, so both reads have to lie outside the read-only stretch.
    const int cards = StoredHero("Lee").HeroNumber;
    MakeDatabaseReadOnly();
    TapRow(1);
    MakeDatabaseWritable();
    EXPECT_EQ(StoredHero("Lee").HeroNumber, cards);
    // The flag and the points must wait for the card write to succeed. If they were stored first,
    // a failed write would use up the day's claim and leave the player without the cards.
    EXPECT_EQ(DailyMissions::ReadFlags(h.store(), kMissionClaimed)[1], "No");
    EXPECT_EQ(h.store().getInteger(kMissionProcess), 0);
    EXPECT_EQ(Text(home->MissionStateLabels[1]), "Collect");
    EXPECT_FALSE(home->IsMissionSuccessShown);
    EXPECT_NE(Text(home->Kit.Notify.Label).find("cannot be claimed"), std::string::npos);
}

TEST_F(HomeMissionsTest, MilestonePayoutsOncePerDay) {
    OpenHome(35);
    HomeMenu* home = Home();
    // At 100 points the bar is full and all five milestones are reached, so each shows a green dot
    // and a hint.
    h.store().setInteger(kMissionProcess, 100);
    OpenBoard();
    EXPECT_EQ(Text(home->MissionPointsLabel), "100");
    EXPECT_FLOAT_EQ(home->MissionBar->getPercentage(), 100);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(home->MilestoneDots[k]->getImage(), "GreenDot.png");
        EXPECT_TRUE(home->MilestoneHints[k]->isVisible());
    }
    // Node names count from 1 and the arrays from 0: "MilestoneButtons[1]" goes with
    // MilestoneHints[0] and the first flag.
    ASSERT_TRUE(Tap("MilestoneButtons[1]"));
    // 1000 coins at the start plus the 450 this milestone pays at level 35.
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1450);
    EXPECT_EQ(Text(home->SuccessAmount), "x450");
    EXPECT_EQ(Flags(kMissionReward), "Yes,No,No,No,No");
    EXPECT_TRUE(home->MilestoneClaimedLabels[0]->isVisible());
    EXPECT_FALSE(home->MilestoneHints[0]->isVisible());
    // Its own button, back after its press, only dismisses the popup.
    ASSERT_TRUE(Tap("MilestoneButtons[1]"));
    EXPECT_FALSE(home->IsMissionSuccessShown);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1450);

    // The cards may go to either of these two heroes, so the sum of both is compared: it must grow
    // by 15 whoever gets them.
    const int blue = StoredHero("Rocky").HeroNumber + StoredHero("Fuji").HeroNumber;
    ASSERT_TRUE(Tap("MilestoneButtons[2]"));
    EXPECT_EQ(StoredHero("Rocky").HeroNumber + StoredHero("Fuji").HeroNumber, blue + 15);
    EXPECT_EQ(Text(home->SuccessAmount), "x15");  // the cards granted
    const std::string icon = home->SuccessIcon->getImage();
    EXPECT_TRUE(icon == "CardRocky.png" || icon == "CardFuji.png") << icon;
    TapScreen();
    const int red = StoredHero("Benny").HeroNumber + StoredHero("Lady").HeroNumber;
    ASSERT_TRUE(Tap("MilestoneButtons[4]"));
    EXPECT_EQ(StoredHero("Benny").HeroNumber + StoredHero("Lady").HeroNumber, red + 4);
    EXPECT_EQ(Text(home->SuccessAmount), "x4");
    // Milestone 3 was skipped and stays "No": milestones can be claimed in any order, and each
    // sets just its own flag.
    EXPECT_EQ(Flags(kMissionReward), "Yes,Yes,No,Yes,No");
    TapScreen();

    // A claimed milestone only clicks.
    ASSERT_TRUE(Tap("MilestoneButtons[1]"));
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1450);
    EXPECT_FALSE(home->IsMissionSuccessShown);
}

TEST_F(HomeMissionsTest, AMilestoneNotReachedOrNotWritable) {
    OpenHome();
    HomeMenu* home = Home();
    // 95 points reach the fourth milestone but not the fifth, so the two dots differ in colour.
    h.store().setInteger(kMissionProcess, 95);
    OpenBoard();
    EXPECT_EQ(home->MilestoneDots[3]->getImage(), "GreenDot.png");
    EXPECT_EQ(home->MilestoneDots[4]->getImage(), "GrayDot.png");
    ASSERT_TRUE(Tap("MilestoneButtons[5]"));
    EXPECT_EQ(Text(home->Kit.Notify.Label), "Reward conditions are not met.");
    EXPECT_EQ(Flags(kMissionReward), "No,No,No,No,No");
    EXPECT_FALSE(home->IsMissionSuccessShown);
    MakeDatabaseReadOnly();
    // Milestone 2 pays hero cards, so its claim depends on the database write. The failed attempt
    // must leave the flag at "No", and the same tap then succeeds once the file is writable again.
    ASSERT_TRUE(Tap("MilestoneButtons[2]"));
    EXPECT_EQ(Flags(kMissionReward), "No,No,No,No,No");
    EXPECT_FALSE(home->IsMissionSuccessShown);
    EXPECT_NE(Text(home->Kit.Notify.Label).find("cannot be claimed"), std::string::npos);
    MakeDatabaseWritable();
    ASSERT_TRUE(Tap("MilestoneButtons[2]"));
    EXPECT_EQ(Flags(kMissionReward), "No,Yes,No,No,No");
}

TEST_F(HomeMissionsTest, TheSuccessPopupHoldsTheBoardUntilATouch) {
    OpenHome();
    HomeMenu* home = Home();
    // Five games finish mission 0, so its row can be claimed at once.
    h.store().setInteger(kMissionGame, 5);
    OpenBoard();
    TapRow(0);
    ASSERT_TRUE(home->IsMissionSuccessShown);
    EXPECT_TRUE(home->SuccessDimmer->isVisible());
    EXPECT_FALSE(home->MissionList->isEnabled());
    EXPECT_FALSE(home->MissionCloseButton->isVisible());
    EXPECT_FALSE(home->MilestoneButtons[0]->isEnabled());
    // The points label already shows the mission's 5 points behind the popup, without the board
    // being reopened.
    EXPECT_EQ(Text(home->MissionPointsLabel), "5");
    TapScreen();
    EXPECT_FALSE(home->IsMissionSuccessShown);
    EXPECT_FALSE(home->SuccessDimmer->isVisible());
    EXPECT_TRUE(home->MissionList->isEnabled());
    EXPECT_TRUE(home->MissionCloseButton->isEnabled());
}

// The panel holds the screen's buttons under its own name: its close gives back only that.
TEST_F(HomeMissionsTest, TheCloseReleasesOnlyThePanelsHold) {
    OpenHome();
    HomeMenu* home = Home();
    OpenBoard();
    EXPECT_FALSE(ButtonsLive());
    EXPECT_FALSE(home->ShopBadge->isVisible());
    // Adds a second hold beside the panel's own. The buttons come back when the last hold is
    // released, so closing the board alone must leave them disabled.
    home->Kit.Lock.Take(HomeMenu::kTutorialHold);
    ASSERT_TRUE(Tap("MissionCloseButton"));
    EXPECT_FALSE(home->MissionList->isVisible());
    EXPECT_FALSE(ButtonsLive());
    // The badges depend on the panel and not on the holds: they return with the close, even while
    // the tutorial still holds the buttons.
    EXPECT_TRUE(home->ShopBadge->isVisible());
    EXPECT_TRUE(home->MissionBadge->isVisible());
    home->Kit.Lock.Release(HomeMenu::kTutorialHold);
    EXPECT_TRUE(ButtonsLive());
    EXPECT_TRUE(home->MissionButton->isEnabled());
}

// Flag strings shorter than their entries read the missing ones as "No".
TEST_F(HomeMissionsTest, ShortFlagStringsReadTheMissingFlagsAsNo) {
    OpenHome();
    HomeMenu* home = Home();
    // Two flags are stored for seventeen missions, one for five milestones and one for five video
    // tiers.
    h.store().setString(kMissionClaimed, "Yes,Yes");
    h.store().setString(kMissionReward, "Yes");
    h.store().setString(kVideoClaim, "Yes");
    h.store().setInteger(kMissionGame, 10);
    h.store().setInteger(kMissionProcess, 40);
    h.store().setInteger(kMissionVideo, 10);
    OpenBoard();
    EXPECT_EQ(Text(home->MissionStateLabels[0]), "Claimed");
    EXPECT_EQ(Text(home->MissionStateLabels[11]), "Collect");
    EXPECT_TRUE(home->MilestoneClaimedLabels[0]->isVisible());
    EXPECT_TRUE(home->MilestoneHints[1]->isVisible());
    TapRow(11);
    // A claim writes the whole list back: the two stored flags are kept, index 11 becomes "Yes"
    // and the gaps are filled with "No", which makes seventeen entries.
    EXPECT_EQ(Flags(kMissionClaimed), "Yes,Yes,No,No,No,No,No,No,No,No,No,Yes,No,No,No,No,No");
    TapScreen();
    ASSERT_TRUE(Tap("MilestoneButtons[2]"));
    EXPECT_EQ(Flags(kMissionReward), "Yes,Yes,No,No,No");
    TapScreen();
    ASSERT_TRUE(Tap("MissionCloseButton"));
    h.advance(0.3);
    OpenVideos();
    EXPECT_TRUE(home->VideoClaimedLabels[0]->isVisible());
    EXPECT_FALSE(home->VideoTierButtons[0]->isEnabled());
    EXPECT_TRUE(home->VideoTierButtons[1]->isEnabled());
}

// The reset at 07:00, by the engine's clock, over days and months, at the screen's start and on
// its countdown.
TEST(HomeMissionsCases, TheDailyResetAtSevenByTheWholeDate) {
    // A new day starts at 07:00. With 4 March stored and the clock at 06:59:50 on the 5th, nothing
    // happens at the start and the reset comes ten seconds later. With 30 April stored and the
    // clock at 06:59:50 on 2 May, the 07:00 of 1 May has already been missed, so the reset comes
    // at once, and the 07:00 that follows finds the date already current.
    const struct {
        const char* what;
        int day, date;             // stored: day of the month, whole date (0: none)
        eng::LocalTime clock;      // when the home screen opens
        bool resetAtStart;
        int run;                   // seconds then run on the screen
        bool resetAfter;           // a second reset (of what was counted after the start)
    } cases[] = {
        {"the next day, at 07:00 on the countdown", 4, 20240304, {2024, 3, 5, 6, 59, 50}, false, 12, true},
        {"the same day later: nothing", 5, 20240305, {2024, 3, 5, 9, 0, 0}, false, 5, false},
        {"the same day of the next month", 12, 20240412, {2024, 5, 12, 10, 0, 0}, true, 5, false},
        {"the 2nd after the 30th: at once, and not again at 07:00", 30, 20240430, {2024, 5, 2, 6, 59, 50}, true,
         12, false},
        {"the 1st after the 30th: at 07:00", 30, 20240430, {2024, 5, 1, 6, 59, 50}, false, 12, true},
        {"a save with the day alone: today, nothing", 12, 0, {2024, 5, 12, 10, 0, 0}, false, 5, false},
        {"a clock set back before the last reset", 12, 20240612, {2024, 5, 12, 10, 0, 0}, true, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board s;
        // The clock and the stored day must be set before OpenHome, because the screen makes its
        // first check as it starts.
        s.h.setClock(c.clock);
        eng::Store& store = s.h.store();
        store.setInteger(kMissionDay, c.day);
        store.setInteger(kMissionDate, c.date);
        store.setInteger(kMissionGame, 4);
        store.setInteger(kMissionVideo, 7);
        store.setInteger(kMissionProcess, 35);
        store.setString(kMissionClaimed, "Yes,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No");
        store.setString(kVideoClaim, "Yes,No,No,No,No");
        s.OpenHome();
        EXPECT_EQ(store.getInteger(kMissionGame), c.resetAtStart ? 0 : 4);
        EXPECT_EQ(store.getInteger(kMissionVideo), c.resetAtStart ? 0 : 7);
        EXPECT_EQ(store.getInteger(kMissionProcess), c.resetAtStart ? 0 : 35);
        EXPECT_EQ(store.getString(kVideoClaim), c.resetAtStart ? "No,No,No,No,No" : "Yes,No,No,No,No");
        const eng::LocalTime now = s.h.now();
        if (c.resetAtStart) {
            EXPECT_EQ(store.getInteger(kMissionDay), now.day);
            EXPECT_EQ(store.getInteger(kMissionDate), MissionRules::DateNumber(now.year, now.month, now.day));
        }
        // A counter raised now can be cleared only by a reset on the countdown, so it tells a
        // second reset from the one at the start.
        store.setInteger(kMissionWin, 2);  // counted after the start
        s.RunSeconds(c.run);
        EXPECT_EQ(store.getInteger(kMissionWin), c.resetAfter ? 0 : 2);
        if (c.resetAfter) {
            EXPECT_EQ(store.getString(kMissionClaimed), StoredSettings::DefaultText(kMissionClaimed));
            EXPECT_EQ(store.getInteger(kMissionDay), s.h.now().day);
            // The next check comes at 07:00 tomorrow.
            EXPECT_NEAR(s.Home()->MissionRefreshTime(), 86400, 12);
        }
        // The day's date is kept from the first check on.
        EXPECT_EQ(store.getInteger(kMissionDate) % 100, store.getInteger(kMissionDay));
    }
}

// A reset while the board is open shows the new day there, so no claim writes yesterday's flags.
TEST_F(HomeMissionsTest, AResetWhileTheBoardIsOpenShowsTheNewDay) {
    // Ten seconds before the reset, so the twelve seconds run below cross 07:00 with the board
    // open.
    h.setClock({2024, 3, 5, 6, 59, 50});
    h.store().setInteger(kMissionDay, 4);
    h.store().setInteger(kMissionDate, 20240304);
    h.store().setString(kMissionClaimed, "Yes,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No");
    h.store().setInteger(kMissionGame, 10);
    h.store().setInteger(kMissionProcess, 5);
    OpenHome();
    HomeMenu* home = Home();
    OpenBoard();
    EXPECT_EQ(Text(home->MissionStateLabels[0]), "Claimed");
    RunSeconds(12);
    // The counter stood at 10, enough for mission 0. "Go" therefore shows that both the claim and
    // the count were cleared and the row was redrawn.
    EXPECT_EQ(Text(home->MissionStateLabels[0]), "Go");
    EXPECT_EQ(Text(home->MissionPointsLabel), "0");
    h.store().setInteger(kMissionGame, 5);
    TapRow(0);
    EXPECT_EQ(Flags(kMissionClaimed), "Yes,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No");
    // Counted from zero: the 5 points stored before the reset would have made this 10.
    EXPECT_EQ(h.store().getInteger(kMissionProcess), 5);
}

// The bar is full at 25 videos: 12 give 12 / 25 = 48 percent, and 30 stop at 100. A tier can be
// claimed when its marker is green and its flag is "No", so 30 videos with the first and last
// tiers claimed leave the middle three. The first tier's amount rises with the level: 300 at level
// 7, 500 at level 8.
TEST(HomeMissionsCases, TheVideoTiersByTheDaysCount) {
    const struct {
        int videos;
        const char* claims;
        int level;
        const char* count;
        float bar;
        int green;                // markers 1 to 5 that are green
        bool claimable[5];
        bool claimed[5];
        const char* tier1;        // the first tier's amount
    } cases[] = {
        {0, "No,No,No,No,No", 1, "0", 0, 0, {}, {}, "x300"},
        {12, "No,No,No,No,No", 7, "12", 48, 2, {true, true}, {}, "x300"},
        {12, "No,Yes,No,No,No", 8, "12", 48, 2, {true, false}, {false, true}, "x500"},
        {30, "Yes,No,No,No,Yes", 30, "30", 100, 5, {false, true, true, true, false}, {true, false, false, false, true},
         "x1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.videos);
        Board s;
        s.OpenHome(c.level);
        s.h.store().setInteger(kMissionVideo, c.videos);
        s.h.store().setString(kVideoClaim, c.claims);
        s.OpenVideos();
        HomeMenu* home = s.Home();
        EXPECT_EQ(s.Text(home->VideoCountLabel), c.count);
        EXPECT_FLOAT_EQ(home->VideoBar->getPercentage(), c.bar);
        // The marker at index 0 stands before the first tier and stays grey, so tier k has its
        // marker at k + 1.
        EXPECT_EQ(home->VideoDots[0]->getImage(), "GrayDot.png");
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(home->VideoDots[k + 1]->getImage(), static_cast<int>(k) < c.green ? "GreenDot.png" : "GrayDot.png");
            EXPECT_EQ(home->VideoTierButtons[k]->isEnabled(), c.claimable[k]) << k;
            EXPECT_EQ(home->VideoTierGlows[k]->isVisible(), c.claimable[k]) << k;
            EXPECT_EQ(home->VideoClaimedLabels[k]->isVisible(), c.claimed[k]) << k;
        }
        EXPECT_EQ(s.Text(home->VideoAmountLabels[0]), c.tier1);
    }
}

TEST_F(HomeMissionsTest, AVideoTierPaysOnceAndTheMessageSaysWhat) {
    OpenHome(8);
    HomeMenu* home = Home();
    h.store().setInteger(kMissionVideo, 12);
    OpenVideos();
    ASSERT_TRUE(Tap("VideoTierButtons[2]"));  // tier 2: gems
    // 100 gems at the start plus 25. The flag is stored with the payment, before the message is
    // closed.
    EXPECT_EQ(h.store().getInteger(kUserGems), 125);
    EXPECT_EQ(Flags(kVideoClaim), "No,Yes,No,No,No");
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+25");
    EXPECT_EQ(Text(home->Kit.Message.Title), "Reward Videos");
    // The message takes the place of the video panel, so the panel has to be opened again for the
    // next tier.
    EXPECT_FALSE(home->VideoCountLabel->isVisible());
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_EQ(Text(home->Kit.Bar.GemsLabel), "125");
    EXPECT_TRUE(ButtonsLive());
    OpenVideos();
    EXPECT_TRUE(home->VideoClaimedLabels[1]->isVisible());
    EXPECT_FALSE(home->VideoTierButtons[1]->isEnabled());
    ASSERT_TRUE(Tap("VideoTierButtons[1]"));  // tier 1: coins
    // Tier 1 pays 500 at level 8, on top of the 1000 coins at the start. The flag of tier 2 must
    // survive this second write.
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1500);
    EXPECT_EQ(Flags(kVideoClaim), "Yes,Yes,No,No,No");
}

// Five videos today: Watch, and at once tier 1. The tier's "+300" stays until the player closes
// it (the video's "+150" took its place 2 s later); the video's 150 coins wait in their inbox for
// the next visit, which pays and shows them.
TEST_F(HomeMissionsTest, AVideoThatPaysOverATiersMessageWaitsForTheNextVisit) {
    OpenHome();
    HomeMenu* home = Home();
    h.store().setInteger(kMissionVideo, 5);
    OpenVideos();
    h.host().setReady(true);
    // The delivery is set up before the tap and falls after the tier's message has opened, but
    // within the 2.5 s run below.
    h.host().deliverOnFrame(h.director().frameNumber() + 121, AdmobHelper::kVideoCoins, 150);
    // Uses tapNode and a single frame instead of Tap, which would let 0.4 s pass between the two
    // presses.
    ASSERT_TRUE(h.tapNode("WatchVideoButton"));
    h.frame();
    ASSERT_TRUE(h.tapNode("VideoTierButtons[1]"));
    h.advance(0.5);
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+300");
    h.advance(2.5);
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+300");
    // 1000 plus the tier's 300; the video's 150 are in kUserCoinReward and not yet in the balance.
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1300);
    EXPECT_EQ(h.store().getInteger(kUserCoinReward), 150);
    ASSERT_TRUE(Tap("OkButton"));
    // A second more on the same visit shows that closing the message does not bring up the waiting
    // reward.
    h.advance(1);
    EXPECT_FALSE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Bar.CoinsLabel), "1300");

    h.runScene(HomeMenu::createScene());
    h.frame();
    h.advance(1.3);
    // The new scene has its own HomeMenu, so the pointer to the old one must not be used any more.
    home = Home();
    ASSERT_TRUE(home->Kit.Message.IsOpen());
    EXPECT_EQ(Text(home->Kit.Message.Amount), "+150");
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1450);
    EXPECT_EQ(h.store().getInteger(kUserCoinReward), 0);
    // The video counts towards the day when its reward is collected: 5 became 6 on this visit and
    // not when the video ended.
    EXPECT_EQ(h.store().getInteger(kMissionVideo), 6);
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_EQ(Text(home->Kit.Bar.CoinsLabel), "1450");
}

// After a tier's claim, the videos watched in the same visit wait in their inbox for the next
// one, which pays them all and says so (before, each video's reward replaced the one waiting,
// and only the last was paid).
TEST(HomeMissionsCases, VideosWatchedAfterATiersClaimAreAllPaidOnTheNextVisit) {
    for (int videos : {1, 2, 3}) {
        SCOPED_TRACE(videos);
        Board b;
        harness::Harness& h = b.h;
        b.OpenHome();
        HomeMenu* home = b.Home();
        h.store().setInteger(kMissionVideo, 5);
        b.OpenVideos();
        ASSERT_TRUE(b.Tap("VideoTierButtons[1]"));  // tier 1: 300 coins
        ASSERT_TRUE(b.Tap("OkButton"));
        // Taken after the tier's 300 coins, so whatever is added later comes from the videos
        // alone.
        const int coins = h.store().getInteger(kUserCoins);
        h.host().setReady(true);
        for (int v = 0; v < videos; ++v) {
            b.OpenVideos();
            h.host().deliverOnFrame(h.director().frameNumber() + 121, AdmobHelper::kVideoCoins, 150);
            ASSERT_TRUE(b.Tap("WatchVideoButton"));
            // Together with the 0.4 s inside Tap this lets the 121 frames pass, so each reward
            // arrives before the next video is started.
            h.advance(2.0);
            ASSERT_TRUE(b.Tap("VideoCloseButton"));
            EXPECT_FALSE(home->Kit.Message.IsOpen());
        }
        // The inbox adds up: three videos leave 450, paid as a single "+450" on the next visit.
        EXPECT_EQ(h.store().getInteger(kUserCoinReward), 150 * videos);
        EXPECT_EQ(h.store().getInteger(kUserCoins), coins);

        h.runScene(HomeMenu::createScene());
        h.frame();
        h.advance(1.3);
        home = b.Home();
        ASSERT_TRUE(home->Kit.Message.IsOpen());
        EXPECT_EQ(b.Text(home->Kit.Message.Amount), "+" + std::to_string(150 * videos));
        EXPECT_EQ(h.store().getInteger(kUserCoins), coins + 150 * videos);
        EXPECT_EQ(h.store().getInteger(kUserCoinReward), 0);
        ASSERT_TRUE(b.Tap("OkButton"));
        EXPECT_EQ(b.Text(home->Kit.Bar.CoinsLabel), std::to_string(coins + 150 * videos));
    }
}

// Mission 4 asks for five videos and is done after two.
TEST_F(HomeMissionsTest, TwoCollectedVideoRewardsDoTheVideoMission) {
    OpenHome();
    HomeMenu* home = Home();
    // Fills the reward inbox directly, as a finished video would. The open home screen notices it
    // within 0.3 s and shows the message that OK closes.
    h.store().setInteger(kUserGemReward, 3);
    h.advance(0.3);
    ASSERT_TRUE(Tap("OkButton"));
    h.store().setInteger(kUserCoinReward, 150);
    h.advance(0.3);
    ASSERT_TRUE(Tap("OkButton"));
    // Gem and coin rewards raise the same counter, one for each reward collected.
    EXPECT_EQ(h.store().getInteger(kMissionVideo), 2);
    OpenBoard();
    EXPECT_EQ(Text(home->MissionStateLabels[4]), "Collect");
    EXPECT_EQ(Text(home->MissionProgressLabels[4]), "2/2");
}

}  // namespace
