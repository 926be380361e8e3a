/*
 * Pins the item rules with tables of exact results: level needed, costs, stats, names, lookups,
 * full sets, sorting and sale price. Colour and slot are plain words compared exactly, so many
 * tables end with an unknown word to fix the fallback, which differs from rule to rule. New stats
 * are the slot's unit times the item's grade, and an upgrade adds one more unit, which ties
 * ItemStatUnit, ItemGrade, NewItemStats and UpgradeItem together. Items come from the shared Item
 * helper, and rules that change a record do so in place.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "rules/ItemRules.h"
#include "RulesTesting.h"

namespace {

using rulestest::Item;

TEST(ItemRules, RequiredHeroLevel) {
    struct Case {
        const char* lv;
        int star;
        const char* type;
        int level;
    };
    // The rows fit ten levels for each star above the first, plus a colour rank from 0 for White
    // to 3 for Gold, plus a slot rank. A 7-star Gold Armor gives 60 + 3 + 3 = 66, and star 0 takes
    // ten off, hence -9.
    const Case cases[] = {
        {"White", 1, "Gloves", 1},   {"Blue", 3, "Pants", 24},  {"Gold", 7, "Armor", 66},
        {"Red", 3, "Boots", 24},     {"White", 2, "Rings", 11}, {"Blue", 1, "Rings", 2},
        {"White", 0, "Gloves", -9},  // the default item: every hero meets it
        {"Purple", 2, "Helms", 12},  // an unknown colour counts as rank 0
        {"Red", 2, "Hat", 12},       // an unknown slot counts as rank 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemRules::GetReqLvHero(c.lv, c.star, c.type), c.level) << c.lv << " " << c.star << " " << c.type;
    // Ten times this star would overflow an int, so the result is held at the largest int.
    // Wrapping to a negative level would let every hero wear the item.
    EXPECT_EQ(ItemRules::GetReqLvHero("Gold", INT_MAX, "Armor"), INT_MAX);  // a hand-edited star does not wrap
}

TEST(ItemRules, FullSetRateByColour) {
    EXPECT_EQ(ItemRules::GetRateFullSet("White"), 15);
    EXPECT_EQ(ItemRules::GetRateFullSet("Blue"), 16);
    EXPECT_EQ(ItemRules::GetRateFullSet("Red"), 18);
    EXPECT_EQ(ItemRules::GetRateFullSet("Gold"), 20);
    // The match is case-sensitive, and an unknown word gets the Gold rate here, not the White one.
    EXPECT_EQ(ItemRules::GetRateFullSet("gold"), 20);  // any other word
    EXPECT_EQ(ItemRules::GetRateFullSet(""), 20);
}

TEST(ItemRules, UpgradeCost) {
    struct Case {
        const char* lv;
        int star;
        int upLv;
        int cost;
    };
    // The base is 100 per star, and each upgrade level adds 10% of it for White, 20% for Blue, 30%
    // for Red and 40% for Gold. A 3-star Red at level 5 costs 300 x 2.5 = 750.
    const Case cases[] = {
        {"White", 1, 0, 100}, {"Red", 3, 5, 750},   {"Gold", 7, 9, 3220}, {"Red", 2, 3, 380},
        {"Red", 2, 4, 440},   {"White", 1, 1, 110}, {"Blue", 4, 2, 560},
        {"Pink", 2, 0, 200},  {"Pink", 2, 7, 200},  // no factor for another colour word
        {"Gold", 1, 25, 500},  // a hand-edited level counts as 10
        {"Gold", 1, -3, 100},  // ... and one below 0 as 0
    };
    for (const Case& c : cases) {
        const DataItem item = Item(1, c.star, c.lv, "Gloves", c.upLv);
        EXPECT_EQ(ItemRules::GetCostUprade(item), c.cost) << c.lv << " star " << c.star << " UpLv " << c.upLv;
    }
}

TEST(ItemRules, StatUnitsPerSlot) {
    struct Case {
        const char* type;
        StatVector unit;
    };
    // A unit is listed as attack, defence, HP, crit. These figures feed both the stats of a new
    // item and the gain of each upgrade, so changing one moves the expected values in the tests
    // below too.
    const Case cases[] = {
        {"Gloves", {15, 1, 0, 0}}, {"Helms", {0, 2, 30, 0}},    {"Armor", {0, 5, 100, 0}},
        {"Boots", {10, 0, 0, 0.3f}}, {"Pants", {0, 2, 30, 0}}, {"Rings", {0, 0, 20, 0.7f}},
        {"Hat", {0, 0, 0, 0}},  // no stats for another slot word
    };
    for (const Case& c : cases) EXPECT_EQ(ItemRules::ItemStatUnit(c.type), c.unit) << c.type;
    // The crit units are exactly the single-precision 0.3 and 0.7.
    EXPECT_EQ(ItemRules::ItemStatUnit("Boots").Crit, 0.3f);
    EXPECT_EQ(ItemRules::ItemStatUnit("Rings").Crit, 0.7f);
}

TEST(ItemRules, OneUpgradeAddsOneUnitAndStopsAtTen) {
    DataItem boots = Item(4, 2, "Blue", "Boots", 0);
    // The starting 610 and 18.3 are 61 units of Boots, 61 being the grade of a 2-star Blue item.
    ItemRules::SetStats(boots, {610, 0, 0, 18.3f});
    // Taken as a copy, because UpgradeItem changes the record itself.
    const StatVector before = ItemRules::StatsOf(boots);
    ASSERT_TRUE(ItemRules::UpgradeItem(boots));
    EXPECT_EQ(boots.UpLv, 1);
    EXPECT_EQ(boots.AtkAdd, before.Atk + 10);
    EXPECT_EQ(boots.CritAdd, before.Crit + 0.3f);  // single precision
    EXPECT_EQ(boots.DefAdd, 0);

    // Starts at 1 because one upgrade is already done; nine more reach the limit.
    for (int i = 1; i < 10; ++i) ASSERT_TRUE(ItemRules::UpgradeItem(boots)) << "upgrade " << i + 1;
    EXPECT_EQ(boots.UpLv, 10);
    // Kept from before the refused call, to show that a refusal leaves the stats alone as well as
    // the level.
    const DataItem atLimit = boots;
    EXPECT_FALSE(ItemRules::CanUpgrade(boots));
    EXPECT_FALSE(ItemRules::UpgradeItem(boots));  // no upgrade past 10
    EXPECT_EQ(boots.UpLv, 10);
    EXPECT_EQ(ItemRules::StatsOf(boots), ItemRules::StatsOf(atLimit));

    DataItem edited = Item(5, 1, "Red", "Gloves", 14);  // a hand-edited level above the limit
    EXPECT_FALSE(ItemRules::UpgradeItem(edited));
    // The level is refused but not pulled down to 10; the record stays as it was.
    EXPECT_EQ(edited.UpLv, 14);
}

TEST(ItemRules, GradeAndNewItemStats) {
    struct Case {
        const char* lv;
        int star;
        const char* type;
        int grade;
        StatVector stats;
    };
    // The grade is 1, plus 50 for each star above the first, plus 0, 10, 20 or 30 for White, Blue,
    // Red or Gold. A 3-star Blue is 1 + 100 + 10 = 111, so its Gloves get 111 x 15 = 1665 attack
    // and 111 defence.
    const Case cases[] = {
        {"White", 1, "Gloves", 1, {15, 1, 0, 0}},          // the first run's item
        {"White", 5, "Helms", 201, {0, 402, 6030, 0}},
        {"Gold", 7, "Rings", 331, {0, 0, 6620, 231.7f}},
        {"White", 3, "Rings", 101, {0, 0, 2020, 70.7f}},
        {"Blue", 2, "Armor", 61, {0, 305, 6100, 0}},
        {"Blue", 3, "Gloves", 111, {1665, 111, 0, 0}},      // a 3-star Gloves crafted to Blue
        {"White", 2, "Gloves", 51, {765, 51, 0, 0}},
        {"Red", 3, "Boots", 121, {1210, 0, 0, 36.3f}},
        {"Blue", 1, "Rings", 11, {0, 0, 220, 7.7f}},
        {"Pink", 2, "Pants", 51, {0, 102, 1530, 0}},       // another colour word counts as White
        {"Red", 2, "Hat", 71, {25, 10, 180, 1}},           // another slot keeps the default stats
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemRules::ItemGrade(c.lv, c.star), c.grade) << c.lv << " " << c.star;
        EXPECT_EQ(ItemRules::NewItemStats(c.type, c.lv, c.star), c.stats) << c.lv << " " << c.star << " " << c.type;
    }
    // The crit of a new item is default x grade x 7 / 10 in single precision, stored with six decimals.
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(ItemRules::NewItemStats("Rings", "White", 3).Crit));
    // On paper 101 x 0.7 is 70.7; the nearest float prints as 70.699997, and the text comparison
    // holds the rule to that.
    EXPECT_STREQ(text, "70.699997");
}

TEST(ItemRules, NewItemRecord) {
    const DataItem item = ItemRules::NewItem("Red", 4, "Pants");
    // A new record has ID 0, the same ID a failed lookup returns, so it can't be found by ID until
    // it is given one of its own.
    EXPECT_EQ(item.ID, 0);
    EXPECT_EQ(item.ItemStar, 4);
    EXPECT_EQ(item.ItemLv, "Red");
    EXPECT_EQ(item.UpLv, 0);
    EXPECT_EQ(item.ItemType, "Pants");
    EXPECT_EQ(item.HeroUsed, "Unknow");
    EXPECT_EQ(item.TimeUp, "00:00:00;00:00:00");
    // A 4-star Red has grade 1 + 150 + 20 = 171, multiplied by the Pants units of 2 defence and 30
    // HP.
    EXPECT_EQ(ItemRules::StatsOf(item), (StatVector{0, 2 * 171, 30 * 171, 0}));
    EXPECT_EQ(ItemRules::NewItem("Violet", 1, "Rings").ItemLv, "Violet");  // the word is kept as given
}

TEST(ItemRules, SlotDraws) {
    // The draw table has its own order, starting with Helms and ending with Gloves, unlike the
    // Gloves-first order of the hero's slots. Moving a row changes which slot a drawn number
    // gives.
    const char* slots[] = {"Helms", "Armor", "Boots", "Pants", "Rings", "Gloves"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ItemRules::SlotOfDraw(i), slots[i]);
    EXPECT_EQ(ItemRules::SlotOfDraw(6), "Helms");  // outside the table: the first row
    EXPECT_EQ(ItemRules::SlotOfDraw(-1), "Helms");

    // The fake draw returns 4 and records the bounds it was asked for, so the test sees both the
    // slot chosen and the requested range of 0 to 5, which fits the six rows.
    rulestest::FixedDraw four{4};
    EXPECT_EQ(ItemRules::DrawSlot(four.draw()), "Rings");
    EXPECT_EQ(four.lo, 0);
    EXPECT_EQ(four.hi, 5);
}

TEST(ItemRules, PictureNames) {
    // The name is built from slot, star and colour words, so it must match the picture files
    // letter for letter. The stem is the same name without its extension.
    EXPECT_EQ(ItemRules::ItemPicture("Gloves", 1, "White"), "Gloves1StarWhite.png");
    EXPECT_EQ(ItemRules::ItemPicture(Item(3, 7, "Gold", "Rings")), "Rings7StarGold.png");
    EXPECT_EQ(ItemRules::ItemPictureStem(Item(3, 1, "Gold", "Gloves")), "Gloves1StarGold");
}

TEST(ItemRules, LookupsById) {
    const std::vector<DataItem> items = {Item(1, 1, "White", "Gloves"), Item(2, 3, "Red", "Helms"),
                                         Item(5, 2, "Blue", "Rings")};
    EXPECT_EQ(ItemRules::GetItemById(items, 2).ItemType, "Helms");
    EXPECT_EQ(ItemRules::GetImageById(items, 5), "Rings2StarBlue.png");

    // The IDs tried are the default one, a gap in the list and a negative one. A miss raises no
    // error: it returns a default item whose stats are not zero, so callers must tell it by ID 0.
    for (int missing : {0, 3, -1}) {
        const DataItem none = ItemRules::GetItemById(items, missing);
        EXPECT_EQ(none.ID, 0);
        EXPECT_EQ(none.ItemStar, 0);
        EXPECT_EQ(ItemRules::StatsOf(none), (StatVector{25, 10, 180, 1}));
        EXPECT_EQ(ItemRules::GetImageById(items, missing), "SlotItems.png");
    }
    const std::vector<DataItem> twice = {Item(7, 1, "White", "Gloves"), Item(7, 4, "Gold", "Boots")};
    EXPECT_EQ(ItemRules::GetItemById(twice, 7).ItemStar, 4);  // the last one wins
}

TEST(ItemRules, HeroSlotsByWord) {
    DataHero hero;
    // Each slot gets a different number, so a mix-up between two slots can't go unnoticed.
    hero.GlovesID = 1;
    hero.HelmsID = 2;
    hero.ArmorID = 3;
    hero.BootsID = 4;
    hero.PantsID = 5;
    hero.RingsID = 6;
    const char* slots[] = {"Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ItemRules::GetItemHeroIdByType(hero, slots[i]), i + 1) << slots[i];
        EXPECT_EQ(ItemRules::HeroFieldName(slots[i]), std::string(slots[i]) + "ID");
    }
    EXPECT_EQ(ItemRules::GetItemHeroIdByType(hero, "Hat"), 0);
    EXPECT_EQ(ItemRules::HeroFieldName("Hat"), "");

    EXPECT_TRUE(ItemRules::SetItemHeroIdByType(hero, "Pants", 40));
    EXPECT_EQ(hero.PantsID, 40);
    const DataHero before = hero;
    // Slot words are case-sensitive: the lower-case word matches no slot, so the call returns
    // false and writes nothing.
    EXPECT_FALSE(ItemRules::SetItemHeroIdByType(hero, "gloves", 9));
    EXPECT_EQ(hero.GlovesID, before.GlovesID);
}

TEST(ItemRules, FullSetCount) {
    // Item IDs 1 to 6 are one slot each of a 3-star Red set; 7 a 2-star Red Helms; 8 a 3-star Blue
    // Gloves; 9 a 3-star Blue Helms.
    const std::vector<DataItem> items = {
        Item(1, 3, "Red", "Gloves"), Item(2, 3, "Red", "Helms"), Item(3, 3, "Red", "Armor"),
        Item(4, 3, "Red", "Boots"),  Item(5, 3, "Red", "Pants"), Item(6, 3, "Red", "Rings"),
        Item(7, 2, "Red", "Helms"),  Item(8, 3, "Blue", "Gloves"), Item(9, 3, "Blue", "Helms"),
    };
    struct Case {
        const char* what;
        int slots[6];  // Gloves, Helms, Armor, Boots, Pants, Rings
        int count;
    };
    // With five or six slots worn, the count is of items that share both star and colour with the
    // first worn slot, itself included. That is why one odd Gloves drops the result to 1, while
    // one odd Helms leaves 5. With four worn, the number worn is returned whether they match or
    // not: slots 8, 7, 5 and 9 give 4.
    const Case cases[] = {
        {"a whole set", {1, 2, 3, 4, 5, 6}, 6},
        {"only the Helms of another star", {1, 7, 3, 4, 5, 6}, 5},
        {"only the Gloves differ", {8, 2, 3, 4, 5, 6}, 1},
        {"five matching and an empty slot", {1, 2, 3, 4, 5, 0}, 5},
        {"five matching, Gloves empty", {0, 2, 3, 4, 5, 6}, 5},
        {"five worn, three match the first", {1, 7, 3, 4, 0, 9}, 3},
        {"five worn, the first differs", {8, 0, 3, 4, 5, 6}, 1},
        {"four worn", {1, 2, 3, 4, 0, 0}, 4},
        {"four worn, none matching", {8, 7, 0, 0, 5, 9}, 4},
        {"none worn", {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemRules::CheckHeroFullSet(rulestest::Wearing(1, "Lee", c.slots), items), c.count) << c.what;
    }

    const DataHero lee = rulestest::Wearing(1, "Lee", {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ItemRules::CheckHeroFullSet({lee}, items, "Lee"), 6);
    // This overload finds the hero by name first; a name not in the list counts as nothing worn.
    EXPECT_EQ(ItemRules::CheckHeroFullSet({lee}, items, "Stone"), 0);
    EXPECT_EQ(ItemRules::CheckHeroFullSet({}, items, "Lee"), 0);
}

// Cuts a list down to its IDs, so that one comparison covers both which items came back and their
// order.
std::vector<int> Ids(const std::vector<DataItem>& items) {
    std::vector<int> ids;
    for (const DataItem& item : items) ids.push_back(item.ID);
    return ids;
}

TEST(ItemRules, SortOrder) {
    // Higher stars come first, then Gold, Red, Blue, White within a star. Equal items keep their
    // input order: 4 stays ahead of 6, both being 5-star Blue.
    const std::vector<DataItem> items = {
        Item(1, 7, "White", "Gloves"), Item(2, 6, "Gold", "Helms"),  Item(3, 7, "Gold", "Armor"),
        Item(4, 5, "Blue", "Rings"),   Item(5, 0, "Gold", "Rings"),  // star 0: no list
        Item(6, 5, "Blue", "Boots"),   Item(7, 8, "Red", "Pants"),   // star 8: no list
        Item(8, 5, "Purple", "Gloves"),                                // no colour: no list
        Item(9, 5, "Red", "Gloves"),   Item(10, 1, "White", "Rings"), Item(11, 7, "Red", "Boots"),
    };
    EXPECT_EQ(Ids(ItemRules::ItemSortOrder(items)), (std::vector<int>{3, 11, 1, 2, 9, 4, 6, 10}));
    // The filter narrows the sorted list but can't bring an unlisted item back: the star 0 Rings
    // with ID 5 stay out.
    EXPECT_EQ(Ids(ItemRules::ItemSortOrder(items, [](const DataItem& i) { return i.ItemType == "Rings"; })),
              (std::vector<int>{4, 10}));
    EXPECT_TRUE(ItemRules::ItemSortOrder({}).empty());

    EXPECT_TRUE(ItemRules::IsListed(items[0]));
    // Indexes run one below the IDs: these three are the star 0, star 8 and Purple items. Listed
    // stars are 1 to 7.
    EXPECT_FALSE(ItemRules::IsListed(items[4]));
    EXPECT_FALSE(ItemRules::IsListed(items[6]));
    EXPECT_FALSE(ItemRules::IsListed(items[7]));
}

TEST(ItemRules, EquippedFirstKeepsOrderWithinEachGroup) {
    const std::vector<DataItem> list = {Item(1, 5, "Gold", "Gloves"), Item(2, 5, "Red", "Gloves", 0, "Lee"),
                                        Item(3, 4, "Gold", "Gloves"), Item(4, 1, "White", "Gloves", 0, "Lady"),
                                        Item(5, 1, "White", "Gloves")};
    // The worn items move ahead as a group, so a 1-star White on Lady comes before an unworn
    // 5-star Gold. The sort order survives inside both groups.
    EXPECT_EQ(Ids(ItemRules::EquippedFirst(list)), (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_TRUE(ItemRules::IsEquipped(list[1]));
    EXPECT_FALSE(ItemRules::IsEquipped(list[0]));
}

TEST(ItemRules, DetailRowsBySlot) {
    using St = ItemRules::Stat;
    struct Case {
        const char* type;
        const char* first;
        const char* second;
    };
    // The two rows of a slot are the two stats for which its unit is not zero, so this table has
    // to change together with ItemStatUnit.
    const Case cases[] = {{"Gloves", "ATK", "DEF"}, {"Helms", "DEF", "HP"},  {"Armor", "DEF", "HP"},
                          {"Boots", "ATK", "CRIT"}, {"Pants", "DEF", "HP"}, {"Rings", "HP", "CRIT"}};
    for (const Case& c : cases) {
        const ItemRules::DetailRows rows = ItemRules::DetailStats(c.type);
        EXPECT_TRUE(rows.Shown) << c.type;
        EXPECT_EQ(ItemRules::StatName(rows.First), c.first) << c.type;
        EXPECT_EQ(ItemRules::StatName(rows.Second), c.second) << c.type;
    }
    EXPECT_FALSE(ItemRules::DetailStats("Hat").Shown);
    const StatVector s{1, 2, 3, 4};
    EXPECT_EQ(ItemRules::StatOf(s, St::Hp), 3);
    EXPECT_EQ(ItemRules::StatOf(s, St::Crit), 4);
    // An empty item has all stats at zero, unlike the default record with its 25, 10, 180 and 1.
    EXPECT_EQ(ItemRules::StatsOf(ItemRules::EmptyItem("Armor")), StatVector{});
    EXPECT_EQ(ItemRules::EmptyItem("Armor").ItemType, "Armor");
}

TEST(ItemRules, SalePrice) {
    struct Case {
        const char* lv;
        int star;
        const char* type;
        int upLv;
        float price;
    };
    // An unknown colour or slot word sells for 0, whereas the upgrade cost still charges the base
    // price for an unknown colour. The level is capped as in the cost rule, so level 99 sells for
    // the same as level 10.
    const Case cases[] = {
        {"White", 1, "Gloves", 0, 40},  {"Blue", 3, "Rings", 5, 180}, {"Gold", 7, "Armor", 10, 2275},
        {"Red", 2, "Helms", 4, 216},    {"White", 4, "Pants", 10, 200},
        {"Silver", 3, "Boots", 2, 0},   // another colour word
        {"Gold", 3, "Hat", 2, 0},       // another slot word
        {"Gold", 7, "Armor", 99, 2275}, // a hand-edited level counts as 10
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemRules::GetCoinSell(Item(1, c.star, c.lv, c.type, c.upLv)), c.price)
            << c.lv << " " << c.star << " " << c.type << " UpLv " << c.upLv;
}

}  // namespace
