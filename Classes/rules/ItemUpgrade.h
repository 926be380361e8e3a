#pragma once

#include <vector>

#include "rules/EquipRules.h"
#include "records/DataHero.h"
#include "records/DataItem.h"

// One confirmed item upgrade, as the hero screen and the inventory both make it, on their own
// copies of the item and hero lists. The caller has paid GetCostUprade and opened the database;
// it then writes the changed rows.
class ItemUpgrade {
public:
    // Upgrades the item with that ID once (ItemRules::UpgradeItem) and keeps its wearer in step:
    // with a full set the wearer's bonus is first withdrawn (the colour's rate, the items as they
    // were), then the item's old stats leave his Adds, the item gains ItemStatUnit and UpLv + 1,
    // its new stats join his Adds and, with a full set, the bonus is granted again from the raised
    // stats. No other hero changes. Answers Changed false, touching nothing, for an ID that is not
    // in the list or an item already at UpLv 10 ("no upgrade").
    static ItemChange UpgradeItem(std::vector<DataItem>& items, std::vector<DataHero>& heroes, int itemId);
};
