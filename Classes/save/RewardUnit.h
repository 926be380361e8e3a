#pragma once

#include <functional>
#include <string>

#include "rules/FightRewards.h"

class StoredTimers;

// Writes what one fight pays as one unit of work: the hero and map statements, the new item and
// the stored credits (coins, pooled points, mission counts, the victory count, the chest slot, the
// event fight's coins taken out of kUserEventCoins) in one database unit, committed with its
// settings (Database::StoreWithUnit), so a crash or a failed write at any point keeps all of it or
// none.
class RewardUnit {
public:
    // The screen's copies of the balances, kept up to date with what is stored.
    struct Balances {
        int& Coins;
        int& Points;
        int& SkillPoints;
    };

    // `createItem` makes the due item and stores its row; it runs inside the open unit. A fight
    // with no rows to write (its rows could not be read) pays its credits alone. False when the
    // database could not be opened, one of its statements or the commit failed, or the store
    // cannot save: then nothing is paid, the balances and the timers are as they were, and
    // `whyNot` says why in a few words for the player.
    static bool Write(const FightRewards::Result& rewards, Balances balances, StoredTimers& timers,
                      const std::function<void()>& createItem, std::string& whyNot);
};
