#pragma once

#include <string>
#include <vector>

#include "rules/EquipRules.h"
#include "records/DataHero.h"

// The game's statements for the item changes the hero and inventory screens write, worked out from
// the change the rules answered on the screen's copies of the lists (the caller writes them as one
// unit before it applies or pays anything).
class ItemStatements {
public:
    // The wearer's four Add fields.
    static std::string HeroAdds(const DataHero& hero);
    // An upgrade: the item's stats and level, then its wearer's Adds.
    static std::vector<std::string> Upgrade(const ItemChange& change, const std::vector<DataHero>& heroes);
    // A successful craft: the wearer's Adds without the item, the item's colour, level and stats,
    // then his Adds with it. Nothing for a change that did not happen.
    static std::vector<std::string> Craft(const ItemChange& change, const std::vector<DataHero>& heroes);
    // An item leaves the table (sold, or given up as a craft's material).
    static std::string DeleteItem(int id);
};
