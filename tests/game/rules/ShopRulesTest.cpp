/*
 * Checks the shop rules against tables of worked values: when a new set of offers is due, how a
 * set is stored as text and read back, which ids a draw may pick, and what an offer costs and
 * gives. Dates travel as year-month-day integers and times as seconds since midnight, so no test
 * needs a clock, and the draw gets its numbers from a callback. A draw yields one id for each of
 * six slots; that id, with a star and a band factor, then fixes the price and contents of the
 * offer.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rules/ShopRules.h"
#include "records/DataMap.h"

namespace {

// The cases below hold this to 25200, seven hours in seconds: a check at kSeven - 1 has one second
// left, and one at kSeven has a whole day of 86400.
constexpr int kSeven = ShopRules::kRefreshSecond;

int At(int hour, int minute, int second) { return hour * 3600 + minute * 60 + second; }

// The 55 maps with those IDs open.
std::vector<DataMap> MapsOpen(std::initializer_list<int> open) {
    std::vector<DataMap> maps;
    for (int id = 1; id <= 55; ++id) {
        DataMap m;
        m.ID = id;
        // "Yes" means the map still has to be unlocked and "No" that it is open, the reverse of
        // how the field name reads. Each map therefore starts locked, and a listed id outside 1 to
        // 55 changes nothing.
        m.MapUnlock = "Yes";
        for (int o : open)
            if (o == id) m.MapUnlock = "No";
        maps.push_back(m);
    }
    return maps;
}

// The daily check compares whole dates and never draws before 07:00 except the first time.
TEST(ShopRules, DailyCheckByDateAndHour) {
    const struct {
        const char* what;
        // last is the date of the stored draw, 0 for none. The countdown runs to the next 07:00
        // whether or not a draw is due: before 07:00 it is 25200 - second, from then on 111600 -
        // second, where 111600 is 86400 + 25200. At 15:00 that gives 111600 - 54000 = 57600, or 16
        // hours.
        int last, today, second;
        bool due;
        int countdown;
    } cases[] = {
        {"first visit at 05:00 draws at once", 0, 20240301, At(5, 0, 0), true, 7200},
        {"first visit at 15:00 draws at once", 0, 20240301, At(15, 0, 0), true, 111600 - At(15, 0, 0)},
        {"a later day before 07:00 waits", 20240229, 20240301, At(6, 30, 0), false, 1800},
        {"a later day at 07:00:00 draws, a whole day to the next", 20240229, 20240301, kSeven, true, 86400},
        {"a later day at 06:59:59 waits one second", 20240229, 20240301, kSeven - 1, false, 1},
        {"the same day after 07:00 keeps its offers", 20240301, 20240301, At(15, 0, 0), false, 111600 - At(15, 0, 0)},
        {"drawn at 06:00, the 07:00 check of that day keeps them", 20240301, 20240301, kSeven, false, 86400},
        {"the 31st, then the 1st at 06:00 waits", 20240131, 20240201, At(6, 0, 0), false, 3600},
        {"the 31st, then the 1st at 07:00 draws", 20240131, 20240201, kSeven, true, 86400},
        {"the 28th, then the 3rd of a later month at 05:00 waits", 20240128, 20240303, At(5, 0, 0), false, 7200},
        {"the 28th, then the 3rd of a later month at 07:00 draws", 20240128, 20240303, kSeven, true, 86400},
        {"the 5th, then the 5th of a later month draws", 20240305, 20240405, At(8, 0, 0), true, 111600 - At(8, 0, 0)},
        {"New Year", 20231231, 20240101, At(9, 0, 0), true, 111600 - At(9, 0, 0)},
        {"a clock set back draws at 07:00 too", 20250101, 20240301, At(8, 0, 0), true, 111600 - At(8, 0, 0)},
        {"a day number alone is no date: drawn at once", 31, 20240301, At(6, 0, 0), true, 3600},
        {"a month 13 is no date", 20241301, 20240301, At(6, 0, 0), true, 3600},
        {"the last second of the day", 20240301, 20240301, At(23, 59, 59), false, 25201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A draw is due when the stored date differs from today, earlier or later, and it is 07:00
        // or after. A stored number that is no valid date counts as a first visit and skips the
        // wait for the hour.
        const ShopRules::DailyCheck check = ShopRules::Daily(c.last, c.today, c.second);
        EXPECT_EQ(check.Due, c.due);
        EXPECT_EQ(check.Countdown, c.countdown);
        EXPECT_GT(check.Countdown, 0);  // a countdown always runs
    }
}

TEST(ShopRules, DateNumbers) {
    EXPECT_EQ(ShopRules::DateNumber(2024, 3, 1), 20240301);
    for (int good : {20240301, 20241231, 10101}) EXPECT_TRUE(ShopRules::IsDateNumber(good)) << good;
    // The month must be 1 to 12 and the day 1 to 31: 20240001 has month 0, 20240100 has day 0, and
    // a bare 31 has neither month nor year.
    for (int bad : {0, -20240301, 31, 20240001, 20241301, 20240100, 20240132}) EXPECT_FALSE(ShopRules::IsDateNumber(bad)) << bad;
}

TEST(ShopRules, StoredSalesTextAndItsDamage) {
    // The text has thirteen pieces: the date, six ids in slot order, then six flags that stay
    // strings.
    const ShopRules::Sales s = ShopRules::ReadSales("20240301,3,12,21,33,44,55,True,False,True,True,True,False");
    EXPECT_EQ(s.Day, 20240301);
    EXPECT_EQ(s.Ids, (std::array<int, 6>{3, 12, 21, 33, 44, 55}));
    EXPECT_EQ(s.Flags[1], "False");
    EXPECT_EQ(s.Flags[5], "False");
    // Writing gives back exactly the text that was read, so loading and saving a set leaves it
    // unchanged.
    EXPECT_EQ(ShopRules::SalesText(s), "20240301,3,12,21,33,44,55,True,False,True,True,True,False");
    // Each of these reads as never drawn.
    for (const char* damaged : {"0,0,0,0,0,0,0,True,True,True,True,True,True", "",
                                "20240301,3,12,21,33,44,55,True,False,True,True,True",        // twelve pieces
                                "20240301,3,12,21,33,44,55,True,False,True,True,True,False,x",  // fourteen
                                "20240301,7,12,21,33,44,55,True,True,True,True,True,True",      // 7 is no item id
                                "20240301,3,21,12,33,44,55,True,True,True,True,True,True",      // ids in other slots
                                "20240301,3,12,21,33,44,5x,True,True,True,True,True,True",
                                "2024-03-01,3,12,21,33,44,55,True,True,True,True,True,True",
                                "20240301,3,12,21,33,44,55,True,Yes,True,True,True,True"}) {
        // Day 0 is how a refused text shows. Daily takes 0 as a first visit and draws at once, so
        // a single bad piece replaces the whole set.
        EXPECT_EQ(ShopRules::ReadSales(damaged).Day, 0) << damaged;
    }
}

TEST(ShopRules, TheDrawTakesEachSlotsRangeInOrder) {
    std::vector<std::pair<int, int>> asked;
    // Answering with the upper bound shows that both bounds are inclusive and that each answer
    // reaches its slot unchanged. The ranges leave gaps, which is why 7 can be refused as an id.
    const auto ids = ShopRules::DrawSales([&asked](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return hi;
    });
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 6}, {11, 14}, {21, 22}, {31, 33}, {41, 46}, {51, 56}}));
    EXPECT_EQ(ids, (std::array<int, 6>{6, 14, 22, 33, 46, 56}));
}

TEST(ShopRules, OfferStarAndBandFactor) {
    // The band follows the level alone. The star equals the band only when that band's map is open
    // and is otherwise one lower: level 25 is band 3, giving star 3 with map 23 open and star 2
    // without it. Level 55 has star 5 even with no map open.
    const struct {
        int level;
        std::vector<DataMap> maps;
        int star, band;
    } cases[] = {
        {0, {}, 1, 1},  // no hero rows
        {10, MapsOpen({12, 23, 34, 45}), 1, 1},
        {15, MapsOpen({1}), 1, 2},
        {15, MapsOpen({12}), 2, 2},
        {15, {}, 1, 2},  // a map the list lacks counts as locked
        {25, MapsOpen({}), 2, 3},
        {25, MapsOpen({23}), 3, 3},
        {35, MapsOpen({34}), 4, 4},
        {45, MapsOpen({}), 4, 5},
        {45, MapsOpen({45}), 5, 5},
        {55, MapsOpen({}), 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ShopRules::OfferStar(c.level, c.maps), c.star);
        EXPECT_EQ(ShopRules::BandFactor(c.level), c.band);
    }
}

// One table for the slot, the detail panel and the buy.
TEST(ShopRules, WhatEachSalesOfferCostsAndGives) {
    const struct {
        // Star and band are separate inputs because offers scale by different ones. Id 1 costs 100
        // gems at star 1 and id 6 costs 500 at star 5, while id 13 at star 4 and band 5 costs 5 *
        // 50 = 250 gems and gives 5 * 10 = 50 cards.
        int id, star, band;
        // A hero of -1 marks an offer without hero cards, since 0 is itself a hero.
        int gems, coins, cards, hero, points, skills, energy;
        const char* lv;
        int itemStar;
        const char* type;
    } cases[] = {
        {1, 1, 1, 100, 0, 0, -1, 0, 0, 0, "White", 2, "Gloves"},
        {6, 5, 5, 500, 0, 0, -1, 0, 0, 0, "White", 6, "Rings"},
        {44, 3, 3, 125, 0, 0, -1, 0, 0, 0, "Red", 3, "Boots"},
        {41, 1, 1, 50, 0, 0, -1, 0, 0, 0, "Red", 1, "Gloves"},
        {56, 1, 1, 0, 200, 0, -1, 0, 0, 0, "Blue", 1, "Rings"},
        {53, 5, 2, 0, 2000, 0, -1, 0, 0, 0, "Blue", 5, "Armor"},
        {11, 1, 1, 25, 0, 10, 2, 0, 0, 0, "", 0, ""},
        {13, 4, 5, 250, 0, 50, 4, 0, 0, 0, "", 0, ""},  // Benny at player level 45
        {14, 1, 2, 100, 0, 14, 5, 0, 0, 0, "", 0, ""},
        {21, 1, 2, 0, 1000, 20, 0, 0, 0, 0, "", 0, ""},  // Lee at level 15: the band, not the star
        {21, 4, 5, 0, 2500, 50, 0, 0, 0, 0, "", 0, ""},
        {22, 1, 1, 0, 600, 10, 1, 0, 0, 0, "", 0, ""},
        {31, 1, 1, 0, 500, 0, -1, 2, 0, 0, "", 0, ""},
        {31, 5, 5, 0, 4000, 0, -1, 6, 0, 0, "", 0, ""},
        {32, 1, 4, 0, 2000, 0, -1, 0, 4, 0, "", 0, ""},
        {32, 5, 5, 0, 2500, 0, -1, 0, 5, 0, "", 0, ""},
        {33, 3, 3, 0, 250, 0, -1, 0, 0, 5, "", 0, ""},
        {7, 1, 1, 0, 0, 0, -1, 0, 0, 0, "", 0, ""},  // no offer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const ShopOffer o = ShopRules::SalesOffer(c.id, c.star, c.band);
        EXPECT_EQ(o.PriceGems, c.gems);
        EXPECT_EQ(o.PriceCoins, c.coins);
        EXPECT_EQ(o.Cards, c.cards);
        EXPECT_EQ(o.Hero, c.hero);
        EXPECT_EQ(o.Points, c.points);
        EXPECT_EQ(o.SkillPoints, c.skills);
        EXPECT_EQ(o.Energy, c.energy);
        EXPECT_EQ(o.ItemLv, c.lv);
        EXPECT_EQ(o.ItemStar, c.itemStar);
        EXPECT_EQ(o.ItemType, c.type);
        // PaidInCoins sees only the id, so the currency must not vary with star or band. The
        // unknown id 7 has no price and counts as not paid in coins.
        EXPECT_EQ(ShopRules::PaidInCoins(c.id), c.coins > 0);
    }
}

TEST(ShopRules, PointsPackPricesGrowWithEachPurchase) {
    const int prices[6] = {50, 200, 300, 100, 500, 1000};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ShopRules::PointsOffer(i, 0, 0).PriceGems, prices[i]) << i;
    // Offer 1 rises by 100 for each count in the second argument: 200 + 3 * 100 = 500.
    EXPECT_EQ(ShopRules::PointsOffer(1, 3, 0).PriceGems, 500);
    // Offer 2 uses the third argument instead: 300 + 7 * 100 = 1000, and the 3 plays no part.
    EXPECT_EQ(ShopRules::PointsOffer(2, 3, 7).PriceGems, 1000);
    EXPECT_EQ(ShopRules::PointsOffer(0, 0, 0).Energy, 10);
    EXPECT_EQ(ShopRules::PointsOffer(4, 0, 0).Coins, 6000);
    EXPECT_EQ(ShopRules::PointsOffer(9, 0, 0).Coins, 15000);  // any greater index is the last offer
    EXPECT_EQ(ShopRules::PointsOffer(-1, 0, 0).Energy, 10);
    // The price is (count + 2) * 100, here 2147485 * 100. With the largest int as count that sum
    // would overflow.
    EXPECT_EQ(ShopRules::PackPointsPrice(2147483), 214748500);
    EXPECT_EQ(ShopRules::PackPointsPrice(2147483647), 2147483647);  // a hand-edited counter saturates
}

}  // namespace
