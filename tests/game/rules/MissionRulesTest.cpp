/*
 * Pins the rules for missions, their rewards and the reset at 07:00 by running tables of cases
 * through MissionRules and comparing the answers. Nothing is shared between the tests: counters,
 * player level, map rows, date and second of the day are passed in, so no clock or save file is
 * needed. Where a rule draws at random, the test passes a lambda that returns a chosen number,
 * which makes the outcome exact. Several tests pick missions by their position in the table, so
 * moving a row changes what those tests look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/MissionRules.h"

namespace {

using C = MissionRules::Counter;
using R = MissionRules::Reward;
using G = MissionRules::Go;

// The braces set every counter to zero before one is filled in, so a test can tell which counter a
// rule reads. The enum value is used directly as the index, so Counters needs a slot for each
// Counter passed here.
MissionRules::Counters With(C counter, int value) {
    MissionRules::Counters counters{};
    counters[static_cast<size_t>(counter)] = value;
    return counters;
}

// Checks the table row by row, so the order of the rows is part of what is pinned. Later tests
// rely on it: they take positions 0, 9, 14 and 16 for two coin rewards, a card reward and a gem
// reward.
TEST(MissionRulesTest, TheSeventeenMissions) {
    const struct {
        const char* text;
        C counter;
        int target, shown, points;
        R reward;
        int amount;
        G go;
    } rows[] = {
        {"Play 5 Games In Story Mode.", C::Game, 5, 5, 5, R::Coins, 50, G::Map},
        {"Win 3 Games In Story Mode.", C::Win, 3, 5, 5, R::HeroCards, 5, G::Map},
        {"Play 3 Event Games.", C::Event3, 3, 5, 5, R::Coins, 50, G::Map},
        {"Share The Game With Friends.", C::Share, 1, 5, 5, R::Gems, 5, G::Nothing},
        {"Watch Any 5 Videos Ads.", C::Video, 2, 5, 5, R::Gems, 10, G::VideoPrompt},
        {"Upgrade Item One Time.", C::Item, 1, 5, 5, R::Coins, 50, G::Hero},
        {"Upgrade Hero Level One Time.", C::Hero, 1, 5, 5, R::Coins, 50, G::Hero},
        {"Upgrade Skill Hero One Time.", C::Skill, 1, 5, 5, R::Coins, 50, G::Hero},
        {"Open Any Chest 3 Times.", C::Chest, 3, 5, 5, R::Coins, 50, G::ClosePanel},
        {"Open Any Chest 10 Times.", C::Chest, 10, 5, 5, R::Coins, 120, G::ClosePanel},
        {"Protected VIP person one time.", C::Vip, 1, 10, 5, R::Coins, 100, G::Map},
        {"Play 10 Games In Story Mode.", C::Game, 10, 10, 10, R::HeroCards, 10, G::Map},
        {"Defeat 1 Boss In Story Mode.", C::Boss, 1, 10, 10, R::Coins, 100, G::Map},
        {"Use Any 100 Gems.", C::Gems, 100, 10, 10, R::Gems, 10, G::Shop},
        {"Win 10 Games Every Mode.", C::Win, 10, 15, 15, R::HeroCards, 15, G::Map},
        {"Win 20 Games In Story Mode.", C::Win, 20, 15, 15, R::Coins, 150, G::Map},
        {"Defeat 3 Boss In Story Mode.", C::Boss, 3, 15, 15, R::Gems, 20, G::Map},
    };
    const auto& table = MissionRules::Table();
    // This has to stop the test rather than just note a failure: the loop below runs to the
    // table's size, and a longer table would read past the end of rows.
    ASSERT_EQ(std::size(rows), table.size());
    int points = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        const MissionRules::Mission& m = table[i];
        // Compares the characters; a plain EXPECT_EQ on two char pointers would compare their
        // addresses.
        EXPECT_STREQ(m.Text, rows[i].text);
        EXPECT_EQ(m.Watches, rows[i].counter);
        EXPECT_EQ(m.Target, rows[i].target);
        EXPECT_EQ(m.ShownPoints, rows[i].shown);
        EXPECT_EQ(m.Points, rows[i].points);
        EXPECT_EQ(m.Kind, rows[i].reward);
        EXPECT_EQ(m.Amount, rows[i].amount);
        EXPECT_EQ(m.Action, rows[i].go);
        // Done exactly at the target of its own counter, and no other counter counts.
        EXPECT_FALSE(MissionRules::IsDone(m, With(m.Watches, m.Target - 1)));
        EXPECT_TRUE(MissionRules::IsDone(m, With(m.Watches, m.Target)));
        // The wrong counter is Game, or Win for the missions that watch Game themselves. 1000 is
        // above the largest target in the table, 100, so a mission that read the wrong counter
        // would show up as done here.
        EXPECT_FALSE(MissionRules::IsDone(m, With(m.Watches == C::Game ? C::Win : C::Game, 1000)));
        points += m.Points;
    }
    // Eleven missions of 5 points give 55, three of 10 give 30 and three of 15 give 45. The sum
    // uses Points and not ShownPoints, which would come to 135.
    EXPECT_EQ(points, 130);  // the VIP mission adds 5
}

// The count is cut to the target before it is written, so 9 games against a target of 5 read 5/5
// and not 9/5. Empty braces stand for counters that are all zero.
TEST(MissionRulesTest, ProgressReadsTheCountUpToTheTarget) {
    const auto& t = MissionRules::Table();
    EXPECT_EQ(MissionRules::Progress(t[0], With(C::Game, 3)), "3/5");
    EXPECT_EQ(MissionRules::Progress(t[0], With(C::Game, 9)), "5/5");
    EXPECT_EQ(MissionRules::Progress(t[4], With(C::Video, 1)), "1/2");
    EXPECT_EQ(MissionRules::Progress(t[13], {}), "0/100");
    EXPECT_EQ(MissionRules::Progress(t[3], {}), "0/1");
}

// Coin rewards grow in steps of ten levels by half of the base amount. 50 coins stay 50 up to
// level 10, become 75 from 11, 100 from 21, 125 from 31 and 150 from 41, where the growth ends.
// Level 0 pays like level 1. Gem and card rewards take no part in this, which the last two checks
// confirm at each level.
TEST(MissionRulesTest, ARowShowsWhatItsClaimPays) {
    const auto& t = MissionRules::Table();
    const struct {
        int level;
        int mission0, mission9;  // coins 50 and 120
    } cases[] = {{1, 50, 120},   {8, 50, 120},    {10, 50, 120},   {11, 75, 180},  {20, 75, 180},
                 {21, 100, 240}, {31, 125, 300},  {35, 125, 300},  {40, 125, 300}, {41, 150, 360},
                 {55, 150, 360}, {0, 50, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(MissionRules::RewardAmount(t[0], c.level), c.mission0);
        EXPECT_EQ(MissionRules::RewardAmount(t[9], c.level), c.mission9);
        EXPECT_EQ(MissionRules::RewardAmount(t[16], c.level), 20);  // gems stay
        EXPECT_EQ(MissionRules::RewardAmount(t[14], c.level), 15);  // cards stay
    }
}

// The boss maps 11, 22, 33 and 44 widen the range that the hero is drawn from, starting from two
// heroes. Map 44 alone gives all six, so the earlier boss maps need not be open as well. Lee takes
// the last place in the range, which is why a draw of 1 means Lee from 0..1 but Rocky from 0..2.
TEST(MissionRulesTest, TheHeroOfAMissionsCards) {
    auto maps = [](std::initializer_list<int> open) {
        std::vector<DataMap> list;
        for (int id = 1; id <= 55; ++id) {
            DataMap m;
            m.ID = id;
            // The value "No" in MapUnlock is the one that marks a map as open; "Yes" means it is
            // still closed. Swapping the two would turn the cases below upside down.
            m.MapUnlock = std::find(open.begin(), open.end(), id) != open.end() ? "No" : "Yes";
            list.push_back(m);
        }
        return list;
    };
    // The ranges list holds each draw the rule may ask for. An empty list, as in the Lee case,
    // means that the draw must not be called at all.
    const struct {
        const char* what;
        std::string lastHero;
        std::vector<DataMap> maps;
        int draw;
        std::string hero;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {"the last hero Lee keeps them, whatever is open", "Lee", maps({11, 22, 33, 44}), 3, "Lee", {}},
        {"no boss map: Stone", "Stone", maps({1}), 0, "Stone", {{0, 1}}},
        {"no boss map: or Lee", "Rocky", maps({1}), 1, "Lee", {{0, 1}}},
        {"map 11: three heroes", "Stone", maps({11}), 1, "Rocky", {{0, 2}}},
        {"map 22: four", "Stone", maps({11, 22}), 2, "Fuji", {{0, 3}}},
        {"map 33: five", "Stone", maps({33}), 3, "Benny", {{0, 4}}},
        {"map 44: all six", "Stone", maps({44}), 4, "Lady", {{0, 5}}},
        {"map 44, the last of six", "Fuji", maps({44}), 5, "Lee", {{0, 5}}},
        {"no map rows at all", "Benny", {}, 0, "Stone", {{0, 1}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> drawn;
        // Notes the limits of each call before giving the fixed answer, so the check below catches
        // a wrong range and also a draw too many or too few.
        const std::string hero = MissionRules::CardHero(c.lastHero, c.maps, [&](int lo, int hi) {
            drawn.emplace_back(lo, hi);
            return c.draw;
        });
        EXPECT_EQ(hero, c.hero) << c.what;
        EXPECT_EQ(drawn, c.ranges) << c.what;
    }
}

// Milestones 1, 2, 3 and 5 step up just after a full ten, at level 11, while milestone 4 already
// steps at the ten itself. Its amounts fit one plus the whole tens of the level, held at 5: level
// 9 gives 1, level 10 gives 2, level 35 gives 4 and level 51 still 5. A negative level pays like
// level 1.
TEST(MissionRulesTest, MilestonesPayWhatTheyShow) {
    const struct {
        int level;
        int amounts[5];
    } cases[] = {
        {1, {150, 3, 250, 1, 500}},   {8, {150, 3, 250, 1, 500}},    {9, {150, 3, 250, 1, 500}},
        {10, {150, 3, 250, 2, 500}},  {11, {250, 5, 350, 2, 600}},   {20, {250, 5, 350, 3, 600}},
        {35, {450, 15, 550, 4, 800}}, {45, {550, 20, 650, 5, 900}},  {51, {550, 20, 650, 5, 900}},
        {-3, {150, 3, 250, 1, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Milestones are numbered from 1 but the array starts at 0, hence the k - 1.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(MissionRules::MilestoneAmount(k, c.level), c.amounts[k - 1]) << k;
    }
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(MissionRules::MilestoneThreshold(k), 20 * k);
    EXPECT_EQ(MissionRules::MilestoneReward(2), R::HeroCards);
    EXPECT_EQ(MissionRules::MilestoneReward(3), R::Coins);
    EXPECT_STREQ(MissionRules::MilestonePicture(4), "CardHeroRed.png");
    // Builds a draw that ignores the range and returns the given value. The value is captured by
    // copy, so the draw stays valid after answer has returned.
    auto answer = [](int value) { return [value](int, int) { return value; }; };
    // Milestones 2 and 4 each choose between their own two heroes by one draw, with 1 and 0
    // picking different names. Milestone 1 has no hero and answers with an empty name, which a
    // caller must expect.
    EXPECT_EQ(MissionRules::MilestoneHero(2, answer(1)), "Rocky");
    EXPECT_EQ(MissionRules::MilestoneHero(2, answer(0)), "Fuji");
    EXPECT_EQ(MissionRules::MilestoneHero(4, answer(1)), "Benny");
    EXPECT_EQ(MissionRules::MilestoneHero(4, answer(0)), "Lady");
    EXPECT_EQ(MissionRules::MilestoneHero(1, answer(0)), "");
}

// The level bands here are not the tens used for missions: they change at levels 8, 16 and 26. The
// cases stand on both sides of each edge, and level 80 shows that the last band has no upper end.
TEST(MissionRulesTest, VideoTiersByCountAndLevel) {
    const struct {
        int level;
        int amounts[5];
    } cases[] = {{1, {300, 15, 600, 35, 1200}},   {7, {300, 15, 600, 35, 1200}},   {8, {500, 25, 1000, 75, 2000}},
                 {15, {500, 25, 1000, 75, 2000}}, {16, {750, 35, 1500, 90, 3000}}, {25, {750, 35, 1500, 90, 3000}},
                 {26, {1000, 50, 2000, 100, 4000}}, {80, {1000, 50, 2000, 100, 4000}}};
    for (const auto& c : cases)
        for (int tier = 1; tier <= 5; ++tier)
            EXPECT_EQ(MissionRules::VideoTierAmount(tier, c.level), c.amounts[tier - 1]) << c.level << " " << tier;
    // The odd tiers pay coins and the even ones gems, so an amount such as 15 in second place
    // means gems.
    for (int tier = 1; tier <= 5; ++tier)
        EXPECT_EQ(MissionRules::VideoTierReward(tier), tier % 2 == 0 ? R::Gems : R::Coins);
    EXPECT_FALSE(MissionRules::VideoTierReached(1, 4));
    EXPECT_TRUE(MissionRules::VideoTierReached(1, 5));
    EXPECT_TRUE(MissionRules::VideoTierReached(2, 12));
    EXPECT_FALSE(MissionRules::VideoTierReached(3, 12));
    // The bar gains 4 percent per video and is full at 25. 12 videos give 48, while 30 would give
    // 120 and are cut to 100.
    EXPECT_FLOAT_EQ(MissionRules::VideoBarPercent(0), 0);
    EXPECT_FLOAT_EQ(MissionRules::VideoBarPercent(12), 48);
    EXPECT_FLOAT_EQ(MissionRules::VideoBarPercent(30), 100);
}

// Packs a day into one int. The tests use 0 for "no date known", so a real date must not come out
// as 0.
int Date(int y, int m, int d) { return MissionRules::DateNumber(y, m, d); }
// Seconds since midnight: 07:00 is 25200, and 06:59:59 is 25199, one second short of the reset.
int At(int h, int m = 0, int s = 0) { return h * 3600 + m * 60 + s; }

// RefreshSeconds counts down to the next 07:00. At noon, second 43200, that is 86400 - 43200 +
// 25200 = 68400; at 03:00 it is 25200 - 10800 = 14400. At 07:00 sharp it is a full day when a last
// reset is known, but 0 when none is.
TEST(MissionRulesTest, TheDailyCheck) {
    // From 07:00 on, any date other than the last reset's brings a reset, even an earlier one.
    // Before 07:00 the answer depends on the dates: 8 March after 5 March still waits, but 2 May
    // after 30 April resets at once, as does a missing last date. The row for 07:00 on that 2 May
    // expects no second reset, so the early one has to be stored under its own date.
    const struct {
        const char* what;
        int today, second, last;
        bool reset;
        int refresh;
    } cases[] = {
        {"the day of the first run, in the afternoon", Date(2024, 3, 1), At(12), Date(2024, 3, 1), false, 68400},
        {"the next morning before 07:00", Date(2024, 3, 2), At(6, 59, 59), Date(2024, 3, 1), false, 1},
        {"the next day at 07:00", Date(2024, 3, 2), At(7), Date(2024, 3, 1), true, 86400},
        {"later that day", Date(2024, 3, 2), At(7, 0, 1), Date(2024, 3, 2), false, 86399},
        {"three days later, before 07:00", Date(2024, 3, 8), At(3), Date(2024, 3, 5), false, 14400},
        {"the 2nd after the 30th, at 03:00", Date(2024, 5, 2), At(3), Date(2024, 4, 30), true, 14400},
        {"that 2nd at 07:00: no second reset", Date(2024, 5, 2), At(7), Date(2024, 5, 2), false, 86400},
        {"the 1st after the 30th, at 05:00", Date(2024, 5, 1), At(5), Date(2024, 4, 30), false, 7200},
        {"the 1st after the 30th, at 07:00", Date(2024, 5, 1), At(7), Date(2024, 4, 30), true, 86400},
        {"the same day of the next month", Date(2024, 5, 12), At(10), Date(2024, 4, 12), true, 75600},
        {"the same day of the next month, early", Date(2024, 5, 12), At(6), Date(2024, 4, 12), false, 3600},
        {"the same day a year later", Date(2025, 4, 12), At(8), Date(2024, 4, 12), true, 82800},
        {"a new year's day at 08:00", Date(2025, 1, 1), At(8), Date(2024, 12, 31), true, 82800},
        {"no reset known, in the morning", Date(2024, 3, 1), At(2), 0, true, 18000},
        {"no reset known, at 07:00 sharp", Date(2024, 3, 1), At(7), 0, true, 0},
        {"the clock went back before the last reset", Date(2024, 3, 1), At(12), Date(2024, 6, 1), true, 68400},
        {"the same day, just before midnight", Date(2024, 3, 1), At(23, 59, 59), Date(2024, 3, 1), false, 25201},
    };
    for (const auto& c : cases) {
        const MissionRules::DayCheck check = MissionRules::CheckDay(c.today, c.second, c.last);
        EXPECT_EQ(check.Reset, c.reset) << c.what;
        EXPECT_EQ(check.RefreshSeconds, c.refresh) << c.what;
    }
}

// The stored day of the month leads, and the stored date counts only if it falls on that day.
// Otherwise the result is the latest such day that is not after today: day 30 seen on 2 May means
// 30 April, and day 31 seen on 5 January means 31 December of the year before. Day 0 or 45 gives
// 0, which CheckDay takes as no reset known.
TEST(MissionRulesTest, TheDateOfTheLastReset) {
    const struct {
        const char* what;
        int storedDay, storedDate, today, last;
    } cases[] = {
        {"day and date agree", 12, Date(2024, 4, 12), Date(2024, 5, 12), Date(2024, 4, 12)},
        {"the day alone, earlier this month", 3, 0, Date(2024, 5, 12), Date(2024, 5, 3)},
        {"the day alone, today", 12, 0, Date(2024, 5, 12), Date(2024, 5, 12)},
        {"the day alone, last month", 30, 0, Date(2024, 5, 2), Date(2024, 4, 30)},
        {"the day alone, last year", 31, 0, Date(2024, 1, 5), Date(2023, 12, 31)},
        {"a date of another day: the day holds", 20, Date(2024, 5, 3), Date(2024, 5, 25), Date(2024, 5, 20)},
        {"no day", 0, Date(2024, 5, 3), Date(2024, 5, 25), 0},
        {"a day that is none", 45, 0, Date(2024, 5, 25), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissionRules::LastResetDate(c.storedDay, c.storedDate, c.today), c.last) << c.what;
}

}  // namespace
