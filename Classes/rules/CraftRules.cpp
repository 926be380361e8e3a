/*
 * Prices and carries out the crafting of an item into the next colour with another item as
 * material. GetCraftRate compares the two by colour, star and upgrade band and gives a rate and a
 * price; CraftSucceeds turns the rate into one draw. GetNextItem only builds a preview, while
 * CraftItems changes the stored item and leaves worn items and their heroes to EquipRules.
 * ResultCardGains works out the figures for the result card.
 */
#include "rules/CraftRules.h"

#include <array>
#include <cstdlib>

#include "rules/ItemRules.h"
#include "rules/Saturate.h"

namespace {

// Factors in hundredths, indexed by colour rank (White 0 ... Gold 3).

// Material of a higher colour, by (item, material).
constexpr int kHigher[4][4] = {
    {0, 10, 15, 20},
    {0, 0, 20, 25},
    {0, 0, 0, 25},
    {0, 0, 0, 0},
};
// Material of the same colour and a higher star.
constexpr std::array<int, 4> kSameHigherStar = {15, 20, 20, 30};
// Material of the same colour and no higher star, by band.
constexpr int kSame[4][5] = {
    {0, 0, 5, 5, 10},
    {0, 5, 5, 10, 15},
    {5, 5, 10, 15, 20},
    {5, 10, 15, 20, 25},
};
// Material of a lower colour, by (item, material): base rate and base factor.
struct Lower {
    // Success rate in percent before the band and star bonuses.
    int rate;
    // Price surcharge in hundredths of the base price.
    int factor;
};
constexpr Lower kLower[4][4] = {
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{30, 5}, {0, 0}, {0, 0}, {0, 0}},
    {{20, 15}, {30, 10}, {0, 0}, {0, 0}},
    {{10, 25}, {20, 20}, {30, 15}, {0, 0}},
};

}  // namespace

std::string CraftRules::NextColour(const std::string& itemLv) {
    if (itemLv == "White") return "Blue";
    if (itemLv == "Blue") return "Red";
    if (itemLv == "Red") return "Gold";
    // Gold and unknown words come back unchanged, and CraftItems relies on this to see that there
    // is no next colour.
    return itemLv;
}

bool CraftRules::CanCraft(const DataItem& item) { return item.ItemLv != "Gold"; }

int CraftRules::UpLvBand(int upLv) {
    // Out-of-range levels are pulled in first, so the result is always 0, 1 or 2: none, 1 to 5,
    // above 5.
    const int u = ClampInt(upLv, 0, ItemRules::MaxUpLv);
    if (u == 0) return 0;
    return u <= 5 ? 1 : 2;
}

CraftRules::CraftOffer CraftRules::GetCraftRate(const DataItem& item, const DataItem& material) {
    const long long s = item.ItemStar;
    const long long t = material.ItemStar;
    // The answer for an unknown colour, returned before ColourRank can be used as a table index.
    CraftOffer offer{100, SaturatedInt(s * 100)};
    if (!ItemRules::IsColour(item.ItemLv) || !ItemRules::IsColour(material.ItemLv)) return offer;

    const int m = ItemRules::ColourRank(item.ItemLv);
    const int c = ItemRules::ColourRank(material.ItemLv);
    const long long d = std::llabs(t - s);
    const int k = UpLvBand(material.UpLv);
    // C0 x (1 + F) with F in hundredths: s x 100 + s x F.
    auto cost = [s](long long hundredths) { return SaturatedInt(s * 100 + s * hundredths); };

    if (c > m) {
        // A White item of 3 stars with a Blue material of 5 pays 10 + 50 x 2 = 110 hundredths: 300
        // + 330 = 630.
        offer = {100, cost(kHigher[m][c] + 50 * d)};
    } else if (c == m && t > s) {
        offer = {100, cost(kSameHigherStar[static_cast<size_t>(m)] + 50 * d)};
    } else if (c == m) {
        offer = {50 + 5 * k, cost(kSame[m][k])};
    } else {
        const Lower lower = kLower[m][c];
        if (t <= s) {
            offer = {lower.rate + 5 * k, cost(lower.factor + 5 * k)};
        } else {
            const long long rate = lower.rate + 10 + 10 * d + 5 * k;
            // A Red item of 2 stars with a White material of 4 in band 2 has rate 20 + 10 + 20 +
            // 10 = 60 and factor 15 - 5 + 10 = 20, so it costs 240. The smallest factor used here
            // is 5, so the price never drops below the base.
            offer = {rate > 100 ? 100 : static_cast<int>(rate), cost(lower.factor - 5 + 5 * k)};
        }
    }
    return offer;
}

// Gives the top of a draw, not a percentage: 30 gives 5, so CraftSucceeds wins on one of the six
// values 0..5.
int CraftRules::CraftDrawLimit(int rateCraft) {
    switch (rateCraft) {
        case 5: return 20;
        case 10: return 10;
        case 15: return 8;
        case 20: return 7;
        case 25: return 6;
        case 30: return 5;
        case 35:
        case 40: return 4;
        case 45:
        case 50: return 3;
        case 55:
        case 60:
        case 65: return 2;
        case 70:
        case 80:
        case 90: return 1;
        default: return 0;
    }
}

// At rate 100 the range is 0..0, which always wins but still spends a draw.
bool CraftRules::CraftSucceeds(int rateCraft, const RangeDraw& draw) { return draw(0, CraftDrawLimit(rateCraft)) == 0; }

std::vector<DataItem> CraftRules::CraftMaterials(const std::vector<DataItem>& items, const std::string& itemType,
                                                 int itemStar) {
    return ItemRules::EquippedFirst(ItemRules::ItemSortOrder(
        items, [&](const DataItem& item) { return item.ItemType == itemType && item.ItemStar == itemStar; }));
}

// Works on a copy and keeps the old stats; the new ones are set only in CraftItems.
DataItem CraftRules::GetNextItem(const DataItem& item) {
    DataItem next = item;
    next.ItemLv = NextColour(item.ItemLv);
    next.UpLv = 0;
    next.HeroUsed = "Unknow";
    return next;
}

ItemChange CraftRules::CraftItems(std::vector<DataItem>& items, std::vector<DataHero>& heroes, int itemId) {
    // A set made whole by the new colour gets that colour's bonus before the new stats.
    auto craft = [](DataItem& item) {
        const std::string next = NextColour(item.ItemLv);
        // Leaves before anything is changed. Below it, the colour must be set before the stats,
        // which are computed from it.
        if (next == item.ItemLv) return false;
        item.ItemLv = next;
        item.UpLv = 0;
        ItemRules::SetStats(item, ItemRules::NewItemStats(item.ItemType, item.ItemLv, item.ItemStar));
        return true;
    };
    return EquipRules::ChangeWornItem(items, heroes, itemId, craft, EquipRules::BonusOrder::BonusThenStats);
}

CraftRules::CardGains CraftRules::ResultCardGains(const std::string& itemType, int itemStar) {
    // A float keeps the fractions: Boots of 4 stars show 4 / 3 = 1.33, where whole numbers would
    // give 1.
    const float s = static_cast<float>(itemStar);
    CardGains g;
    g.Shown = true;
    if (itemType == "Gloves") {
        g.First = s * 25 * 10 / 17;
        g.Second = s * 10 / 6;
    } else if (itemType == "Helms") {
        g.First = s * 10 / 6;
        g.Second = s * 180 * 6 / 25;
    } else if (itemType == "Armor") {
        g.First = s * 10 * 3 / 6;
        g.Second = s * 180 * 10 / 25;
    } else if (itemType == "Boots") {
        g.First = s * 25 * 7 / 17;
        g.Second = s / 3;
        g.SecondDecimal = true;
    } else if (itemType == "Pants") {
        g.First = s * 10 / 6;
        g.Second = s * 180 * 5 / 25;
    } else if (itemType == "Rings") {
        g.First = s * 180 * 4 / 25;
        g.Second = (s + s) / 3;
        g.SecondDecimal = true;
    } else {
        // Resets the whole record, including the Shown set above.
        g = {};
    }
    return g;
}
