/*
 * Follows a shop chest from its price to what it grants. Offer looks up the contents for a chest,
 * its level and the player's level band, Describe packs them into a ChestDetail, and OpenChest
 * draws the heroes and the item, changes the hero list in place and fills a ChestGrant with
 * rewards and statements. Draws and item creation are passed in as callbacks, so a script of
 * answers fixes the outcome. The order of the draws is therefore part of what these tests pin, and
 * an extra draw in OpenChest would shift the answers after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "RulesTesting.h"
#include "rules/ItemRules.h"
#include "rules/LevelRules.h"
#include "rules/ShopChestRules.h"

namespace {

// Every hero starts with totals that follow from the index, so a grant to the wrong hero shows in
// the numbers: index 3 has 30 cards, 3 points and 6 skill points. ID is the index plus one.
// Rewards name a hero by index, while statements use the ID.
std::vector<DataHero> Heroes() {
    const char* names[] = {"Lee", "Stone", "Rocky", "Fuji", "Benny", "Lady"};
    std::vector<DataHero> heroes;
    for (int i = 0; i < 6; ++i) {
        DataHero h;
        h.ID = i + 1;
        h.HeroName = names[i];
        h.HeroNumber = 10 * i;
        h.HeroPoint = i;
        h.SkillPoint = 2 * i;
        heroes.push_back(h);
    }
    return heroes;
}

using rulestest::ScriptedDraw;

// Makes a real item through ItemRules and notes what was asked for as text, such as "Blue 1
// Pants". The list is captured by reference, so it must outlive the returned callback.
ShopChestRules::CreateItem Maker(std::vector<std::string>& made) {
    return [&made](const std::string& lv, int star, const std::string& type) {
        made.push_back(lv + " " + std::to_string(star) + " " + type);
        return ItemRules::NewItem(lv, star, type);
    };
}

// The wanted values stand in the order price, coins, cards, points, skill points. A level outside
// 1 to 6 is priced as level 1, so level 7 of chest 2 costs the same 120 as level 1.
TEST(ShopChestRules, PriceAndContentsByChestLevelAndBand) {
    using C = ShopChestRules::Contents;
    const struct {
        int chest, level, playerLevel;
        C want;
    } cases[] = {
        {0, 1, 10, {75, 200, 10, 1, 0}},
        {0, 1, 11, {85, 300, 12, 1, 0}},
        {0, 6, 30, {175, 1100, 24, 2, 0}},  // 1100, not 1000
        {1, 2, 1, {100, 370, 8, 1, 1}},
        {1, 3, 1, {105, 390, 9, 1, 1}},
        {1, 5, 45, {280, 2100, 28, 3, 2}},  // 2100, not 2200
        {2, 5, 25, {230, 1500, 10, 2, 2}},  // 230, not 240
        {2, 6, 50, {385, 3100, 17, 3, 3}},
        {2, 6, 51, {470, 3900, 25, 3, 3}},
        {5, 1, 1, {120, 500, 3, 1, 1}},     // any other chest is the Diamond chest
        {0, 0, 1, {75, 200, 10, 1, 0}},     // a damaged level reads 1
        {2, 7, 1, {120, 500, 3, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chest) + " L" + std::to_string(c.level) + " P" + std::to_string(c.playerLevel));
        // Offer takes the band and not the player's level. Levels 10 and 11 fall into different
        // bands, which lifts the first chest from 75 to 85.
        const C got = ShopChestRules::Offer(c.chest, c.level, LevelRules::LevelBand(c.playerLevel));
        EXPECT_EQ(got.Price, c.want.Price);
        EXPECT_EQ(got.Coins, c.want.Coins);
        EXPECT_EQ(got.Cards, c.want.Cards);
        EXPECT_EQ(got.Points, c.want.Points);
        EXPECT_EQ(got.SkillPoints, c.want.SkillPoints);
    }
}

TEST(ShopChestRules, LevelsRiseToSixAndReadDamagedPiecesAsOne) {
    EXPECT_EQ(ShopChestRules::Raised(1), 2);
    EXPECT_EQ(ShopChestRules::Raised(5), 6);
    EXPECT_EQ(ShopChestRules::Raised(6), 6);
    // A damaged level first reads as 1 and is then raised, so 0 becomes 2 and not 1.
    EXPECT_EQ(ShopChestRules::Raised(0), 2);
    // A piece that is no number from 1 to 6 reads as 1, and missing pieces at the end are filled
    // with 1. An empty piece between two separators is skipped and does not hold its place: in
    // "3;;4" the 4 moves up to the second chest.
    const struct {
        const char* stored;
        std::array<int, 3> levels;
    } cases[] = {{"1;1;1", {1, 1, 1}}, {"2;6;4", {2, 6, 4}}, {"", {1, 1, 1}}, {"3", {3, 1, 1}},
                 {"2;5", {2, 5, 1}},   {"0;7;x", {1, 1, 1}}, {"-2;12;3", {1, 1, 3}}, {"3;;4", {3, 4, 1}}};
    for (const auto& c : cases) EXPECT_EQ(ShopChestRules::ReadLevels(c.stored), c.levels) << c.stored;
    EXPECT_EQ(ShopChestRules::LevelsText({2, 6, 1}), "2;6;1");
}

// What each chest deals, by a fixed draw: the item's slot, hero A, hero B, the points' draw.
TEST(ShopChestRules, OpeningGrantsByChest) {
    // Trace of the first row: 3 picks the Pants, 1 makes A hero 1, the next 1 equals A and is
    // drawn again, 0 makes B hero 0, and the last 1 gives the points to A. The split of the cards
    // depends on the chest: 25 Gold cards go 12 to A and 13 to B, while 10 Diamond cards go 6 and
    // 4.
    const struct {
        int chest;
        int cards;
        std::deque<int> draws;
        int a, b, aShare, bShare, pointsHero, skillHero;
        const char* item;
    } cases[] = {
        // Gold: A from 0..1, B from 0..2 (drawn again while it is A), the points to A on a 1.
        {0, 25, {3, 1, 1, 0, 1}, 1, 0, 12, 13, 1, -1, "Blue 1 Pants"},
        {0, 25, {0, 0, 2, 0}, 0, 2, 12, 13, 2, -1, "Blue 1 Helms"},
        // Platium: A from 2..3, B from 2..4, the skill points to B on a 1.
        {1, 7, {5, 3, 4, 1}, 3, 4, 4, 3, 3, 4, "Red 1 Gloves"},
        {1, 7, {4, 2, 2, 3, 0}, 2, 3, 4, 3, 2, 2, "Red 1 Rings"},
        // Diamond: A from 2..3, B from 4..5, one draw each.
        {2, 10, {1, 3, 4, 2}, 3, 4, 6, 4, 3, 3, "Gold 1 Armor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chest);
        std::vector<DataHero> heroes = Heroes();
        // The contents offer 3 skill points to the Gold chest too, yet it must not hand them out:
        // the kind of chest decides that, not the contents.
        ShopChestRules::Contents contents{100, 450, c.cards, 2, 3};
        const ChestDetail d = ShopChestRules::Describe(c.chest, 1, contents);
        ScriptedDraw draw;
        draw.answers = c.draws;
        std::vector<std::string> made;
        ChestGrant g;
        // A refused opening leaves the rewards empty, so the test has to stop here before the
        // lines below index into them.
        ASSERT_TRUE(ShopChestRules::OpenChest(d, heroes, 5, draw.draw(), Maker(made), g));
        // The order is coins, A's cards, B's cards, points, skill points if the chest has them,
        // and the item. The item's position depends on the chest, so it is read with back().
        ASSERT_EQ(g.Rewards.size(), c.chest == 0 ? 5u : 6u);
        EXPECT_EQ(g.Coins, 450);
        EXPECT_EQ(g.Gems, 0);
        EXPECT_EQ(g.Rewards[0].RewardType, "Coins");
        EXPECT_EQ(g.Rewards[0].RewardImage, "CoinsSmall");
        EXPECT_EQ(g.Rewards[0].RewardAmount, 450);
        const ChestItems& ra = g.Rewards[1];
        const ChestItems& rb = g.Rewards[2];
        EXPECT_EQ(ra.RewardHero, c.a);
        EXPECT_EQ(rb.RewardHero, c.b);
        EXPECT_EQ(ra.RewardAmount, c.aShare);
        EXPECT_EQ(rb.RewardAmount, c.bShare);
        EXPECT_EQ(ra.RewardImage, "Card" + Heroes()[static_cast<size_t>(c.a)].HeroName);
        // The old amount is the total before the grant, whereas the hero list already holds the
        // new one: hero 3 with 4 more cards reports 30 here and has 34 in the list.
        EXPECT_EQ(ra.RewardOldAmount, 10 * c.a);
        EXPECT_EQ(heroes[static_cast<size_t>(c.a)].HeroNumber, 10 * c.a + c.aShare);
        EXPECT_EQ(heroes[static_cast<size_t>(c.b)].HeroNumber, 10 * c.b + c.bShare);
        EXPECT_EQ(g.Rewards[3].RewardType, "Points");
        EXPECT_EQ(g.Rewards[3].RewardHero, c.pointsHero);
        EXPECT_EQ(g.Rewards[3].RewardAmount, 2);
        EXPECT_EQ(g.Rewards[3].RewardImage, "Point" + Heroes()[static_cast<size_t>(c.pointsHero)].HeroName);
        if (c.chest != 0) {
            EXPECT_EQ(g.Rewards[4].RewardType, "SkillPoints");
            EXPECT_EQ(g.Rewards[4].RewardHero, c.skillHero);
            EXPECT_EQ(g.Rewards[4].RewardAmount, 3);
            EXPECT_EQ(heroes[static_cast<size_t>(c.skillHero)].SkillPoint, 2 * c.skillHero + 3);
            // Statements have fixed places, unlike rewards: 0 and 1 for the cards, 2 for the
            // points, 3 for the skill points. They hold the new total and not the gain, so hero 4
            // gets 2 * 4 + 3 = 11.
            EXPECT_EQ(g.Statements[3].front().Value, 2 * c.skillHero + 3);
        } else {
            EXPECT_TRUE(g.Statements[3].empty());  // the Gold chest has no skill points
        }
        EXPECT_EQ(g.Rewards.back().RewardType, "Item");
        EXPECT_EQ(g.Rewards.back().RewardAmount, 1);
        EXPECT_EQ(made, std::vector<std::string>{c.item});
        EXPECT_EQ(g.Rewards.back().RewardImage, ItemRules::ItemPictureStem(g.Rewards.back().RewardItem));
        // The statements write the new totals of A's cards, B's cards and the stat points.
        ASSERT_EQ(g.Statements[0].size(), 1u);
        EXPECT_EQ(g.Statements[0].front().HeroID, c.a + 1);
        EXPECT_EQ(g.Statements[0].front().Value, 10 * c.a + c.aShare);
        EXPECT_EQ(g.Statements[1].front().Value, 10 * c.b + c.bShare);
        EXPECT_EQ(g.Statements[2].front().Column, ChestHeroChange::Field::HeroPoint);
        EXPECT_EQ(g.Statements[2].front().Value, c.pointsHero + 2);
    }
}

// Whatever the chest, its level and the band, the opening grants exactly the contents its card and
// panel show: the coins, all the hero cards between A and B, the points, the skill points, and an
// item of the chest's colour whose star is the band.
TEST(ShopChestRules, OpeningGrantsTheOfferOfItsLevel) {
    // No answers are scripted, so each draw returns the lowest value of its range. For the Gold
    // chest that means B comes out as A's hero again on every redraw, and OpenChest must still
    // return.
    for (int chest = 0; chest < ShopChestRules::kChests; ++chest)
        for (int playerLevel : {1, 25, 60})
            for (int level = 1; level <= ShopChestRules::kLevels; ++level) {
                SCOPED_TRACE(std::to_string(chest) + " L" + std::to_string(level) + " P" + std::to_string(playerLevel));
                const int band = LevelRules::LevelBand(playerLevel);
                const ShopChestRules::Contents offer = ShopChestRules::Offer(chest, level, band);
                const ChestDetail d = ShopChestRules::Describe(chest, level, offer);
                EXPECT_EQ(d.ChestLevel, level);
                std::vector<DataHero> heroes = Heroes();
                ScriptedDraw draw;
                std::vector<std::string> made;
                ChestGrant g;
                ASSERT_TRUE(ShopChestRules::OpenChest(d, heroes, playerLevel, draw.draw(), Maker(made), g));
                EXPECT_EQ(g.Coins, offer.Coins);
                EXPECT_EQ(g.Rewards[1].RewardAmount + g.Rewards[2].RewardAmount, offer.Cards);
                EXPECT_EQ(g.Rewards[3].RewardAmount, offer.Points);
                // The Gold chest has no skill point reward, so its position 4 already holds the
                // item.
                if (chest > 0) {
                    EXPECT_EQ(g.Rewards[4].RewardAmount, offer.SkillPoints);
                }
                const DataItem& item = g.Rewards.back().RewardItem;
                EXPECT_EQ(item.ItemLv, ShopChestRules::ItemColour(chest));
                EXPECT_EQ(item.ItemStar, band);
            }
}

// The same hero may get the stat and the skill points; a second chest adds to the first.
TEST(ShopChestRules, GrantsAddUpOnTheSameHero) {
    // The list stays outside the loop so that the second chest starts from the totals of the
    // first. A gets 4 of the 7 cards, taking Rocky from 20 to 24 and then to 28, with one point
    // and one skill point more each time.
    std::vector<DataHero> heroes = Heroes();
    const ChestDetail d = ShopChestRules::Describe(1, 1, {95, 350, 7, 1, 1});
    for (int n = 1; n <= 2; ++n) {
        ScriptedDraw draw;
        draw.answers = {0, 2, 3, 0};  // A Rocky, B Fuji, skill points to A
        std::vector<std::string> made;
        ChestGrant g;
        ASSERT_TRUE(ShopChestRules::OpenChest(d, heroes, 1, draw.draw(), Maker(made), g));
        EXPECT_EQ(heroes[2].HeroPoint, 2 + n);
        EXPECT_EQ(heroes[2].SkillPoint, 4 + n);
        EXPECT_EQ(heroes[2].HeroNumber, 20 + 4 * n);
    }
}

// The item's star is the level band, not the chest's level.
TEST(ShopChestRules, ItemStarFollowsThePlayersBand) {
    // The chest is level 6 in every case and its contents are empty, so the star can come from
    // neither. The levels stand on both sides of the edges at 10 and 50, and 90 shows that the
    // star stops at 6.
    for (auto [playerLevel, star] : {std::pair{1, 1}, {10, 1}, {11, 2}, {50, 5}, {51, 6}, {90, 6}}) {
        std::vector<DataHero> heroes = Heroes();
        ScriptedDraw draw;
        std::vector<std::string> made;
        ChestGrant g;
        ASSERT_TRUE(ShopChestRules::OpenChest(ShopChestRules::Describe(2, 6, {}), heroes, playerLevel, draw.draw(),
                                              Maker(made), g));
        EXPECT_EQ(g.Rewards.back().RewardItem.ItemStar, star) << playerLevel;
    }
}

// The heroes are drawn by fixed positions up to 5, so the list needs all six rows. With five rows
// the opening is refused outright, even for a Gold chest, whose ranges end at 2. A refusal uses up
// no draw, makes no item and leaves the grant without rewards.
TEST(ShopChestRules, AShortHeroListIsRefusedBeforeAnyDraw) {
    for (size_t rows : {0u, 5u}) {
        std::vector<DataHero> heroes = Heroes();
        heroes.resize(rows);
        ScriptedDraw draw;
        std::vector<std::string> made;
        ChestGrant g;
        EXPECT_FALSE(ShopChestRules::OpenChest(ShopChestRules::Describe(0, 1, {75, 200, 10, 1, 0}), heroes, 1,
                                               draw.draw(), Maker(made), g));
        EXPECT_TRUE(draw.asked.empty());
        EXPECT_TRUE(made.empty());
        EXPECT_TRUE(g.Rewards.empty());
    }
}

}  // namespace
