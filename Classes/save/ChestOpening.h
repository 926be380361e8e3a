#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules/ChestRules.h"

namespace eng {
class Store;
}

// The opening of one chest as one unit of the game's work (the home screen's and the shop's): the
// database is opened first; the heroes and maps are read afresh inside the unit; the chest rules
// draw and grant the rewards (the item is stored by the screen's CreateItem, which joins the unit);
// the hero rows are written; the coins, the gems, the day's chest count and the caller's own
// settings (StoreWith) are stored with the unit; and the unit is committed, so all of it is kept
// or none. When the database cannot be opened, any of the unit's writes or its commit fails, or
// the store cannot save, nothing is paid or granted: the description, the lists and the balances
// stay as they were, and the caller leaves the chest where it is.
class ChestOpening {
public:
    ChestOpening(ChestDetail& detail, std::vector<DataHero>& heroes, std::vector<DataMap>& maps, int& userCoins,
                 int& userGems);

    int TutorialStep = 0;   // the home tutorial's step
    int PlayerLevel = 1;
    RangeDraw Draw;         // the screen's generator
    ChestRules::CreateItem CreateItem;
    // The chest's own rule of what it grants (the shop's chests), on the heroes and maps read in
    // the unit; false refuses the opening. Empty: the slot and box chests' ChestRules::OpenChest.
    using GrantRule = std::function<bool(ChestDetail& detail, std::vector<DataHero>& heroes,
                                         const std::vector<DataMap>& maps, ChestGrant& grant)>;
    GrantRule Rule;
    // The caller's own stored settings, set with the grant's inside the unit (the shop's price
    // and the chest's new level, the home chest leaving its slot). When the opening fails they
    // are undone in the store; the caller puts back any copy of its own it changed here.
    std::function<void(eng::Store& store)> StoreWith;
    static constexpr const char* kNoHeroes = "the heroes could not be read";

    // True once everything is written; `grant` then holds the rewards in reveal order.
    bool Open(ChestGrant& grant);
    // Why the last Open failed, in a few words for the player's notice.
    const std::string& WhyNot() const { return whyNot_; }

    // The statement that writes one hero change.
    static std::string Statement(const ChestHeroChange& change);

private:
    ChestDetail& detail_;
    std::vector<DataHero>& heroes_;
    std::vector<DataMap>& maps_;
    int& userCoins_;
    int& userGems_;
    std::string whyNot_;
};
