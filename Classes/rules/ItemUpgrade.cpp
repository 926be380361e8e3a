#include "rules/ItemUpgrade.h"

#include "rules/ItemRules.h"

ItemChange ItemUpgrade::UpgradeItem(std::vector<DataItem>& items, std::vector<DataHero>& heroes, int itemId) {
    // The wearer's Adds take the raised stats, then the bonus recomputed from them.
    return EquipRules::ChangeWornItem(items, heroes, itemId, ItemRules::UpgradeItem,
                                      EquipRules::BonusOrder::StatsThenBonus);
}
