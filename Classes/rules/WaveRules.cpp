/*
 * Turns a map number, a stored difficulty and a wave number into enemy counts, type patterns,
 * levels and finished DataHero records, by table lookup and linear formulas. StoryTypes needs the
 * plain enemy count that StoryWave yields for the same map and wave. LevelMap is the base under
 * wave enemies, bosses and runners alike; for wave enemies EnemyLevel adds the map's bonus, and
 * Row turns the result into stats. The functions keep no state between calls, and maps or waves
 * outside the tables fall back on a default instead of failing.
 */
#include "rules/WaveRules.h"

#include <algorithm>
#include <iterator>

namespace {

using WaveSize = WaveRules::WaveSize;

// One row of the wave size table: a range of maps, then waves 1 to 3 at each difficulty.
struct SizeRow {
    // Both ends are included, and the ranges run from 1 to 55 without gap or overlap, so a map
    // matches one row at most.
    int first, last;
    // Indexed by wave minus one; each entry lists plain enemies, specials and cars, in the order
    // of WaveSize's fields.
    WaveSize easy[3], normal[3], hard[3];
};

// clang-format off
const SizeRow kSizes[] = {
    {1, 5,   {{6,0,0}, {6,0,0}, {6,0,0}},  {{6,0,0}, {6,0,0}, {6,0,0}},  {{6,0,0}, {6,0,0}, {8,0,0}}},
    {6, 9,   {{6,0,1}, {6,0,1}, {8,0,1}},  {{6,0,1}, {6,0,1}, {8,0,1}},  {{6,0,1}, {6,0,1}, {8,0,1}}},
    {10, 10, {{6,0,1}, {6,0,1}, {8,0,1}},  {{8,0,1}, {8,0,1}, {8,0,2}},  {{8,0,1}, {8,0,1}, {8,0,2}}},
    {11, 11, {{6,0,1}, {6,0,1}, {10,0,1}}, {{8,0,1}, {8,0,1}, {10,0,2}}, {{8,0,1}, {8,0,1}, {10,0,2}}},
    {12, 16, {{6,2,0}, {6,2,0}, {8,2,0}},  {{6,2,1}, {6,2,1}, {8,2,1}},  {{6,2,1}, {6,2,1}, {8,2,1}}},
    {17, 20, {{8,2,0}, {8,2,0}, {8,3,0}},  {{8,2,1}, {8,2,1}, {8,3,1}},  {{8,2,1}, {8,2,1}, {8,3,1}}},
    {21, 21, {{6,2,1}, {6,2,1}, {8,2,1}},  {{6,2,2}, {6,2,2}, {8,2,2}},  {{6,2,2}, {6,2,2}, {8,2,2}}},
    {22, 22, {{8,2,1}, {8,2,1}, {8,3,1}},  {{8,2,2}, {8,2,2}, {8,3,2}},  {{8,2,2}, {8,2,2}, {8,3,2}}},
    {23, 26, {{6,2,0}, {6,2,0}, {8,2,0}},  {{6,3,1}, {6,3,1}, {8,3,1}},  {{6,3,1}, {6,3,1}, {8,3,1}}},
    {27, 31, {{8,2,1}, {8,2,1}, {8,3,1}},  {{8,3,1}, {8,3,1}, {8,3,1}},  {{8,3,1}, {8,3,1}, {8,3,1}}},
    {32, 32, {{6,2,1}, {6,2,1}, {8,2,1}},  {{6,2,2}, {6,2,2}, {8,3,2}},  {{6,2,2}, {6,2,2}, {8,3,2}}},
    {33, 33, {{8,2,1}, {8,2,1}, {8,3,2}},  {{8,2,2}, {8,2,2}, {8,3,2}},  {{8,2,2}, {8,2,2}, {8,3,2}}},
    {34, 37, {{6,3,0}, {6,3,0}, {8,3,0}},  {{6,4,0}, {6,4,0}, {8,4,0}},  {{6,4,0}, {6,4,0}, {8,4,0}}},
    {38, 42, {{8,3,0}, {8,3,0}, {8,4,0}},  {{8,3,0}, {8,3,0}, {8,4,0}},  {{8,3,0}, {8,3,0}, {8,4,0}}},
    {43, 43, {{6,3,0}, {6,3,0}, {8,4,0}},  {{8,4,0}, {8,4,0}, {8,4,0}},  {{8,4,0}, {8,4,0}, {8,4,0}}},
    {44, 44, {{8,4,0}, {8,4,0}, {10,4,0}}, {{8,4,0}, {8,4,0}, {10,4,0}}, {{8,4,0}, {8,4,0}, {10,4,0}}},
    {45, 53, {{8,2,0}, {8,2,0}, {8,3,0}},  {{8,2,0}, {8,2,0}, {8,3,0}},  {{8,2,2}, {8,2,2}, {8,3,2}}},
    {54, 55, {{8,2,1}, {8,2,1}, {10,2,1}}, {{8,2,1}, {8,2,1}, {10,2,1}}, {{8,2,2}, {8,2,2}, {10,2,2}}},
};

// The type patterns of a place pair (or the boss map) and a wave, for 6, 8 and 10 enemies; an
// empty pattern is a combination the size table never makes.
struct TypeRow {
    // Each pair of place and wave belongs to exactly one row, so StoryTypes can stop at the first
    // match.
    int firstPlace, lastPlace, wave;
    std::vector<int> six, eight, ten;
};

// The vectors are built during static initialisation, so StoryTypes must not be called from
// another file's static initialiser, which may run first.
const TypeRow kTypes[] = {
    {1, 2, 1,   {1,1,1,1,1,1}, {1,1,1,1,1,1,1,1}, {}},
    {1, 2, 2,   {1,1,2,1,1,2}, {1,1,1,2,1,1,1,2}, {}},
    {1, 2, 3,   {1,2,2,1,2,2}, {1,1,2,2,1,1,2,2}, {}},
    {3, 4, 1,   {1,1,1,1,1,1}, {1,1,1,2,1,1,1,2}, {}},
    {3, 4, 2,   {1,2,2,1,2,2}, {1,2,2,3,1,2,2,3}, {}},
    {3, 4, 3,   {2,2,3,2,2,3}, {2,2,3,3,2,2,3,3}, {}},
    {5, 6, 1,   {1,2,3,1,2,3}, {1,2,2,3,1,2,2,3}, {}},
    {5, 6, 2,   {2,2,3,2,2,3}, {2,2,3,3,2,2,3,3}, {}},
    {5, 6, 3,   {3,3,4,3,3,4}, {3,3,4,4,3,3,4,4}, {}},
    {7, 8, 1,   {1,2,3,2,3,4}, {1,2,2,3,2,2,3,4}, {}},
    {7, 8, 2,   {2,2,3,3,3,4}, {2,2,3,3,3,3,4,4}, {}},
    {7, 8, 3,   {},            {3,3,4,4,4,4,5,5}, {}},
    {9, 10, 1,  {3,4,5,4,4,5}, {3,4,4,5,4,4,5,5}, {}},
    {9, 10, 2,  {4,4,5,5,5,6}, {4,4,5,6,5,5,6,6}, {}},
    {9, 10, 3,  {},            {5,5,6,7,6,6,7,7}, {5,5,6,6,7,5,6,6,7,7}},
    {11, 11, 1, {1,2,3,4,5,6}, {1,2,3,4,4,5,6,7}, {}},
    {11, 11, 2, {3,3,4,5,5,6}, {3,3,4,5,5,6,6,7}, {}},
    {11, 11, 3, {},            {5,5,7,7,6,6,7,7}, {5,5,6,6,7,5,5,6,6,7}},
};

// Base levels of places 1 to 11 of each saga.
const int kLevels[5][11] = {
    {1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 19},
    {22, 25, 28, 32, 35, 38, 42, 45, 48, 52, 57},
    {61, 65, 69, 74, 79, 84, 90, 95, 100, 106, 112},
    {117, 122, 127, 133, 139, 145, 152, 158, 164, 173, 181},
    {187, 193, 199, 206, 213, 220, 228, 236, 244, 255, 265},
};

// Rows must stay in ascending order of `last`, because Bonus takes the first row whose `last` is
// not below the map.
struct BonusRow {
    int last;  // maps up to this one (from the row before)
    WaveRules::MapBonus bonus;
};
const BonusRow kBonuses[] = {
    {3, {3, 6, 0}},      {6, {3, 6, 50}},     {9, {4, 8, 100}},    {11, {5, 10, 250}},  {14, {5, 10, 400}},
    {17, {6, 12, 600}},  {20, {6, 12, 900}},  {22, {7, 14, 1300}}, {25, {7, 14, 1800}}, {28, {8, 16, 2400}},
    {31, {8, 16, 3000}}, {33, {9, 18, 3600}}, {36, {9, 18, 4300}}, {39, {10, 20, 4800}}, {42, {10, 20, 5400}},
    {44, {11, 22, 6000}}, {47, {11, 22, 6700}}, {50, {12, 24, 7400}}, {53, {12, 24, 8200}},
};
// clang-format on

// A row of the stat table: Atk = a l + a0, Def = d l + d0, hit points h l + h0, Crit c l + c0.
struct StatRowTerms {
    // Whole-number terms keep Row's sums in int until the final conversion to float; only the
    // critical rate has fractional slopes and needs double.
    int a, a0, d, d0, h, h0;
    double c, c0;
};
const StatRowTerms kRows[5] = {
    {14, 100, 5, 10, 200, 400, 1.0, 10}, {16, 110, 6, 12, 210, 410, 1.1, 10}, {19, 120, 7, 14, 220, 420, 1.2, 12},
    {24, 130, 8, 16, 230, 430, 1.5, 15}, {30, 140, 9, 18, 240, 450, 1.8, 18},
};

}  // namespace

WaveRules::Column WaveRules::DifficultyColumn(float gameLevel) {
    if (gameLevel == 3.0f) return Column::Hard;
    if (gameLevel >= 2.0f) return Column::Normal;
    return Column::Easy;
}

// Starts from the last row, so a map that matches no range still gets sizes. Map 12 at difficulty
// 2 in round 4 finds the row 12 to 16, takes the Normal column and its third entry, and returns 8
// enemies, 2 specials and 1 car.
WaveRules::WaveSize WaveRules::StoryWave(int map, float gameLevel, int round) {
    const SizeRow* row = &kSizes[std::size(kSizes) - 1];
    for (const SizeRow& r : kSizes)
        if (map >= r.first && map <= r.last) {
            row = &r;
            break;
        }
    // Clamping before subtracting keeps the index in 0 to 2: the boss round 4 reads wave 3, and a
    // round of 0 or less reads wave 1.
    const int wave = std::clamp(round, 1, 3) - 1;
    switch (DifficultyColumn(gameLevel)) {
        case Column::Hard: return row->hard[wave];
        case Column::Normal: return row->normal[wave];
        case Column::Easy: break;
    }
    return row->easy[wave];
}

// The remainder is 0 for each multiple of 11, which stands for place 11: map 22 gives 11, map 23
// gives 1. In C++ a negative map leaves a negative remainder, so 11 is added to stay within 1 to
// 11.
int WaveRules::PlaceInSaga(int map) {
    const int place = map % 11;
    return place == 0 ? 11 : (place < 0 ? place + 11 : place);
}

// The result has exactly `count` entries, or none for a negative count. Map 44 in round 3 with 10
// enemies is place 11, wave 3, and gets 5,5,6,6,7,5,5,6,6,7.
std::vector<int> WaveRules::StoryTypes(int map, int round, int count) {
    const int place = PlaceInSaga(map);
    const int wave = std::clamp(round, 1, 3);
    for (const TypeRow& r : kTypes) {
        if (place < r.firstPlace || place > r.lastPlace || wave != r.wave) continue;
        // A count other than 6, 8 or 10 borrows the six pattern, whose size then fails the check
        // below, so the all-ones fallback answers.
        const std::vector<int>& pattern = count == 6 ? r.six : count == 8 ? r.eight : count == 10 ? r.ten : r.six;
        if (static_cast<int>(pattern.size()) == count) return pattern;
        break;
    }
    return std::vector<int>(static_cast<size_t>(std::max(count, 0)), 1);
}

// The bounds check guards the table index. Subtracting 1 first keeps a boss map in its own saga:
// map 22 reads row 1, column 10, which is 57.
int WaveRules::LevelMap(int map) {
    if (map < 1 || map > 55) return 0;
    return kLevels[(map - 1) / 11][(map - 1) % 11];
}

WaveRules::MapBonus WaveRules::Bonus(int map) {
    // A hand-edited map below 1 is no map of the first rows: it takes the row of any other map.
    if (map >= 1)
        for (const BonusRow& r : kBonuses)
            if (map <= r.last) return r.bonus;
    // Reached by maps 54 and 55 too, since the last table row ends at 53.
    return {13, 26, 9000};
}

// The difficulty must match exactly: 2.5 adds nothing here, although DifficultyColumn counts it as
// Normal. Map 10 has base 16, so it gives 21 at difficulty 2 and 26 at 3.
int WaveRules::EnemyLevel(int map, float gameLevel) {
    const int base = LevelMap(map);
    if (gameLevel == 2.0f) return base + Bonus(map).Normal;
    if (gameLevel == 3.0f) return base + Bonus(map).Hard;
    return base;
}

// Each limit is the first level of the next tier: 25 is still tier 1, 26 is tier 2, and 176 and up
// is tier 5.
int WaveRules::EnemyStar(int level) {
    if (level < 26) return 1;
    if (level < 56) return 2;
    if (level < 111) return 3;
    if (level < 176) return 4;
    return 5;
}

// A tier outside 1 to 5 falls through to the strongest pair of names.
std::string WaveRules::AIMode(int tier, bool strong) {
    if (tier == 1 || tier == 2) return strong ? "Hard" : "Easy";
    if (tier == 3 || tier == 4) return strong ? "ExHard" : "Normal";
    if (tier == 5) return strong ? "SuperEx" : "Hard";
    return strong ? "SuperEx" : "ExHard";
}

int WaveRules::MaxCombo(int type) {
    switch (type) {
        case 1: case 2: return 3;
        case 3: case 4: return 4;
        case 5: case 6: return 5;
        default: return 6;
    }
}

int WaveRules::Band(int place) { return place <= 1 ? 0 : place <= 3 ? 1 : 2; }

// With a band of 0 to 2 the sum stays within rows 1 to 5; round 2 with band 1 gives row 3. Any
// round other than 1 or 2 starts at row 3.
int WaveRules::StatRow(int round, int band) {
    const int first = round == 1 ? 1 : round == 2 ? 2 : 3;
    return first + band;
}

// Row 3 at level 50 with a bonus of 600 and factor 1 gives Atk 1070, Def 364, Hp 12020 and Crit
// 72.
WaveRules::Stats WaveRules::Row(int row, int level, int hpBonus, float hpFactor) {
    const StatRowTerms& t = kRows[std::clamp(row, 1, 5) - 1];
    Stats stats;
    stats.Atk = static_cast<float>(t.a * level + t.a0);
    stats.Def = static_cast<float>(t.d * level + t.d0);
    // The factor scales the whole sum, the flat bonus included, so the tutorial's 0.4 shrinks that
    // as well.
    stats.Hp = hpFactor * static_cast<float>(hpBonus + t.h * level + t.h0);
    const double crit = t.c * level + t.c0;
    stats.Crit = crit >= 200.0 ? 200.0f : static_cast<float>(crit);
    return stats;
}

// Map 12 at difficulty 2, round 1, place 2: base 22 plus 5 is level 27, band 1 selects stat row 2,
// so Atk is 542 and Hp 6480. The tier stays 1, from base 22, where level 27 would give 2.
DataHero WaveRules::WaveEnemy(int map, float gameLevel, int round, const std::string& name, int id, int place,
                              bool tutorial) {
    const int level = EnemyLevel(map, gameLevel);
    const int band = Band(place);
    const Stats stats = Row(StatRow(round, band), level, Bonus(map).Hp, tutorial ? 0.4f : 1.0f);
    DataHero record;
    record.ID = id;
    record.HeroName = name;
    record.HeroStar = EnemyStar(LevelMap(map));  // the tier of the base level, before any bonus
    // The band raises only the recorded level, 28 in that example; the stats were already worked
    // out from the level without it.
    record.HeroLv = level + band;
    record.Atk = stats.Atk;
    record.Def = stats.Def;
    record.Hp = stats.Hp;
    record.Crit = stats.Crit;
    return record;
}

std::string WaveRules::EnemyName(int type, const std::string& saga) { return "Enemy" + std::to_string(type) + "_" + saga; }

std::string WaveRules::SpecialName(int slot, const std::string& saga) {
    const int p = slot % 2;
    const int type = saga == "NV" ? (p == 0 ? 2 : 4) : p + 1;
    return EnemyName(type, saga);
}

// Bosses use their own formulas instead of Row and the map's bonus. Map 11 at difficulty 3 goes
// from base 19 to level 29, giving Atk 1360, Def 750 and Hp 8050.
DataHero WaveRules::BossRecord(int map, float gameLevel, const std::string& saga) {
    const int base = LevelMap(map);
    const int level = gameLevel == 2.0f ? base + 5 : gameLevel == 3.0f ? base + 10 : base;
    DataHero record;
    record.ID = 99;
    record.HeroName = "Boss_" + saga;
    record.HeroStar = EnemyStar(base);
    // The extra 6 is in the recorded level only; the stats below use `level` as it is.
    record.HeroLv = level + 6;
    record.Atk = static_cast<float>(40 * level + 200);
    record.Def = static_cast<float>(25 * level + 25);
    record.Hp = static_cast<float>(250 * level + 800);
    const double crit = 2.0 * level + 20;
    record.Crit = crit >= 250.0 ? 300.0f : static_cast<float>(crit);
    return record;
}

// The result replaces the difficulty, so it must not be fed back in: 2 in mode 15 becomes 1.0,
// which a second call would turn into 0.75.
float WaveRules::EventLevel(int mode, float gameLevel) {
    if (mode <= 10) return gameLevel;
    const bool arena = mode == 13;
    if (gameLevel == 1.0f) return arena ? 1.0f : 0.75f;
    if (gameLevel == 2.0f) return arena ? 1.4f : 1.0f;
    if (gameLevel == 3.0f) return arena ? 2.0f : 1.25f;
    return gameLevel;
}

int WaveRules::TopRunnerType(int mode) { return mode == 14 ? 7 : 8; }

// The type is tested first, so a lane boss is tier 5 at any index; for other types the tier climbs
// with the index and stops at 4.
int WaveRules::RunnerStar(int index, int type) {
    if (type >= 8) return 5;
    if (index <= 4) return 1;
    if (index <= 8) return 2;
    if (index <= 10) return 3;
    return 4;
}

// The difficulty plays no part here; only the map's base level counts.
DataHero WaveRules::Runner(int map, int mode, int index, int type, int lane, const std::string& saga) {
    const int level = LevelMap(map);
    DataHero record;
    // Lane 2 with index 3 gives 24.
    record.ID = 10 * lane + index + 1;
    record.HeroName = type >= 8 ? "Boss_" + saga : EnemyName(type, saga);
    record.HeroStar = RunnerStar(index, type);
    record.HeroLv = level + 2;
    record.Atk = 10;
    record.Def = 1;
    record.Crit = 1;
    // Modes 12 and 14 use a single hit point; otherwise base level 1 gives 440.
    record.Hp = (mode == 12 || mode == 14) ? 1.0f : static_cast<float>(120 * level + 320);
    return record;
}
