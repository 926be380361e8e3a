#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/RangeDraw.h"
#include "rules/StatVector.h"
#include "records/DataHero.h"
#include "records/DataItem.h"

// What an equipment item's words and numbers mean, for every screen that shows, makes, upgrades,
// sorts or sells items.
//
// Colours (rarities) rise "White", "Blue", "Red", "Gold"; slots are "Gloves", "Helms", "Armor",
// "Boots", "Pants", "Rings" (also the order of a hero's slot fields). Words are compared exactly.
// A word outside these tables answers the table's own fallback (a colour counts as rank 0 with
// the full-set rate 20 and no upgrade factor; a slot has rank 0, no hero field and no stats), and
// an upgrade level outside 0 to 10 (a hand-edited row) counts as its nearest limit.
class ItemRules {
public:
    static constexpr int MaxUpLv = 10;  // upgrades stop here
    static constexpr int MinStar = 1;
    static constexpr int MaxStar = 7;

    // The four colour words and the six slot words, in their table order.
    static const std::vector<std::string>& Colours();
    static const std::vector<std::string>& Slots();
    static bool IsColour(const std::string& itemLv);
    static bool IsSlot(const std::string& itemType);
    // "White" 0, "Blue" 1, "Red" 2, "Gold" 3; any other word 0.
    static int ColourRank(const std::string& itemLv);

    // --- Required level, cost, gain --------------------------------------------------------------

    // The HeroLv an item needs: slot rank (Gloves and Rings 1, Helms and Boots 2, Armor and Pants 3)
    // + 10 x star + colour rank - 10. A 1-star White Gloves item needs 1, a 7-star Gold Armor item
    // 66, the default item (star 0) -9.
    static int GetReqLvHero(const std::string& itemLv, int itemStar, const std::string& itemType);
    // The full-set bonus percent of a colour: White 15, Blue 16, Red 18, any other word (Gold) 20.
    static float GetRateFullSet(const std::string& itemLv);
    // Coins for the upgrade from the item's UpLv to the next: star x 100, plus k x UpLv x star for
    // the four colours (k: White 10, Blue 20, Red 30, Gold 40).
    static int GetCostUprade(const DataItem& item);
    // Whether one more upgrade is possible: UpLv below 10.
    static bool CanUpgrade(const DataItem& item);
    // One upgrade of the record: its stats gain ItemStatUnit of its slot once and UpLv goes up by 1.
    // At the limit it answers false and leaves the record as it was.
    static bool UpgradeItem(DataItem& item);
    // What one upgrade adds, by slot (Atk, Def, Hp, Crit): Gloves (15, 1, 0, 0), Helms and Pants
    // (0, 2, 30, 0), Armor (0, 5, 100, 0), Boots (10, 0, 0, 0.3), Rings (0, 0, 20, 0.7), each the
    // default item's stats (25, 10, 180, 1) times the slot's fraction in single precision (so the
    // crit units are the floats 0.3f and 0.7f). Any other word: nothing.
    static StatVector ItemStatUnit(const std::string& itemType);
    // The four stats of a record, and setting them.
    static StatVector StatsOf(const DataItem& item);
    static void SetStats(DataItem& item, const StatVector& stats);

    // --- New items -----------------------------------------------------------------------------

    // Colour bonus (White 0, Blue 10, Red 20, Gold 30, other 0) + 50 x star - 49: a 1-star White
    // item is grade 1, a 7-star Gold item 331.
    static int ItemGrade(const std::string& itemLv, int itemStar);
    // The stats of a new item of that slot, colour and star: for every stat the slot carries,
    // default stat x grade x numerator / denominator of the slot's fraction, in single precision
    // (multiplications first); the other stats 0. A slot word outside the six keeps the default
    // stats (25, 10, 180, 1). Crafting gives an item exactly these stats for its new colour.
    static StatVector NewItemStats(const std::string& itemType, const std::string& itemLv, int itemStar);
    // The record of a new item: colour and star as given (any word is kept as it is), UpLv 0, the
    // slot, the stats above, spare ("Unknow"), TimeUp as a default record; ID 0 until it is stored.
    static DataItem NewItem(const std::string& itemLv, int itemStar, const std::string& itemType);
    // The slot of a drawn item: 0 "Helms", 1 "Armor", 2 "Boots", 3 "Pants", 4 "Rings", 5 "Gloves";
    // a number outside 0 to 5 gives the first row, "Helms".
    static std::string SlotOfDraw(int draw);
    // Draws a slot with the caller's generator: one draw in [0, 5].
    static std::string DrawSlot(const RangeDraw& draw);
    // The item's picture, "%s%dStar%s.png" of slot, star, colour ("Gloves1StarWhite.png"), and the
    // same without ".png", the stem a reward card names.
    static std::string ItemPicture(const std::string& itemType, int itemStar, const std::string& itemLv);
    static std::string ItemPicture(const DataItem& item);
    static std::string ItemPictureStem(const DataItem& item);

    // --- Lookups -------------------------------------------------------------------------------

    // The record with that ID (the last one, were an ID there twice); the default item (ID 0,
    // stats 25, 10, 180, 1) when there is none.
    static DataItem GetItemById(const std::vector<DataItem>& items, int id);
    // The picture of the item with that ID; "SlotItems.png" (the empty slot) when there is none.
    static std::string GetImageById(const std::vector<DataItem>& items, int id);
    // The ID the hero wears in the slot of that word; 0 for an empty slot or another word.
    static int GetItemHeroIdByType(const DataHero& hero, const std::string& itemType);
    // Puts an ID into the hero's slot of that word; false (nothing changed) for another word.
    static bool SetItemHeroIdByType(DataHero& hero, const std::string& itemType, int id);
    // The hero table's column of a slot ("GlovesID" ... "RingsID"); "" for another word.
    static std::string HeroFieldName(const std::string& itemType);
    // The full-set count of a hero's six slots, 0 to 6; 6 is a full set (six items of one star and
    // one colour). With all six filled it is 1 plus the number of the other five that match the
    // Gloves item (so Gloves alone differing counts 1); with five filled, the number of slots that
    // match the first filled slot; otherwise the number of filled slots. Items are looked up with
    // GetItemById; matching is equal ItemStar and ItemLv.
    static int CheckHeroFullSet(const DataHero& hero, const std::vector<DataItem>& items);
    // The same for the hero of that name in `heroes`; 0 when no hero has it.
    static int CheckHeroFullSet(const std::vector<DataHero>& heroes, const std::vector<DataItem>& items,
                                const std::string& heroName);

    // --- Order ---------------------------------------------------------------------------------

    // Whether an item appears in lists: star 1 to 7 and one of the four colours.
    static bool IsListed(const DataItem& item);
    // Whether a hero wears it (HeroUsed is not "Unknow").
    static bool IsEquipped(const DataItem& item);
    // The listed items (of those `keep` accepts) in the order every item list shows: star 7 down
    // to 1, within a star Gold, Red, Blue, White, within that the order of `items`.
    static std::vector<DataItem> ItemSortOrder(const std::vector<DataItem>& items);
    static std::vector<DataItem> ItemSortOrder(const std::vector<DataItem>& items,
                                               const std::function<bool(const DataItem&)>& keep);
    // The equipped items first, then the spare ones, each in the order given.
    static std::vector<DataItem> EquippedFirst(const std::vector<DataItem>& list);

    // --- Detail panels -------------------------------------------------------------------------

    enum class Stat { Atk, Def, Hp, Crit };
    // The two stats a slot's panels show: Gloves ATK and DEF; Helms, Armor, Pants DEF and HP;
    // Boots ATK and CRIT; Rings HP and CRIT. Another word shows none (Shown false).
    struct DetailRows {
        bool Shown = false;
        Stat First = Stat::Atk;
        Stat Second = Stat::Def;
    };
    static DetailRows DetailStats(const std::string& itemType);
    // "ATK", "DEF", "HP", "CRIT".
    static std::string StatName(Stat stat);
    static float StatOf(const StatVector& stats, Stat stat);

    // The empty item: the default record with all four stats 0, of the given slot. It stands for
    // nothing worn or nothing picked on one side of a comparison.
    static DataItem EmptyItem(const std::string& itemType = "Gloves");

    // --- Sale ----------------------------------------------------------------------------------

    // Coins an item sells for: b x star x (c + a x UpLv), with (a, b) by colour White (2, 1),
    // Blue (4, 1.5), Red (6, 2), Gold (8, 2.5), any other (2, 0), and c by slot Gloves 40,
    // Helms 30, Armor 50, Boots 40, Pants 30, Rings 20; another slot word sells for 0.
    static float GetCoinSell(const DataItem& item);
};
