/*
 * Turns an item's slot word, colour word and star into stats, prices, level requirements, pictures
 * and list order. Two constant tables drive nearly all of it: FindSlot and FindColour search them,
 * and each function combines the row's numbers with the item's own. New items and upgrades share
 * SlotStats, so both scale the same per-slot fractions. A hero's slots hold item IDs, which the
 * set check resolves against the item list it is given. No state is kept between calls, and
 * changes go only into records passed by reference.
 */
#include "rules/ItemRules.h"

#include <array>
#include <cstddef>

#include "rules/Saturate.h"

namespace {

// The default item's stats, from which every slot's unit and every new item's stats are made.
constexpr StatVector kBase{25, 10, 180, 1};

struct ColourRow {
    const char* word;
    int rank;         // required level, order
    int upgradeK;     // coins per upgrade level and star
    float fullSet;    // full-set bonus percent
    int gradeBonus;   // added to a new item's grade
    float sellA;      // sale price: b x star x (c + a x UpLv)
    float sellB;
};

// The ranks must stay 0 to 3 without gaps, because ItemSortOrder computes its group index from
// them.
const std::array<ColourRow, 4> kColours = {{
    {"White", 0, 10, 15, 0, 2, 1},
    {"Blue", 1, 20, 16, 10, 4, 1.5f},
    {"Red", 2, 30, 18, 20, 6, 2},
    {"Gold", 3, 40, 20, 30, 8, 2.5f},
}};

// Any other colour word: rank 0, no upgrade factor, rate 20, grade as White, sells for nothing.
constexpr ColourRow kOtherColour{"", 0, 0, 20, 0, 2, 0};

// One stat of a slot: the default stat times num / den; den 0 means the slot does not carry it.
struct Fraction {
    float num;
    float den;
};

// The member pointer ties a slot word to its DataHero field, so reading, writing and the set check
// need no branch per slot. first and second are the two stats DetailStats reports.
struct SlotRow {
    const char* word;
    int rank;
    int DataHero::*field;
    const char* fieldName;
    std::array<Fraction, 4> fractions;  // Atk, Def, Hp, Crit
    ItemRules::Stat first;
    ItemRules::Stat second;
    float sellC;
};

using S = ItemRules::Stat;
constexpr Fraction kNone{0, 0};

// Gloves must stay first: CheckHeroFullSet takes index 0 as the gloves. The fractions turn the
// default stats into whole units, for example Armor: Def 10 x 5 / 10 = 5 and Hp 180 x 10 / 18 =
// 100.
const std::array<SlotRow, 6> kSlots = {{
    {"Gloves", 1, &DataHero::GlovesID, "GlovesID", {{{15, 25}, {1, 10}, kNone, kNone}}, S::Atk, S::Def, 40},
    {"Helms", 2, &DataHero::HelmsID, "HelmsID", {{kNone, {2, 10}, {3, 18}, kNone}}, S::Def, S::Hp, 30},
    {"Armor", 3, &DataHero::ArmorID, "ArmorID", {{kNone, {5, 10}, {10, 18}, kNone}}, S::Def, S::Hp, 50},
    {"Boots", 2, &DataHero::BootsID, "BootsID", {{{10, 25}, kNone, kNone, {3, 10}}}, S::Atk, S::Crit, 40},
    {"Pants", 3, &DataHero::PantsID, "PantsID", {{kNone, {2, 10}, {3, 18}, kNone}}, S::Def, S::Hp, 30},
    {"Rings", 1, &DataHero::RingsID, "RingsID", {{kNone, kNone, {2, 18}, {7, 10}}}, S::Hp, S::Crit, 20},
}};

// The slot a drawn number names.
const std::array<const char*, 6> kDrawnSlots = {"Helms", "Armor", "Boots", "Pants", "Rings", "Gloves"};

const ColourRow* FindColour(const std::string& word) {
    for (const ColourRow& row : kColours)
        if (word == row.word) return &row;
    return nullptr;
}

// Gives callers a usable row for an unknown word; those that must tell unknown from White use
// FindColour, since both have rank 0.
const ColourRow& ColourOf(const std::string& word) {
    const ColourRow* row = FindColour(word);
    return row ? *row : kOtherColour;
}

const SlotRow* FindSlot(const std::string& word) {
    for (const SlotRow& row : kSlots)
        if (word == row.word) return &row;
    return nullptr;
}

// The four stats of a slot, each default stat times `grade` times the slot's fraction, in the
// order the arithmetic is written: default x grade x num, then / den.
StatVector SlotStats(const SlotRow& slot, float grade) {
    const float base[4] = {kBase.Atk, kBase.Def, kBase.Hp, kBase.Crit};
    float out[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        const Fraction f = slot.fractions[i];
        if (f.den != 0) out[i] = base[i] * grade * f.num / f.den;
    }
    return {out[0], out[1], out[2], out[3]};
}

// Keeps a stored level outside the allowed range from distorting the upgrade cost and the sale
// price.
int ClampedUpLv(const DataItem& item) { return ClampInt(item.UpLv, 0, ItemRules::MaxUpLv); }

}  // namespace

const std::vector<std::string>& ItemRules::Colours() {
    static const std::vector<std::string> words = {"White", "Blue", "Red", "Gold"};
    return words;
}

const std::vector<std::string>& ItemRules::Slots() {
    static const std::vector<std::string> words = {"Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"};
    return words;
}

bool ItemRules::IsColour(const std::string& itemLv) { return FindColour(itemLv) != nullptr; }

bool ItemRules::IsSlot(const std::string& itemType) { return FindSlot(itemType) != nullptr; }

int ItemRules::ColourRank(const std::string& itemLv) { return ColourOf(itemLv).rank; }

int ItemRules::GetReqLvHero(const std::string& itemLv, int itemStar, const std::string& itemType) {
    const SlotRow* slot = FindSlot(itemType);
    const long long slotRank = slot ? slot->rank : 0;
    // A Gold 3-star Armor needs 3 + 30 + 3 - 10 = level 26; White 1-star Gloves need 1 + 10 + 0 -
    // 10 = level 1. An unknown slot adds 0.
    return SaturatedInt(slotRank + 10LL * itemStar + ColourOf(itemLv).rank - 10);
}

float ItemRules::GetRateFullSet(const std::string& itemLv) { return ColourOf(itemLv).fullSet; }

int ItemRules::GetCostUprade(const DataItem& item) {
    const long long star = item.ItemStar;
    // A Blue 3-star item at UpLv 4 costs 3 x 100 + 20 x 4 x 3 = 540. The products are made in long
    // long so that they cannot overflow int before narrowing.
    return SaturatedInt(star * 100 + static_cast<long long>(ColourOf(item.ItemLv).upgradeK) * ClampedUpLv(item) * star);
}

bool ItemRules::CanUpgrade(const DataItem& item) { return item.UpLv < MaxUpLv; }

// Adds one slot unit whatever the colour and star: White 1-star Gloves go from Atk 15, Def 1 to
// Atk 30, Def 2. At the maximum level it answers false and changes nothing. The coins are not
// handled here.
bool ItemRules::UpgradeItem(DataItem& item) {
    if (!CanUpgrade(item)) return false;
    SetStats(item, StatsOf(item) + ItemStatUnit(item.ItemType));
    // A stored level below 0 counts as 0, so the first upgrade always gives level 1.
    item.UpLv = (item.UpLv < 0 ? 0 : item.UpLv) + 1;
    return true;
}

StatVector ItemRules::ItemStatUnit(const std::string& itemType) {
    const SlotRow* slot = FindSlot(itemType);
    return slot ? SlotStats(*slot, 1) : StatVector{};
}

StatVector ItemRules::StatsOf(const DataItem& item) { return {item.AtkAdd, item.DefAdd, item.HpAdd, item.CritAdd}; }

void ItemRules::SetStats(DataItem& item, const StatVector& stats) {
    item.AtkAdd = stats.Atk;
    item.DefAdd = stats.Def;
    item.HpAdd = stats.Hp;
    item.CritAdd = stats.Crit;
}

int ItemRules::ItemGrade(const std::string& itemLv, int itemStar) {
    // White 1-star has grade 0 + 50 - 49 = 1, Gold 1-star 31 and White 2-star 51.
    return SaturatedInt(ColourOf(itemLv).gradeBonus + 50LL * itemStar - 49);
}

// The slot unit times the grade: White 2-star Gloves have grade 51, so Atk is 25 x 51 x 15 / 25 =
// 765 and Def 10 x 51 x 1 / 10 = 51. An unknown slot gets the plain default stats whatever its
// colour and star, whereas ItemStatUnit answers zeros for it.
StatVector ItemRules::NewItemStats(const std::string& itemType, const std::string& itemLv, int itemStar) {
    const SlotRow* slot = FindSlot(itemType);
    if (!slot) return kBase;
    return SlotStats(*slot, static_cast<float>(ItemGrade(itemLv, itemStar)));
}

// ID and HeroUsed keep the record's defaults; the caller has to give the item its ID before a
// hero's slot can refer to it.
DataItem ItemRules::NewItem(const std::string& itemLv, int itemStar, const std::string& itemType) {
    DataItem item;
    item.ItemLv = itemLv;
    item.ItemStar = itemStar;
    item.UpLv = 0;
    item.ItemType = itemType;
    SetStats(item, NewItemStats(itemType, itemLv, itemStar));
    return item;
}

std::string ItemRules::SlotOfDraw(int draw) {
    // A number outside 0 to 5 falls back to Helms, so the index below stays inside the array.
    if (draw < 0 || draw >= static_cast<int>(kDrawnSlots.size())) return kDrawnSlots[0];
    return kDrawnSlots[static_cast<size_t>(draw)];
}

std::string ItemRules::DrawSlot(const RangeDraw& draw) {
    // Both ends of the draw are included, hence size - 1.
    return SlotOfDraw(draw(0, static_cast<int>(kDrawnSlots.size()) - 1));
}

std::string ItemRules::ItemPicture(const std::string& itemType, int itemStar, const std::string& itemLv) {
    return itemType + std::to_string(itemStar) + "Star" + itemLv + ".png";
}

std::string ItemRules::ItemPicture(const DataItem& item) { return ItemPicture(item.ItemType, item.ItemStar, item.ItemLv); }

// The same name as ItemPicture without ".png", such as Gloves2StarBlue; the two must change
// together.
std::string ItemRules::ItemPictureStem(const DataItem& item) {
    return item.ItemType + std::to_string(item.ItemStar) + "Star" + item.ItemLv;
}

// Searches the whole list, so with duplicate IDs the last one wins. An unmatched id gives a
// default DataItem, not an error.
DataItem ItemRules::GetItemById(const std::vector<DataItem>& items, int id) {
    DataItem found;
    for (const DataItem& item : items)
        if (item.ID == id) found = item;
    return found;
}

std::string ItemRules::GetImageById(const std::vector<DataItem>& items, int id) {
    // Stays the answer when no item has the id. As in GetItemById, the last match wins.
    std::string picture = "SlotItems.png";
    for (const DataItem& item : items)
        if (item.ID == id) picture = ItemPicture(item);
    return picture;
}

int ItemRules::GetItemHeroIdByType(const DataHero& hero, const std::string& itemType) {
    const SlotRow* slot = FindSlot(itemType);
    // 0 means an empty slot as well as an unknown slot word; IsSlot tells them apart.
    return slot ? hero.*(slot->field) : 0;
}

bool ItemRules::SetItemHeroIdByType(DataHero& hero, const std::string& itemType, int id) {
    const SlotRow* slot = FindSlot(itemType);
    if (!slot) return false;
    hero.*(slot->field) = id;
    return true;
}

std::string ItemRules::HeroFieldName(const std::string& itemType) {
    const SlotRow* slot = FindSlot(itemType);
    return slot ? slot->fieldName : "";
}

// With six slots filled, counts the items that match the gloves in star and colour, the gloves
// included, so 6 is a full set: five Red 3-star pieces with the gloves among them and one Blue
// give 5. With five filled, the first known item is the measure. Below five, the number of filled
// slots is returned without comparing items.
int ItemRules::CheckHeroFullSet(const DataHero& hero, const std::vector<DataItem>& items) {
    int ids[6];
    for (size_t i = 0; i < kSlots.size(); ++i) ids[i] = hero.*(kSlots[i].field);
    int filled = 0;
    for (int id : ids)
        if (id != 0) ++filled;

    auto matches = [](const DataItem& a, int star, const std::string& lv) { return a.ItemStar == star && a.ItemLv == lv; };
    if (filled == 6) {
        const DataItem gloves = GetItemById(items, ids[0]);
        int count = 1;
        for (size_t i = 1; i < 6; ++i)
            if (matches(GetItemById(items, ids[i]), gloves.ItemStar, gloves.ItemLv)) ++count;
        return count;
    }
    if (filled != 5) return filled;

    // Five filled: measured against the first slot that holds a known item; an empty slot stands
    // for the default item (star 0), which never matches a real one.
    DataItem slots[6];
    for (size_t i = 0; i < 6; ++i) slots[i] = ids[i] != 0 ? GetItemById(items, ids[i]) : DataItem{};
    int refStar = 0;
    std::string refLv = "None";
    for (const DataItem& item : slots) {
        // A nonzero ID marks an item that was found; a slot whose id is missing from the list
        // yields the default item and is passed over here.
        if (item.ID != 0) {
            refStar = item.ItemStar;
            refLv = item.ItemLv;
            break;
        }
    }
    int count = 0;
    for (const DataItem& item : slots)
        if (matches(item, refStar, refLv)) ++count;
    return count;
}

int ItemRules::CheckHeroFullSet(const std::vector<DataHero>& heroes, const std::vector<DataItem>& items,
                                const std::string& heroName) {
    // The first hero of that name is used; an unknown name gives 0.
    for (const DataHero& hero : heroes)
        if (hero.HeroName == heroName) return CheckHeroFullSet(hero, items);
    return 0;
}

bool ItemRules::IsListed(const DataItem& item) {
    return item.ItemStar >= MinStar && item.ItemStar <= MaxStar && IsColour(item.ItemLv);
}

bool ItemRules::IsEquipped(const DataItem& item) { return item.HeroUsed != "Unknow"; }

std::vector<DataItem> ItemRules::ItemSortOrder(const std::vector<DataItem>& items) {
    return ItemSortOrder(items, nullptr);
}

std::vector<DataItem> ItemRules::ItemSortOrder(const std::vector<DataItem>& items,
                                               const std::function<bool(const DataItem&)>& keep) {
    // A stable counting sort over the 28 groups (7 stars x 4 colours), best first.
    constexpr int kGroups = (MaxStar - MinStar + 1) * 4;
    // -1 marks an item left out of the result: star out of range, unknown colour or refused by
    // keep.
    std::vector<int> group(items.size(), -1);
    std::array<size_t, kGroups + 1> start{};
    for (size_t i = 0; i < items.size(); ++i) {
        const DataItem& item = items[i];
        if (item.ItemStar < MinStar || item.ItemStar > MaxStar) continue;
        const ColourRow* colour = FindColour(item.ItemLv);
        // keep is asked only about items that passed the star and colour tests, and an empty
        // function keeps them all.
        if (!colour || (keep && !keep(item))) continue;
        // Star weighs more than colour. A Gold item of MaxStar lands in group 0, and a Red one a
        // star lower in 1 x 4 + (3 - 2) = 5.
        group[i] = (MaxStar - item.ItemStar) * 4 + (3 - colour->rank);
        // Counted one place further on, so that the running sum below turns start[g] into the
        // first position of group g. With 2 items in group 0 and 1 in group 5, start[0] is 0,
        // start[5] is 2 and the last entry is the total, 3.
        ++start[static_cast<size_t>(group[i]) + 1];
    }
    for (size_t g = 1; g <= kGroups; ++g) start[g] += start[g - 1];
    std::vector<const DataItem*> placed(start[kGroups], nullptr);
    // Walking the list in its own order and advancing the group's position after each item is what
    // keeps equal items in their original order. The pointers refer into items, and copies are
    // made only once the order is known.
    for (size_t i = 0; i < items.size(); ++i)
        if (group[i] >= 0) placed[start[static_cast<size_t>(group[i])]++] = &items[i];

    std::vector<DataItem> sorted;
    sorted.reserve(placed.size());
    for (const DataItem* item : placed) sorted.push_back(*item);
    return sorted;
}

// Two passes keep the incoming order within the worn and the spare items, so a list sorted by
// ItemSortOrder stays sorted inside each half.
std::vector<DataItem> ItemRules::EquippedFirst(const std::vector<DataItem>& list) {
    std::vector<DataItem> out;
    out.reserve(list.size());
    for (const DataItem& item : list)
        if (IsEquipped(item)) out.push_back(item);
    for (const DataItem& item : list)
        if (!IsEquipped(item)) out.push_back(item);
    return out;
}

ItemRules::DetailRows ItemRules::DetailStats(const std::string& itemType) {
    const SlotRow* slot = FindSlot(itemType);
    if (!slot) return {};
    return {true, slot->first, slot->second};
}

std::string ItemRules::StatName(Stat stat) {
    switch (stat) {
        case Stat::Atk: return "ATK";
        case Stat::Def: return "DEF";
        case Stat::Hp: return "HP";
        case Stat::Crit: return "CRIT";
    }
    // Reached only by a value outside the enumerators; it agrees with StatOf, which also falls
    // back to Atk.
    return "ATK";
}

float ItemRules::StatOf(const StatVector& stats, Stat stat) {
    switch (stat) {
        case Stat::Atk: return stats.Atk;
        case Stat::Def: return stats.Def;
        case Stat::Hp: return stats.Hp;
        case Stat::Crit: return stats.Crit;
    }
    return stats.Atk;
}

DataItem ItemRules::EmptyItem(const std::string& itemType) {
    DataItem item;
    item.ItemType = itemType;
    // Clears the four stats explicitly, so the placeholder adds nothing whatever the record's
    // defaults are.
    SetStats(item, {});
    return item;
}

float ItemRules::GetCoinSell(const DataItem& item) {
    const SlotRow* slot = FindSlot(item.ItemType);
    if (!slot) return 0;
    const ColourRow& colour = ColourOf(item.ItemLv);
    const float star = static_cast<float>(item.ItemStar);
    const float upLv = static_cast<float>(ClampedUpLv(item));
    // A Gold 2-star Armor at UpLv 3 sells for 2.5 x 2 x 50 + 2.5 x 8 x 3 x 2 = 250 + 120 = 370. An
    // unknown colour has sellB 0, which makes both terms 0.
    return colour.sellB * star * slot->sellC + colour.sellB * colour.sellA * upLv * star;
}
