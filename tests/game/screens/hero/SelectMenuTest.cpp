#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonData.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ListView.h"
#include "screens/shop/Shops.h"
#include "screens/home/HomeMenu.h"
#include "tests/game/screens/hero/HeroScreen.h"

namespace {

using herotest::HeroScreen;

class SelectMenuTest : public ::testing::Test, public HeroScreen {};

// ---------------------------------------------------------------- opening and the roster

TEST(SelectMenuOpening, TheStoredNamePicksTheHeroAndAnUnknownOneTheFirstHeroAsStored) {
    const struct {
        const char* stored;
        int index;
        const char* shown;
    } cases[] = {{"Rocky", 2, "Rocky"}, {"", 0, "Lee"}, {"Nobody", 0, "Lee"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HeroScreen s;
        s.SetHero("Rocky", "HeroLv = 3, HeroNumber = 2");
        SelectMenu* m = s.Open(c.stored);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->HeroIndex, c.index);
        EXPECT_EQ(m->CurrentHero.HeroName, c.shown);
        EXPECT_EQ(m->LastHero, c.shown);
        // The panel shows the hero as stored, not a blank record.
        EXPECT_EQ(s.Text(m->AtkLabel), c.index == 2 ? "130" : "100");
        EXPECT_EQ(s.Text(m->LevelLabel), c.index == 2 ? "3" : "1");
        // The shown hero stands in the middle; the others wait at the sides facing the centre.
        const float middle = s.h.director().getVisibleSize().width / 2;
        for (int i = 0; i < 6; ++i) {
            eng::SkeletonNode* figure = m->HeroSkeletons[i];
            if (i == c.index) {
                EXPECT_FLOAT_EQ(figure->getPositionX(), middle);
                EXPECT_EQ(figure->getCurrentAnimation(), std::string(c.shown) + "_Idle");
            } else if (i < c.index) {
                EXPECT_LT(figure->getPositionX(), 0);
                EXPECT_GT(figure->getScaleX(), 0);
            } else {
                EXPECT_GT(figure->getPositionX(), 2 * middle);
                EXPECT_LT(figure->getScaleX(), 0);
            }
        }
    }
}

// Without the database the screen still opens: no rows, no cards, the first hero's lock warning,
// and every way out works.
TEST_F(SelectMenuTest, WithoutTheDatabaseTheScreenOpensEmptyAndStillLeads) {
    MakeDatabaseReadOnly();
    SelectMenu* m = Open("Rocky");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->HeroList.empty());
    EXPECT_TRUE(m->HeroCards.empty());
    EXPECT_EQ(m->CurrentHero.HeroName, "Lee");
    EXPECT_EQ(Text(m->WarningLabel), "Need One Hero Card To Unlock.");
    Swipe(767, 500);
    Swipe(500, 767);
    ASSERT_TRUE(Tap("SelectAvatarButton"));
    m->HeroListCellClick(0);
    h.advance(0.5);
    TapStatPanel();
    EXPECT_FALSE(m->IsShowStat);  // a locked hero's panel stays shut
    ASSERT_TRUE(Tap("BackButton"));
    h.frame();
    EXPECT_TRUE(Runs<HomeMenu>());
}

TEST_F(SelectMenuTest, ALockedHeroShowsTheWarningInsteadOfHisItemsAndSkills) {
    SelectMenu* m = Open("Stone");
    EXPECT_EQ(Text(m->WarningLabel), "Need One Hero Card To Unlock.");
    EXPECT_EQ(m->WarningBar->getOpacity(), 170);
    EXPECT_EQ(m->SlotPanelBg->getOpacity(), 0);
    EXPECT_FALSE(m->GlovesCaption->isVisible());
    // A card unlocks him: the next visit slides his panels in.
    SetHero("Stone", "HeroNumber = 1");
    m = Open("Stone");
    EXPECT_EQ(m->SlotPanelBg->getOpacity(), 255);
    EXPECT_TRUE(m->GlovesCaption->isVisible());
    EXPECT_EQ(m->WarningBar->getOpacity(), 0);
}

TEST_F(SelectMenuTest, ASwipeOfMoreThan150UnitsChangesTheHeroAndStoresHim) {
    SelectMenu* m = Open("Lee");
    Swipe(767, 617);  // exactly 150
    h.advance(1.5);
    EXPECT_EQ(m->HeroIndex, 0);
    Swipe(767, 616);
    EXPECT_EQ(m->HeroIndex, 1);
    EXPECT_EQ(m->CurrentHero.HeroName, "Stone");
    EXPECT_EQ(h.store().getString(kUserLastHero), "Stone");
    EXPECT_EQ(m->HeroSkeletons[1]->getCurrentAnimation(), "Stone_Run");
    // A second swipe waits until the first hero has run out.
    Swipe(767, 600);
    EXPECT_EQ(m->HeroIndex, 1);
    h.advance(1.0);
    Swipe(767, 600);
    EXPECT_EQ(m->HeroIndex, 2);
    h.advance(1.5);
    Swipe(500, 700);
    EXPECT_EQ(m->HeroIndex, 1);
    // A mostly vertical drag changes nothing.
    h.advance(1.5);
    h.down(1, 667, 300);
    h.up(1, 700, 600);
    EXPECT_EQ(m->HeroIndex, 1);
}

TEST_F(SelectMenuTest, TheHeroListChoosesAHeroAndTheAvatarStripFollows) {
    SetHero("Lady", "HeroNumber = 20");  // enough cards for her next level
    SelectMenu* m = Open("Lee");
    ASSERT_TRUE(Tap("SelectAvatarButton"));
    EXPECT_TRUE(m->HeroListView->isVisible());
    EXPECT_TRUE(m->HeroListFrames[0]->isVisible());
    EXPECT_TRUE(m->Kit.Lock.Holds(SelectMenu::kHeroListHold));
    m->HeroListCellClick(5);
    h.advance(1.5);
    EXPECT_EQ(m->HeroIndex, 5);
    EXPECT_EQ(m->CurrentHero.HeroName, "Lady");
    EXPECT_FALSE(m->HeroListView->isVisible());
    EXPECT_FALSE(m->Kit.Lock.IsHeld());
    EXPECT_EQ(h.store().getString(kUserLastHero), "Lady");
    // Heroes 0 to 4 wait at the left facing left; the strip is laid out around her.
    for (int i = 0; i < 5; ++i) {
        EXPECT_LT(m->HeroSkeletons[i]->getPositionX(), 0);
        EXPECT_LT(m->HeroSkeletons[i]->getScaleX(), 0);
    }
    EXPECT_EQ(m->HeroCards[5]->getLocalZOrder(), 300);
    EXPECT_EQ(m->HeroCards[0]->getLocalZOrder(), 295);
    // Lady holds the cards for her next level.
    EXPECT_TRUE(Live(m->LevelButton));
    // Back to Lee, who has too few cards: the level button is not his.
    ASSERT_TRUE(Tap("SelectAvatarButton"));
    m->HeroListCellClick(0);
    h.advance(1.5);
    EXPECT_EQ(m->CurrentHero.HeroName, "Lee");
    EXPECT_FALSE(m->LevelButton->isVisible());
}

TEST_F(SelectMenuTest, BackClosesWhatIsOpenAndThenLeavesForHome) {
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    EXPECT_TRUE(m->IsShowStat);
    ASSERT_TRUE(Tap("BackButton"));
    EXPECT_FALSE(m->IsShowStat);
    EXPECT_TRUE(Runs<SelectMenu>());
    ASSERT_TRUE(Tap("BackButton"));
    EXPECT_TRUE(Runs<HomeMenu>());
}

TEST_F(SelectMenuTest, TheBackKeyLeavesForHomeEvenDuringTheOpening) {
    h.store().setString(kUserLastHero, "Lee");
    h.runScene(SelectMenu::createScene());
    h.frame();
    h.key(6);
    h.frame();
    EXPECT_TRUE(Runs<HomeMenu>());
}

TEST_F(SelectMenuTest, TheRostersSkeletonDataGoesWithTheScreen) {
    SelectMenu* m = Open("Lee");
    std::vector<std::weak_ptr<eng::SkeletonData>> data;
    for (auto& figure : m->HeroSkeletons) data.push_back(figure->getSkeletonData());
    ASSERT_EQ(data.size(), 6u);
    for (auto& d : data) EXPECT_FALSE(d.expired());
    h.runScene(HomeMenu::createScene());
    h.frame();
    h.frame();
    for (auto& d : data) EXPECT_TRUE(d.expired());
}

// ---------------------------------------------------------------- the level-up

TEST(SelectMenuLevelUp, CardsAndCoinsBuyTheNextLevel) {
    const struct {
        const char* hero;
        int level, cards, coins;
        int cost, points;
    } cases[] = {{"Lee", 1, 3, 500, 100, 5}, {"Fuji", 3, 9, 360, 360, 6}, {"Benny", 2, 7, 1000, 240, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hero);
        HeroScreen s;
        s.h.store().setInteger(kUserCoins, c.coins);
        s.SetHero(c.hero, SelectMenu::Format("HeroLv = %d, HeroNumber = %d", c.level, c.cards));
        SelectMenu* m = s.Open(c.hero);
        ASSERT_TRUE(HeroScreen::Live(m->LevelButton));
        ASSERT_TRUE(s.Tap("LevelButton"));
        EXPECT_TRUE(m->IsShowUpgrade);
        EXPECT_EQ(s.Text(m->CostLabel), std::to_string(c.cost));
        EXPECT_EQ(s.Text(m->PoolLabel), "+" + std::to_string(c.points));
        ASSERT_TRUE(s.Tap("UpgradeHeroButton", 1.5));
        const DataHero stored = s.StoredHero(c.hero);
        EXPECT_EQ(stored.HeroLv, c.level + 1);
        EXPECT_EQ(stored.HeroNumber, c.cards - 3 * c.level);
        EXPECT_EQ(stored.HeroPoint, c.points);
        EXPECT_EQ(stored.SkillPoint, 1);
        EXPECT_EQ(m->UserCoins, c.coins - c.cost);
        EXPECT_EQ(s.h.store().getInteger(kUserCoins), c.coins - c.cost);
        EXPECT_EQ(s.Text(m->Kit.Bar.CoinsLabel), std::to_string(c.coins - c.cost));
        EXPECT_EQ(s.h.store().getInteger(kMissionHero), 1);
        EXPECT_EQ(s.Text(m->LevelLabel), std::to_string(c.level + 1));
        EXPECT_EQ(s.Text(m->Kit.Notify.Label), "Add " + std::to_string(c.points) + " Point For New Level Hero.");
        // With the cards spent the level button does not come back.
        EXPECT_FALSE(m->LevelButton->isVisible());
    }
}

TEST_F(SelectMenuTest, CardsForTwoLevelsBringTheLevelButtonBack) {
    SetHero("Lee", "HeroLv = 2, HeroNumber = 15");
    SelectMenu* m = Open("Lee");
    ASSERT_TRUE(Tap("LevelButton"));
    ASSERT_TRUE(Tap("UpgradeHeroButton", 1.5));
    EXPECT_EQ(StoredHero("Lee").HeroNumber, 9);
    EXPECT_TRUE(Live(m->LevelButton));
}

TEST_F(SelectMenuTest, TooFewCoinsAskToBuyCoinsAndChangeNothing) {
    h.store().setInteger(kUserCoins, 99);
    SetHero("Lee", "HeroNumber = 3");
    SelectMenu* m = Open("Lee");
    ASSERT_TRUE(Tap("LevelButton"));
    ASSERT_TRUE(Tap("UpgradeHeroButton"));
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(Text(m->Kit.Message.Text1), "Not Enough Coins!");
    EXPECT_EQ(StoredHero("Lee").HeroLv, 1);
    // Cancel gives the upgrade button back.
    ASSERT_TRUE(Tap("CancelButton"));
    EXPECT_TRUE(Live(m->UpgradeHeroButton));
    ASSERT_TRUE(Tap("UpgradeHeroButton"));
    ASSERT_TRUE(Tap("OkButton"));
    h.frame();
    EXPECT_TRUE(Runs<Shops>());
    EXPECT_EQ(h.store().getInteger(kUserShopMode), 6);
}

TEST(SelectMenuLevelUp, SpecialsUnlockAtLevelsFiveTenAndFifteenAndCatchUp) {
    const struct {
        int from;
        const char* locked;  // the specials' IDs still locked before
        int unlockedId;      // Lee's skill the level-up unlocks, 0 for none
        const char* notice;
    } cases[] = {{4, "3,4,5", 3, "Unlock New Skill 3rd."},
                 {6, "3,4,5", 3, "Unlock New Combo 5th Attack."},  // catching up at 7
                 {9, "4,5", 4, "Unlock New Skill 4rd."},
                 {10, "4,5", 4, ""},                                 // catching up at 11: no notice
                 {11, "5", 0, "Unlock New Combo 6th Attack."},
                 {14, "5", 5, "Unlock New Skill 5th."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        HeroScreen s;
        s.h.store().setInteger(kUserCoins, 5000);
        s.SetHero("Lee", SelectMenu::Format("HeroLv = %d, HeroNumber = %d", c.from, 3 * c.from));
        s.Sql("UPDATE DataSkills SET Unlock = 'No', SkillLv = 1 WHERE HeroUsed = 'Lee'");
        s.Sql(std::string("UPDATE DataSkills SET Unlock = 'Yes', SkillLv = 0 WHERE ID IN (") + c.locked + ")");
        SelectMenu* m = s.Open("Lee");
        ASSERT_TRUE(s.Tap("LevelButton"));
        ASSERT_TRUE(s.Tap("UpgradeHeroButton", 1.5));
        for (int id = 3; id <= 5; ++id) {
            const DataSkill skill = s.StoredSkill(id);
            const bool wasLocked = std::string(c.locked).find(std::to_string(id)) != std::string::npos;
            const bool nowOpen = !wasLocked || id == c.unlockedId;
            EXPECT_EQ(skill.Unlock, nowOpen ? "No" : "Yes") << id;
            if (id == c.unlockedId) {
                EXPECT_EQ(skill.SkillLv, 1);
            }
        }
        if (*c.notice) {
            EXPECT_EQ(s.Text(m->WarningLabel), c.notice);
            EXPECT_EQ(m->WarningBar->getOpacity(), 170);
        } else {
            EXPECT_EQ(m->WarningBar->getOpacity(), 0);
        }
        // The next touch puts a notice away.
        s.h.tap(667, 460);
        s.h.advance(1);
        EXPECT_EQ(m->WarningBar->getOpacity(), 0);
    }
}

// ---------------------------------------------------------------- stat points

TEST_F(SelectMenuTest, PointsComeFromTheHeroFirstThenThePoolAndASaveWritesThem) {
    h.store().setInteger(kUserPoints, 3);
    SetHero("Lee", "HeroLv = 2, HeroPoint = 2, PointUsed = 4");
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Live(m->UpAtkButton));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("UpAtkButton", 0.3));
    EXPECT_EQ(Text(m->PointLabel), "0");
    EXPECT_EQ(Text(m->PoolLabel), "2");
    EXPECT_EQ(Text(m->AtkLabel), "115");
    EXPECT_EQ(Text(m->AtkGrowLabel), "+15");
    EXPECT_EQ(Text(m->UndoCaption), "UNDO");
    EXPECT_EQ(StoredHero("Lee").Atk, 100);  // nothing is written before the save
    ASSERT_TRUE(Tap("SaveButton"));
    const DataHero lee = StoredHero("Lee");
    EXPECT_EQ(lee.HeroPoint, 0);
    EXPECT_EQ(lee.PointUsed, 7);
    EXPECT_FLOAT_EQ(lee.Atk, 115);
    EXPECT_EQ(h.store().getInteger(kUserPoints), 2);
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Save Stat Successfull!");
    EXPECT_EQ(Text(m->UndoCaption), "RESET");
    // The growth labels and the pool vanish for a second after the save.
    EXPECT_EQ(m->AtkGrowLabel->getOpacity(), 0);
    h.advance(1.0);
    EXPECT_EQ(m->AtkGrowLabel->getOpacity(), 255);
    EXPECT_EQ(Text(m->AtkGrowLabel), "(5)");
}

// A touch that moves the stat panel while it still fades in (the entrance runs from 0.9 s to
// 1.2 s), or while it still fades back into the bar, leaves it as its new layout shows it once
// everything has settled: every row, caption and value opaque, not only what that layout fades in.
// The slots come in with the panel and take no press before they are in, so a slot touched then
// leaves the panel in its bar.
TEST(SelectMenuStatPanel, ATouchWhileThePanelStillFadesEndsWithEveryRowShown) {
    const struct {
        const char* what;
        double openFor;
        bool detail;  // the touch opens the detail, else the panel stays in its bar
    } cases[] = {
        {"the panel, fading in", 1.05, true},
        {"a slot, the panel fading in", 1.05, false},
        {"the raised panel over the item picker", 1.6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeroScreen s;
        SelectMenu* m = s.Open("Lee", c.openFor);
        ASSERT_NE(m, nullptr);
        if (c.openFor > 1.2) {
            ASSERT_TRUE(s.Tap("ArmorSlot"));
        }
        if (c.detail) {
            // Near the panel's top edge: at 1.05 s its middle is still below the screen.
            const eng::Rect panel = m->StatPanelBg->getBoundingBox();
            s.h.tap(panel.origin.x + panel.size.width / 2, panel.maxY() - 20);
        } else {
            ASSERT_TRUE(s.h.tapNode("ArmorSlot"));
        }
        s.h.advance(1.0);
        ASSERT_EQ(m->IsShowStat, c.detail);
        ASSERT_FALSE(m->IsShowDetailItem);
        std::vector<eng::Node*> shown{m->StatPanelBg, m->StatRowBg1, m->StatRowBg2, m->StatRowBg3, m->StatRowBg4,
                                      m->HeroNameLabel, m->LevelLabel, m->CardLabel, m->AtkCaption, m->AtkLabel,
                                      m->DefCaption, m->DefLabel, m->HpCaption, m->HpLabel, m->CritCaption,
                                      m->CritLabel};
        if (c.detail)
            for (eng::Node* n : std::initializer_list<eng::Node*>{
                     m->AtkGrowLabel, m->DefGrowLabel, m->HpGrowLabel, m->CritGrowLabel, m->StatRowBg5,
                     m->PointCaption, m->PointLabel, m->PoolLabel})
                shown.push_back(n);
        for (eng::Node* n : shown) {
            EXPECT_TRUE(n->isVisible()) << n->getName();
            EXPECT_EQ(n->getOpacity(), 255) << n->getName();
        }
    }
}

// The panel closed within the second after a save: the bar shows the growth labels and keeps the
// pool hidden (it would sit over the bottom banner), then and after the second.
TEST_F(SelectMenuTest, APanelClosedJustAfterASaveKeepsThePoolHidden) {
    h.store().setInteger(kUserPoints, 1);
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Tap("UpAtkButton", 0.3));
    ASSERT_TRUE(Tap("SaveButton", 0.3));
    ASSERT_TRUE(Tap("BackButton", 0.3));
    EXPECT_FALSE(m->IsShowStat);
    h.advance(1.0);
    EXPECT_EQ(Text(m->PoolLabel), "0");
    EXPECT_EQ(m->PoolLabel->getOpacity(), 0);
    EXPECT_EQ(m->PointLabel->getOpacity(), 0);
    EXPECT_EQ(m->AtkGrowLabel->getOpacity(), 255);
    EXPECT_EQ(Text(m->AtkGrowLabel), "(5)");
}

TEST_F(SelectMenuTest, CriticalPointsShowOneDecimal) {
    SetHero("Lady", "HeroNumber = 1, HeroPoint = 1");
    SelectMenu* m = Open("Lady");
    TapStatPanel();
    ASSERT_TRUE(Tap("UpCritButton"));
    EXPECT_EQ(Text(m->CritGrowLabel), "+0.8");
    EXPECT_EQ(Text(m->CritLabel), "16.8");
    ASSERT_TRUE(Tap("SaveButton"));
    EXPECT_NEAR(StoredHero("Lady").Crit, 16.8, 1e-5);
}

TEST_F(SelectMenuTest, UndoPutsTheStatsBackAndTheNextPressAsksForTheReset) {
    h.store().setInteger(kUserPoints, 2);
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Tap("UpHpButton", 0.3));
    ASSERT_TRUE(Tap("UpHpButton", 0.3));
    EXPECT_EQ(Text(m->HpLabel), "2160");
    ASSERT_TRUE(Tap("UndoButton"));
    EXPECT_EQ(Text(m->HpLabel), "2000");
    EXPECT_EQ(Text(m->PoolLabel), "2");
    EXPECT_EQ(Text(m->HpGrowLabel), "(80)");
    EXPECT_EQ(m->UserPoints, 2);
    ASSERT_TRUE(Tap("UndoButton"));
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(Text(m->Kit.Message.Text2), "Reset All Stat To Begin?");
    EXPECT_TRUE(m->ResetPriceLabel->isVisible());
    ASSERT_TRUE(Tap("CancelButton"));
    EXPECT_FALSE(m->ResetPriceLabel->isVisible());
}

TEST_F(SelectMenuTest, NoPointsLeftAskToBuyThemAndOkOpensTheirOffer) {
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Tap("UpDefButton"));
    EXPECT_EQ(Text(m->Kit.Message.Text1), "Not Enough Points!");
    EXPECT_EQ(m->DefPoint, 0);
    ASSERT_TRUE(Tap("OkButton"));
    h.frame();
    EXPECT_TRUE(Runs<Shops>());
    EXPECT_EQ(h.store().getInteger(kUserShopMode), 4);
}

// Points moved from the pool to the hero and points placed go back where they came from when
// the panel closes without a save, so no close, hero change or later save makes any twice.
TEST_F(SelectMenuTest, PointsNotSavedAreNeverDuplicated) {
    h.store().setInteger(kUserPoints, 4);
    SetHero("Lee", "HeroPoint = 1");
    SetHero("Stone", "HeroNumber = 1");
    SelectMenu* m = Open("Lee");
    auto total = [this, m] { return StoredHero("Lee").HeroPoint + StoredHero("Lee").PointUsed + h.store().getInteger(kUserPoints); };
    const int before = total();
    TapStatPanel();
    ASSERT_TRUE(Tap("UpPointButton", 0.3));
    ASSERT_TRUE(Tap("UpPointButton", 0.3));
    ASSERT_TRUE(Tap("UpAtkButton", 0.3));
    EXPECT_EQ(Text(m->PointLabel), "2");
    EXPECT_EQ(Text(m->PoolLabel), "2");
    ASSERT_TRUE(Tap("BackButton"));  // the panel closes
    EXPECT_EQ(m->CurrentHero.HeroPoint, 1);
    EXPECT_EQ(m->UserPoints, 4);
    EXPECT_EQ(m->AtkPoint, 0);
    // Moved again, then the hero changes with the panel open: nothing goes over to the next one.
    TapStatPanel();
    ASSERT_TRUE(Tap("UpPointButton", 0.3));
    Swipe(560, 300, 200);  // starts on the open panel
    h.advance(1.5);
    EXPECT_EQ(m->CurrentHero.HeroName, "Stone");
    EXPECT_EQ(m->UserPoints, 4);
    EXPECT_EQ(m->HeroPointLeft, 0);
    Swipe(300, 560, 460);
    h.advance(1.5);
    EXPECT_EQ(m->CurrentHero.HeroPoint, 1);
    // A real save keeps the total.
    TapStatPanel();
    ASSERT_TRUE(Tap("UpPointButton", 0.3));
    ASSERT_TRUE(Tap("UpDefButton", 0.3));
    ASSERT_TRUE(Tap("UpDefButton", 0.3));
    ASSERT_TRUE(Tap("SaveButton"));
    EXPECT_EQ(total(), before);
    EXPECT_EQ(StoredHero("Lee").PointUsed, 2);
    EXPECT_EQ(h.store().getInteger(kUserPoints), 3);
    EXPECT_EQ(StoredHero("Lee").HeroPoint, 0);
}

// ---------------------------------------------------------------- the stat reset

TEST_F(SelectMenuTest, TheResetForGemsGivesEveryPointBackAndTakesTheItemsOff) {
    SetHero("Lee", "HeroLv = 4, HeroPoint = 3, PointUsed = 12, Atk = 160, Def = 32");
    const int gloves = AddItem(1, "White", "Gloves");
    const int rings = AddItem(1, "White", "Rings");
    const int stones = AddItem(1, "White", "Helms", 0, "Stone");
    Wear("Lee", {gloves, rings});
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Tap("UndoButton"));
    ASSERT_TRUE(Tap("OkButton"));
    const DataHero lee = StoredHero("Lee");
    EXPECT_EQ(lee.HeroPoint, 15);
    EXPECT_EQ(lee.PointUsed, 0);
    EXPECT_FLOAT_EQ(lee.Atk, 100);
    EXPECT_FLOAT_EQ(lee.Def, 20);
    EXPECT_FLOAT_EQ(lee.Crit, 10);
    EXPECT_EQ(lee.GlovesID, 0);
    EXPECT_EQ(lee.RingsID, 0);
    EXPECT_FLOAT_EQ(lee.AtkAdd, 0);
    EXPECT_EQ(lee.HeroLv, 4);
    EXPECT_EQ(StoredItem(gloves).HeroUsed, "Unknow");
    EXPECT_EQ(StoredItem(rings).HeroUsed, "Unknow");
    EXPECT_EQ(StoredItem(stones).HeroUsed, "Stone");
    EXPECT_EQ(h.store().getInteger(kUserGems), 0);
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Reset Stat Successfull!");
    EXPECT_EQ(m->GlovesSlot->getShownImage(), "SlotItems.png");
    EXPECT_FALSE(m->Kit.Message.IsOpen());
}

TEST_F(SelectMenuTest, NinetyNineGemsAreNotEnoughForTheReset) {
    h.store().setInteger(kUserGems, 99);
    SetHero("Lee", "PointUsed = 5");
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Tap("UndoButton"));
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_EQ(Text(m->Kit.Message.Text1), "Not Enough Gems!");
    EXPECT_TRUE(m->IsBuyGems);
    EXPECT_EQ(StoredHero("Lee").PointUsed, 5);
    EXPECT_EQ(h.store().getInteger(kUserGems), 99);
}

// Every close ends the question: a shortage cancelled earlier does not turn the reset's OK into a
// trip to the shop.
TEST_F(SelectMenuTest, TheBoxAsksOneQuestionAtATime) {
    SetHero("Lee", "PointUsed = 5");
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Tap("UpAtkButton"));
    EXPECT_TRUE(m->IsBuyPoints);
    ASSERT_TRUE(Tap("CancelButton"));
    EXPECT_FALSE(m->IsBuyPoints);
    ASSERT_TRUE(Tap("UndoButton"));
    ASSERT_TRUE(Tap("OkButton"));
    h.frame();
    EXPECT_TRUE(Runs<SelectMenu>());
    EXPECT_EQ(StoredHero("Lee").HeroPoint, 5);
    EXPECT_EQ(h.store().getInteger(kUserGems), 0);
}

TEST_F(SelectMenuTest, AResetThatCannotBeWrittenTakesNoGems) {
    SetHero("Lee", "PointUsed = 5");
    SelectMenu* m = Open("Lee");
    TapStatPanel();
    ASSERT_TRUE(Tap("UndoButton"));
    MakeDatabaseReadOnly();
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_EQ(h.store().getInteger(kUserGems), 100);
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_NE(Text(m->Kit.Notify.Label).find("cannot be reset"), std::string::npos);
    EXPECT_TRUE(Live(m->Kit.Message.Ok));  // to be confirmed again
}

// ---------------------------------------------------------------- videos

TEST_F(SelectMenuTest, AnEnergyVideoThatBringsNothingGivesTheScreenBack) {
    h.host().setReady(false);
    SelectMenu* m = Open("Lee");
    ASSERT_TRUE(Tap("AddEnergyButton"));
    ASSERT_TRUE(Tap("WatchEnergyButton"));
    EXPECT_FALSE(m->Kit.Lock.IsHeld());
    EXPECT_TRUE(Live(m->BackButton));
    EXPECT_TRUE(Live(m->GlovesSlot));
}

TEST_F(SelectMenuTest, TheEnergyRewardIsAnnouncedAndItsOkOnlyClosesTheBox) {
    SelectMenu* m = Open("Lee");
    h.store().setInteger(kUserEnergyReward, 2);
    h.advance(0.5);
    EXPECT_TRUE(m->IsEnergyReward);
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_FALSE(Live(m->BackButton));
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_FALSE(m->Kit.Message.IsOpen());
    EXPECT_TRUE(Runs<SelectMenu>());
    EXPECT_TRUE(Live(m->BackButton));
    EXPECT_EQ(m->Timers.Energy, 12);
}

}  // namespace
