// The enemies of a fight as pure rules: wave sizes and types, levels, tiers, stat rows, the boss,
// the runners and the event multipliers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "rules/WaveRules.h"

namespace {

using Size = WaveRules::WaveSize;

// Size depends on map, difficulty and wave together: map 5 at difficulty 3 has six enemies in wave
// 2 and eight in wave 3, yet only six in wave 3 when the stored difficulty is 0.
TEST(WaveRulesTest, WaveSizesByMapDifficultyAndWave) {
    struct Case {
        int map;
        float level;
        int round;
        Size size;
    };
    const Case cases[] = {
        {1, 1, 1, {6, 0, 0}},   {5, 3, 2, {6, 0, 0}},   {5, 3, 3, {8, 0, 0}},   {6, 1, 1, {6, 0, 1}},
        {9, 2, 3, {8, 0, 1}},   {10, 1, 3, {8, 0, 1}},  {10, 2, 1, {8, 0, 1}},  {10, 3, 3, {8, 0, 2}},
        {11, 1, 3, {10, 0, 1}}, {11, 3, 3, {10, 0, 2}}, {12, 1, 1, {6, 2, 0}},  {16, 2, 2, {6, 2, 1}},
        {17, 1, 3, {8, 3, 0}},  {20, 3, 1, {8, 2, 1}},  {21, 2, 3, {8, 2, 2}},  {22, 1, 2, {8, 2, 1}},
        {22, 3, 3, {8, 3, 2}},  {23, 1, 1, {6, 2, 0}},  {26, 2, 1, {6, 3, 1}},  {27, 1, 1, {8, 2, 1}},
        {31, 3, 3, {8, 3, 1}},  {32, 2, 3, {8, 3, 2}},  {33, 1, 3, {8, 3, 2}},  {34, 1, 1, {6, 3, 0}},
        {37, 2, 1, {6, 4, 0}},  {38, 1, 3, {8, 4, 0}},  {43, 1, 1, {6, 3, 0}},  {43, 1, 3, {8, 4, 0}},
        {43, 2, 2, {8, 4, 0}},  {44, 3, 3, {10, 4, 0}}, {45, 2, 3, {8, 3, 0}},  {53, 3, 1, {8, 2, 2}},
        {54, 1, 3, {10, 2, 1}}, {54, 3, 3, {10, 2, 2}}, {55, 2, 2, {8, 2, 1}},
        // Only exactly 3 is Hard; 0 (never stored) is Easy, 4 is Normal.
        {5, 0, 3, {6, 0, 0}},   {10, 4, 1, {8, 0, 1}},  {10, 2.5f, 3, {8, 0, 2}}, {53, 4, 1, {8, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level) + " wave " +
                     std::to_string(c.round));
        EXPECT_EQ(WaveRules::StoryWave(c.map, c.level, c.round), c.size);
    }
}

// Maps repeat in groups of eleven: 1 and 45 are both place 1, 40 = 3 * 11 + 7 is place 7, and 11,
// 22, 33 and 55 are place 11.
TEST(WaveRulesTest, WaveTypesByPlaceInTheSaga) {
    struct Case {
        int map, round, count;
        // One type per slot, in slot order, so the length has to equal count.
        std::vector<int> types;
    };
    const Case cases[] = {
        {1, 1, 6, {1, 1, 1, 1, 1, 1}},
        {45, 1, 6, {1, 1, 1, 1, 1, 1}},  // place 1 again: the same types in every saga
        {2, 2, 8, {1, 1, 1, 2, 1, 1, 1, 2}},
        {14, 3, 6, {2, 2, 3, 2, 2, 3}},
        {16, 1, 8, {1, 2, 2, 3, 1, 2, 2, 3}},
        {29, 1, 6, {1, 2, 3, 2, 3, 4}},
        {40, 3, 8, {3, 3, 4, 4, 4, 4, 5, 5}},
        {43, 2, 6, {4, 4, 5, 5, 5, 6}},
        {54, 3, 10, {5, 5, 6, 6, 7, 5, 6, 6, 7, 7}},
        {11, 3, 10, {5, 5, 6, 6, 7, 5, 5, 6, 6, 7}},  // the boss map differs in slots 6 and 8
        {33, 3, 8, {5, 5, 7, 7, 6, 6, 7, 7}},
        {22, 2, 6, {3, 3, 4, 5, 5, 6}},
        {55, 1, 8, {1, 2, 3, 4, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " wave " + std::to_string(c.round));
        EXPECT_EQ(WaveRules::StoryTypes(c.map, c.round, c.count), c.types);
    }
    // A combination the size table never makes still gives one type a slot.
    EXPECT_EQ(WaveRules::StoryTypes(7, 3, 6), std::vector<int>(6, 1));
}

// Feeds the counts of the size table into the type table over 55 maps, three difficulties and
// three waves, so a new wave size without a pattern of its own is caught here.
TEST(WaveRulesTest, EveryCountTheSizeTableMakesHasItsTypePattern) {
    for (int map = 1; map <= 55; ++map)
        for (float level : {1.0f, 2.0f, 3.0f})
            for (int round = 1; round <= 3; ++round) {
                const int count = WaveRules::StoryWave(map, level, round).Enemies;
                const std::vector<int> types = WaveRules::StoryTypes(map, round, count);
                // A list of the wrong length would differ from the all-ones vector by its length
                // alone, and the check below would then pass without proving anything.
                ASSERT_EQ(static_cast<int>(types.size()), count);
                // Type 1 everywhere is the stand-in of a missing pattern; no real wave above
                // place 2 is all type 1 (places 3 and 4 are, in wave 1 of six).
                if (WaveRules::PlaceInSaga(map) > 4 || round > 1) {
                    EXPECT_NE(types, std::vector<int>(static_cast<size_t>(count), 1))
                        << "map " << map << " wave " << round;
                }
            }
}

// Maps count from 1 and the array from 0, so map 34 is expected[33], 117. The enemy and boss tests
// below build on these base levels.
TEST(WaveRulesTest, TheBaseLevelOfEveryMap) {
    const int expected[55] = {
        1,   2,   3,   4,   6,   8,   10,  12,  14,  16,  19,  22,  25,  28,  32,  35,  38,  42,  45,
        48,  52,  57,  61,  65,  69,  74,  79,  84,  90,  95,  100, 106, 112, 117, 122, 127, 133, 139,
        145, 152, 158, 164, 173, 181, 187, 193, 199, 206, 213, 220, 228, 236, 244, 255, 265,
    };
    for (int map = 1; map <= 55; ++map) EXPECT_EQ(WaveRules::LevelMap(map), expected[map - 1]) << map;
    // Maps outside 1 to 55 have level 0, whereas the bonus table below answers them with its last
    // row.
    EXPECT_EQ(WaveRules::LevelMap(0), 0);
    EXPECT_EQ(WaveRules::LevelMap(56), 0);
    EXPECT_EQ(WaveRules::LevelMap(-3), 0);
}

TEST(WaveRulesTest, TiersAINamesAndComboLengths) {
    // Both sides of each boundary are listed, such as 25 and 26 or 175 and 176. 265 is the highest
    // base level, and a negative level falls in the lowest tier.
    const std::pair<int, int> tiers[] = {{0, 1},   {25, 1},  {26, 2},  {55, 2},  {56, 3}, {110, 3},
                                         {111, 4}, {175, 4}, {176, 5}, {265, 5}, {-4, 1}};
    for (auto [level, tier] : tiers) EXPECT_EQ(WaveRules::EnemyStar(level), tier) << level;

    // A tier outside 1 to 5 gets ExHard and SuperEx, a pair that no real tier has.
    const struct {
        int tier;
        const char *weak, *strong;
    } names[] = {{1, "Easy", "Hard"},     {2, "Easy", "Hard"},     {3, "Normal", "ExHard"}, {4, "Normal", "ExHard"},
                 {5, "Hard", "SuperEx"},  {0, "ExHard", "SuperEx"}, {6, "ExHard", "SuperEx"}};
    for (const auto& n : names) {
        EXPECT_EQ(WaveRules::AIMode(n.tier, false), n.weak) << n.tier;
        EXPECT_EQ(WaveRules::AIMode(n.tier, true), n.strong) << n.tier;
    }
    // Indexed by type: 3 for types 1 and 2, then one more for each further pair, up to 6 for types
    // 7 and 8. Type 0 gets 6 as well.
    const int combos[] = {6, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int type = 0; type <= 8; ++type) EXPECT_EQ(WaveRules::MaxCombo(type), combos[type]) << type;
}

// Expected stats are written as formulas in the effective level, which is the map's base level
// plus a bonus at difficulty 2 or 3. The place gives a band, and wave and band give the stat row.
// Map 55 at difficulty 3, wave 3, place 4: 265 + 26 = 291, band 2, row 5, so attack is 30 * 291 +
// 140 = 8870.
TEST(WaveRulesTest, WaveEnemyRecordsByRowBandAndDifficulty) {
    struct Case {
        const char* what;
        int map;
        float level;
        int round, place;
        bool tutorial;
        // The level on the record also adds the band, which the stats leave out: 291 + 2 = 293 on
        // map 55.
        int heroLv, star;
        float atk, def, hp, crit;
    };
    // The first two rows differ only in the tutorial flag, which takes health from 600 to 240 and
    // leaves the other numbers alone.
    const Case cases[] = {
        {"map 1 wave 1 first place", 1, 1, 1, 0, false, 1, 1, 114, 15, 600, 11},
        {"the same in the tutorial", 1, 1, 1, 0, true, 1, 1, 114, 15, 240, 11},
        // Map 5 (H 50) wave 2 at difficulty 1: place 0 row 2, place 2 row 3 one level up.
        {"map 5 wave 2 band 0", 5, 1, 2, 1, false, 6, 1, 16 * 6 + 110, 6 * 6 + 12, 50 + 210 * 6 + 410,
         1.1f * 6 + 10},
        {"map 5 wave 2 band 1", 5, 1, 2, 2, false, 7, 1, 19 * 6 + 120, 7 * 6 + 14, 50 + 220 * 6 + 420,
         1.2f * 6 + 12},
        // Map 34 at difficulty 3: level 117 + 18, the tier of the base level.
        {"map 34 hard wave 1", 34, 3, 1, 0, false, 135, 4, 14 * 135 + 100, 5 * 135 + 10, 4300 + 200 * 135 + 400,
         135 + 10},
        {"map 34 normal", 34, 2, 1, 0, false, 126, 4, 14 * 126 + 100, 5 * 126 + 10, 4300 + 200 * 126 + 400, 136},
        // Map 55 at difficulty 3, wave 3, band 2: row 5, critical rate capped from 541.8.
        {"map 55 row 5", 55, 3, 3, 4, false, 293, 5, 30 * 291 + 140, 9 * 291 + 18, 9000 + 240 * 291 + 450, 200},
        {"the boss round takes wave 3's rows", 12, 1, 4, 3, false, 23, 1, 24 * 22 + 130, 8 * 22 + 16,
         400 + 230 * 22 + 430, 1.5f * 22 + 15},
        // An event multiplier is never exactly 2 or 3 but in mode 13 at difficulty 3.
        {"a multiplier of 1.25 adds nothing", 40, 1.25f, 1, 0, false, 152, 4, 14 * 152 + 100, 5 * 152 + 10,
         5400 + 200 * 152 + 400, 162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataHero r = WaveRules::WaveEnemy(c.map, c.level, c.round, "Enemy1_HK", 3, c.place, c.tutorial);
        EXPECT_EQ(r.ID, 3);
        EXPECT_EQ(r.HeroName, "Enemy1_HK");
        EXPECT_EQ(r.HeroLv, c.heroLv);
        EXPECT_EQ(r.HeroStar, c.star);
        // The expected side is float arithmetic such as 1.1f * 6 + 10, so the comparison has to
        // allow for rounding in the last places.
        EXPECT_FLOAT_EQ(r.Atk, c.atk);
        EXPECT_FLOAT_EQ(r.Def, c.def);
        EXPECT_FLOAT_EQ(r.Hp, c.hp);
        EXPECT_FLOAT_EQ(r.Crit, c.crit);
        // Nothing else of the record is set.
        EXPECT_EQ(r.AtkAdd + r.DefAdd + r.HpAdd + r.CritAdd, 0.0f);
        EXPECT_EQ(r.HeroNumber + r.HeroPoint + r.SkillPoint + r.GlovesID + r.RingsID + r.PointUsed, 0);
    }
}

// The steps behind WaveEnemy, checked alone. Two places share a band, and in these cases the stat
// row is the wave plus the band.
TEST(WaveRulesTest, BandsRowsAndTheBonusTable) {
    EXPECT_EQ(WaveRules::Band(0), 0);
    EXPECT_EQ(WaveRules::Band(1), 0);
    EXPECT_EQ(WaveRules::Band(2), 1);
    EXPECT_EQ(WaveRules::Band(3), 1);
    EXPECT_EQ(WaveRules::Band(4), 2);
    EXPECT_EQ(WaveRules::StatRow(1, 0), 1);
    EXPECT_EQ(WaveRules::StatRow(2, 2), 4);
    EXPECT_EQ(WaveRules::StatRow(3, 2), 5);
    // Round 4 counts as wave 3, so band 1 gives row 4 and not 5.
    EXPECT_EQ(WaveRules::StatRow(4, 1), 4);
    struct Bonus {
        int map, normal, hard, hp;
    };
    // Maps from 54 up share the last row, and so do 0 and negative maps. The INT limits exercise a
    // lookup that must not overflow, as subtracting one from INT_MIN would.
    const Bonus bonuses[] = {{1, 3, 6, 0},       {3, 3, 6, 0},       {4, 3, 6, 50},      {9, 4, 8, 100},
                             {11, 5, 10, 250},   {12, 5, 10, 400},   {22, 7, 14, 1300},  {33, 9, 18, 3600},
                             {44, 11, 22, 6000}, {45, 11, 22, 6700}, {53, 12, 24, 8200}, {54, 13, 26, 9000},
                             {55, 13, 26, 9000}, {70, 13, 26, 9000}, {0, 13, 26, 9000},
                             {-1, 13, 26, 9000}, {-40, 13, 26, 9000}, {INT_MIN, 13, 26, 9000},
                             {INT_MAX, 13, 26, 9000}};
    for (const Bonus& b : bonuses) {
        const WaveRules::MapBonus got = WaveRules::Bonus(b.map);
        EXPECT_EQ(got.Normal, b.normal) << b.map;
        EXPECT_EQ(got.Hard, b.hard) << b.map;
        EXPECT_EQ(got.Hp, b.hp) << b.map;
    }
}

// The number in a special name depends on index and suffix together: index 0 gives Enemy1 for HK
// but Enemy2 for NV.
TEST(WaveRulesTest, NamesOfPlainAndSpecialEnemies) {
    EXPECT_EQ(WaveRules::EnemyName(3, "LV"), "Enemy3_LV");
    EXPECT_EQ(WaveRules::SpecialName(0, "HK"), "Enemy1_HK");
    EXPECT_EQ(WaveRules::SpecialName(1, "HK"), "Enemy2_HK");
    EXPECT_EQ(WaveRules::SpecialName(2, "CC"), "Enemy1_CC");
    EXPECT_EQ(WaveRules::SpecialName(0, "NV"), "Enemy2_NV");
    EXPECT_EQ(WaveRules::SpecialName(3, "NV"), "Enemy4_NV");
}

// A boss gains a flat 5 levels at difficulty 2 and 10 at difficulty 3, not the bonus of ordinary
// enemies: map 22 at difficulty 3 is 57 + 10 = 67, where an ordinary enemy gets 57 + 14.
TEST(WaveRulesTest, TheBossOfEachBossMap) {
    struct Case {
        int map;
        float level;
        int i;  // the boss's level before its six
        float crit;
    };
    // Critical rate is 2 * i + 20 up to level 112, which gives 244. The rows from 117 on expect
    // 300, although the formula would give only 254 there, so this is a switch and not a plain
    // cap.
    const Case cases[] = {{11, 1, 19, 58},   {11, 2, 24, 68},   {11, 3, 29, 78},   {22, 1, 57, 134}, {22, 3, 67, 154},
                          {33, 1, 112, 244}, {33, 2, 117, 300}, {44, 1, 181, 300}, {55, 3, 275, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const DataHero boss = WaveRules::BossRecord(c.map, c.level, "NY");
        EXPECT_EQ(boss.ID, 99);
        EXPECT_EQ(boss.HeroName, "Boss_NY");
        EXPECT_EQ(boss.HeroLv, c.i + 6);
        // The tier comes from the base level, before difficulty is added. On map 11 at difficulty
        // 3 this shows: 19 is tier 1, while 29 would be tier 2.
        EXPECT_EQ(boss.HeroStar, WaveRules::EnemyStar(WaveRules::LevelMap(c.map)));
        EXPECT_FLOAT_EQ(boss.Atk, 40.0f * c.i + 200);
        EXPECT_FLOAT_EQ(boss.Def, 25.0f * c.i + 25);
        EXPECT_FLOAT_EQ(boss.Hp, 250.0f * c.i + 800);
        EXPECT_FLOAT_EQ(boss.Crit, c.crit);
    }
}

// A stored 1, 2 or 3 becomes a multiplier in the event modes, with a steeper scale in mode 13 than
// in the others. Stored values outside that range pass through: 0 stays 0 and 4 stays 4.
TEST(WaveRulesTest, EventMultipliersReplaceTheStoredDifficulty) {
    struct Case {
        int mode;
        float stored, level;
    };
    const Case cases[] = {
        {11, 1, 0.75f}, {11, 2, 1.0f}, {11, 3, 1.25f}, {12, 3, 1.25f}, {14, 1, 0.75f}, {15, 2, 1.0f},
        {13, 1, 1.0f},  {13, 2, 1.4f}, {13, 3, 2.0f},  {13, 0, 0},     {11, 0, 0},     {15, 4, 4},
        // Story modes keep it.
        {1, 3, 3},      {5, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WaveRules::EventLevel(c.mode, c.stored), c.level) << c.mode << " " << c.stored;
    EXPECT_EQ(WaveRules::TopRunnerType(12), 8);
    EXPECT_EQ(WaveRules::TopRunnerType(14), 7);
    EXPECT_EQ(WaveRules::TopRunnerType(15), 8);
}

TEST(WaveRulesTest, RunnerRecords) {
    // Map 45 has base level 187. Health uses that level, 120 * 187 + 320 = 22760, while the record
    // shows 189.
    const DataHero third = WaveRules::Runner(45, 15, 3, 2, 2, "CC");
    EXPECT_EQ(third.ID, 24);
    EXPECT_EQ(third.HeroName, "Enemy2_CC");
    EXPECT_EQ(third.HeroLv, 189);
    EXPECT_FLOAT_EQ(third.Hp, 120.0f * 187 + 320);
    EXPECT_FLOAT_EQ(third.Atk, 10);
    EXPECT_FLOAT_EQ(third.Def, 1);
    EXPECT_FLOAT_EQ(third.Crit, 1);
    EXPECT_EQ(third.HeroStar, 1);
    // Type 8 turns into the boss, by name and with five stars, even at index 0, where type 7 has
    // one.
    const DataHero boss = WaveRules::Runner(45, 15, 0, 8, 1, "CC");
    EXPECT_EQ(boss.HeroName, "Boss_CC");
    EXPECT_EQ(boss.HeroStar, 5);
    // Runners of modes 12 and 14 have a single point of health even on map 44, unlike the
    // level-based health of mode 15.
    for (int mode : {12, 14}) EXPECT_FLOAT_EQ(WaveRules::Runner(44, mode, 5, 3, 3, "NV").Hp, 1) << mode;
    // The pairs sit on the edges of the star steps: 4 and 5, 8 and 9, 10 and 11.
    const std::pair<int, int> stars[] = {{0, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {10, 3}, {11, 4}, {31, 4}};
    for (auto [index, star] : stars) EXPECT_EQ(WaveRules::RunnerStar(index, 7), star) << index;
}

}  // namespace
