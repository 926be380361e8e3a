/*
 * Drives the inventory screen through its buttons to check selling and upgrading, comparing three
 * places that must agree: the stored rows, the stored coins and what the screen holds and shows.
 * The tests lay down their own item rows and coins before OpenInventory, then press buttons and
 * read the results back. Selling takes one press to enter sell mode, touches to mark items and a
 * second press to sell; an upgrade takes one press for the price and another to pay. Failure cases
 * block the database write and expect coins, rows and lists to stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/ProgressBar.h"
#include "engine/platform/Store.h"
#include "rules/EquipRules.h"
#include "rules/ItemRules.h"
#include "tests/game/screens/inventory/InventoryTesting.h"

namespace {

using invtest::InventoryScreen;

// GoogleTest builds a new fixture for each test, so a sale in one test does not carry over to the
// next. The coin checks that set no balance of their own count from the 500 coins the screen
// starts with.
class InventorySellTest : public ::testing::Test, public InventoryScreen {
protected:
    // Counts the stored rows, not the screen's ListItem, so a sale that only changed the list on
    // screen would be noticed. The cast lets the count be compared with plain int literals without
    // mixing signed and unsigned.
    int StoredCount() { return static_cast<int>(StoredItems().size()); }
};

// ---------------------------------------------------------------- selling

TEST_F(InventorySellTest, TheSelectedItemIsMarkedFirstAndATouchUnmarksIt) {
    Sql("DELETE FROM DataItems");
    const int rings = AddItem(3, "Blue", "Rings", 5);  // 1.5 x 3 x (20 + 4 x 5) = 180
    AddItem(1, "White", "Gloves");
    Inventory* m = OpenInventory();
    // Right after the opening nothing shows its mark: sell mode starts at 0.
    ASSERT_TRUE(Tap("SellBt"));
    EXPECT_TRUE(m->IsSellItem);
    EXPECT_EQ(Text(m->SellTotalLabel), "0");
    EXPECT_TRUE(Live(m->BackSellBt));
    ASSERT_TRUE(Tap("BackSellBt"));
    EXPECT_FALSE(m->IsSellItem);
    ASSERT_TRUE(TapItem(rings));
    ASSERT_TRUE(Tap("SellBt"));
    // The touch before sell mode put a mark on the rings, and entering the mode carries that mark
    // into ListSellId, so the total starts at 180 and not at 0.
    EXPECT_EQ(m->ListSellId, (std::vector<int>{rings}));
    EXPECT_EQ(Text(m->SellTotalLabel), "180");
    EXPECT_EQ(Text(m->SellLabel), "Ok");
    // A second touch on a marked item takes it out again, and the total falls back by its price,
    // 180 - 180 = 0.
    ASSERT_TRUE(TapItem(rings));
    EXPECT_TRUE(m->ListSellId.empty());
    EXPECT_EQ(m->TotalSell, 0);
    EXPECT_TRUE(ShownMarks().empty());
    // "Ok" with nothing marked only leaves sell mode.
    ASSERT_TRUE(Tap("SellBt"));
    EXPECT_FALSE(m->IsSellItem);
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
}

// The total is 40 + 180 + 2275 = 2495, and 500 + 2495 gives the 2995 coins expected in the
// screen's Coins, in the store and on the bar.
TEST_F(InventorySellTest, ThreeMarkedItemsSellTogetherForTheirTotal) {
    Sql("DELETE FROM DataItems");
    const int a = AddItem(1, "White", "Gloves");        // 40
    const int b = AddItem(3, "Blue", "Rings", 5);       // 180
    const int c = AddItem(7, "Gold", "Armor", 10);      // 2275
    const int worn = AddItem(2, "Red", "Helms", 0, "Lee");
    const int kept = AddItem(1, "White", "Boots");
    Inventory* m = OpenInventory();
    ASSERT_TRUE(Tap("SellBt"));
    for (int id : {a, b, c}) ASSERT_TRUE(TapItem(id));
    ASSERT_TRUE(TapItem(worn));  // a worn item is never marked
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Can't Sell Item Is Used.");
    // The refused touch leaves the earlier marks alone, and the ids stay in the order they were
    // touched.
    EXPECT_EQ(m->ListSellId, (std::vector<int>{a, b, c}));
    EXPECT_EQ(Text(m->SellTotalLabel), "2495");
    ASSERT_TRUE(Tap("SellBt", 0.5));
    EXPECT_FALSE(m->IsSellItem);
    EXPECT_EQ(m->Coins, 2995);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 2995);
    EXPECT_EQ(Text(m->Kit.Bar.CoinsLabel), "2995");
    const std::vector<DataItem> left = StoredItems();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].ID, worn);
    EXPECT_EQ(left[1].ID, kept);
    EXPECT_EQ(GridIds(), (std::vector<int>{worn, kept}));
    // The items selected before are gone, so the selection falls to the first one left, and its
    // mark at grid index 0 is the only one shown.
    EXPECT_EQ(m->ItemSelect.ID, worn);
    EXPECT_EQ(ShownMarks(), (std::vector<int>{0}));
}

TEST_F(InventorySellTest, SellingTheLastItemsLeavesThePanelEmpty) {
    Sql("DELETE FROM DataItems");
    const int only = AddItem(2, "White", "Pants");
    Inventory* m = OpenInventory();
    ASSERT_TRUE(TapItem(only));
    ASSERT_TRUE(Tap("SellBt"));
    // The first press entered sell mode with the selected item already marked, so this second one
    // sells it with no further touch.
    ASSERT_TRUE(Tap("SellBt"));
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(m->ItemSelect.ID, 0);
    EXPECT_TRUE(m->NoneItemLabel->isVisible());
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500 + 2 * 30);
}

// A sale is one unit: when one row cannot go, none goes and no coin is paid.
TEST_F(InventorySellTest, ASaleThatCannotBeWrittenWholeSellsNothing) {
    Sql("DELETE FROM DataItems");
    const int a = AddItem(1, "White", "Gloves");
    const int b = AddItem(1, "White", "Rings");
    // The trigger refuses the delete of b's row alone, while a's could go. In SQLite, ABORT undoes
    // just the statement that failed, so finding both rows afterwards also requires any delete
    // made earlier in the same sale to be rolled back.
    Sql("CREATE TRIGGER KeepRings BEFORE DELETE ON DataItems WHEN OLD.ID = " + std::to_string(b) +
        " BEGIN SELECT RAISE(ABORT, 'kept'); END");
    Inventory* m = OpenInventory();
    ASSERT_TRUE(Tap("SellBt"));
    ASSERT_TRUE(TapItem(a));
    ASSERT_TRUE(TapItem(b));
    ASSERT_EQ(m->ListSellId.size(), 2u);
    ASSERT_TRUE(Tap("SellBt"));
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(m->ListItem.size(), 2u);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
    EXPECT_FALSE(m->IsSellItem);
    EXPECT_EQ(Text(m->Kit.Notify.Label), "The items cannot be sold now: the game data could not be written.");
}

TEST_F(InventorySellTest, ASaleWithoutItsDatabaseSellsNothingAndSaysWhy) {
    Sql("DELETE FROM DataItems");
    const int a = AddItem(1, "White", "Gloves");
    Inventory* m = OpenInventory();
    ASSERT_TRUE(TapItem(a));
    ASSERT_TRUE(Tap("SellBt"));
    // Locked only after sell mode is open, so that the setup and the marking work as usual and the
    // write of the sale is the step that fails.
    MakeDatabaseReadOnly();
    ASSERT_TRUE(Tap("SellBt"));
    EXPECT_EQ(m->ListItem.size(), 1u);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
    EXPECT_NE(Text(m->Kit.Notify.Label).find("The items cannot be sold now"), std::string::npos);
}

// ---------------------------------------------------------------- the upgrade

class InventoryUpgradeTest : public ::testing::Test, public InventoryScreen {};

TEST_F(InventoryUpgradeTest, AFirstPressShowsThePriceASecondPaysAndTheNextPressAsksAgain) {
    // Set before the opening because the screen works from its own Coins, held beside the stored
    // value.
    h.store().setInteger(kUserCoins, 1000);
    Sql("DELETE FROM DataItems");
    const int armour = AddItem(2, "Red", "Armor", 3);
    const DataItem before = StoredItem(armour);
    Inventory* m = OpenInventory();
    // Opening selects an item by itself, here the only one, so the upgrade button can be pressed
    // without touching the grid.
    ASSERT_EQ(m->ItemSelect.ID, armour);
    ASSERT_TRUE(Tap("UpgradeBt"));
    EXPECT_TRUE(m->IsConfirmUpgrade);
    EXPECT_EQ(Text(m->UpgradeCostLabel), "380");
    EXPECT_TRUE(m->UpgradeCostLabel->isVisible());
    EXPECT_FALSE(m->UpgradeLabel->isVisible());
    // The short wait of 0.2 s looks at the button while it is still disabled; the further second
    // below lets it come back.
    ASSERT_TRUE(Tap("UpgradeBt", 0.2));
    EXPECT_FALSE(m->UpgradeBt->isEnabled());  // resting until the new price
    // The price shown by the first press is the one taken: 1000 - 380 = 620.
    EXPECT_EQ(h.store().getInteger(kUserCoins), 620);
    const DataItem after = StoredItem(armour);
    EXPECT_EQ(after.UpLv, 4);
    EXPECT_FLOAT_EQ(after.DefAdd, before.DefAdd + 5);
    EXPECT_FLOAT_EQ(after.HpAdd, before.HpAdd + 100);
    h.advance(1.0);
    EXPECT_TRUE(Live(m->UpgradeBt));
    EXPECT_EQ(Text(m->UpgradeLabel), "Upgrade");
    EXPECT_FALSE(m->IsConfirmUpgrade);
    EXPECT_EQ(Text(m->DetailUpLv), "4/10");
    EXPECT_EQ(Text(m->DetailValue2), std::to_string(static_cast<int>(after.HpAdd)));
    ASSERT_TRUE(Tap("UpgradeBt"));
    // The price follows the level: 380 at level 3 has become 440 at level 4. This press only asks
    // again, so nothing more is paid.
    EXPECT_EQ(Text(m->UpgradeCostLabel), "440");
    // Not counted for the day's missions here: the hero screen counts its own upgrades.
    EXPECT_EQ(h.store().getInteger(kMissionItem), 0);
}

TEST_F(InventoryUpgradeTest, TheTenthUpgradeEndsInLimitedAndSellModeEndsFirst) {
    // Enough coins that the level limit, and not the price, is what stops the upgrades.
    h.store().setInteger(kUserCoins, 100000);
    Sql("DELETE FROM DataItems");
    const int gloves = AddItem(1, "White", "Gloves", 8);
    Inventory* m = OpenInventory();
    ASSERT_TRUE(Tap("SellBt"));
    ASSERT_TRUE(TapItem(gloves));
    ASSERT_EQ(m->ListSellId.size(), 1u);
    // Two rounds take the gloves from 8 to 9 and then to 10. The 1.5 s wait after each payment
    // outlasts the button's rest, otherwise the next round's first press would find it disabled.
    for (int level : {9, 10}) {
        ASSERT_TRUE(Tap("UpgradeBt"));  // the first press leaves sell mode and shows the price
        EXPECT_FALSE(m->IsSellItem);
        EXPECT_TRUE(m->ListSellId.empty());
        ASSERT_TRUE(Tap("UpgradeBt", 1.5));
        EXPECT_EQ(StoredItem(gloves).UpLv, level);
    }
    EXPECT_EQ(Text(m->UpgradeLabel), "Limited");
    EXPECT_FALSE(m->UpgradeBt->isEnabled());
    EXPECT_FALSE(m->DetailGain1->isVisible());
    EXPECT_FALSE(m->DetailGain2->isVisible());
    EXPECT_EQ(StoredItems().size(), 1u);  // nothing was sold
    // A press on the finished item changes nothing.
    ASSERT_TRUE(Tap("UpgradeBt"));
    // Tap reports success even on a disabled button, so its result proves nothing here; the
    // unchanged flag and level do.
    EXPECT_FALSE(m->IsConfirmUpgrade);
    EXPECT_EQ(StoredItem(gloves).UpLv, 10);
}

TEST_F(InventoryUpgradeTest, AWornFullSetRebasesItsBonusOnTheRaisedStats) {
    h.store().setInteger(kUserCoins, 10000);
    Sql("DELETE FROM DataItems");
    std::vector<int> set;
    for (const char* slot : {"Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"}) set.push_back(AddItem(2, "Red", slot));
    // All six slots are worn, which makes the set full, and 18 is its bonus in percent. The order
    // of the slots above matters as well, since set[2] is picked later as the armour.
    Wear("Lee", set, 18);
    const int spare = AddItem(1, "White", "Gloves");
    const DataHero stone = StoredHero("Stone");
    Inventory* m = OpenInventory();
    ASSERT_TRUE(TapItem(set[2]));  // the armour
    ASSERT_TRUE(Tap("UpgradeBt"));
    ASSERT_TRUE(Tap("UpgradeBt", 1.0));
    const DataHero lee = StoredHero("Lee");
    const std::vector<DataItem> items = StoredItems();
    // The expected Adds are worked out afresh from the rows as stored after the upgrade: the sum
    // of the worn items plus 18 % for the set. Adding only the armour's gain to the old Adds would
    // leave the bonus on the old stats and miss this value.
    const StatVector expected = EquipRules::WornStats(lee, items) + EquipRules::FullSetBonus(lee, items, 18);
    EXPECT_NEAR(lee.DefAdd, expected.Def, 1e-3);
    EXPECT_NEAR(lee.HpAdd, expected.Hp, 1e-3);
    EXPECT_NEAR(lee.AtkAdd, expected.Atk, 1e-3);
    // A spare item's upgrade writes no hero row.
    ASSERT_TRUE(TapItem(spare));
    ASSERT_TRUE(Tap("UpgradeBt"));
    ASSERT_TRUE(Tap("UpgradeBt", 1.0));
    EXPECT_EQ(StoredItem(spare).UpLv, 1);
    // Compared with Lee's row as read after the armour upgrade, so only a change made by the spare
    // gloves could show.
    EXPECT_FLOAT_EQ(StoredHero("Lee").AtkAdd, lee.AtkAdd);
    EXPECT_FLOAT_EQ(StoredHero("Stone").AtkAdd, stone.AtkAdd);
    EXPECT_EQ(m->ListHero.size(), 6u);
}

// The rows are written before the coins are taken: an upgrade that cannot be written costs
// nothing, and the price stays on the button.
TEST_F(InventoryUpgradeTest, AnUpgradeThatCannotBeWrittenCostsNothing) {
    h.store().setInteger(kUserCoins, 1000);
    Sql("DELETE FROM DataItems");
    const int pants = AddItem(2, "Blue", "Pants", 1);
    Inventory* m = OpenInventory();
    ASSERT_TRUE(Tap("UpgradeBt"));
    // The first press has already shown the price, so the paying press is the one that meets the
    // locked database.
    MakeDatabaseReadOnly();
    ASSERT_TRUE(Tap("UpgradeBt"));
    EXPECT_EQ(h.store().getInteger(kUserCoins), 1000);
    EXPECT_EQ(m->Coins, 1000);
    EXPECT_EQ(m->ItemSelect.UpLv, 1);
    // The level is held both in ItemSelect and in the ListItem entry; neither may run ahead of the
    // stored row when the write fails.
    EXPECT_EQ(ItemRules::GetItemById(m->ListItem, pants).UpLv, 1);
    EXPECT_NE(Text(m->Kit.Notify.Label).find("The item cannot be upgraded now"), std::string::npos);
    EXPECT_TRUE(m->IsConfirmUpgrade);
    EXPECT_TRUE(Live(m->UpgradeBt));
}

// With no rows the opening has nothing to select, so the press ends in a notice: no price is asked
// for and the 500 coins stay.
TEST_F(InventoryUpgradeTest, WithoutAnItemThePressOnlySaysSo) {
    Sql("DELETE FROM DataItems");
    Inventory* m = OpenInventory();
    ASSERT_TRUE(Tap("UpgradeBt"));
    EXPECT_EQ(Text(m->Kit.Notify.Label), "None Item To Upgrade.");
    EXPECT_FALSE(m->IsConfirmUpgrade);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
}

}  // namespace
