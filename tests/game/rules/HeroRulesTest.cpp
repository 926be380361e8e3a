/*
 * Checks the hero rules against exact figures: growth per point, placing and saving points, reset,
 * level costs and the lock. A case builds a DataHero or an item list, lets a rule work on it in
 * place and compares the fields afterwards. Two flows depend on call order: TakeStatPoint counts
 * points down before SaveStatPoints writes them to the hero, and HasCardsForLevel is asked before
 * LevelUpHero spends the cards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/HeroRules.h"
#include "RulesTesting.h"

namespace {

DataHero Hero(const char* name, int lv, int cards) {
    DataHero hero;
    hero.HeroName = name;
    hero.HeroLv = lv;
    hero.HeroNumber = cards;
    return hero;
}

TEST(HeroRules, GrowthPerPoint) {
    struct Case {
        const char* name;
        StatVector growth;
    };
    // Each growth row is attack, defence, HP, crit. The last row is a name without growth, which
    // gives zeros rather than an error.
    const Case cases[] = {{"Lee", {5, 1, 80, 0.3f}},     {"Stone", {7, 2, 100, 0.4f}}, {"Rocky", {10, 3, 130, 0.5f}},
                          {"Fuji", {12, 4, 160, 0.6f}},  {"Benny", {16, 6, 200, 0.7f}}, {"Lady", {18, 7, 240, 0.8f}},
                          {"Hero", {0, 0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(HeroRules::GrowthPerPoint(c.name), c.growth) << c.name;
    EXPECT_EQ(HeroRules::GetGrowUpStat("Fuji", true, false, false, false), 12);
    EXPECT_EQ(HeroRules::GetGrowUpStat("Fuji", false, false, true, true), 160);  // the first flag set
    EXPECT_EQ(HeroRules::GetGrowUpStat("Fuji", false, false, false, true), 0.6f);
    EXPECT_EQ(HeroRules::GetGrowUpStat("Fuji", false, false, false, false), 0);
}

TEST(HeroRules, PlacingAndSavingPoints) {
    // Two points of the hero's own and a pool of three: three on attack take the hero's two first.
    DataHero lee = Hero("Lee", 4, 0);
    lee.Atk = 100;
    lee.Crit = 10;
    lee.HeroPoint = 2;
    lee.PointUsed = 7;
    int left = lee.HeroPoint, pool = 3;
    // Both counters are passed by reference: the calls take left from 2 to 0, then the pool from 3
    // to 2.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(HeroRules::TakeStatPoint(left, pool));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(pool, 2);
    ASSERT_TRUE(HeroRules::TakeStatPoint(left, pool));  // one on crit from the pool
    // The four counts are attack, defence, HP and crit points. Lee gains 3 x 5 attack, so 100
    // becomes 115, and PointUsed grows by all four points placed, 7 + 4 = 11, including those paid
    // from the pool.
    HeroRules::SaveStatPoints(lee, 3, 0, 0, 1, left);
    EXPECT_EQ(lee.Atk, 115);
    EXPECT_EQ(lee.Crit, 10 + 0.3f);
    EXPECT_EQ(lee.HeroPoint, 0);
    EXPECT_EQ(lee.PointUsed, 11);

    int none = 0, empty = 0;
    EXPECT_FALSE(HeroRules::TakeStatPoint(none, empty));
    EXPECT_EQ(none, 0);
    EXPECT_EQ(empty, 0);

    DataHero stranger = Hero("Hero", 1, 0);  // no growth: points change no stat
    HeroRules::SaveStatPoints(stranger, 4, 4, 4, 4, 0);
    EXPECT_EQ(stranger.Atk, 0);
    // The 16 points still count as used, although no stat moved.
    EXPECT_EQ(stranger.PointUsed, 16);
}

TEST(HeroRules, ResetGivesEveryPointBack) {
    struct Case {
        const char* name;
        StatVector start;
    };
    const Case cases[] = {{"Lee", {100, 20, 2000, 10}},   {"Stone", {110, 25, 2200, 12}}, {"Rocky", {130, 30, 2600, 13}},
                          {"Fuji", {150, 35, 2850, 14}},  {"Benny", {180, 40, 3200, 15}}, {"Lady", {200, 45, 3500, 16}},
                          {"Nobody", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        DataHero hero = rulestest::Wearing(3, c.name, {1, 2, 3, 4, 5, 6});
        hero.HeroLv = 9;
        hero.HeroNumber = 4;
        hero.SkillPoint = 2;
        // The 999 and 55.5 match no expected value, so a field the reset misses shows up at once.
        hero.Atk = hero.Def = hero.Hp = hero.Crit = 999;
        hero.AtkAdd = hero.DefAdd = hero.HpAdd = hero.CritAdd = 55.5f;
        hero.HeroPoint = 3;
        hero.PointUsed = 12;
        HeroRules::ResetStats(hero);
        EXPECT_EQ((StatVector{hero.Atk, hero.Def, hero.Hp, hero.Crit}), c.start) << c.name;
        EXPECT_EQ((StatVector{hero.AtkAdd, hero.DefAdd, hero.HpAdd, hero.CritAdd}), StatVector{}) << c.name;
        EXPECT_EQ(hero.GlovesID + hero.HelmsID + hero.ArmorID + hero.BootsID + hero.PantsID + hero.RingsID, 0);
        // The 3 unspent points and the 12 used ones come back together.
        EXPECT_EQ(hero.HeroPoint, 15);
        EXPECT_EQ(hero.PointUsed, 0);
        EXPECT_EQ(hero.HeroLv, 9);
        EXPECT_EQ(hero.HeroNumber, 4);
        EXPECT_EQ(hero.SkillPoint, 2);
    }
    EXPECT_EQ(HeroRules::StatResetGems, 100);
}

TEST(HeroRules, ResetReleasesOnlyTheHerosItems) {
    std::vector<DataItem> items = {rulestest::Item(1, 1, "White", "Gloves", 0, "Lee"),
                                   rulestest::Item(2, 1, "White", "Helms", 0, "Stone"),
                                   rulestest::Item(3, 1, "White", "Rings", 0, "Lee"),
                                   rulestest::Item(4, 1, "White", "Boots")};
    EXPECT_EQ(HeroRules::ReleaseItems(items, "Lee"), (std::vector<int>{1, 3}));
    EXPECT_EQ(items[0].HeroUsed, "Unknow");
    EXPECT_EQ(items[1].HeroUsed, "Stone");
    EXPECT_EQ(items[2].HeroUsed, "Unknow");
    // Nothing is marked with Lee any more after the first call, so a second one finds no item to
    // release.
    EXPECT_TRUE(HeroRules::ReleaseItems(items, "Lee").empty());
}

TEST(HeroRules, LevelCostsCardsAndPoints) {
    struct Case {
        const char* name;
        int lv;
        int cards;
        int coins;
        int points;
    };
    // Cards are three per level, except that level 0 needs 1. Coins are 100 per level, or 120 for
    // Fuji, Benny and Lady: Benny at 7 pays 7 x 120 = 840.
    const Case cases[] = {
        {"Lee", 3, 9, 300, 5},    {"Fuji", 3, 9, 360, 6},   {"Stone", 1, 3, 100, 5}, {"Rocky", 10, 30, 1000, 6},
        {"Benny", 7, 21, 840, 7}, {"Lady", 5, 15, 600, 7},  {"Hero", 2, 6, 200, 5},  {"Lee", 0, 1, 0, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeroRules::NextLvHero(c.lv), c.cards) << c.name << " " << c.lv;
        EXPECT_EQ(HeroRules::GetHeroCostUp(c.name, c.lv), c.coins) << c.name << " " << c.lv;
        EXPECT_EQ(HeroRules::StatPointsPerLevel(c.name), c.points) << c.name;
    }
}

TEST(HeroRules, LevelUp) {
    DataHero benny = Hero("Benny", 3, 10);
    benny.HeroPoint = 2;
    benny.SkillPoint = 1;
    ASSERT_TRUE(HeroRules::HasCardsForLevel(benny));
    // The price comes from the level before the rise: level 3 takes 9 of the 10 cards and leaves
    // 1. Benny's 7 points per level turn 2 into 9.
    HeroRules::LevelUpHero(benny);
    EXPECT_EQ(benny.HeroLv, 4);
    EXPECT_EQ(benny.HeroNumber, 1);
    EXPECT_EQ(benny.HeroPoint, 9);
    EXPECT_EQ(benny.SkillPoint, 2);
    EXPECT_FALSE(HeroRules::HasCardsForLevel(benny));  // 1 of 12

    DataHero exact = Hero("Lee", 2, 6);
    EXPECT_EQ(HeroRules::CardPercent(exact), 100);
    HeroRules::LevelUpHero(exact);
    EXPECT_EQ(exact.HeroNumber, 0);

    // Level 5 asks for 15 cards and 4 are there; a plain subtraction would leave -11.
    DataHero short_ = Hero("Lee", 5, 4);  // the cards never go below 0
    HeroRules::LevelUpHero(short_);
    EXPECT_EQ(short_.HeroNumber, 0);
    EXPECT_FLOAT_EQ(HeroRules::CardPercent(Hero("Lee", 2, 4)), 4.0f / 6.0f * 100);
    // Level 0 needs 1 card, so the percentage has no division by zero.
    EXPECT_EQ(HeroRules::CardPercent(Hero("Lee", 0, 1)), 100);
}

TEST(HeroRules, LockedHero) {
    // A hero is locked while its level is 1 or lower and it has no cards; one card or level 2 is
    // enough to unlock it.
    EXPECT_TRUE(HeroRules::IsHeroLocked(Hero("Stone", 1, 0)));
    EXPECT_TRUE(HeroRules::IsHeroLocked(Hero("Stone", 0, 0)));
    EXPECT_TRUE(HeroRules::IsHeroLocked(Hero("Stone", 1, -1)));
    EXPECT_FALSE(HeroRules::IsHeroLocked(Hero("Stone", 1, 1)));
    EXPECT_FALSE(HeroRules::IsHeroLocked(Hero("Stone", 2, 0)));
}

}  // namespace
