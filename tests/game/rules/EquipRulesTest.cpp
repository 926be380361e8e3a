/*
 * Checks how a hero's running stat totals (the Adds) stay in step with the items he wears, and how
 * upgrading an item carries into them. Each test builds a fresh Wardrobe, whose constructor fills
 * the Adds from the item stats, plus Lee's set bonus. The EquipRules tests cover sums, bonuses and
 * lookups on their own. The ItemUpgrade tests then pass both lists to UpgradeItem, which changes
 * them in place, so the values to compare against are copied before the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/EquipRules.h"
#include "rules/ItemRules.h"
#include "rules/ItemUpgrade.h"
#include "RulesTesting.h"

namespace {

using rulestest::Item;
using rulestest::ExpectNear;
using rulestest::Wearing;
using rulestest::WithStats;

// Lee wears a whole 2-star Red set (IDs 1 to 6) whose stats sum to (1000, 500, 10000, 50); Stone
// wears item 7 alone; item 8 is spare.
struct Wardrobe {
    // An item's index is its ID minus 1: items[3] is Lee's boots (ID 4) and items[6] is Stone's
    // (ID 7). The tests mix both forms, so keep the rows in ID order.
    std::vector<DataItem> items = {
        WithStats(Item(1, 2, "Red", "Gloves", 0, "Lee"), {600, 100, 0, 0}),
        WithStats(Item(2, 2, "Red", "Helms", 0, "Lee"), {0, 100, 3000, 0}),
        WithStats(Item(3, 2, "Red", "Armor", 0, "Lee"), {0, 200, 5000, 0}),
        WithStats(Item(4, 2, "Red", "Boots", 0, "Lee"), {400, 0, 0, 20}),
        WithStats(Item(5, 2, "Red", "Pants", 0, "Lee"), {0, 100, 1000, 0}),
        WithStats(Item(6, 2, "Red", "Rings", 0, "Lee"), {0, 0, 1000, 30}),
        WithStats(Item(7, 1, "White", "Boots", 3, "Stone"), {430, 0, 0, 1.9f}),
        WithStats(Item(8, 3, "Blue", "Rings", 0), {0, 0, 2220, 77.7f}),
    };
    // The six numbers are item IDs by slot, 0 meaning empty. Boots take the fourth slot, so
    // Stone's 7 stands there.
    std::vector<DataHero> heroes = {Wearing(1, "Lee", {1, 2, 3, 4, 5, 6}), Wearing(2, "Stone", {0, 0, 0, 7, 0, 0})};

    Wardrobe() {
        // Lee's Adds: his items plus the 18 % bonus of a whole Red set; Stone's: his one item.
        EquipRules::AddStats(heroes[0], {1000, 500, 10000, 50});
        // 18 % of the sum above, e.g. 1000 x 18 / 100 = 180. Lee's totals become (1180, 590,
        // 11800, 59).
        EquipRules::AddStats(heroes[0], {180, 90, 1800, 9});
        EquipRules::AddItemStats(heroes[1], items[6]);
    }
};

TEST(EquipRules, FullSetBonusIsTheRateOfTheWornStats) {
    const Wardrobe w;
    EXPECT_EQ(EquipRules::WornStats(w.heroes[0], w.items), (StatVector{1000, 500, 10000, 50}));
    EXPECT_EQ(EquipRules::FullSetBonus(w.heroes[0], w.items, 18), (StatVector{180, 90, 1800, 9}));
    EXPECT_EQ(EquipRules::FullSetBonus(w.heroes[0], w.items, 15), (StatVector{150, 75, 1500, 7.5f}));
    // rate x sum first, then / 100, in single precision: 16 % of 77.7
    const DataHero ringOnly = Wearing(3, "Rocky", {0, 0, 0, 0, 0, 8});
    // One ring still yields a bonus: FullSetBonus does not check that the set is complete, so that
    // decision lies with its caller.
    EXPECT_EQ(EquipRules::FullSetBonus(ringOnly, w.items, 16).Crit, 16.0f * 77.7f / 100.0f);
    // An empty slot adds nothing; an ID that is not in the list counts as the default item.
    const DataHero unknown = Wearing(4, "Fuji", {99, 0, 0, 0, 0, 0});
    EXPECT_EQ(EquipRules::WornStats(unknown, w.items), (StatVector{25, 10, 180, 1}));
}

TEST(EquipRules, GrantAndWithdrawCancelOut) {
    Wardrobe w;
    DataHero lee = w.heroes[0];
    const StatVector before = EquipRules::AddsOf(lee);
    // The return value is the amount taken off, worked out from the worn items. As the items do
    // not change in between, the later grant adds the same amount back.
    const StatVector taken = EquipRules::WithdrawFullSetBonus(lee, w.items, 18);
    EXPECT_EQ(taken, (StatVector{180, 90, 1800, 9}));
    EXPECT_EQ(EquipRules::AddsOf(lee), (StatVector{1000, 500, 10000, 50}));
    EXPECT_EQ(EquipRules::GrantFullSetBonus(lee, w.items, 18), taken);
    EXPECT_EQ(EquipRules::AddsOf(lee), before);

    // Only the boots' own stats go: 1180 - 400 = 780 and 59 - 20 = 39. The bonus stays at its
    // full-set size.
    EquipRules::RemoveItemStats(lee, w.items[3]);
    EXPECT_EQ(EquipRules::AddsOf(lee), (StatVector{780, 590, 11800, 39}));
}

TEST(EquipRules, Finders) {
    const Wardrobe w;
    // The finders return a list index, not an ID, and -1 when nothing matches: Stone has ID 2 but
    // index 1.
    EXPECT_EQ(EquipRules::FindHero(w.heroes, "Stone"), 1);
    EXPECT_EQ(EquipRules::FindHero(w.heroes, "Lady"), -1);
    EXPECT_EQ(EquipRules::FindItem(w.items, 8), 7);
    EXPECT_EQ(EquipRules::FindItem(w.items, 0), -1);
    EXPECT_EQ(EquipRules::FindWearer(w.heroes, w.items[6]), 1);
    EXPECT_EQ(EquipRules::FindWearer(w.heroes, w.items[7]), -1);  // spare
    EXPECT_EQ(EquipRules::FindWearer(w.heroes, Item(9, 1, "White", "Gloves", 0, "Nobody")), -1);
}

TEST(ItemUpgrade, WornItemOfAFullSetRebasesTheBonus) {
    Wardrobe w;
    const DataHero stoneBefore = w.heroes[1];
    const StatVector leeBefore = EquipRules::AddsOf(w.heroes[0]);

    // The 4 is an item ID, whereas change.Wearer below is an index into the heroes.
    const ItemChange change = ItemUpgrade::UpgradeItem(w.items, w.heroes, 4);  // Lee's Red Boots
    ASSERT_TRUE(change.Changed);
    EXPECT_EQ(change.Wearer, 0);
    EXPECT_TRUE(change.FullSetBefore);
    EXPECT_TRUE(change.FullSetAfter);
    EXPECT_EQ(change.Item.UpLv, 1);
    // One level of boots is worth 10 and 0.3 here: 400 becomes 410, and 20 becomes 20.3.
    EXPECT_EQ(ItemRules::StatsOf(change.Item), (StatVector{410, 0, 0, 20.3f}));
    EXPECT_EQ(ItemRules::StatsOf(w.items[3]), ItemRules::StatsOf(change.Item));

    // The Adds rise by one unit plus 18 % of it; without the item and the bonus they stood at the
    // five other items' sum.
    const StatVector unit = ItemRules::ItemStatUnit("Boots");
    // Attack goes 1180 + 10 + 1.8 = 1191.8. The comparison is a near one because fractions such as
    // 0.3 are not exact in floating point.
    ExpectNear(EquipRules::AddsOf(w.heroes[0]),
               leeBefore + unit + StatVector{18 * unit.Atk / 100, 0, 0, 18 * unit.Crit / 100}, "Lee after");
    // Bonus and old boots both come off: 1180 - 180 - 400 = 600, and 59 - 9 - 20 = 30.
    ExpectNear(EquipRules::AddsOf(change.WearerWithout), {600, 500, 10000, 30}, "Lee without the boots");
    // The Adds still equal the worn stats plus the bonus.
    ExpectNear(EquipRules::AddsOf(w.heroes[0]),
               EquipRules::WornStats(w.heroes[0], w.items) + EquipRules::FullSetBonus(w.heroes[0], w.items, 18),
               "Lee's Adds against his items");
    EXPECT_EQ(EquipRules::AddsOf(w.heroes[1]), EquipRules::AddsOf(stoneBefore));  // no other hero changes
}

TEST(ItemUpgrade, WornItemWithoutAFullSetAddsExactlyTheUnit) {
    Wardrobe w;
    const StatVector before = EquipRules::AddsOf(w.heroes[1]);
    const ItemChange change = ItemUpgrade::UpgradeItem(w.items, w.heroes, 7);  // Stone's White Boots
    ASSERT_TRUE(change.Changed);
    EXPECT_EQ(change.Wearer, 1);
    EXPECT_FALSE(change.FullSetBefore);
    EXPECT_EQ(change.Item.UpLv, 4);
    EXPECT_EQ(change.Item.AtkAdd, 440);
    // Written as a float sum so that it rounds just as the upgrade does; EXPECT_EQ allows no
    // tolerance.
    EXPECT_EQ(change.Item.CritAdd, 1.9f + 0.3f);
    ExpectNear(EquipRules::AddsOf(w.heroes[1]), before + ItemRules::ItemStatUnit("Boots"), "Stone after");
}

TEST(ItemUpgrade, SpareItemChangesNoHero) {
    Wardrobe w;
    const std::vector<DataHero> heroesBefore = w.heroes;
    const ItemChange change = ItemUpgrade::UpgradeItem(w.items, w.heroes, 8);
    ASSERT_TRUE(change.Changed);
    EXPECT_EQ(change.Wearer, -1);
    // A ring's unit differs from that of boots: 20 on the third stat and 0.7 on the fourth.
    EXPECT_EQ(ItemRules::StatsOf(change.Item), (StatVector{0, 0, 2240, 77.7f + 0.7f}));
    for (size_t i = 0; i < w.heroes.size(); ++i)
        EXPECT_EQ(EquipRules::AddsOf(w.heroes[i]), EquipRules::AddsOf(heroesBefore[i]));
}

TEST(ItemUpgrade, NoUpgradeAtTheLimitOrForAnUnknownItem) {
    Wardrobe w;
    // Level 10 is the limit, so the upgrade is refused and the item is returned at its present
    // level.
    w.items[6].UpLv = 10;
    const std::vector<DataItem> itemsBefore = w.items;
    const StatVector stoneBefore = EquipRules::AddsOf(w.heroes[1]);

    const ItemChange atLimit = ItemUpgrade::UpgradeItem(w.items, w.heroes, 7);
    EXPECT_FALSE(atLimit.Changed);
    EXPECT_EQ(atLimit.Item.UpLv, 10);
    EXPECT_FALSE(ItemUpgrade::UpgradeItem(w.items, w.heroes, 42).Changed);
    EXPECT_EQ(EquipRules::AddsOf(w.heroes[1]), stoneBefore);
    // Runs after both refused calls, so it shows that neither the limit nor the unknown ID altered
    // a row.
    for (size_t i = 0; i < w.items.size(); ++i) {
        EXPECT_EQ(w.items[i].UpLv, itemsBefore[i].UpLv);
        EXPECT_EQ(ItemRules::StatsOf(w.items[i]), ItemRules::StatsOf(itemsBefore[i]));
    }
}

TEST(ItemUpgrade, WearerMissingFromTheListChangesNoHero) {
    Wardrobe w;
    // The item itself is still upgraded; the unmatched name only leaves Wearer at -1, as for a
    // spare item.
    w.items[7].HeroUsed = "Lady";  // no such row
    const std::vector<DataHero> heroesBefore = w.heroes;
    const ItemChange change = ItemUpgrade::UpgradeItem(w.items, w.heroes, 8);
    ASSERT_TRUE(change.Changed);
    EXPECT_EQ(change.Wearer, -1);
    for (size_t i = 0; i < w.heroes.size(); ++i)
        EXPECT_EQ(EquipRules::AddsOf(w.heroes[i]), EquipRules::AddsOf(heroesBefore[i]));
}

}  // namespace
