/*
 * Keeps a hero's four Add fields equal to the stats of the worn items plus the bonus of a full
 * set. The bonus is not stored: it is worked out afresh from the item list at each grant and each
 * withdrawal, so both must see the list in the matching state. ChangeWornItem therefore runs in a
 * fixed order: take the old bonus and stats out, write the changed item into the list, then put
 * the new stats and bonus in.
 */
#include "rules/EquipRules.h"

#include "rules/ItemRules.h"

void EquipRules::AddItemStats(DataHero& hero, const DataItem& item) { AddStats(hero, ItemRules::StatsOf(item)); }

void EquipRules::RemoveItemStats(DataHero& hero, const DataItem& item) {
    RemoveStats(hero, ItemRules::StatsOf(item));
}

void EquipRules::AddStats(DataHero& hero, const StatVector& stats) {
    hero.AtkAdd += stats.Atk;
    hero.DefAdd += stats.Def;
    hero.HpAdd += stats.Hp;
    hero.CritAdd += stats.Crit;
}

void EquipRules::RemoveStats(DataHero& hero, const StatVector& stats) {
    hero.AtkAdd -= stats.Atk;
    hero.DefAdd -= stats.Def;
    hero.HpAdd -= stats.Hp;
    hero.CritAdd -= stats.Crit;
}

StatVector EquipRules::AddsOf(const DataHero& hero) { return {hero.AtkAdd, hero.DefAdd, hero.HpAdd, hero.CritAdd}; }

StatVector EquipRules::WornStats(const DataHero& hero, const std::vector<DataItem>& items) {
    StatVector sum;
    for (const std::string& slot : ItemRules::Slots()) {
        const int id = ItemRules::GetItemHeroIdByType(hero, slot);
        if (id != 0) sum = sum + ItemRules::StatsOf(ItemRules::GetItemById(items, id));
    }
    return sum;
}

StatVector EquipRules::FullSetBonus(const DataHero& hero, const std::vector<DataItem>& items, float rate) {
    const StatVector s = WornStats(hero, items);
    // With a rate of 20 and 50 worn attack this gives 20 x 50 / 100 = 10.
    return {rate * s.Atk / 100, rate * s.Def / 100, rate * s.Hp / 100, rate * s.Crit / 100};
}

StatVector EquipRules::GrantFullSetBonus(DataHero& hero, const std::vector<DataItem>& items, float rate) {
    const StatVector bonus = FullSetBonus(hero, items, rate);
    AddStats(hero, bonus);
    return bonus;
}

StatVector EquipRules::WithdrawFullSetBonus(DataHero& hero, const std::vector<DataItem>& items, float rate) {
    const StatVector bonus = FullSetBonus(hero, items, rate);
    RemoveStats(hero, bonus);
    return bonus;
}

int EquipRules::FindHero(const std::vector<DataHero>& heroes, const std::string& heroName) {
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i].HeroName == heroName) return static_cast<int>(i);
    return -1;
}

int EquipRules::FindItem(const std::vector<DataItem>& items, int id) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ID == id) return static_cast<int>(i);
    return -1;
}

int EquipRules::FindWearer(const std::vector<DataHero>& heroes, const DataItem& item) {
    return ItemRules::IsEquipped(item) ? FindHero(heroes, item.HeroUsed) : -1;
}

ItemChange EquipRules::ChangeWornItem(std::vector<DataItem>& items, std::vector<DataHero>& heroes, int itemId,
                                      const std::function<bool(DataItem&)>& change, BonusOrder order) {
    ItemChange result;
    const int index = FindItem(items, itemId);
    if (index < 0) return result;
    DataItem& item = items[static_cast<size_t>(index)];
    result.Item = item;
    // The change works on a copy, so a refusal leaves the list as it was.
    DataItem changed = item;
    if (!change(changed)) return result;

    result.Wearer = FindWearer(heroes, item);
    DataHero* wearer = result.Wearer >= 0 ? &heroes[static_cast<size_t>(result.Wearer)] : nullptr;
    if (wearer) {
        result.FullSetBefore = ItemRules::CheckHeroFullSet(*wearer, items) == 6;
        // This has to come before the list is written, because the amount is summed from the
        // listed items; with the new stats already there, a different bonus would be taken away.
        if (result.FullSetBefore) WithdrawFullSetBonus(*wearer, items, ItemRules::GetRateFullSet(item.ItemLv));
        RemoveItemStats(*wearer, item);
        result.WearerWithout = *wearer;
    }

    item = changed;

    if (wearer) {
        result.FullSetAfter = ItemRules::CheckHeroFullSet(*wearer, items) == 6;
        // `item` refers to the list entry, so this already reads the new colour.
        const float rate = ItemRules::GetRateFullSet(item.ItemLv);
        if (order == BonusOrder::StatsThenBonus) AddItemStats(*wearer, item);
        // The bonus is computed from the items and not from the Adds, so adding the stats first
        // does not enlarge it.
        if (result.FullSetAfter) GrantFullSetBonus(*wearer, items, rate);
        if (order == BonusOrder::BonusThenStats) AddItemStats(*wearer, item);
    }
    result.Changed = true;
    result.Item = item;
    return result;
}
