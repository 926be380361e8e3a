#pragma once

#include <string>
#include <vector>

#include "records/DataHero.h"

// What the enemies of a fight are, without a node: how many plain enemies, special enemies and
// traffic cars each story wave has and which enemy type stands in each plain slot, the enemies'
// levels, tiers, stat rows and combo lengths, the boss of a boss map, the event runners, and the
// multiplier the event modes put in place of the difficulty.
//
// Maps are numbered 1 to 55, eleven a saga; the eleventh of a saga is its boss map. Difficulty is
// the stored 1, 2 or 3 as a float; waves are 1, 2 and 3 (4 is the boss round).
class WaveRules {
public:
    // ---- story waves
    struct WaveSize {
        int Enemies = 0;   // plain enemies: 6, 8 or 10
        int Specials = 0;  // throwers, jumpers, ninjas
        int Cars = 0;      // traffic
        bool operator==(const WaveSize&) const = default;
    };
    enum class Column { Easy, Normal, Hard };
    // Exactly 3 is Hard, any other value of 2 or more Normal, anything below 2 (0 included) Easy.
    static Column DifficultyColumn(float gameLevel);
    // The wave size table: by map, difficulty and wave (wave 3 for any wave above 3). A map
    // outside 1 to 55 reads as the last row.
    static WaveSize StoryWave(int map, float gameLevel, int round);
    // Place of a map in its saga, 1 to 11 (11 the boss map).
    static int PlaceInSaga(int map);
    // The wave type table: the enemy type of each of `count` plain slots, by the map's place in
    // its saga and the wave. A combination the size table never makes gives type 1 in every slot.
    static std::vector<int> StoryTypes(int map, int round, int count);

    // ---- levels and records
    // Base enemy level of a map; 0 outside 1 to 55.
    static int LevelMap(int map);
    // The level added at difficulty 2 and at 3, and the flat hit points every wave enemy gets; a
    // map outside 1 to 55 takes the row of any other map (13, 26, 9000).
    struct MapBonus {
        int Normal = 0;
        int Hard = 0;
        int Hp = 0;
    };
    static MapBonus Bonus(int map);
    // A wave enemy's level: the base, plus the map's bonus when the difficulty is exactly 2 or 3.
    static int EnemyLevel(int map, float gameLevel);
    // Star tier 1 to 5 of a level.
    static int EnemyStar(int level);
    // The AI difficulty name of a tier; strong for the player's heroes.
    static std::string AIMode(int tier, bool strong);
    // Combo length of an enemy type: 1 and 2 give 3, 3 and 4 give 4, 5 and 6 give 5, any other 6.
    static int MaxCombo(int type);
    // Band of a place in its half of the wave (0 for places 0-1, 1 for 2-3, 2 from 4 on), and the
    // stat row (1 to 5) it takes in a wave.
    static int Band(int place);
    static int StatRow(int round, int band);
    struct Stats {
        float Atk = 0;
        float Def = 0;
        float Hp = 0;
        float Crit = 0;
    };
    // Row 1 to 5 for a level, the flat hit-point bonus and the tutorial factor (0.4 or 1); the
    // critical rate is capped at 200. A row outside 1 to 5 reads as the nearest.
    static Stats Row(int row, int level, int hpBonus, float hpFactor);

    // The record of a wave enemy: its name, number and place in its half of the wave are the
    // caller's; level, tier and stats follow the map, the difficulty and the wave.
    static DataHero WaveEnemy(int map, float gameLevel, int round, const std::string& name, int id, int place,
                              bool tutorial);
    // The name of plain enemy type `type` ("Enemy3_LV"), and of special enemy number `slot`:
    // types 1 and 2 alternating, 2 and 4 in the saga "NV".
    static std::string EnemyName(int type, const std::string& saga);
    static std::string SpecialName(int slot, const std::string& saga);
    // The boss of a boss map (number 99, "Boss_<saga>").
    static DataHero BossRecord(int map, float gameLevel, const std::string& saga);

    // ---- event modes
    // The multiplier an event mode puts in place of the stored difficulty (exact 1, 2 or 3);
    // any other value is kept. Story modes keep the difficulty.
    static float EventLevel(int mode, float gameLevel);
    // The highest runner type of a mode: 7 in mode 14, 8 in modes 12 and 15 (8 is a lane boss).
    static int TopRunnerType(int mode);
    // Runner number `index` (0 up) of `lane` (1 to 3) of enemy type `type`.
    static DataHero Runner(int map, int mode, int index, int type, int lane, const std::string& saga);
    static int RunnerStar(int index, int type);
};
