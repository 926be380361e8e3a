#include "save/RewardUnit.h"

#include <string>

#include "engine/platform/Store.h"
#include "rules/Saturate.h"
#include "save/Database.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

namespace {

int Plus(int a, int b) { return SaturatedInt(static_cast<long long>(a) + b); }

void Add(eng::Store& store, const char* key, int amount) {
    if (amount != 0) store.setInteger(key, Plus(store.getInteger(key), amount));
}

}  // namespace

bool RewardUnit::Write(const FightRewards::Result& r, Balances balances, StoredTimers& timers,
                       const std::function<void()>& createItem, std::string& whyNot) {
    // The credits go on copies: the screen's follow only once the unit stands.
    int coins = Plus(balances.Coins, r.CoinsPaid);
    int points = Plus(balances.Points, r.PoolPoints);
    int skillPoints = Plus(balances.SkillPoints, r.PoolSkillPoints);
    StoredTimers slots = timers;
    const auto credits = [&](eng::Store& s) {
        s.setInteger(kUserCoins, coins);
        if (r.PoolPoints != 0) s.setInteger(kUserPoints, points);
        if (r.PoolSkillPoints != 0) s.setInteger(kUserSkillPoints, skillPoints);
        Add(s, kMissionGame, r.MissionGame);
        Add(s, kMissionWin, r.MissionWin);
        Add(s, kUserWinChest, r.WinChest);
        Add(s, kMission3Event, r.Mission3Event);
        Add(s, kMissionVip, r.MissionVip);
        if (r.ClearsEventCoins) s.setInteger(kUserEventCoins, 0);
        if (r.ChestSlot >= 0 && r.ChestSlot < StoredTimers::kSlots) {
            slots.ChestNames[r.ChestSlot] = r.Chest;
            slots.ChestLevels[r.ChestSlot] = r.CardLevel;
            slots.ChestReady[r.ChestSlot] = "False";
            s.setString(kUserChest, slots.ChestText());
        }
    };
    bool kept = false;
    if (r.Statements.empty() && !r.ItemDue) {
        // Nothing for the database (a fight whose rows could not be read pays what needs none).
        kept = PurchaseUnit::StoreNow(credits, whyNot);
    } else {
        // The rows go whole or not at all, and the credits with them: a map star without its hero
        // cards, or coins without the star, would be a reward half paid.
        kept = Database::sharedDB()->RunUnit(
            [&](Database& db, std::string&) {
                for (const std::string& statement : r.Statements)
                    if (!db.Execute(statement)) return true;  // the failed statement abandons the unit
                if (r.ItemDue && createItem) createItem();
                return true;
            },
            credits, whyNot);
    }
    if (!kept) return false;
    balances.Coins = coins;
    if (r.PoolPoints != 0) balances.Points = points;
    if (r.PoolSkillPoints != 0) balances.SkillPoints = skillPoints;
    timers = slots;
    return true;
}
