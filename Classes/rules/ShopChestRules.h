#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/ChestDetail.h"
#include "rules/ChestRules.h"
#include "rules/RangeDraw.h"
#include "records/DataHero.h"
#include "records/DataItem.h"

// The shop's three chests (0 Gold, 1 Platium, 2 Diamond): their levels 1 to 6, which rise with
// every purchase and return to 1 every day; what a chest costs and holds at its level and the
// player's level band (one table for the page, the detail panel, the buy and the opening); and
// the opening's draws and grants. Pure: the caller hands in its hero rows, its generator and the
// way it makes items.
class ShopChestRules {
public:
    static constexpr int kChests = 3;
    static constexpr int kLevels = 6;
    static constexpr int kHeroes = 6;

    struct Contents {
        int Price = 0;  // gems
        int Coins = 0;
        int Cards = 0;  // hero cards, all heroes together
        int Points = 0;
        int SkillPoints = 0;  // none in the Gold chest
    };
    // Chest 0 Gold, 1 Platium, any other Diamond; a level outside 1 to 6 reads 1; the band is
    // LevelRules::LevelBand (1 to 6, kept to them).
    static Contents Offer(int chest, int level, int band);

    // A level as the chests read it: outside 1 to 6 (damaged stored data) it is 1.
    static int Level(int level);
    // The level after a purchase: one more, at most 6.
    static int Raised(int level);
    // kUserChestShop, "%d;%d;%d": a missing piece, or one that is no level, reads 1.
    static std::array<int, kChests> ReadLevels(const std::string& text);
    static std::string LevelsText(const std::array<int, kChests>& levels);

    static int ChestIndex(int chest) { return chest == 0 || chest == 1 ? chest : 2; }
    // "GoldChest", "PlatiumChest", "DiamondChest": the chest's picture stem.
    static const char* Key(int chest);
    // The index of a key; 2 (Diamond) for any other word.
    static int IndexOfKey(const std::string& key);
    // The colour of the chest's item: "Blue", "Red", "Gold".
    static const char* ItemColour(int chest);
    // Reward cards an opening deals: 5 for the Gold chest, 6 for the others.
    static int RewardCount(int chest);
    // The description an opening reads: the key, the level, the count and the contents.
    static ChestDetail Describe(int chest, int level, const Contents& contents);

    // Makes and stores the item of that colour, star and slot (the shop's CreateItem).
    using CreateItem = std::function<DataItem(const std::string& itemLv, int itemStar, const std::string& itemType)>;
    // Opens the chest that `chest` describes (its key, coins, hero cards, points, skill points):
    // draws the item's slot, hero A, hero B (again until another than A) and the hero of the stat
    // (Gold) or skill points (Platium, Diamond); raises their cards and points in `heroes`; makes
    // the item (star: the level band of `playerLevel`); fills the grant's rewards in reveal order,
    // its coins and its four statements (A's cards, B's cards, stat points, skill points). False,
    // with nothing drawn or changed, when `heroes` does not hold the six heroes.
    static bool OpenChest(const ChestDetail& chest, std::vector<DataHero>& heroes, int playerLevel,
                          const RangeDraw& draw, const CreateItem& createItem, ChestGrant& grant);
};
