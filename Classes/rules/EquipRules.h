#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/StatVector.h"
#include "records/DataHero.h"
#include "records/DataItem.h"

// What one change of an item did to the screen's lists, for the statements its caller then writes.
struct ItemChange {
    bool Changed = false;       // false: nothing in the lists was touched
    DataItem Item;              // the item as it stands now (as it stood, when nothing changed)
    int Wearer = -1;            // index in the hero list of the hero who wears it; -1 for none
    bool FullSetBefore = false; // the wearer wore a full set before the change
    bool FullSetAfter = false;  // ... and after it
    DataHero WearerWithout;     // the wearer once the item's old stats (and an old bonus) had left
};

// A hero's equipment bonus: the four Add fields of DataHero hold the sum of the worn items' stats
// plus, while the six worn items form a full set, the full-set bonus. These are the steps that
// keep them so; all arithmetic is per stat in single precision.
class EquipRules {
public:
    // The item's four stats added to, or taken from, the hero's four Adds.
    static void AddItemStats(DataHero& hero, const DataItem& item);
    static void RemoveItemStats(DataHero& hero, const DataItem& item);
    static void AddStats(DataHero& hero, const StatVector& stats);
    static void RemoveStats(DataHero& hero, const StatVector& stats);
    static StatVector AddsOf(const DataHero& hero);

    // The sum of the worn items' stats, looked up by ID (an empty slot adds nothing, an ID that is
    // not in the list counts as the default item), added in slot order Gloves, Helms, Armor, Boots,
    // Pants, Rings.
    static StatVector WornStats(const DataHero& hero, const std::vector<DataItem>& items);
    // rate x WornStats / 100 per stat (the product first), a float: the full-set bonus.
    static StatVector FullSetBonus(const DataHero& hero, const std::vector<DataItem>& items, float rate);
    // Adds the bonus worked out now to the hero's Adds, or takes it away; answers the amount.
    // Withdrawing takes back exactly what was granted while the worn items' stats are unchanged, so
    // a change of a worn item withdraws with its old stats and grants with its new ones.
    static StatVector GrantFullSetBonus(DataHero& hero, const std::vector<DataItem>& items, float rate);
    static StatVector WithdrawFullSetBonus(DataHero& hero, const std::vector<DataItem>& items, float rate);

    // How a changed item's new stats and a regained bonus reach the wearer's Adds (the two orders
    // round differently in single precision, and each change has its own).
    enum class BonusOrder { StatsThenBonus, BonusThenStats };
    // Changes the item with that ID in the list by `change` (which answers false to leave it as
    // it is) and keeps its wearer in step: while he wears a full set his bonus is withdrawn at the
    // rate of the item's colour, with the items as they were; the item's old stats leave his Adds;
    // after the change its new stats join them and, while the set is whole, the bonus at the rate
    // of the item's new colour, from the changed items, in `order`. Only the wearer changes.
    // Changed false, touching nothing, for an ID not in the list or a change refused.
    static ItemChange ChangeWornItem(std::vector<DataItem>& items, std::vector<DataHero>& heroes, int itemId,
                                     const std::function<bool(DataItem&)>& change, BonusOrder order);

    // The index of the hero of that name, or of the item with that ID; -1 when there is none.
    static int FindHero(const std::vector<DataHero>& heroes, const std::string& heroName);
    static int FindItem(const std::vector<DataItem>& items, int id);
    // The index of the hero who wears the item (its HeroUsed); -1 for a spare item or an unknown name.
    static int FindWearer(const std::vector<DataHero>& heroes, const DataItem& item);
};
