/*
 * Scans the rows for the highest level and turns a level into its band by integer division.
 */
#include "rules/LevelRules.h"

int LevelRules::PlayerLevel(const std::vector<DataHero>& heroes, int start) {
    int level = start;
    for (const DataHero& hero : heroes)
        if (hero.HeroLv > level) level = hero.HeroLv;
    return level;
}

int LevelRules::LevelBand(int playerLevel) {
    if (playerLevel <= 10) return 1;
    if (playerLevel > 50) return kBands;
    // Level 20 gives 19 / 10 + 1 = 2.
    return (playerLevel - 1) / 10 + 1;
}
