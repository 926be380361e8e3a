/*
 * Checks crafting, which raises an item to the next colour, from the offer and the success draw to
 * the change in the item list and in its wearer. The early tests cover the pure lookups, and the
 * later ones run CraftItems on a list of items and a list of heroes, which it edits in place. The
 * shared concern of those later tests is that the Adds of a hero stay equal to the stats of what
 * he wears, plus the set bonus if it applies. Fixtures must therefore add each worn item to the
 * hero before the craft.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "rules/CraftRules.h"
#include "rules/EquipRules.h"
#include "rules/ItemRules.h"
#include "rules/ItemUpgrade.h"
#include "RulesTesting.h"

namespace {

using rulestest::Item;
using rulestest::ExpectNear;
using rulestest::Wearing;
using rulestest::WithStats;

TEST(CraftRules, RateAndCost) {
    struct Case {
        const char* what;
        const char* lv;  // the item
        int star;
        const char* matLv;  // the material
        int matStar;
        int matUpLv;
        int rate;
        int cost;
    };
    // The base cost is 100 per star of the item, with a surcharge by colours and band: a 3-star
    // Blue item with a plain White material costs 300 plus 5 %, which is 315. Among equal stars,
    // the rate starts at 30 for a neighbouring lower colour and at 50 for the same colour, and
    // each band of the material adds 5, so UpLv 10 lifts 30 to 40. A higher colour is certain at
    // 100.
    const Case cases[] = {
        {"lower colour", "Blue", 3, "White", 3, 0, 30, 315},
        {"lower colour, band 2", "Blue", 3, "White", 3, 10, 40, 345},
        {"lower colour, far", "Gold", 4, "White", 4, 0, 10, 500},
        {"lower colour, band 1", "Gold", 4, "Red", 4, 3, 35, 480},
        {"same colour, band 2", "Blue", 3, "Blue", 3, 7, 60, 315},
        {"same colour, band 0", "Red", 5, "Red", 5, 0, 50, 525},
        {"same colour, plain", "White", 1, "White", 1, 0, 50, 100},
        {"same colour, White band 2", "White", 1, "White", 1, 6, 60, 105},
        {"same colour, Gold band 1", "Gold", 2, "Gold", 2, 5, 55, 220},
        {"higher colour", "White", 3, "Red", 3, 0, 100, 345},
        {"higher colour, 2 stars", "White", 2, "Red", 2, 0, 100, 230},
        {"higher colour, Gold", "White", 3, "Gold", 3, 8, 100, 360},
        {"higher colour, Blue to Red", "Blue", 6, "Red", 6, 0, 100, 720},
        // A material of a higher star (the material list never offers one).
        {"lower colour, a star up", "Blue", 2, "White", 3, 0, 50, 200},
        {"same colour, a star up", "White", 2, "White", 3, 0, 100, 330},
        {"lower colour, far up: rate capped", "Gold", 1, "White", 9, 10, 100, 130},
        // Colours outside the four: rate 100 and the base cost.
        {"unknown item colour", "Pink", 3, "White", 3, 0, 100, 300},
        {"unknown material colour", "White", 3, "Pink", 3, 5, 100, 300},
        // Levels never pass 10: the bands for 11 and more are not reached.
        {"same colour, UpLv 11", "Blue", 3, "Blue", 3, 11, 60, 315},
        {"same colour, UpLv 21", "Blue", 3, "Blue", 3, 21, 60, 315},
    };
    for (const Case& c : cases) {
        const CraftRules::CraftOffer offer =
            CraftRules::GetCraftRate(Item(1, c.star, c.lv, "Gloves"), Item(2, c.matStar, c.matLv, "Gloves", c.matUpLv));
        EXPECT_EQ(offer, (CraftRules::CraftOffer{c.rate, c.cost})) << c.what << ": " << offer.RateCraft << " % for "
                                                                 << offer.CostCraft;
    }
}

TEST(CraftRules, UpgradeBands) {
    // The levels sit on both sides of each border: 0 and below is band 0, 1 to 5 is band 1, and 6
    // and above is band 2.
    const int levels[] = {-4, 0, 1, 5, 6, 10, 11, 20, 21};
    const int bands[] = {0, 0, 1, 1, 2, 2, 2, 2, 2};
    for (size_t i = 0; i < std::size(levels); ++i) EXPECT_EQ(CraftRules::UpLvBand(levels[i]), bands[i]) << levels[i];
}

// A craft succeeds when a draw from 0 to the limit gives 0, so a limit of 3 at rate 50 means one
// chance in four. The limits come in steps and do not follow the rate exactly. At rate 100 the
// limit is 0, which leaves 0 as the sole value to draw. The unlisted rate 75 gets the same limit.
TEST(CraftRules, SuccessDraw) {
    const int rates[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 80, 90, 100, 75, 0};
    const int limits[] = {20, 10, 8, 7, 6, 5, 4, 4, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < std::size(rates); ++i) {
        EXPECT_EQ(CraftRules::CraftDrawLimit(rates[i]), limits[i]) << rates[i];
        rulestest::FixedDraw zero{0}, one{1};
        EXPECT_TRUE(CraftRules::CraftSucceeds(rates[i], zero.draw())) << rates[i];
        EXPECT_EQ(zero.lo, 0);
        EXPECT_EQ(zero.hi, limits[i]);
        // At limit 0 a forced 1 lies outside the range that was asked for. It must still fail,
        // which shows that the outcome rests on the drawn value and not on the rate.
        EXPECT_FALSE(CraftRules::CraftSucceeds(rates[i], one.draw())) << rates[i];
    }
}

TEST(CraftRules, ColourChain) {
    EXPECT_EQ(CraftRules::NextColour("White"), "Blue");
    EXPECT_EQ(CraftRules::NextColour("Blue"), "Red");
    EXPECT_EQ(CraftRules::NextColour("Red"), "Gold");
    // Gold is the end of the chain and maps to itself, as does an unknown colour. CanCraft is what
    // tells a caller that Gold goes no further.
    EXPECT_EQ(CraftRules::NextColour("Gold"), "Gold");
    EXPECT_EQ(CraftRules::NextColour("Pink"), "Pink");
    EXPECT_TRUE(CraftRules::CanCraft(Item(1, 1, "Red", "Gloves")));
    EXPECT_FALSE(CraftRules::CanCraft(Item(1, 1, "Gold", "Gloves")));

    DataItem worn = Item(9, 4, "Red", "Armor", 10, "Lee");
    // Distinctive stats make it visible that they are carried over unchanged.
    ItemRules::SetStats(worn, {0, 1234, 56789, 0});
    // The next item is the same item in the next colour, with its upgrade level reset and its
    // wearer cleared. Its stats are still the old ones, unlike the result of CraftItems, which
    // takes new stats and keeps the wearer.
    const DataItem next = CraftRules::GetNextItem(worn);
    EXPECT_EQ(next.ID, 9);
    EXPECT_EQ(next.ItemStar, 4);
    EXPECT_EQ(next.ItemLv, "Gold");
    EXPECT_EQ(next.UpLv, 0);
    EXPECT_EQ(next.HeroUsed, "Unknow");
    EXPECT_EQ(next.ItemType, "Armor");
    EXPECT_EQ(ItemRules::StatsOf(next), ItemRules::StatsOf(worn));
}

TEST(CraftRules, MaterialsAreOneSlotAndStarEquippedFirst) {
    const std::vector<DataItem> items = {
        Item(1, 3, "White", "Helms"),        Item(2, 3, "Gold", "Helms"),  Item(3, 2, "Gold", "Helms"),
        Item(4, 3, "Red", "Helms", 0, "Lee"), Item(5, 3, "Blue", "Armor"), Item(6, 3, "White", "Helms", 0, "Fuji"),
        Item(7, 3, "Blue", "Helms"),         Item(8, 3, "Grey", "Helms"),
    };
    std::vector<int> ids;
    for (const DataItem& item : CraftRules::CraftMaterials(items, "Helms", 3)) ids.push_back(item.ID);
    // The worn items 4 and 6 lead, whatever their colour. The rest follow from the best colour
    // down: Gold 2, Blue 7, White 1. Item 3 has the wrong star, item 5 the wrong slot, and item 8
    // a colour outside the four.
    EXPECT_EQ(ids, (std::vector<int>{4, 6, 2, 7, 1}));
}

TEST(CraftRules, CraftedItemTakesNewStatsAndTheWearerFollows) {
    std::vector<DataItem> items = {WithStats(Item(1, 3, "White", "Gloves", 6, "Lee"), {1515, 101, 0, 0}),
                                   Item(2, 3, "White", "Helms", 0, "Lee")};
    // The list holds the worn item IDs by slot, starting with Gloves and Helms, and 0 means an
    // empty slot.
    std::vector<DataHero> heroes = {Wearing(1, "Lee", {1, 2, 0, 0, 0, 0})};
    EquipRules::AddItemStats(heroes[0], items[0]);
    EquipRules::AddItemStats(heroes[0], items[1]);
    // Taken after both items are added, so the checks below can compare against a hero whose Adds
    // match what he wears.
    const StatVector before = EquipRules::AddsOf(heroes[0]);

    const ItemChange change = CraftRules::CraftItems(items, heroes, 1);
    ASSERT_TRUE(change.Changed);
    EXPECT_EQ(change.Wearer, 0);
    EXPECT_FALSE(change.FullSetBefore);
    EXPECT_EQ(change.Item.ItemLv, "Blue");
    EXPECT_EQ(change.Item.UpLv, 0);
    EXPECT_EQ(change.Item.HeroUsed, "Lee");
    EXPECT_EQ(ItemRules::StatsOf(change.Item), (StatVector{1665, 111, 0, 0}));
    EXPECT_EQ(ItemRules::StatsOf(items[0]), ItemRules::StatsOf(change.Item));
    // The Adds move by the difference alone: 1665 - 1515 = 150 and 111 - 101 = 10. The Helms he
    // also wears are untouched.
    EXPECT_EQ(EquipRules::AddsOf(heroes[0]), (before + StatVector{150, 10, 0, 0}));
    // WearerWithout is the hero with the old item taken off, before the new stats go on.
    EXPECT_EQ(EquipRules::AddsOf(change.WearerWithout), (before - StatVector{1515, 101, 0, 0}));
}

// Six 2-star Blue items worn by Lee (IDs 1 to 6); his Adds hold their sum plus the 16 % bonus.
struct BlueSet {
    std::vector<DataItem> items;
    std::vector<DataHero> heroes = {Wearing(1, "Lee", {1, 2, 3, 4, 5, 6})};

    // The colour of the Gloves decides whether the set is whole from the start. The other five
    // pieces are Blue in either case.
    explicit BlueSet(const char* glovesLv) {
        const char* slots[] = {"Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"};
        for (int i = 0; i < 6; ++i) {
            const char* lv = i == 0 ? glovesLv : "Blue";
            DataItem item = ItemRules::NewItem(lv, 2, slots[i]);
            // The IDs must match the worn IDs given to Lee above, or the set check could not
            // connect him with these items.
            item.ID = i + 1;
            item.HeroUsed = "Lee";
            items.push_back(item);
            EquipRules::AddItemStats(heroes[0], item);
        }
        // The bonus comes after the loop because it is worked out from the stats of all six
        // pieces. With White Gloves the check does not give 6, so no bonus is granted.
        if (ItemRules::CheckHeroFullSet(heroes[0], items) == 6) EquipRules::GrantFullSetBonus(heroes[0], items, 16);
    }
};

TEST(CraftRules, CraftingOutOfAWholeSetWithdrawsItsBonus) {
    BlueSet set("Blue");
    // One Red piece among five Blue ones breaks the set, so the bonus has to leave the Adds along
    // with the old stats of the Armor.
    const ItemChange change = CraftRules::CraftItems(set.items, set.heroes, 3);  // the Armor to Red
    ASSERT_TRUE(change.Changed);
    EXPECT_TRUE(change.FullSetBefore);
    EXPECT_FALSE(change.FullSetAfter);
    EXPECT_EQ(change.Item.ItemLv, "Red");
    // No bonus any more: the Adds are the six items' stats.
    ExpectNear(EquipRules::AddsOf(set.heroes[0]), EquipRules::WornStats(set.heroes[0], set.items), "Lee after");
}

TEST(CraftRules, CraftingThatCompletesASetGrantsTheNewColoursBonus) {
    BlueSet set("White");  // the Gloves alone are White: no whole set yet
    ASSERT_EQ(ItemRules::CheckHeroFullSet(set.heroes[0], set.items), 1);
    // Turning the White Gloves Blue makes all six pieces alike. The bonus must be computed from
    // the new stats, so the expected value uses the items as they are after the craft.
    const ItemChange change = CraftRules::CraftItems(set.items, set.heroes, 1);
    ASSERT_TRUE(change.Changed);
    EXPECT_FALSE(change.FullSetBefore);
    EXPECT_TRUE(change.FullSetAfter);
    const StatVector worn = EquipRules::WornStats(set.heroes[0], set.items);
    ExpectNear(EquipRules::AddsOf(set.heroes[0]), worn + EquipRules::FullSetBonus(set.heroes[0], set.items, 16),
               "Lee after");
}

TEST(CraftRules, AnItemUpgradedAfterItWasChosenIsCraftedAsItIsNow) {
    // The craft works on the list's own entry, so an upgrade made while the item waited in the craft
    // panel leaves the wearer's Adds equal to what he wears.
    std::vector<DataItem> items = {ItemRules::NewItem("White", 2, "Rings")};
    items[0].ID = 1;
    items[0].HeroUsed = "Fuji";
    std::vector<DataHero> heroes = {Wearing(4, "Fuji", {0, 0, 0, 0, 0, 1})};
    EquipRules::AddItemStats(heroes[0], items[0]);
    // This copy keeps the stats from before the upgrade, and just its ID is used afterwards.
    // Subtracting these old stats during the craft would leave the gain of the upgrade behind in
    // the Adds.
    const DataItem chosen = items[0];
    ASSERT_TRUE(ItemUpgrade::UpgradeItem(items, heroes, chosen.ID).Changed);
    ASSERT_TRUE(CraftRules::CraftItems(items, heroes, chosen.ID).Changed);
    EXPECT_EQ(EquipRules::AddsOf(heroes[0]), ItemRules::StatsOf(items[0]));
    // The crafted ring equals a fresh 2-star Blue one, so the earlier upgrade adds nothing to the
    // result.
    EXPECT_EQ(ItemRules::StatsOf(items[0]), ItemRules::NewItemStats("Rings", "Blue", 2));
}

// Both refusals are reported through Changed. The Gold item keeps UpLv 10, which a real craft
// would have reset to 0, and ID 2 is not in the list at all.
TEST(CraftRules, GoldAndUnknownItemsAreNotCrafted) {
    std::vector<DataItem> items = {Item(1, 2, "Gold", "Rings", 10)};
    std::vector<DataHero> heroes;
    const ItemChange gold = CraftRules::CraftItems(items, heroes, 1);
    EXPECT_FALSE(gold.Changed);
    EXPECT_EQ(items[0].ItemLv, "Gold");
    EXPECT_EQ(items[0].UpLv, 10);
    EXPECT_FALSE(CraftRules::CraftItems(items, heroes, 2).Changed);
}

// The bracketed numbers of the result card, by slot and star, as the card prints them.
TEST(CraftRules, ResultCardGains) {
    struct Case {
        const char* type;
        int star;
        // The first gain is compared as a whole number with its fraction cut off, while the second
        // is compared as a float, such as 4/3 for 2-star Rings. The flag tells whether the second
        // is printed with decimals, and it depends on the slot: 43.2 for Helms has it off, and 2
        // for Boots has it on.
        int first;
        float second;
        bool decimal;
    };
    const Case cases[] = {
        {"Gloves", 3, 44, 5, false}, {"Armor", 7, 35, 504, false}, {"Rings", 2, 57, 4.0f / 3, true},
        {"Helms", 1, 1, 43.2f, false}, {"Boots", 6, 61, 2, true},   {"Pants", 4, 6, 144, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const CraftRules::CardGains g = CraftRules::ResultCardGains(c.type, c.star);
        EXPECT_TRUE(g.Shown);
        EXPECT_EQ(static_cast<int>(g.First), c.first);
        EXPECT_FLOAT_EQ(g.Second, c.second);
        EXPECT_EQ(g.SecondDecimal, c.decimal);
    }
    // A type outside the six slots has no gains to print, so Shown is false.
    EXPECT_FALSE(CraftRules::ResultCardGains("Cape", 3).Shown);
}

}  // namespace
