#pragma once

#include <string>
#include <vector>

#include "rules/EquipRules.h"
#include "rules/RangeDraw.h"
#include "records/DataHero.h"
#include "records/DataItem.h"

// Crafting raises an item to the next colour ("White" -> "Blue" -> "Red" -> "Gold") by giving up a
// second item, the material, for coins and with a chance of failure. Colours compare in the order
// White < Blue < Red < Gold; a word outside the four is no colour.
class CraftRules {
public:
    // The chance in percent (10 to 100) and the coin cost of crafting `item` with `material`.
    struct CraftOffer {
        int RateCraft = 100;
        int CostCraft = 0;
        bool operator==(const CraftOffer&) const = default;
    };

    // The colour after `itemLv`; "Gold" and any other word stay as they are.
    static std::string NextColour(const std::string& itemLv);
    // Whether an item can be crafted or given as material: every colour but "Gold".
    static bool CanCraft(const DataItem& item);
    // The band of a material's upgrade level: 0 for 0, 1 for 1 to 5, 2 for 6 to 10. Levels never
    // pass 10, so the table's bands for 11 to 20 and above are never reached.
    static int UpLvBand(int upLv);
    // Rate and cost of crafting `item` (colour M, star s) with the material `material` (colour T,
    // star t, upgrade band k). Base C0 = s x 100 coins; with a colour outside the four the answer is
    // rate 100 and C0. Otherwise, d = |t - s|:
    //  - T above M: rate 100, cost C0 x (1 + f + 0.5 d), f by (M, T) from 0.10 to 0.25;
    //  - T equal to M and t > s: rate 100, cost C0 x (1 + f + 0.5 d), f by colour;
    //  - T equal to M and t <= s: rate 50 + 5k, cost C0 x (1 + f), f by colour and band;
    //  - T below M: from a base rate r0 and factor g by (M, T): t <= s: rate r0 + 5k, cost
    //    C0 x (1 + g + 0.05k); t > s: rate r0 + 10 + 10d + 5k (at most 100), cost
    //    C0 x (1 + g - 0.05 + 0.05k).
    // Every factor is a whole number of hundredths, so costs come out whole. A 3-star Blue item
    // with a 3-star White material at UpLv 0: 30 % for 315 coins.
    static CraftOffer GetCraftRate(const DataItem& item, const DataItem& material);
    // The success draw: n by rate (5: 20, 10: 10, 15: 8, 20: 7, 25: 6, 30: 5, 35 and 40: 4,
    // 45 and 50: 3, 55 to 65: 2, 70, 80 and 90: 1, any other rate, 100 among them: 0); one draw in
    // [0, n] succeeds when it is 0, so the real chance is 1 in n + 1.
    static int CraftDrawLimit(int rateCraft);
    static bool CraftSucceeds(int rateCraft, const RangeDraw& draw);

    // The materials offered for an item of that slot and star: those items, colour by colour from
    // Gold to White in list order, the equipped ones first. (The screen leaves out the equipped
    // ones, the item itself and the chosen material.)
    static std::vector<DataItem> CraftMaterials(const std::vector<DataItem>& items, const std::string& itemType,
                                                int itemStar);
    // The crafted item as it will be: next colour, UpLv 0, spare; ID, star, slot, TimeUp and the
    // stats unchanged (the preview panel shows it).
    static DataItem GetNextItem(const DataItem& item);
    // A successful craft of the item with that ID, on the screen's lists, as the lists hold it now:
    // with a whole set the wearer's bonus of the old colour is withdrawn and the item's stats leave
    // his Adds; the item takes the next colour, UpLv 0 and the stats of a new item of its slot,
    // star and new colour; with a whole set now, the bonus of the new colour is granted, and the new
    // stats join his Adds. Changed false, touching nothing, for an ID not in the list or an item
    // of a colour that has no next one.
    static ItemChange CraftItems(std::vector<DataItem>& items, std::vector<DataHero>& heroes, int itemId);

    // The two bracketed numbers on the card of a crafted item, by its slot and star s, each
    // worked out in single precision in the order written: Gloves s x 25 x 10 / 17 and s x 10 / 6;
    // Helms s x 10 / 6 and s x 180 x 6 / 25; Armor s x 10 x 3 / 6 and s x 180 x 10 / 25; Boots
    // s x 25 x 7 / 17 and s / 3; Pants s x 10 / 6 and s x 180 x 5 / 25; Rings s x 180 x 4 / 25 and
    // (s + s) / 3. Boots and Rings show their second with one decimal. Another slot: none.
    struct CardGains {
        bool Shown = false;
        float First = 0;
        float Second = 0;
        bool SecondDecimal = false;
    };
    static CardGains ResultCardGains(const std::string& itemType, int itemStar);
};
