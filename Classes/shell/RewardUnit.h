#pragma once

#include <functional>

#include "rules/FightRewards.h"

namespace eng {
class Store;
}
class StoredTimers;

// Writes what one fight pays as one unit of work: the hero and map statements and the new item in
// one database unit, the stored credits (coins, pooled points, mission counts, the victory count,
// the chest slot, the emptied coin inbox) beside it, then the database commits and the stored
// settings are saved at once. A crash before the commit keeps none of it.
class RewardUnit {
public:
    // The screen's copies of the balances, kept up to date with what is stored.
    struct Balances {
        int& Coins;
        int& Points;
        int& SkillPoints;
    };

    // `createItem` makes the due item and stores its row; it runs inside the open unit. False when
    // the database could not be opened or one of its statements failed: then no statement or row
    // is written, and the stored credits stand.
    static bool Write(const FightRewards::Result& rewards, Balances balances, StoredTimers& timers,
                      eng::Store& store, const std::function<void()>& createItem);
};
