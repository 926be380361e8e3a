#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/ProgressBar.h"
#include "engine/ui/Layout.h"
#include "rules/ItemRules.h"
#include "screens/shop/Shops.h"
#include "screens/home/HomeMenu.h"
#include "tests/game/screens/inventory/InventoryTesting.h"

namespace {

using invtest::InventoryScreen;

class InventoryTest : public ::testing::Test, public InventoryScreen {};

// ---------------------------------------------------------------- opening, order, tabs, pages

TEST_F(InventoryTest, OpensOnTheAllTabWornItemsFirstThenStarsAndColoursAndSelectsTheFirst) {
    Sql("DELETE FROM DataItems");
    const int white7 = AddItem(7, "White", "Gloves");
    const int gold6 = AddItem(6, "Gold", "Rings");
    const int red6 = AddItem(6, "Red", "Helms");
    const int gold6b = AddItem(6, "Gold", "Boots");  // equal star and colour: table order
    const int worn1 = AddItem(1, "White", "Armor", 0, "Lee");
    const int worn5 = AddItem(5, "Blue", "Pants", 0, "Stone");
    AddItem(0, "White", "Gloves");   // no star: never listed
    AddItem(8, "Gold", "Helms");     // beyond seven stars
    AddItem(3, "Purple", "Rings");   // no colour of the four
    Inventory* m = OpenInventory();
    EXPECT_TRUE(m->IsTabAll);
    EXPECT_EQ(m->AllBt->getNormalImage()->getImage(), "MenuBtClick.png");
    EXPECT_EQ(m->AllLabel->getBMFontFilePath(), "fonts/YellowFont.fnt");
    EXPECT_EQ(GridIds(), (std::vector<int>{worn5, worn1, white7, gold6, gold6b, red6}));
    EXPECT_EQ(m->ItemSelect.ID, worn5);
    EXPECT_TRUE(ShownMarks().empty());  // selected without its mark
    EXPECT_EQ(Text(m->DetailName1), "DEF");
    EXPECT_EQ(m->DetailPicture->getImage(), "Pants5StarBlue.png");
    EXPECT_TRUE(m->DetailUsedMark->isVisible());
    EXPECT_TRUE(m->ListItemUsed[0]->isVisible());
    EXPECT_FALSE(m->ListItemUsed[2]->isVisible());
    EXPECT_EQ(m->ListItemBox[2]->getNormalImage(), "Gloves7StarWhite.png");

    // A tab lists its slot alone; the selection and the panel stay, with no mark shown.
    ASSERT_TRUE(TapItem(gold6));
    EXPECT_EQ(ShownMarks(), (std::vector<int>{3}));
    ASSERT_TRUE(Tap("HelmsBt"));
    EXPECT_TRUE(m->IsTabHelms);
    EXPECT_FALSE(m->IsTabAll);
    EXPECT_EQ(m->AllBt->getNormalImage()->getImage(), "MenuBt.png");
    EXPECT_EQ(m->HelmsLabel->getBMFontFilePath(), "fonts/YellowFont.fnt");
    EXPECT_EQ(GridIds(), (std::vector<int>{red6}));
    EXPECT_EQ(m->ItemSelect.ID, gold6);
    EXPECT_EQ(m->DetailPicture->getImage(), "Rings6StarGold.png");
    EXPECT_TRUE(ShownMarks().empty());
    ASSERT_TRUE(Tap("RingsBt"));
    EXPECT_EQ(GridIds(), (std::vector<int>{gold6}));
}

TEST(InventoryPages, TwentyFourSlotsAPageAndAtLeastOnePage) {
    for (int count : {0, 24, 25}) {
        SCOPED_TRACE(count);
        InventoryScreen s;
        s.Sql("DELETE FROM DataItems");
        for (int i = 0; i < count; ++i) s.AddItem(1 + i % 7, "White", "Gloves");
        Inventory* m = s.OpenInventory();
        const size_t pages = count > 24 ? 2 : 1;
        EXPECT_EQ(m->PageItem->getPageCount(), pages);
        ASSERT_EQ(m->ListItemBox.size(), 24 * pages);
        EXPECT_EQ(s.Text(dynamic_cast<eng::Label*>(s.h.find("PageLabel[0]"))), " -- 1 -- ");
        for (size_t k = 0; k < m->ListItemBox.size(); ++k)
            EXPECT_EQ(m->ListItemBox[k]->isEnabled(), static_cast<int>(k) < count) << k;
        // Six columns 125 apart, four rows from 210 above the page's centre.
        EXPECT_FLOAT_EQ(m->ListItemBox[1]->getPositionX() - m->ListItemBox[0]->getPositionX(), 125);
        EXPECT_FLOAT_EQ(m->ListItemBox[0]->getPositionY() - m->ListItemBox[23]->getPositionY(), 375);
        if (count == 0) {
            EXPECT_EQ(m->ItemSelect.ID, 0);
            EXPECT_TRUE(m->NoneItemLabel->isVisible());
            EXPECT_EQ(s.Text(m->DetailReq), "None");
        }
    }
}

// ---------------------------------------------------------------- the detail panel

TEST_F(InventoryTest, TheDetailPanelShowsTheStatsGainsLevelAndRate) {
    Sql("DELETE FROM DataItems");
    const int helms = AddItem(3, "Red", "Helms", 4);
    Sql("UPDATE DataItems SET DefAdd = 61.5, HpAdd = 905 WHERE ID = " + std::to_string(helms));
    const int boots = AddItem(2, "Gold", "Boots", 10);
    Inventory* m = OpenInventory();
    ASSERT_TRUE(TapItem(helms));
    EXPECT_EQ(Text(m->DetailName1), "DEF");
    EXPECT_EQ(Text(m->DetailValue1), "61");
    EXPECT_EQ(Text(m->DetailName2), "HP");
    EXPECT_EQ(Text(m->DetailValue2), "905");
    EXPECT_EQ(Text(m->DetailGain1), "(2)");
    EXPECT_EQ(Text(m->DetailGain2), "(30)");
    EXPECT_EQ(Text(m->DetailReq), "Need Hero Lv.24");
    EXPECT_EQ(Text(m->DetailAdd), "+18% Full Set");
    EXPECT_EQ(Text(m->DetailStar), "3");
    EXPECT_EQ(Text(m->DetailUpLv), "4/10");
    EXPECT_FLOAT_EQ(m->DetailUpLvBar->getPercentage(), 40);
    EXPECT_EQ(Text(m->UpgradeLabel), "Upgrade");
    EXPECT_TRUE(Live(m->UpgradeBt));
    ASSERT_TRUE(TapItem(boots));
    EXPECT_EQ(Text(m->DetailName2), "CRIT");
    EXPECT_EQ(Text(m->DetailGain2), "(0.3)");
    EXPECT_EQ(Text(m->DetailAdd), "+20% Full Set");
    EXPECT_EQ(Text(m->UpgradeLabel), "Limited");
    EXPECT_FALSE(m->DetailGain1->isVisible());
    EXPECT_FALSE(m->UpgradeBt->isEnabled());
    EXPECT_FLOAT_EQ(m->DetailUpLvBar->getPercentage(), 100);
}

// ---------------------------------------------------------------- the opening and the lock

// The upgrade and craft buttons show from the first frame, transparent: they take presses once
// the opening has faded them in.
TEST_F(InventoryTest, UntilTheOpeningEndsOnlyBackTakesPresses) {
    h.store().setInteger(kUserIdCraft, 0);
    h.runScene(Inventory::createScene());
    h.frame();
    std::vector<std::string> live = LiveButtons();
    EXPECT_EQ(live, (std::vector<std::string>{"BackBt"}));
    h.advance(0.5);  // the top bar is in
    live = LiveButtons();
    EXPECT_NE(std::find(live.begin(), live.end(), "AddCoinsBt"), live.end());
    EXPECT_FALSE(Live(Inv()->AllBt));
    h.advance(0.4);  // 0.9 s: the tabs, the sell button and the grid
    EXPECT_TRUE(Live(Inv()->AllBt));
    EXPECT_TRUE(Live(Inv()->SellBt));
    EXPECT_TRUE(Inv()->PageItem->isVisible());
    EXPECT_FALSE(Live(Inv()->UpgradeBt));
    h.advance(0.6);  // 1.5 s: the upgrade and craft buttons
    EXPECT_TRUE(Live(Inv()->UpgradeBt));
    EXPECT_TRUE(Live(Inv()->CraftBt));
}

// An energy video that brings nothing gives the screen back: its wait runs out, and the back
// button is live again.
TEST_F(InventoryTest, AnEnergyVideoThatBringsNothingGivesTheScreenBack) {
    Inventory* m = OpenInventory();
    h.host().setReady(true);
    ASSERT_TRUE(Tap("AddEnergyBt"));
    ASSERT_TRUE(Tap("WatchEnergyBt", 0.5));
    EXPECT_FALSE(m->BackBt->isEnabled());
    EXPECT_FALSE(m->AllBt->isEnabled());
    h.advance(ScreenKit::kVideoWait + 0.5);
    EXPECT_FALSE(m->Kit.Lock.IsHeld());
    EXPECT_TRUE(Live(m->BackBt));
    EXPECT_TRUE(Live(m->AllBt));
    ASSERT_TRUE(Tap("BackBt", 0.3));
    EXPECT_TRUE(Runs<HomeMenu>());
}

// The lock gives each button back what its own rule says: an item at level 10 keeps its upgrade
// disabled when a video's reward message closes.
TEST_F(InventoryTest, AFinishedItemKeepsItsUpgradeDisabledWhenTheScreenIsGivenBack) {
    Sql("DELETE FROM DataItems");
    AddItem(2, "Blue", "Rings", 10);
    Inventory* m = OpenInventory();
    ASSERT_EQ(Text(m->UpgradeLabel), "Limited");
    ASSERT_TRUE(Tap("AddEnergyBt"));
    ASSERT_TRUE(Tap("WatchEnergyBt", 0.5));
    h.store().setInteger(kUserEnergyReward, 1);
    h.advance(0.5);
    ASSERT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(Text(m->Kit.Message.Title), "Reward Videos");
    ASSERT_TRUE(Tap("OkButton", 0.5));
    EXPECT_FALSE(m->Kit.Message.IsOpen());
    EXPECT_TRUE(Runs<Inventory>());  // the reward's OK only closes
    EXPECT_TRUE(Live(m->BackBt));
    EXPECT_TRUE(Live(m->CraftBt));
    EXPECT_FALSE(m->UpgradeBt->isEnabled());
}

// ---------------------------------------------------------------- the hand-off and the way back

TEST_F(InventoryTest, AHandedOverItemOpensOnItsTabSelectedAndBackLeadsToTheHeroScreen) {
    Sql("DELETE FROM DataItems");
    AddItem(5, "Gold", "Helms");
    const int handed = AddItem(2, "White", "Helms", 10);
    AddItem(7, "Red", "Gloves");
    Inventory* m = OpenInventory(handed);
    EXPECT_TRUE(m->IsTabHelms);
    EXPECT_EQ(m->HelmsBt->getNormalImage()->getImage(), "MenuBtClick.png");
    EXPECT_EQ(GridIds().size(), 2u);
    EXPECT_EQ(GridIndex(handed), 1);
    EXPECT_EQ(m->ItemSelect.ID, handed);
    EXPECT_EQ(m->DetailPicture->getImage(), "Helms2StarWhite.png");
    // The back key goes home and keeps the hand-off for the next visit.
    h.key(6);
    h.frame();
    EXPECT_TRUE(Runs<HomeMenu>());
    EXPECT_EQ(h.store().getInteger(kUserIdCraft), handed);
    h.runScene(Inventory::createScene());
    h.frame();
    h.advance(1.6);
    EXPECT_EQ(Inv()->ItemSelect.ID, handed);
    // The back button then leads to the hero screen, the hand-off done.
    ASSERT_TRUE(Tap("BackBt", 0.3));
    EXPECT_TRUE(Runs<SelectMenu>());
    EXPECT_EQ(h.store().getInteger(kUserIdCraft), 0);
}

TEST_F(InventoryTest, AHandOffOfAnItemNoLongerThereOpensTheGlovesAndWithoutOneBackGoesHome) {
    Sql("DELETE FROM DataItems");
    const int gloves = AddItem(1, "White", "Gloves");
    AddItem(1, "White", "Rings");
    Inventory* m = OpenInventory(999);
    EXPECT_TRUE(m->IsTabGloves);
    EXPECT_EQ(GridIds(), (std::vector<int>{gloves}));
    EXPECT_EQ(m->ItemSelect.ID, gloves);
    OpenInventory(0);
    ASSERT_TRUE(Tap("BackBt", 0.3));
    EXPECT_TRUE(Runs<HomeMenu>());
}

// ---------------------------------------------------------------- questions

TEST_F(InventoryTest, TheCoinQuestionsOkOpensTheShopsPointsPage) {
    h.store().setInteger(kUserCoins, 50);
    Inventory* m = OpenInventory();
    ASSERT_NE(m->ItemSelect.ID, 0);
    ASSERT_TRUE(Tap("UpgradeBt"));
    ASSERT_TRUE(Tap("UpgradeBt"));
    ASSERT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(Text(m->Kit.Message.Text1), "Not Enough Coins!");
    EXPECT_TRUE(Live(m->BackBt));  // the box leaves the screen's buttons as they are
    ASSERT_TRUE(Tap("OkButton", 0.2));
    EXPECT_TRUE(Runs<Shops>());
    EXPECT_EQ(h.store().getInteger(kUserShopMode), 6);
}

}  // namespace
