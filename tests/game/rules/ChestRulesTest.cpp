/*
 * Checks the chest rules as pure functions: how a chest is described from its kind and level,
 * which cards and items it may draw, and what opening it does to the heroes. Randomness enters
 * through a RangeDraw callback, so a test either scripts the answers or cycles through them, then
 * inspects the ranges that were asked for. The larger tests build a ChestDetail first, pass it
 * with a hero list and a map list to OpenChest, and compare the returned grant with the heroes
 * before and after. Heroes appear as zero-based indexes in rewards but as one-based IDs in
 * statements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RulesTesting.h"
#include "rules/ChestRules.h"
#include "rules/RangeDraw.h"
#include "records/DataHero.h"
#include "records/DataMap.h"

namespace {

// Builds the six heroes so that index i holds ID i + 1, which lets a test tell an index from an
// ID. Card counts start at 0, 10, 20 and so on, so Lee begins with none and his count after an
// opening equals the cards he was given. The level of Lee is adjustable because a free chest
// treats him differently below level 5.
std::vector<DataHero> Heroes(int leeLevel = 1) {
    const char* names[] = {"Lee", "Stone", "Rocky", "Fuji", "Benny", "Lady"};
    std::vector<DataHero> heroes;
    for (int i = 0; i < 6; ++i) {
        DataHero h;
        h.ID = i + 1;
        h.HeroName = names[i];
        h.HeroLv = i == 0 ? leeLevel : 1;
        h.HeroNumber = 10 * i;
        heroes.push_back(h);
    }
    return heroes;
}

// The 55 maps with the first `open` of them playable.
std::vector<DataMap> Maps(int open) {
    std::vector<DataMap> maps;
    for (int id = 1; id <= 55; ++id) {
        DataMap m;
        m.ID = id;
        // The flag reads the other way round from the parameter: "No" marks a playable map. With
        // open = 13, map 13 gets "No" and map 14 gets "Yes"; open = 0 leaves no map playable.
        m.MapUnlock = id <= open ? "No" : "Yes";
        maps.push_back(m);
    }
    return maps;
}

using rulestest::ScriptedDraw;

// A generator that walks through every value, so repeated draws differ.
struct CyclingDraw {
    // One counter serves all ranges, so the result of a draw depends on how many draws came before
    // it. After two earlier draws, a request for 0 to 5 returns 2.
    int n = 0;
    std::vector<std::pair<int, int>> asked;
    RangeDraw draw() {
        // The callback holds a pointer to this object, so the CyclingDraw must outlive it and must
        // not be moved while it is in use.
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            // An empty range such as [6, 5] would make the divisor below zero, since 5 - 6 + 1 =
            // 0. It returns the upper bound and leaves the counter alone.
            if (hi < lo) return hi;
            return lo + (n++ % (hi - lo + 1));
        };
    }
};

// Stands in for the real item factory and echoes the colour and star it is handed, so a test sees
// what the opening chose. The fixed type makes the expected image name predictable.
ChestRules::CreateItem MakeItem() {
    return [](const std::string& lv, int star) {
        DataItem item;
        item.ItemLv = lv;
        item.ItemStar = star;
        item.ItemType = "Armor";
        return item;
    };
}

TEST(ChestRulesTest, KindsUnlockTimesAndSlotStates) {
    EXPECT_EQ(ChestRules::GetTimeChest("BronzeChest"), 3600);
    EXPECT_EQ(ChestRules::GetTimeChest("SilverChest"), 5400);
    EXPECT_EQ(ChestRules::GetTimeChest("GoldChest"), 7200);
    EXPECT_EQ(ChestRules::GetTimeChest("PlatiumChest"), 10800);
    EXPECT_EQ(ChestRules::GetTimeChest("DiamondChest"), 14400);
    // An empty slot has a kind too, and its unlock time is zero rather than an error.
    EXPECT_EQ(ChestRules::GetTimeChest("NoChest"), 0);
    EXPECT_EQ(ChestRules::ChestName("PlatiumChest"), "Platium Chest");
    using S = ChestSlotState;
    // The state comes from three inputs together. Slot 1 is Locked while the unlocking number is
    // 6, because the two differ. When they match, the remaining seconds decide: 5 gives Unlocking
    // and 0 gives Ready. The stored flag "True" makes slot 1 Ready while slot 2 is counting down,
    // but a running countdown on the slot itself wins over the flag, as the last row shows.
    const struct {
        const char* kind;
        const char* ready;
        int slot, unlocking, seconds;
        S state;
    } cases[] = {
        {"NoChest", "True", 0, 0, 0, S::Empty},          {"GoldChest", "False", 1, 6, 0, S::Locked},
        {"GoldChest", "False", 1, 1, 5, S::Unlocking},   {"GoldChest", "False", 1, 1, 0, S::Ready},
        {"GoldChest", "True", 1, 2, 500, S::Ready},      {"GoldChest", "True", 2, 2, 500, S::Unlocking},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChestRules::SlotState(c.kind, c.ready, c.slot, c.unlocking, c.seconds), c.state)
            << c.kind << " " << c.ready << " slot " << c.slot;
}

// Pins the rounding of the price. Up to 300 seconds costs 1 gem, even at 0 seconds, and 301
// already costs 2. From 600 seconds on, the rows match whole blocks of 300 seconds with the
// remainder dropped: 899 gives 2, 900 gives 3 and 7250 gives 24.
TEST(ChestRulesTest, SkipPricesAreWholeGems) {
    const std::pair<float, int> cases[] = {{1, 1},      {300, 1},    {301, 2},    {600, 2},    {899, 2},
                                           {900, 3},    {7200, 24},  {7250, 24},  {3600, 12},  {5400, 18},
                                           {10800, 36}, {14400, 48}, {0, 1}};
    for (const auto& [seconds, gems] : cases) EXPECT_EQ(ChestRules::GetPassGem(seconds), gems) << seconds << " s";
}

TEST(ChestRulesTest, DescriptionsOfTheSlotChests) {
    const struct {
        // The amounts grow with the level. Bronze coins are 50 per level, so level 5 gives 250,
        // and its cards go from 12 at level 1 to 28 at level 5. The rows of levels 1 and 2 expect
        // no points draw, while those of level 3 and up expect one.
        const char* kind;
        int level;
        int count, mode, cards, coins, range;
        std::pair<int, int> pointsRange;  // {0, 0}: no draw, 1 point
    } cases[] = {
        {"BronzeChest", 1, 4, 0, 12, 50, 3, {0, 0}},  {"BronzeChest", 5, 4, 0, 28, 250, 3, {1, 3}},
        {"SilverChest", 2, 5, 1, 20, 160, 2, {0, 0}}, {"GoldChest", 2, 6, 1, 24, 240, 2, {0, 0}},
        {"PlatiumChest", 4, 6, 1, 42, 640, 1, {1, 4}}, {"DiamondChest", 3, 6, 1, 40, 600, 1, {1, 3}},
    };
    for (const auto& c : cases) {
        // No answers are scripted here, because the test looks at the range that is requested and
        // not at the value that comes back. This is why Points is compared only in the rows
        // without a draw.
        ScriptedDraw d;
        const ChestDetail detail = ChestRules::GetChestDetail(2, c.kind, c.level, d.draw());
        EXPECT_EQ(detail.ChestSlot, 2);
        EXPECT_EQ(detail.RewardCount, c.count) << c.kind;
        EXPECT_EQ(detail.RewardMode, c.mode) << c.kind;
        EXPECT_EQ(detail.HeroCards, c.cards) << c.kind << " level " << c.level;
        EXPECT_EQ(detail.Coins, c.coins) << c.kind;
        EXPECT_EQ(detail.RewardRange, c.range) << c.kind;
        EXPECT_EQ(detail.Gems, 0);
        EXPECT_EQ(detail.SkillPoints, 1);
        EXPECT_EQ(detail.UnlockSeconds, ChestRules::GetTimeChest(c.kind));
        if (c.pointsRange.first == 0) {
            EXPECT_TRUE(d.asked.empty()) << c.kind;
            EXPECT_EQ(detail.Points, 1);
        } else {
            // An ASSERT is needed because the next line reads the first recorded range, which
            // would not exist if no draw had been made.
            ASSERT_EQ(d.asked.size(), 1u) << c.kind;
            EXPECT_EQ(d.asked[0], c.pointsRange) << c.kind;
        }
    }
    EXPECT_EQ(ChestRules::LowestCoins(240), 192);
}

TEST(ChestRulesTest, BoxChestLevelsAndTheFreeChestAlwaysHasOne) {
    // Maps 13, 24, 35 and 45 open the bands of the free chest.
    const struct {
        // The victory level depends on the player level alone, while the free level also needs the
        // maps. Player 25 with 24 maps open gets a free chest of level 3, with 20 maps level 2 and
        // with 5 maps level 1. A player of level 1 with no map open still gets level 1, so there
        // is no player without a free chest.
        int player, mapsOpen;
        int free, victory;
    } cases[] = {
        {1, 0, 1, 1},    {10, 55, 1, 1},  {11, 13, 2, 2},  {11, 12, 1, 2},  {25, 24, 3, 3},
        {25, 20, 2, 3},  {25, 5, 1, 3},   {45, 35, 4, 4},  {45, 30, 3, 4},  {46, 45, 5, 5},
        {60, 44, 4, 5},  {46, 1, 1, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChestRules::FreeChestLevel(c.player, Maps(c.mapsOpen)), c.free)
            << "player " << c.player << ", maps open " << c.mapsOpen;
        EXPECT_EQ(ChestRules::VictoryChestLevel(c.player), c.victory) << "player " << c.player;
    }
    // Player level 46 reaches the top band, so the amounts below belong to a level 5 chest.
    ChestDetail victory;
    ChestRules::MakeVictoryChest(victory, 46);
    EXPECT_EQ(victory.ChestLevel, 5);
    EXPECT_EQ(victory.Gems, 10);
    EXPECT_EQ(victory.Coins, 600);
    EXPECT_EQ(victory.HeroCards, 50);
    ChestDetail free;
    // All 55 maps are open, yet player level 10 keeps the chest at level 1: open maps do not lift
    // it past the band of the player.
    ChestRules::MakeFreeChest(free, 10, Maps(55));
    EXPECT_EQ(free.Coins, 100);
    EXPECT_EQ(free.HeroCards, 8);
    EXPECT_EQ(free.RewardCount, 3);
}

// Sweeps 4 kinds, 8 levels, 5 map counts, 3 card draws and 3 answers, 1440 calls in all, and
// demands a valid hero index and no reversed range in any of them. The map counts 12, 23 and 34
// stop one short of the maps that open the free chest bands, and 45 sits on the last.
TEST(ChestRulesTest, HeroCardRangesStayInsideTheSixHeroes) {
    for (const char* kind : {"BronzeChest", "DiamondChest", "FreeChest", "VictoryChest"})
        for (int level = 1; level <= 8; ++level)
            for (int open : {0, 12, 23, 34, 45})
                for (int cardDraw = 1; cardDraw <= 3; ++cardDraw)
                    for (int answer : {0, 1, 5}) {
                        ChestDetail d;
                        d.ChestKey = kind;
                        d.ChestLevel = level;
                        ScriptedDraw draw;
                        draw.answers = {answer, answer, answer};
                        // Lee is at level 9 so that the rule giving him all cards of a free chest
                        // does not apply and the ordinary ranges are exercised.
                        const int hero = ChestRules::GetRandomHeroCard(cardDraw, d, Heroes(9), Maps(open), draw.draw());
                        EXPECT_GE(hero, 0);
                        EXPECT_LE(hero, 5);
                        for (const auto& [lo, hi] : draw.asked) EXPECT_LE(lo, hi) << kind << " level " << level;
                    }
    // The high draw succeeds at level 7: the range [6, 5] becomes Lady alone.
    ChestDetail d;
    d.ChestKey = "GoldChest";
    d.ChestLevel = 7;
    ScriptedDraw draw;
    draw.answers = {1, 5};
    EXPECT_EQ(ChestRules::GetRandomHeroCard(1, d, Heroes(), Maps(0), draw.draw()), 5);
    // The first recorded range decides between high and low, and the second picks the hero. The
    // scripted 1 takes the high branch, whose range was clamped to index 5, the last hero.
    EXPECT_EQ(draw.asked, (std::vector<std::pair<int, int>>{{0, 3}, {5, 5}}));
    // A chest of level 4 or less never takes the high range.
    d.ChestLevel = 4;
    ScriptedDraw low;
    low.answers = {1, 2};
    EXPECT_EQ(ChestRules::GetRandomHeroCard(1, d, Heroes(), Maps(0), low.draw()), 2);
    // The deciding draw is still made at level 4, but over the single value 0, and the hero then
    // comes from indexes 0 to 2. Two draws are used either way, so scripted answers keep their
    // positions.
    EXPECT_EQ(low.asked, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
}

// What an opening grants, by kind, level and split draw.
TEST(ChestRulesTest, OpeningGrantsByKindAndLevel) {
    struct Case {
        const char* what;
        ChestDetail detail;
        int tutorial;
        int playerLevel;
        int leeLevel;
        // The expected reward types in order. An empty string stands for a points entry, which may
        // be of either points type because the draw decides between them.
        std::vector<const char*> kinds;
        int cards;  // the card shares add up to this
    };
    // Builds a slot chest with every draw at its lowest value, then overrides the mode so that a
    // row can choose its variant directly. For Silver, mode 2 turns the fourth entry into points
    // and mode 1 makes it a third card entry.
    auto slot = [](const char* kind, int level, int mode) {
        ChestDetail d = ChestRules::GetChestDetail(0, kind, level, [](int lo, int) { return lo; });
        d.RewardMode = mode;
        return d;
    };
    ChestDetail victory;
    ChestRules::MakeVictoryChest(victory, 12);
    ChestDetail victoryPoints = victory;
    victoryPoints.RewardMode = 2;
    ChestDetail free;
    ChestRules::MakeFreeChest(free, 5, Maps(0));
    ChestDetail freeSplit = free;
    // Mode 0 swaps the item of a free chest for a second card entry, while the total of 8 cards
    // stays the same.
    freeSplit.RewardMode = 0;
    // All rows use tutorial 0 and Lee at level 9, which keeps both rules that send every card to
    // Lee out of the way. The card totals therefore have to spread over different heroes.
    const Case cases[] = {
        {"bronze", slot("BronzeChest", 1, 0), 0, 1, 9, {"Coins", "CardHero", "CardHero", "Item"}, 12},
        {"silver, split draw B 1", slot("SilverChest", 2, 2), 0, 1, 9,
         {"Coins", "CardHero", "CardHero", "", "Item"}, 20},
        {"silver, split draw B 0", slot("SilverChest", 2, 1), 0, 1, 9,
         {"Coins", "CardHero", "CardHero", "CardHero", "Item"}, 20},
        {"gold, B 1", slot("GoldChest", 2, 2), 0, 1, 9, {"Coins", "CardHero", "CardHero", "", "", "Item"}, 24},
        {"gold, B 0", slot("GoldChest", 2, 1), 0, 1, 9,
         {"Coins", "CardHero", "CardHero", "CardHero", "", "Item"}, 24},
        {"victory, mode 1", victory, 0, 12, 9, {"Gems", "Coins", "CardHero", "CardHero", "Item"}, 20},
        {"victory, both draws 1", victoryPoints, 0, 12, 9, {"Gems", "Coins", "CardHero", "", "Item"}, 20},
        {"free, mode 1", free, 0, 5, 9, {"Coins", "CardHero", "Item"}, 8},
        {"free, split", freeSplit, 0, 5, 9, {"Coins", "CardHero", "CardHero"}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The opening can write to the detail it is given, as the capped points in a later test
        // show, so each row works on its own copy.
        ChestDetail d = c.detail;
        std::vector<DataHero> heroes = Heroes(c.leeLevel);
        // The opening changes the hero list in place, so this copy is the baseline for counting
        // the cards that were gained.
        const std::vector<DataHero> before = heroes;
        CyclingDraw draw;
        const ChestGrant g = ChestRules::OpenChest(d, heroes, Maps(0), c.tutorial, c.playerLevel, draw.draw(), MakeItem());
        // The loop below indexes the rewards by the expected kinds, so a wrong length has to stop
        // the test first.
        ASSERT_EQ(g.Rewards.size(), c.kinds.size());
        int shares = 0;
        std::set<int> cardHeroes;
        int cardEntries = 0;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            const ChestItems& r = g.Rewards[i];
            if (std::string(c.kinds[i]).empty()) {
                EXPECT_TRUE(r.RewardType == "Points" || r.RewardType == "SkillPoints") << i << ": " << r.RewardType;
                continue;
            }
            EXPECT_EQ(r.RewardType, c.kinds[i]) << "entry " << i;
            if (r.RewardType == "CardHero") {
                shares += r.RewardAmount;
                cardHeroes.insert(r.RewardHero);
                ++cardEntries;
                EXPECT_EQ(r.RewardImage, "Card" + heroes[static_cast<size_t>(r.RewardHero)].HeroName);
            }
        }
        EXPECT_EQ(shares, c.cards);
        // The set drops repeated heroes, so it matches the number of card entries only if no hero
        // was picked twice.
        EXPECT_EQ(static_cast<int>(cardHeroes.size()), cardEntries) << "card entries go to different heroes";
        // Sums over the whole team, so a card credited to a hero other than the one announced
        // would still be counted here, while a lost or doubled share shows as a wrong total.
        int gained = 0;
        for (size_t i = 0; i < heroes.size(); ++i) gained += heroes[i].HeroNumber - before[i].HeroNumber;
        EXPECT_EQ(gained, c.cards);
        // A victory chest lists its gems first, which moves the coins from index 0 to index 1. The
        // total in the grant must equal the amount shown in that entry.
        const ChestItems& coins = g.Rewards[c.detail.ChestKey == "VictoryChest" ? 1 : 0];
        EXPECT_EQ(g.Coins, coins.RewardAmount);
        EXPECT_GE(coins.RewardAmount, c.detail.Coins * 85 / 100);
        EXPECT_LE(coins.RewardAmount, c.detail.Coins);
    }
}

TEST(ChestRulesTest, OpeningRulesForTheTutorialLeeAndPoints) {
    // During the first tutorial step both card entries of a Bronze chest are Lee's.
    ChestDetail bronze = ChestRules::GetChestDetail(0, "BronzeChest", 1, [](int lo, int) { return lo; });
    std::vector<DataHero> heroes = Heroes();
    CyclingDraw draw;
    ChestGrant g = ChestRules::OpenChest(bronze, heroes, Maps(0), 1, 1, draw.draw(), MakeItem());
    EXPECT_EQ(g.Rewards[1].RewardHero, 0);
    EXPECT_EQ(g.Rewards[2].RewardHero, 0);
    // The second entry's old count already holds the first's share; both statements write Lee.
    EXPECT_EQ(g.Rewards[2].RewardOldAmount, g.Rewards[1].RewardOldAmount + g.Rewards[1].RewardAmount);
    // Lee started with no cards, so both shares together make the 12 cards of a level 1 Bronze
    // chest.
    EXPECT_EQ(heroes[0].HeroNumber, 12);
    ASSERT_EQ(g.Statements[1].size(), 1u);
    // Statements run parallel to the rewards, so index 1 belongs to the first card entry. Its
    // value is already the final count of 12 and not a running one, which means that the order in
    // which the statements are executed does not change the stored result.
    EXPECT_EQ(g.Statements[1][0].Value, 12);

    // Two point grants to the same hero and kind add up; an amount above 100 grants 1.
    ChestDetail gold = ChestRules::GetChestDetail(0, "GoldChest", 3, [](int lo, int) { return lo; });
    gold.RewardMode = 2;  // both split draws 1: entries 3 and 4 are points
    // 150 is above the limit of 100, so each points entry grants 1. The corrected amount is also
    // written back to the detail, which is checked below.
    gold.Points = 150;
    std::vector<DataHero> team = Heroes();
    ScriptedDraw scripted;
    // split A, split B, coins, card 1 (high, range), card 2 (high, range), points (hero 3, kind 0),
    // points (hero 3, kind 2), the item's colour.
    scripted.answers = {0, 0, 0, 0, 0, 0, 1, 3, 0, 3, 2, 0};
    g = ChestRules::OpenChest(gold, team, Maps(0), 0, 1, scripted.draw(), MakeItem());
    ASSERT_EQ(g.Rewards.size(), 6u);
    EXPECT_EQ(g.Rewards[3].RewardType, "Points");
    EXPECT_EQ(g.Rewards[4].RewardType, "Points");
    EXPECT_EQ(g.Rewards[3].RewardAmount, 1);
    EXPECT_EQ(gold.Points, 1);
    // The two grants of 1 add up to 2, and the statement of the first points entry carries that
    // sum as well. It names the hero by ID 4, which is index 3 plus one.
    EXPECT_EQ(team[3].HeroPoint, 2);
    ASSERT_EQ(g.Statements[3].size(), 1u);
    EXPECT_EQ(g.Statements[3][0].Value, 2);
    EXPECT_EQ(g.Statements[3][0].HeroID, 4);
    EXPECT_EQ(g.Rewards[5].RewardType, "Item");
    // The image name joins the item type, the star and the colour. A level 3 chest gives 3 stars,
    // and colour answer 0 gives White for Gold.
    EXPECT_EQ(g.Rewards[5].RewardImage, "Armor3StarWhite");

    // A free chest while Lee is below level 5 gives all its cards to Lee.
    ChestDetail free;
    ChestRules::MakeFreeChest(free, 1, Maps(0));
    free.RewardMode = 0;
    // Level 4 is the highest level at which the rule for Lee still holds. He starts with no cards,
    // so the 8 of the chest are his whole count afterwards.
    std::vector<DataHero> lowLee = Heroes(4);
    ScriptedDraw freeDraw;
    freeDraw.answers = {0, 0};
    g = ChestRules::OpenChest(free, lowLee, Maps(0), 0, 1, freeDraw.draw(), MakeItem());
    EXPECT_EQ(g.Rewards[1].RewardHero, 0);
    EXPECT_EQ(g.Rewards[2].RewardHero, 0);
    EXPECT_EQ(lowLee[0].HeroNumber, 8);
}

// A hand-edited level: the slot chest's description reads it into 1 to 8, so the opening never
// takes anything away and its item has at most 7 stars (the most any list shows).
TEST(ChestRulesTest, StoredLevelsReadIntoOneToEight) {
    // Diamond gives 200 coins per level and 16 cards plus 8 per level, so level 7 makes 1400 coins
    // and 72 cards. Stored values below 1 give the level 1 amounts, and 9 or a million give those
    // of level 8.
    const struct {
        int stored, level, coins, cards;
    } cases[] = {
        {-5, 1, 200, 24},      {0, 1, 200, 24},       {1, 1, 200, 24},
        {7, 7, 1400, 72},      {8, 8, 1600, 80},      {9, 8, 1600, 80},
        {1000000, 8, 1600, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ScriptedDraw detailDraw;
        ChestDetail d = ChestRules::GetChestDetail(2, "DiamondChest", c.stored, detailDraw.draw());
        EXPECT_EQ(d.ChestLevel, c.level);
        EXPECT_EQ(d.Coins, c.coins);
        EXPECT_EQ(d.HeroCards, c.cards);
        EXPECT_GE(d.Points, 1);
        std::vector<DataHero> heroes = Heroes(10);
        const std::vector<DataHero> before = heroes;
        CyclingDraw draw;
        const ChestGrant g = ChestRules::OpenChest(d, heroes, Maps(55), 0, 60, draw.draw(), MakeItem());
        EXPECT_GE(g.Coins, 0);
        EXPECT_GE(g.Gems, 0);
        for (const ChestItems& r : g.Rewards) {
            EXPECT_GE(r.RewardAmount, 0) << r.RewardType;
            if (r.RewardType == "Item") {
                // Level 8 is valid for the chest but not as a star count, so stars stop one lower
                // than levels do.
                EXPECT_EQ(r.RewardItem.ItemStar, std::min(c.level, 7));
            }
        }
        // Compares every hero with the copy taken before the opening, since a negative amount
        // would show as a lower count even if the reward entry looked plausible.
        for (size_t i = 0; i < heroes.size(); ++i) {
            EXPECT_GE(heroes[i].HeroNumber, before[i].HeroNumber);
            EXPECT_GE(heroes[i].HeroPoint, before[i].HeroPoint);
            EXPECT_GE(heroes[i].SkillPoint, before[i].SkillPoint);
        }
    }
}

TEST(ChestRulesTest, ItemColoursAndStars) {
    // The same colour answer means different things by kind: 1 is Blue for Bronze but White for
    // Gold, and 0 is White for Bronze but Blue for Platium. In the slot chest rows the star is the
    // chest level, capped at 7. In the free and victory rows it follows the second draw, so a
    // victory chest of level 2 with star answer 4 gives 4 stars.
    const struct {
        const char* kind;
        int level, playerLevel, colourAnswer, starAnswer;
        const char* colour;
        int star;
    } cases[] = {
        {"BronzeChest", 2, 1, 1, 0, "Blue", 2},   {"BronzeChest", 2, 1, 0, 0, "White", 2},
        {"SilverChest", 1, 1, 2, 0, "Red", 1},    {"SilverChest", 1, 1, 4, 0, "Blue", 1},
        {"GoldChest", 3, 1, 3, 0, "Red", 3},      {"GoldChest", 3, 1, 1, 0, "White", 3},
        {"PlatiumChest", 4, 1, 0, 0, "Blue", 4},  {"PlatiumChest", 4, 1, 5, 0, "Red", 4},
        {"DiamondChest", 5, 1, 2, 0, "Red", 5},   {"FreeChest", 1, 10, 2, 0, "Blue", 1},
        {"FreeChest", 1, 25, 0, 3, "White", 3},   {"VictoryChest", 2, 45, 5, 4, "Red", 4},
        {"VictoryChest", 2, 12, 3, 2, "Blue", 2},
        {"DiamondChest", 8, 1, 2, 0, "Red", 7},   // a level-8 chest: 7 stars, the most a list shows
    };
    for (const auto& c : cases) {
        ChestDetail d;
        d.ChestKey = c.kind;
        d.ChestLevel = c.level;
        ScriptedDraw draw;
        draw.answers = {c.colourAnswer, c.starAnswer};
        const ChestRules::ItemKind k = ChestRules::GetRandomItem(d, c.playerLevel, draw.draw());
        EXPECT_EQ(k.ItemLv, c.colour) << c.kind << " " << c.colourAnswer;
        EXPECT_EQ(k.ItemStar, c.star) << c.kind;
    }
}

TEST(ChestRulesTest, RewardGridAndCaptionFonts) {
    // The first argument is the zero-based entry and the second the number of rewards, so the same
    // entry can land elsewhere when the count changes.
    EXPECT_EQ(ChestRules::GetPostionReward(2, 3).X, 200);
    EXPECT_EQ(ChestRules::GetPostionReward(2, 3).Y, 100);
    EXPECT_EQ(ChestRules::GetPostionReward(3, 5).X, -100);
    EXPECT_EQ(ChestRules::GetPostionReward(3, 5).Y, -30);
    EXPECT_EQ(ChestRules::GetPostionReward(5, 6).X, 100);
    // No grid place exists for a count of 2, nor for entry 6 of 6, which is one past the last.
    // Both clear FromCentre instead of failing.
    EXPECT_FALSE(ChestRules::GetPostionReward(0, 2).FromCentre);
    EXPECT_FALSE(ChestRules::GetPostionReward(6, 6).FromCentre);
    // Cards take their font from the hero index, items from the rarity, and the points types from
    // the kind alone. The arguments that do not matter for a row are left at 0 or empty. Coins get
    // no font, shown by an empty name.
    const struct {
        int hero;
        const char* rarity;
        const char* kind;
        const char* font;
    } fonts[] = {{2, "", "CardHero", "fonts/RedFont.fnt"},     {5, "", "CardHero", "fonts/PinkFont.fnt"},
                 {0, "", "CardHero", "fonts/GrayFont.fnt"},    {0, "Gold", "Item", "fonts/YellowFont.fnt"},
                 {0, "Blue", "Item", "fonts/BlueFont.fnt"},    {0, "White", "Item", "fonts/GrayFont.fnt"},
                 {0, "", "Points", "fonts/GreenFont.fnt"},     {0, "", "SkillPoints", "fonts/YellowFont.fnt"},
                 {0, "", "Coins", ""}};
    for (const auto& f : fonts) EXPECT_EQ(ChestRules::RewardFont(f.hero, f.rarity, f.kind), f.font) << f.kind;
}

}  // namespace
