#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "rules/FightRewards.h"
#include "rules/LevelRules.h"
#include "rules/MapRules.h"
#include "save/DatabaseSeed.h"

namespace {

using Card = FightRewards::Card;
using Range = std::pair<int, int>;

// Answers the draws from a list in order; once the list is used up, "no award" (2, or the nearest
// end of the range). Keeps every range asked for.
struct Draws {
    Draws() = default;
    explicit Draws(std::vector<int> given) : answers(std::move(given)) {}
    std::vector<int> answers;
    std::vector<Range> asked;
    size_t next = 0;
    RangeDraw draw() {
        return [this](int lo, int hi) {
            asked.push_back({lo, hi});
            if (next < answers.size()) return answers[next++];
            return std::clamp(2, lo, hi);
        };
    }
};

// A story victory on map 1, Easy, with the first run's rows, Lee fighting alone, no chest held.
FightRewards::Input Victory(int lastMap = 1, int gameLevel = 1, int mapStar = 0) {
    FightRewards::Input in;
    in.LastMap = lastMap;
    in.ModeGame = 1;
    in.GameLevel = gameLevel;
    in.WinGame = 1;
    in.PlayerLevel = 1;
    in.LastHero = "Lee";
    in.Heroes = DatabaseSeed::Heroes();
    for (size_t i = 0; i < in.Heroes.size(); ++i) in.Heroes[i].ID = static_cast<int>(i) + 1;
    in.Maps = DatabaseSeed::Maps();
    for (size_t i = 0; i < in.Maps.size(); ++i) in.Maps[i].ID = static_cast<int>(i) + 1;
    if (lastMap >= 1 && lastMap <= 55) in.Maps[lastMap - 1].MapStar = mapStar;
    in.Team = {"Lee", "Hero"};
    in.ChestNames = {"NoChest", "NoChest", "NoChest", "NoChest", "NoChest"};
    return in;
}

std::vector<Card::Kind> Kinds(const FightRewards::Result& r) {
    std::vector<Card::Kind> kinds;
    for (const Card& c : r.Cards) kinds.push_back(c.What);
    return kinds;
}

bool Has(const std::vector<std::string>& statements, const std::string& s) {
    return std::find(statements.begin(), statements.end(), s) != statements.end();
}

TEST(LevelRules, PlayerLevelIsTheHighestHeroOfAll) {
    std::vector<DataHero> heroes = DatabaseSeed::Heroes();
    EXPECT_EQ(LevelRules::PlayerLevel(heroes), 1);  // the heroes not owned yet are level 1 too
    heroes[4].HeroLv = 17;                          // a hero not owned counts as well
    heroes[1].HeroLv = 9;
    EXPECT_EQ(LevelRules::PlayerLevel(heroes), 17);
    EXPECT_EQ(LevelRules::PlayerLevel({}), 0);
    EXPECT_EQ(LevelRules::PlayerLevel({}, 3), 3);  // an unread table keeps the start value
}

TEST(LevelRules, BandsOfTen) {
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1},  {10, 1}, {11, 2}, {20, 2},
                                         {21, 3}, {40, 4}, {41, 5}, {50, 5}, {51, 6}, {999, 6}};
    for (const auto& [level, band] : cases) EXPECT_EQ(LevelRules::LevelBand(level), band) << level;
}

TEST(MapRules, SagaAndPosition) {
    struct Case {
        int map, saga, position;
    };
    const Case cases[] = {{1, 0, 0},  {11, 0, 10}, {12, 1, 0}, {21, 1, 9},  {22, 1, 10},
                          {34, 3, 0}, {55, 4, 10}, {0, 0, -1}, {56, 0, 55}, {-3, 0, -4},
                          // hand-edited numbers at the ends of the int range
                          {INT_MIN, 0, INT_MIN}, {INT_MAX, 0, INT_MAX - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapRules::SagaIndex(c.map), c.saga) << c.map;
        EXPECT_EQ(MapRules::MapPosition(c.map), c.position) << c.map;
    }
}

// Coins (with the first-clear bonus when the map has one star less than the difficulty), cards,
// stat points and the chest, by saga, difficulty, position and outcome.
TEST(FightRewards, RewardTable) {
    struct Case {
        int map, level, star;
        bool win;
        int coins, cards, points;
        const char* chest;
    };
    const Case cases[] = {
        {1, 1, 0, true, 130, 5, 1, "BronzeChest"},        // HK Easy, first clear: 30 + 100
        {1, 1, 1, true, 30, 5, 1, "BronzeChest"},         // ... replayed
        {10, 2, 1, true, 360, 10, 1, "GoldChest"},        // HK semi-boss, Normal first clear
        {11, 3, 2, true, 520, 20, 2, "DiamondChest"},     // HK boss, Hard first clear
        {15, 1, 0, true, 340, 10, 1, "BronzeChest"},      // LV position 3: 10 x 3 + 110 + 200
        {22, 2, 0, true, 380, 20, 3, "PlatiumChest"},     // Easy skipped: no bonus
        {27, 2, 1, true, 645, 25, 1, "BronzeChest"},      // NY position 4: 15 x 4 + 235 + 350
        {31, 3, 3, true, 420, 30, 1, "BronzeChest"},      // NY position 8 Hard, replayed
        {43, 3, 3, true, 510, 45, 2, "PlatiumChest"},     // NV semi-boss, Hard
        {55, 3, 2, true, 1300, 60, 4, "DiamondChest"},    // CC boss, Hard first clear
        {1, 7, 2, true, 270, 10, 1, "BronzeChest"},       // another difficulty is Hard
        {1, 1, 0, false, 26, 0, 0, ""},                   // a defeat pays a fifth: (30 + 100) / 5
        {45, 1, 0, false, 182, 0, 0, ""},                 // (410 + 500) / 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level) + " star " +
                     std::to_string(c.star) + (c.win ? " victory" : " defeat"));
        FightRewards::Input in = Victory(c.map, c.level, c.star);
        in.WinGame = c.win ? 1 : 0;
        Draws d;
        const FightRewards::Result r = FightRewards::Compute(in, d.draw());
        EXPECT_EQ(r.RewardCoins, c.coins);
        EXPECT_EQ(r.CoinsPaid, c.coins);
        ASSERT_FALSE(r.Cards.empty());
        EXPECT_EQ(r.Cards[0].Caption, "x" + std::to_string(c.coins));
        if (!c.win) {
            EXPECT_EQ(r.Cards.size(), 1u);
            EXPECT_TRUE(r.Statements.empty());
            EXPECT_EQ(r.MissionWin + r.WinChest + r.PoolPoints, 0);
            EXPECT_EQ(r.ChestSlot, -1);
            continue;
        }
        EXPECT_EQ(r.RewardHeroCards, c.cards);
        EXPECT_EQ(r.RewardPoints, c.points);
        EXPECT_EQ(r.Chest, c.chest);
        EXPECT_EQ(r.Cards.back().Picture, std::string(c.chest) + ".png");
    }
}

TEST(FightRewards, TheBonusFollowsTheFormula) {
    // The reward table's first-clear column by saga and difficulty; a saga outside the five is the
    // nearest one, a difficulty other than Easy and Normal is Hard.
    struct Case {
        int saga, difficulty, bonus;
    };
    const Case cases[] = {
        {0, 1, 100},  {0, 2, 150},  {0, 3, 200},   {1, 1, 200},  {1, 2, 250},  {1, 3, 300},   {2, 1, 300},
        {2, 2, 350},  {2, 3, 400},  {3, 1, 400},   {3, 2, 450},  {3, 3, 500},  {4, 1, 500},   {4, 2, 550},
        {4, 3, 600},  {-1, 1, 100}, {-7, 2, 150},  {5, 1, 500},  {99, 3, 600}, {0, 0, 200},   {0, 4, 200},
        {2, -1, 400}, {4, 9, 600},  {INT_MIN, INT_MIN, 200},      {INT_MAX, INT_MAX, 600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FightRewards::FirstClearBonus(c.saga, c.difficulty), c.bonus)
            << "saga " << c.saga << ", difficulty " << c.difficulty;
}

TEST(FightRewards, FirstClearsRaiseTheStarAndReplaysDoNot) {
    Draws d;
    // Normal on a map without a star: no bonus, no star.
    FightRewards::Result r = FightRewards::Compute(Victory(3, 2, 0), d.draw());
    EXPECT_FALSE(r.StarRaised);
    EXPECT_EQ(r.RewardCoins, 10 * 2 + 50);
    EXPECT_EQ(r.Maps[2].MapStar, 0);
    for (const std::string& s : r.Statements) EXPECT_EQ(s.find("MapStar"), std::string::npos) << s;
    // The same victory after an Easy one: two stars and the bonus.
    r = FightRewards::Compute(Victory(3, 2, 1), d.draw());
    EXPECT_TRUE(r.StarRaised);
    EXPECT_EQ(r.RewardCoins, 10 * 2 + 50 + 150);
    EXPECT_EQ(r.Maps[2].MapStar, 2);
    EXPECT_EQ(r.Statements.back(), "UPDATE DataMaps SET MapStar = 2 WHERE ID =3 ");
    // Replaying Easy on it changes nothing.
    r = FightRewards::Compute(Victory(3, 1, 2), d.draw());
    EXPECT_FALSE(r.StarRaised);
    EXPECT_EQ(r.RewardCoins, 10 * 2 + 30);
}

TEST(FightRewards, AVictoryOpensTheNextMap) {
    Draws d;
    FightRewards::Result r = FightRewards::Compute(Victory(54), d.draw());
    EXPECT_EQ(r.NextMap, 55);
    EXPECT_TRUE(Has(r.Statements, "UPDATE DataMaps SET MapUnlock = 'No' WHERE ID =55 "));
    EXPECT_EQ(r.Maps[54].MapUnlock, "No");
    EXPECT_EQ(r.NotifyText, "");

    r = FightRewards::Compute(Victory(55), d.draw());  // the last map opens nothing
    EXPECT_EQ(r.NextMap, 0);
    for (const std::string& s : r.Statements) EXPECT_EQ(s.find("MapUnlock"), std::string::npos) << s;

    const std::pair<int, const char*> sagas[] = {{11, "New Saga Lasvegas Is Unlocked."},
                                                 {22, "New Saga New York Is Unlocked."},
                                                 {33, "New Saga Ninja Village Is Unlocked."},
                                                 {44, "New Saga Center City Is Unlocked."}};
    for (const auto& [map, text] : sagas) {
        r = FightRewards::Compute(Victory(map), d.draw());
        EXPECT_EQ(r.NextMap, map + 1);
        EXPECT_EQ(r.NotifyText, text);
    }

    FightRewards::Input open = Victory(11);
    open.Maps[11].MapUnlock = "No";  // already open: nothing to write, no notice
    r = FightRewards::Compute(open, d.draw());
    EXPECT_EQ(r.NextMap, 0);
    EXPECT_EQ(r.NotifyText, "");
}

// A hand-edited table: rows are found by their ID, so a deleted row or rows in another order
// change only the maps they are.
TEST(FightRewards, MapRowsAreFoundByTheirID) {
    struct Case {
        const char* what;
        int deleted;  // the ID of the row taken out; 0 for none
        bool reversed;
        int nextMap;
        std::vector<std::string> mapStatements;
    };
    const Case cases[] = {
        {"an earlier row deleted", 3, false, 9,
         {"UPDATE DataMaps SET MapUnlock = 'No' WHERE ID =9 ", "UPDATE DataMaps SET MapStar = 1 WHERE ID =8 "}},
        {"the rows in reverse order", 0, true, 9,
         {"UPDATE DataMaps SET MapUnlock = 'No' WHERE ID =9 ", "UPDATE DataMaps SET MapStar = 1 WHERE ID =8 "}},
        {"the next map's row deleted", 9, false, 0, {"UPDATE DataMaps SET MapStar = 1 WHERE ID =8 "}},
        {"the fought map's row deleted", 8, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightRewards::Input in = Victory(8);
        if (c.deleted) in.Maps.erase(in.Maps.begin() + (c.deleted - 1));
        if (c.reversed) std::reverse(in.Maps.begin(), in.Maps.end());
        Draws d;
        const FightRewards::Result r = FightRewards::Compute(in, d.draw());
        std::vector<std::string> mapStatements;
        for (const std::string& s : r.Statements)
            if (s.find("DataMaps") != std::string::npos) mapStatements.push_back(s);
        EXPECT_EQ(mapStatements, c.mapStatements);
        EXPECT_EQ(r.NextMap, c.nextMap);
        EXPECT_EQ(r.StarRaised, c.deleted != 8);
        EXPECT_EQ(r.RewardCoins, 10 * 7 + 30 + (c.deleted != 8 ? 100 : 0));  // the bonus needs the row's stars
    }
}

TEST(FightRewards, EventFights) {
    FightRewards::Input in = Victory(22);
    in.ModeGame = 12;
    in.WinGame = 40;  // points
    in.CoinReward = 60;
    Draws d;
    FightRewards::Result r = FightRewards::Compute(in, d.draw());
    EXPECT_TRUE(d.asked.empty());  // an event draws nothing
    EXPECT_EQ(r.RewardCoins, 100);
    EXPECT_EQ(r.CoinsPaid, 100);
    EXPECT_EQ(r.CoinReward, 60);
    EXPECT_TRUE(r.ClearsEventCoins);
    EXPECT_EQ(r.Mission3Event, 1);
    EXPECT_EQ(r.MissionWin, 1);
    EXPECT_EQ(r.WinChest, 1);
    ASSERT_EQ(r.Cards.size(), 1u);
    EXPECT_EQ(r.Cards[0].Caption, "x100");
    EXPECT_TRUE(r.Statements.empty());
    EXPECT_FALSE(r.StarRaised);
    EXPECT_EQ(r.NextMap, 0);

    in.WinGame = 0;  // no points: a defeat, the coins picked up stay for the double
    r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.CoinsPaid, 0);
    EXPECT_EQ(r.Cards[0].Caption, "x0");
    EXPECT_FALSE(r.ClearsEventCoins);
    EXPECT_EQ(r.CoinReward, 60);
    EXPECT_EQ(r.Mission3Event + r.MissionWin + r.WinChest, 0);
    EXPECT_EQ(r.MissionGame, 1);
}

// A story fight picks up no coins: coins handed on by an event fight before are not this fight's.
TEST(FightRewards, AStoryFightPaysNoWaitingCoins) {
    FightRewards::Input in = Victory(2, 1, 1);
    in.CoinReward = 150;
    Draws d;
    const FightRewards::Result r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.CoinReward, 0);
    EXPECT_EQ(r.CoinsPaid, 40);
    EXPECT_EQ(r.Cards[0].Caption, "x40");
    EXPECT_FALSE(r.ClearsEventCoins);
}

TEST(FightRewards, HeroCardsWithoutASplit) {
    Draws d;  // the split draw answers 2: no split
    FightRewards::Input in = Victory();
    in.LastHero = "Stone";
    FightRewards::Result r = FightRewards::Compute(in, d.draw());
    ASSERT_GE(r.Cards.size(), 2u);
    EXPECT_EQ(r.Cards[1].Picture, "CardStone.png");
    EXPECT_EQ(r.Cards[1].Caption, "x5");
    EXPECT_EQ(r.Heroes[1].HeroNumber, 5);
    EXPECT_EQ(r.Statements[0], "UPDATE DataHeros SET HeroNumber = 5 WHERE ID = 2");
    EXPECT_EQ(r.FirstHero, 1);
    EXPECT_EQ(r.SecondHero, 0);

    // A two-hero quest: 25 cards, 12 to the hero named first in the team and 13 to the second.
    in = Victory(24, 2, 1);
    in.ModeGame = 3;
    in.Team = {"Rocky", "Fuji"};
    r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.RewardHeroCards, 25);
    ASSERT_GE(r.Cards.size(), 3u);
    EXPECT_EQ(r.Cards[1].Picture, "CardRocky.png");
    EXPECT_EQ(r.Cards[1].Caption, "x12");
    EXPECT_EQ(r.Cards[2].Picture, "CardFuji.png");
    EXPECT_EQ(r.Cards[2].Caption, "x13");
    EXPECT_EQ(r.Statements[0], "UPDATE DataHeros SET HeroNumber = 12 WHERE ID = 3");
    EXPECT_EQ(r.Statements[1], "UPDATE DataHeros SET HeroNumber = 13 WHERE ID = 4");
    EXPECT_EQ(r.FirstHero, 2);

    in.Team = {"Rocky", "Hero"};  // an empty slot gets nothing and fills no card
    r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.Cards[1].Picture, "CardRocky.png");
    EXPECT_NE(r.Cards[2].What, Card::Kind::HeroCards);
}

TEST(FightRewards, ASplitGivesHalfToASecondHero) {
    // HK Easy: no stat award, 5 cards split on a 0; the second hero is drawn from [0, 3] until it
    // is not Lee.
    Draws d({0, 0, 0, 0, 2});
    FightRewards::Result r = FightRewards::Compute(Victory(), d.draw());
    EXPECT_EQ((std::vector<Range>{{0, 7}, {0, 5}, {0, 3}, {0, 3}, {0, 3}, {0, 5}}), d.asked);
    EXPECT_EQ(r.SecondHero, 2);
    EXPECT_EQ(r.Cards[1].Caption, "x2");
    EXPECT_EQ(r.Cards[2].Picture, "CardRocky.png");
    EXPECT_EQ(r.Cards[2].Caption, "x3");

    // From 50 cards on there is no split draw: always split. CC Hard, level 3 Bronze: [4, 5].
    Draws fifty({0, 4});
    r = FightRewards::Compute(Victory(45, 3, 3), fifty.draw());
    EXPECT_EQ(r.RewardHeroCards, 50);
    EXPECT_EQ(fifty.asked[0], Range(0, 5));  // the stat draw; then straight to the second hero
    EXPECT_EQ(fifty.asked[1], Range(4, 5));
    EXPECT_EQ(r.Cards[1].Caption, "x25");
    EXPECT_EQ(r.Cards[2].Picture, "CardBenny.png");

    // During the first fight's tutorial the second half goes to the hero at position 1.
    FightRewards::Input tutorial = Victory();
    tutorial.TutorialStep = 1;
    Draws split({0, 0});
    r = FightRewards::Compute(tutorial, split.draw());
    EXPECT_EQ(r.SecondHero, 1);
    EXPECT_EQ(r.Cards[2].Picture, "CardStone.png");
}

// HK, a Platium chest at card level 3: the second hero can only be position 3. When the current
// hero stands there, he keeps the second half too, on one card, and nothing is drawn again.
TEST(FightRewards, ASplitThatFindsNoOtherHeroStaysWithTheCurrentOne) {
    FightRewards::Input in = Victory(11, 2, 1);  // HK boss, Normal: 15 cards, Platium
    in.PlayerLevel = 15;                          // band 2: card level 1 or 2, +1 for Normal
    in.LastHero = "Fuji";
    Draws d({2, 9, 9, 0});  // card level 2 + 1, no stat or skill award, split
    const FightRewards::Result r = FightRewards::Compute(in, d.draw());
    ASSERT_EQ(r.Chest, "PlatiumChest");
    ASSERT_EQ(r.CardLevel, 3);
    EXPECT_EQ(FightRewards::SecondHeroRange(r.Chest, r.CardLevel, 0).Lo, 3);
    EXPECT_EQ(FightRewards::SecondHeroRange(r.Chest, r.CardLevel, 0).Hi, 3);
    EXPECT_EQ((std::vector<Range>{{1, 2}, {0, 2}, {0, 4}, {0, 5}, {0, 5}}), d.asked);  // no redraw
    EXPECT_EQ(r.SecondHero, 3);
    EXPECT_EQ(r.Cards[1].Picture, "CardFuji.png");
    EXPECT_EQ(r.Cards[1].Caption, "x15");
    EXPECT_NE(r.Cards[2].What, Card::Kind::HeroCards);
    EXPECT_EQ(r.Heroes[3].HeroNumber, 15);
    EXPECT_EQ(r.Statements[0], "UPDATE DataHeros SET HeroNumber = 15 WHERE ID = 4");
    EXPECT_EQ(std::count_if(r.Statements.begin(), r.Statements.end(),
                            [](const std::string& s) { return s.find("HeroNumber") != std::string::npos; }),
              1);
}

TEST(FightRewards, SecondHeroRanges) {
    struct Case {
        const char* chest;
        int level, saga, lo, hi;
    };
    const Case cases[] = {
        {"BronzeChest", 1, 0, 0, 3},  {"BronzeChest", 4, 2, 0, 5},  {"GoldChest", 3, 3, 3, 5},
        {"PlatiumChest", 3, 0, 3, 3}, {"PlatiumChest", 4, 1, 1, 4}, {"DiamondChest", 2, 4, 4, 5},
    };
    for (const Case& c : cases) {
        const FightRewards::Range r = FightRewards::SecondHeroRange(c.chest, c.level, c.saga);
        EXPECT_EQ(r.Lo, c.lo) << c.chest << " " << c.level << " " << c.saga;
        EXPECT_EQ(r.Hi, c.hi) << c.chest << " " << c.level << " " << c.saga;
    }
}

TEST(FightRewards, StatAndSkillPoints) {
    // HK semi-boss, Easy: stat draw [0, 4], skill draw [0, 6]; both awarded, no split; the stat
    // points go to the pool (kind 0), the skill point to the current hero (kind 1).
    FightRewards::Input in = Victory(10, 1, 1);
    in.LastHero = "Stone";
    Draws d({1, 1, 2, 0, 1, 2});
    FightRewards::Result r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ((std::vector<Range>{{0, 4}, {0, 6}, {0, 5}, {0, 2}, {0, 2}, {0, 5}}), d.asked);
    ASSERT_EQ(Kinds(r), (std::vector<Card::Kind>{Card::Kind::Coins, Card::Kind::HeroCards, Card::Kind::StatPoints,
                                                  Card::Kind::SkillPoints, Card::Kind::Chest}));
    EXPECT_EQ(r.PoolPoints, 1);
    EXPECT_EQ(r.Cards[2].Picture, "CardPoint.png");
    EXPECT_EQ(r.Cards[2].Caption, "x1");
    EXPECT_EQ(r.Cards[2].Font, "fonts/GreenFont.fnt");
    EXPECT_EQ(r.Cards[3].Picture, "SkillPointStone.png");
    EXPECT_EQ(r.Cards[3].Font, "fonts/YellowFont.fnt");
    EXPECT_EQ(r.Heroes[1].SkillPoint, 1);
    EXPECT_TRUE(Has(r.Statements, "UPDATE DataHeros SET SkillPoint = 1 WHERE ID = 2"));
    EXPECT_EQ(r.PoolSkillPoints, 0);

    // Kind 1 of both: the hero's row gets two statements of its own besides its cards.
    Draws both({1, 1, 2, 1, 1, 2});
    r = FightRewards::Compute(in, both.draw());
    EXPECT_EQ(r.Statements[0], "UPDATE DataHeros SET HeroNumber = 7 WHERE ID = 2");
    EXPECT_EQ(r.Statements[1], "UPDATE DataHeros SET HeroPoint = 1 WHERE ID = 2");
    EXPECT_EQ(r.Statements[2], "UPDATE DataHeros SET SkillPoint = 1 WHERE ID = 2");
    EXPECT_EQ(r.Cards[2].Picture, "PointStone.png");
    EXPECT_EQ(r.PoolPoints, 0);

    // Kind 2 without a split: the second-hero position is 0.
    Draws second({1, 9, 2, 2});
    r = FightRewards::Compute(in, second.draw());
    EXPECT_EQ(r.Cards[2].Picture, "PointLee.png");
    EXPECT_EQ(r.Heroes[0].HeroPoint, 1);

    // Normal maps have no skill draw.
    Draws normal;
    FightRewards::Compute(Victory(), normal.draw());
    EXPECT_EQ(normal.asked[0], Range(0, 7));
    EXPECT_EQ(normal.asked[1], Range(0, 5));  // the split, next
}

TEST(FightRewards, SevenRewardsMakeSevenCards) {
    // Stat and skill awarded, split to Stone, both awards to the pool, an item.
    Draws d({1, 1, 0, 1, 0, 0, 0});
    const FightRewards::Result r = FightRewards::Compute(Victory(10), d.draw());
    EXPECT_EQ(Kinds(r), (std::vector<Card::Kind>{Card::Kind::Coins, Card::Kind::HeroCards, Card::Kind::HeroCards,
                                                  Card::Kind::StatPoints, Card::Kind::SkillPoints, Card::Kind::Item,
                                                  Card::Kind::Chest}));
    EXPECT_EQ(r.Cards.size(), static_cast<size_t>(FightRewards::kMaxCards));
    EXPECT_TRUE(r.ItemDue);
    EXPECT_EQ(r.ItemStar, 1);
    EXPECT_EQ(r.Cards[5].Caption, "");
}

TEST(FightRewards, TheChestTakesTheFirstFreeSlot) {
    FightRewards::Input in = Victory(11, 3, 2);
    in.ChestNames = {"GoldChest", "NoChest", "BronzeChest", "NoChest", "NoChest"};
    Draws d;
    FightRewards::Result r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.ChestSlot, 1);
    EXPECT_EQ(r.Cards.back().Caption, "Lv.3");  // card level 1 + 2 for Hard
    EXPECT_EQ(r.Cards.back().Scale, 1.35f);
    EXPECT_EQ(r.Cards.back().Font, "");

    in.ChestNames = {"GoldChest", "GoldChest", "BronzeChest", "SilverChest", "DiamondChest"};
    r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.ChestSlot, -1);
    EXPECT_EQ(r.Cards.back().Picture, "DiamondChest.png");
    EXPECT_EQ(r.Cards.back().Caption, "FULL");
    EXPECT_EQ(r.Cards.back().Font, "fonts/GrayFont.fnt");
}

TEST(FightRewards, CardLevelFollowsTheBand) {
    const std::pair<int, Range> bands[] = {{25, {2, 3}}, {45, {4, 5}}, {60, {5, 6}}};
    for (const auto& [level, range] : bands) {
        FightRewards::Input in = Victory(1, 2, 1);
        in.PlayerLevel = level;
        Draws d({range.second});
        const FightRewards::Result r = FightRewards::Compute(in, d.draw());
        EXPECT_EQ(d.asked[0], range) << level;
        EXPECT_EQ(r.CardLevel, range.second + 1) << level;
    }
    Draws none;  // band 1: level 1, no draw
    const FightRewards::Result r = FightRewards::Compute(Victory(1, 3, 2), none.draw());
    EXPECT_EQ(r.CardLevel, 3);
    EXPECT_EQ(none.asked[0], Range(0, 5));  // the stat draw of Hard comes first
}

// Without the database's rows the screen shows what it can work out and reads no row it lacks.
TEST(FightRewards, EmptyListsAndMapsOutsideTheSagas) {
    FightRewards::Input noRows = Victory(1, 1, 0);
    noRows.Heroes.clear();
    noRows.Maps.clear();
    Draws d({1, 2, 1});  // a stat award for the current hero, who cannot be found
    FightRewards::Result r = FightRewards::Compute(noRows, d.draw());
    EXPECT_EQ(r.RewardCoins, 30);  // no star known: no bonus
    EXPECT_FALSE(r.StarRaised);
    EXPECT_EQ(r.NextMap, 0);
    EXPECT_TRUE(r.Statements.empty());
    EXPECT_EQ(Kinds(r), (std::vector<Card::Kind>{Card::Kind::Coins, Card::Kind::Chest}));
    EXPECT_EQ(r.FirstHero, -1);

    for (int map : {0, 56, -3, 1000}) {
        FightRewards::Input in = Victory(map);
        Draws none;
        r = FightRewards::Compute(in, none.draw());
        EXPECT_TRUE(none.asked.empty()) << map;
        ASSERT_EQ(r.Cards.size(), 1u) << map;
        EXPECT_EQ(r.Cards[0].Caption, "x0") << map;
        EXPECT_TRUE(r.Statements.empty()) << map;
        EXPECT_EQ(r.MissionWin, 1) << map;
        EXPECT_EQ(r.ChestSlot, -1) << map;
    }
}

TEST(FightRewards, ReplayCost) {
    const std::pair<int, int> cases[] = {{0, 1}, {8, 1}, {9, 2}, {10, 3}, {-1, 1}, {55, 1}};
    for (const auto& [position, cost] : cases) EXPECT_EQ(FightRewards::ReplayCost(position), cost) << position;
}

TEST(FightRewards, EscortAndMissionCounts) {
    FightRewards::Input in = Victory();
    in.ModeGame = 5;
    Draws d;
    FightRewards::Result r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.MissionVip, 1);
    EXPECT_EQ(r.MissionWin, 1);
    EXPECT_EQ(r.MissionGame, 1);
    in.WinGame = 0;
    r = FightRewards::Compute(in, d.draw());
    EXPECT_EQ(r.MissionVip, 0);
    EXPECT_EQ(r.MissionGame, 1);
}

}  // namespace
