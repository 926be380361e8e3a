#pragma once

#include <vector>

#include "records/DataHero.h"

// The player's level and its band of ten, which pick the reward and price tables of the result,
// map, home and shop screens.
class LevelRules {
public:
    static constexpr int kBands = 6;

    // The highest HeroLv over every row (owned heroes or not), starting from `start`: an empty list
    // (a database that did not open) keeps the start value.
    static int PlayerLevel(const std::vector<DataHero>& heroes, int start = 0);
    // 1 for a level up to 10, 2 for 11 to 20, ..., 5 for 41 to 50, 6 above 50.
    static int LevelBand(int playerLevel);
};
