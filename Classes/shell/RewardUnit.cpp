#include "shell/RewardUnit.h"

#include <string>

#include "engine/platform/Store.h"
#include "rules/Saturate.h"
#include "shell/Database.h"
#include "shell/StoredKeys.h"
#include "shell/StoredTimers.h"

namespace {

int Plus(int a, int b) { return SaturatedInt(static_cast<long long>(a) + b); }

void Add(eng::Store& store, const char* key, int amount) {
    if (amount != 0) store.setInteger(key, Plus(store.getInteger(key), amount));
}

}  // namespace

bool RewardUnit::Write(const FightRewards::Result& r, Balances balances, StoredTimers& timers, eng::Store& store,
                       const std::function<void()>& createItem) {
    Database* db = Database::sharedDB();
    bool opened = db->OpenDBWithFileName("db.db");
    if (opened) {
        for (const std::string& statement : r.Statements)
            if (!db->Execute(statement)) break;
        if (!db->UnitFailed() && r.ItemDue && createItem) createItem();
        // The rows go whole or not at all: a map star without its hero cards (or an item without
        // its row) would be a reward half paid.
        if (db->UnitFailed()) {
            db->AbandonUnit();
            db->CloseDB();
            opened = false;
        }
    }

    balances.Coins = Plus(balances.Coins, r.CoinsPaid);
    store.setInteger(kUserCoins, balances.Coins);
    if (r.PoolPoints != 0) {
        balances.Points = Plus(balances.Points, r.PoolPoints);
        store.setInteger(kUserPoints, balances.Points);
    }
    if (r.PoolSkillPoints != 0) {
        balances.SkillPoints = Plus(balances.SkillPoints, r.PoolSkillPoints);
        store.setInteger(kUserSkillPoints, balances.SkillPoints);
    }
    Add(store, kMissionGame, r.MissionGame);
    Add(store, kMissionWin, r.MissionWin);
    Add(store, kUserWinChest, r.WinChest);
    Add(store, kMission3Event, r.Mission3Event);
    Add(store, kMissionVip, r.MissionVip);
    if (r.ClearsCoinReward) store.setInteger(kUserCoinReward, 0);
    if (r.ChestSlot >= 0 && r.ChestSlot < StoredTimers::kSlots) {
        timers.ChestNames[r.ChestSlot] = r.Chest;
        timers.ChestLevels[r.ChestSlot] = r.CardLevel;
        timers.ChestReady[r.ChestSlot] = "False";
        store.setString(kUserChest, timers.ChestText());
    }

    if (opened) db->CloseDB();
    // Saved now rather than at the end of the frame: the commit and the save stand together.
    store.flush();
    return opened;
}
