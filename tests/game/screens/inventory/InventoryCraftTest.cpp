#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "rules/CraftRules.h"
#include "rules/EquipRules.h"
#include "rules/ItemRules.h"
#include "screens/home/HomeMenu.h"
#include "tests/game/screens/inventory/InventoryTesting.h"

namespace {

using invtest::InventoryScreen;

class InventoryCraftTest : public ::testing::Test, public InventoryScreen {
protected:
    // The craft button on the item, then (once the list of materials is in) on the material.
    void ChooseItem(int item) {
        ASSERT_TRUE(TapItem(item));
        ASSERT_TRUE(Tap("CraftBt", 1.1));  // the list comes back after 1 s
        ASSERT_TRUE(Inv()->IsCraftItem);
        ASSERT_EQ(Inv()->IdItemCraft, item);
    }
    void ChooseMaterial(int material) {
        ASSERT_TRUE(TapItem(material));
        ASSERT_TRUE(Tap("CraftBt", 0.6));
        ASSERT_EQ(Inv()->IdItemMaterial, material);
    }
    // The start button and the popup's "Craft".
    void Confirm() {
        ASSERT_TRUE(Tap("CraftStartBt", 0.3));
        ASSERT_TRUE(Inv()->CraftOkButton->isVisible());
        ASSERT_TRUE(h.tapNode("CraftOkButton"));
    }
    void DrawsSucceed() {
        Inv()->Draw = [this](int lo, int hi) {
            draws.emplace_back(lo, hi);
            return lo;
        };
    }
    void DrawsFail() {
        Inv()->Draw = [this](int lo, int hi) {
            draws.emplace_back(lo, hi);
            return hi;
        };
    }
    std::vector<std::pair<int, int>> draws;
};

TEST_F(InventoryCraftTest, TheMaterialsAreTheSpareItemsOfTheSlotAndStarWithTheirRateAndCost) {
    Sql("DELETE FROM DataItems");
    const int item = AddItem(3, "Blue", "Gloves");
    const int white = AddItem(3, "White", "Gloves");
    AddItem(3, "Red", "Gloves", 0, "Lee");  // worn
    AddItem(3, "Red", "Gloves", 0, "Stone");
    AddItem(2, "Blue", "Gloves");           // another star
    AddItem(3, "Blue", "Helms");            // another slot
    const int gold = AddItem(3, "Gold", "Gloves");
    const int blue7 = AddItem(3, "Blue", "Gloves", 7);
    Inventory* m = OpenInventory();
    ChooseItem(item);
    EXPECT_FALSE(m->AllBt->isVisible());
    EXPECT_FALSE(m->SellBt->isVisible());
    EXPECT_EQ(GridIds(), (std::vector<int>{gold, blue7, white}));
    // Twelve slots a page in two rows, 85 and -40 from the page's centre; its number 135 below.
    ASSERT_EQ(m->ListItemBox.size(), 12u);
    EXPECT_FLOAT_EQ(m->ListItemBox[0]->getPositionY() - m->ListItemBox[6]->getPositionY(), 125);
    EXPECT_FLOAT_EQ(m->ListItemBox[0]->getPositionY(), 150 + 85);
    EXPECT_FLOAT_EQ(h.find("PageLabel[0]")->getPositionY(), 150 - 135);
    ASSERT_TRUE(TapItem(white));
    EXPECT_EQ(Text(m->CraftRateLabel), "30%");
    EXPECT_EQ(Text(m->CraftCostLabel), "315");
    EXPECT_EQ(Text(m->CraftLabel), "Select");
    ASSERT_TRUE(TapItem(blue7));
    EXPECT_EQ(Text(m->CraftRateLabel), "60%");
    // The material chosen leaves the list, and the panel shows the preview.
    ChooseMaterial(white);
    EXPECT_EQ(GridIds(), (std::vector<int>{gold, blue7}));
    EXPECT_EQ(m->DetailPicture->getImage(), "Gloves3StarRed.png");
    EXPECT_EQ(Text(m->CraftLabel), "Craft");
    EXPECT_FALSE(m->CraftBt->isEnabled());
    EXPECT_FALSE(m->UpgradeBt->isEnabled());
    EXPECT_TRUE(Live(m->CraftStartBt));
    EXPECT_EQ(Text(m->CraftRateLabel), "30%");
}

TEST_F(InventoryCraftTest, ASuccessfulCraftRaisesTheColourShowsTheCardAndHoldsTheScreenUntilTheReset) {
    Sql("DELETE FROM DataItems");
    const int item = AddItem(3, "Blue", "Gloves", 6);
    const int white = AddItem(3, "White", "Gloves");
    Inventory* m = OpenInventory();
    ChooseItem(item);
    ChooseMaterial(white);
    DrawsSucceed();
    Confirm();
    h.frame();
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 5}}));  // 30 %: one in six
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500 - 315);
    const DataItem crafted = StoredItem(item);
    EXPECT_EQ(crafted.ItemLv, "Red");
    EXPECT_EQ(crafted.UpLv, 0);
    EXPECT_EQ(ItemRules::StatsOf(crafted), ItemRules::NewItemStats("Gloves", "Red", 3));
    EXPECT_EQ(StoredItem(white).ID, 0);
    EXPECT_EQ(m->ListItem.size(), 1u);
    // From the confirmation to the reset no button takes a press.
    for (double step : {0.5, 1.5, 3.0}) {  // 0.5 s, 2 s and 5 s after the confirmation
        h.advance(step);
        EXPECT_TRUE(LiveButtons().empty()) << step;
    }
    h.advance(0.7);  // 5.7 s: the card is up
    ASSERT_TRUE(m->IsShowItemSuccess);
    EXPECT_EQ(Text(m->CraftResultLabel), "Success");
    EXPECT_EQ(Text(m->SuccessStar), "3");
    EXPECT_EQ(Text(m->SuccessUpLv), "0/10");
    EXPECT_EQ(Text(m->SuccessGain1), "(44)");
    EXPECT_EQ(Text(m->SuccessGain2), "(5)");
    EXPECT_EQ(Text(m->SuccessReq), "Need Hero Lv.23");
    EXPECT_EQ(Text(m->SuccessAdd), "+18% Full Set");
    EXPECT_FALSE(m->BackBt->isVisible());
    h.tap(300, 300);  // any touch closes it
    EXPECT_FALSE(m->IsShowItemSuccess);
    EXPECT_TRUE(m->BackBt->isVisible());
    EXPECT_TRUE(LiveButtons().empty());  // the close gives nothing back before the reset
    h.advance(2.2);
    EXPECT_FALSE(m->Kit.Lock.IsHeld());
    EXPECT_TRUE(m->IsCraftItem);
    EXPECT_EQ(m->IdItemCraft, 0);
    EXPECT_EQ(m->IdItemMaterial, 0);
    EXPECT_EQ(m->ItemSelect.ID, item);
    EXPECT_EQ(Text(m->CraftLabel), "Select");
    EXPECT_TRUE(Live(m->BackBt));
    EXPECT_TRUE(Live(m->CraftBt));
    EXPECT_TRUE(Live(m->UpgradeBt));
    EXPECT_FALSE(m->CraftStartBt->isEnabled());
    // Back leaves craft mode for the All list with the crafted item shown; again, the screen.
    ASSERT_TRUE(Tap("BackBt"));
    EXPECT_FALSE(m->IsCraftItem);
    EXPECT_TRUE(m->IsTabAll);
    EXPECT_TRUE(Live(m->AllBt));
    EXPECT_EQ(m->ItemSelect.ItemLv, "Red");
    EXPECT_EQ(m->DetailPicture->getImage(), "Gloves3StarRed.png");
    EXPECT_EQ(m->ListItemBox.size(), 24u);
    ASSERT_TRUE(Tap("BackBt"));
    EXPECT_TRUE(Runs<HomeMenu>());
}

// A failed draw costs the coins and the material; the item, worn or not, is as it was. Given back,
// its finished upgrade stays disabled.
TEST_F(InventoryCraftTest, AFailedCraftKeepsTheItemAndItsWearerAndLosesTheMaterial) {
    Sql("DELETE FROM DataItems");
    const int item = AddItem(3, "White", "Gloves", 10, "Lee");
    Wear("Lee", {item});
    const int white = AddItem(3, "White", "Gloves");
    const DataHero lee = StoredHero("Lee");
    const DataItem before = StoredItem(item);
    Inventory* m = OpenInventory();
    ChooseItem(item);
    ChooseMaterial(white);
    EXPECT_EQ(Text(m->CraftRateLabel), "50%");
    DrawsFail();
    Confirm();
    h.advance(8.0);
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_FALSE(m->IsShowItemSuccess);
    EXPECT_EQ(Text(m->CraftResultLabel), "Craft Fail");
    EXPECT_EQ(h.store().getInteger(kUserCoins), 200);
    EXPECT_EQ(StoredItem(white).ID, 0);
    const DataItem after = StoredItem(item);
    EXPECT_EQ(after.ItemLv, "White");
    EXPECT_EQ(ItemRules::StatsOf(after), ItemRules::StatsOf(before));
    EXPECT_FLOAT_EQ(StoredHero("Lee").AtkAdd, lee.AtkAdd);
    EXPECT_EQ(m->ItemSelect.ID, item);
    EXPECT_EQ(m->DetailPicture->getImage(), "Gloves3StarWhite.png");
    EXPECT_TRUE(Live(m->BackBt));
    EXPECT_TRUE(Live(m->CraftBt));
    EXPECT_EQ(Text(m->UpgradeLabel), "Limited");
    EXPECT_FALSE(m->UpgradeBt->isEnabled());
}

// The draw is the engine's seeded generator: one integer in [0, n], a success when it is 0.
TEST(InventoryCraftDraw, TheSeededDrawDecides) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        InventoryScreen s;
        s.Sql("DELETE FROM DataItems");
        const int item = s.AddItem(3, "Blue", "Boots");
        const int white = s.AddItem(3, "White", "Boots");
        s.OpenInventory();
        ASSERT_TRUE(s.TapItem(item));
        ASSERT_TRUE(s.Tap("CraftBt", 1.1));
        ASSERT_TRUE(s.TapItem(white));
        ASSERT_TRUE(s.Tap("CraftBt", 0.6));
        s.h.engine().random().seed(seed);
        eng::Random expected(seed);
        const bool success = expected.rangeInt(0, CraftRules::CraftDrawLimit(30)) == 0;
        ASSERT_TRUE(s.Tap("CraftStartBt", 0.3));
        ASSERT_TRUE(s.Tap("CraftOkButton", 0.2));
        EXPECT_EQ(s.StoredItem(item).ItemLv, success ? "Red" : "Blue");
        EXPECT_EQ(s.StoredItem(white).ID, 0);
    }
}

// Crafting a worn item moves its wearer's Adds from the old stats to the new ones.
TEST_F(InventoryCraftTest, AWornItemsWearerFollowsTheCraftedStats) {
    SetHero("Lee", "HeroLv = 30");
    Sql("DELETE FROM DataItems");
    const int item = AddItem(3, "White", "Gloves", 0, "Lee");  // Atk 1515, Def 101
    Wear("Lee", {item});
    const int white = AddItem(3, "White", "Gloves");
    const DataHero before = StoredHero("Lee");
    Inventory* m = OpenInventory();
    ChooseItem(item);
    ChooseMaterial(white);
    DrawsSucceed();
    Confirm();
    h.advance(0.2);
    const DataItem crafted = StoredItem(item);
    EXPECT_FLOAT_EQ(crafted.AtkAdd, 1665);
    EXPECT_FLOAT_EQ(crafted.DefAdd, 111);
    EXPECT_EQ(crafted.HeroUsed, "Lee");
    const DataHero lee = StoredHero("Lee");
    EXPECT_FLOAT_EQ(lee.AtkAdd, before.AtkAdd + 150);
    EXPECT_FLOAT_EQ(lee.DefAdd, before.DefAdd + 10);
    EXPECT_FLOAT_EQ(m->ListHero[0].AtkAdd, lee.AtkAdd);
}

// The item is taken as it is stored when the craft is made: an upgrade after it was chosen is not
// lost from its wearer's Adds.
TEST_F(InventoryCraftTest, TheCraftReadsTheItemAsItIsNow) {
    h.store().setInteger(kUserCoins, 5000);
    Sql("DELETE FROM DataItems");
    const int item = AddItem(2, "White", "Rings", 0, "Lee");
    Wear("Lee", {item});
    const int white = AddItem(2, "White", "Rings");
    Inventory* m = OpenInventory();
    ChooseItem(item);
    ASSERT_TRUE(Tap("UpgradeBt"));  // the panel still shows the item, and offers its upgrade
    ASSERT_TRUE(Tap("UpgradeBt", 1.0));
    ASSERT_EQ(StoredItem(item).UpLv, 1);
    ChooseMaterial(white);
    DrawsSucceed();
    Confirm();
    h.advance(0.2);
    const DataHero lee = StoredHero("Lee");
    const StatVector worn = EquipRules::WornStats(lee, StoredItems());
    EXPECT_NEAR(lee.HpAdd, worn.Hp, 1e-3);
    EXPECT_NEAR(lee.CritAdd, worn.Crit, 1e-3);
    EXPECT_EQ(m->ItemSelect.ItemLv, "Blue");
}

// A candidate touched after the material was chosen shows its own rate; the craft is still made
// with the material chosen, at its rate and cost.
TEST_F(InventoryCraftTest, TheCraftUsesTheChosenMaterialsRateAndCost) {
    Sql("DELETE FROM DataItems");
    const int item = AddItem(3, "Blue", "Armor");
    const int white = AddItem(3, "White", "Armor");     // 30 %, 315
    const int red = AddItem(3, "Red", "Armor");         // 100 %, 360
    Inventory* m = OpenInventory();
    ChooseItem(item);
    ChooseMaterial(white);
    ASSERT_TRUE(TapItem(red));
    EXPECT_EQ(Text(m->CraftRateLabel), "100%");
    EXPECT_EQ(Text(m->CraftCostLabel), "360");
    ASSERT_TRUE(Tap("CraftStartBt", 0.3));
    EXPECT_EQ(Text(m->CraftRateLabel), "30%");
    EXPECT_EQ(Text(m->CraftMessageCost), "315");
    DrawsFail();
    ASSERT_TRUE(Tap("CraftOkButton", 0.2));
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500 - 315);
    EXPECT_EQ(StoredItem(white).ID, 0);
    EXPECT_EQ(StoredItem(red).ID, red);
}

TEST_F(InventoryCraftTest, ACraftThatCannotBeWrittenCostsNothingAndKeepsTheMaterial) {
    Sql("DELETE FROM DataItems");
    const int item = AddItem(1, "White", "Pants");
    const int white = AddItem(1, "White", "Pants");
    Inventory* m = OpenInventory();
    ChooseItem(item);
    ChooseMaterial(white);
    ASSERT_TRUE(Tap("CraftStartBt", 0.3));
    MakeDatabaseReadOnly();
    DrawsSucceed();
    ASSERT_TRUE(Tap("CraftOkButton", 0.3));
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
    EXPECT_EQ(m->Coins, 500);
    EXPECT_EQ(m->ListItem.size(), 2u);
    EXPECT_EQ(m->IdItemMaterial, white);
    EXPECT_FALSE(m->BgCraftMessage->isVisible());
    EXPECT_NE(Text(m->Kit.Notify.Label).find("The item cannot be crafted now"), std::string::npos);
    EXPECT_FALSE(m->Kit.Lock.IsHeld());
    EXPECT_TRUE(Live(m->CraftStartBt));
    EXPECT_TRUE(Live(m->BackBt));
}

TEST_F(InventoryCraftTest, TooFewCoinsAskAndCancelKeepsTheChoice) {
    Sql("DELETE FROM DataItems");
    const int item = AddItem(2, "White", "Helms");
    const int white = AddItem(2, "White", "Helms");  // 200 coins
    Inventory* m = OpenInventory();
    ChooseItem(item);
    ChooseMaterial(white);
    // Cancel keeps the item and the material, and the start button works again at once.
    ASSERT_TRUE(Tap("CraftStartBt", 0.3));
    ASSERT_TRUE(Tap("CraftCancelButton", 0.2));
    EXPECT_FALSE(m->BgCraftMessage->isVisible());
    EXPECT_EQ(m->IdItemCraft, item);
    EXPECT_EQ(m->IdItemMaterial, white);
    EXPECT_TRUE(Live(m->CraftStartBt));
    EXPECT_TRUE(Live(m->BackBt));
    m->Coins = 150;
    ASSERT_TRUE(Tap("CraftStartBt", 0.3));
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(Text(m->Kit.Message.Text1), "Not Enough Coins!");
    EXPECT_FALSE(m->BgCraftMessage->isVisible());
    EXPECT_EQ(StoredItems().size(), 2u);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
}

TEST_F(InventoryCraftTest, AGoldItemIsNotCrafted) {
    Sql("DELETE FROM DataItems");
    const int gold = AddItem(4, "Gold", "Rings");
    Inventory* m = OpenInventory();
    ASSERT_TRUE(TapItem(gold));
    ASSERT_TRUE(Tap("CraftBt"));
    EXPECT_EQ(Text(m->Kit.Notify.Label), "This Item Is Highest Rare To Craft.");
    EXPECT_FALSE(m->IsCraftItem);
    EXPECT_EQ(m->IdItemCraft, 0);
    EXPECT_TRUE(Live(m->AllBt));
}

}  // namespace
