#pragma once

#include <vector>

#include "records/DataHero.h"
#include "records/DataItem.h"
#include "records/DataMap.h"
#include "records/DataSkill.h"

// The starting state of a new game's database, row by row in insert order (so the IDs given
// here are the ones the tables hand out): 55 maps with only the first open, the six heroes with
// one card for Lee, one plain item, five skills a hero. The team row is a fixed statement of
// Database::CreateData2Player.
class DatabaseSeed {
public:
    static std::vector<DataMap> Maps();
    static std::vector<DataHero> Heroes();
    static std::vector<DataItem> Items();
    static std::vector<DataSkill> Skills();
};
