/*
 * Pays out one chest inside a PurchaseUnit: the first callback reads the lists, decides the grant
 * and writes the hero rows, and the second stores balances, chest count and the caller's settings.
 * The caller's lists and grant are replaced only after success, while the description and balances
 * change along the way and are put back on failure.
 */
#include "save/ChestOpening.h"

#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "rules/Saturate.h"
#include "save/Database.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

// HeroNumber leaves the switch to the final return, so every path yields a column name.
const char* ColumnOf(ChestHeroChange::Field field) {
    switch (field) {
        case ChestHeroChange::Field::HeroPoint: return "HeroPoint";
        case ChestHeroChange::Field::SkillPoint: return "SkillPoint";
        case ChestHeroChange::Field::HeroNumber: break;
    }
    return "HeroNumber";
}

}  // namespace

// Only references are kept, so the caller's objects must outlive this one.
ChestOpening::ChestOpening(ChestDetail& detail, std::vector<DataHero>& heroes, std::vector<DataMap>& maps,
                           int& userCoins, int& userGems)
    : detail_(detail), heroes_(heroes), maps_(maps), userCoins_(userCoins), userGems_(userGems) {}

// Sets an absolute value instead of adding to the column, so the change must carry the new total.
// Only fixed names and numbers go in, so nothing needs quoting.
std::string ChestOpening::Statement(const ChestHeroChange& change) {
    return std::string("UPDATE DataHeros SET ") + ColumnOf(change.Column) + " = " + std::to_string(change.Value) +
           " WHERE ID = " + std::to_string(change.HeroID);
}

bool ChestOpening::Open(ChestGrant& grant) {
    // The rule receives detail_ itself and may alter it, hence the copy; the lists need none
    // because the unit works on local ones.
    const ChestDetail detailBefore = detail_;
    const int coinsBefore = userCoins_, gemsBefore = userGems_;
    std::vector<DataHero> heroes;
    std::vector<DataMap> maps;
    ChestGrant g;
    // The second callback depends on `g`, which the first one fills.
    const bool done = PurchaseUnit::Run(
        [&](Database& db, std::string& whyNot) {
            heroes = db.GetDataHero();
            maps = db.GetDataMap();
            if (Rule) {
                if (!Rule(detail_, heroes, maps, g)) {
                    whyNot = kNoHeroes;
                    return false;
                }
            } else {
                g = ChestRules::OpenChest(detail_, heroes, maps, TutorialStep, PlayerLevel, Draw, CreateItem);
            }
            for (const std::vector<ChestHeroChange>& statement : g.Statements)
                for (const ChestHeroChange& change : statement) db.Execute(Statement(change));
            return true;
        },
        [&](eng::Store& store) {
            if (g.Coins != 0) {
                // Widened to long long so that the sum cannot overflow int before SaturatedInt
                // narrows it.
                userCoins_ = SaturatedInt(static_cast<long long>(userCoins_) + g.Coins);
                store.setInteger(kUserCoins, userCoins_);
            }
            if (g.Gems != 0) {
                userGems_ = SaturatedInt(static_cast<long long>(userGems_) + g.Gems);
                store.setInteger(kUserGems, userGems_);
            }
            store.setInteger(kMissionChest, SaturatedInt(static_cast<long long>(store.getInteger(kMissionChest)) + 1));
            // Runs last, when the balances already include the grant.
            if (StoreWith) StoreWith(store);
        },
        whyNot_);
    if (!done) {
        // The settings were set inside the unit and undone with it: the copies go back too.
        detail_ = detailBefore;
        userCoins_ = coinsBefore;
        userGems_ = gemsBefore;
        return false;
    }
    // Pointers and iterators into the caller's old lists do not survive this.
    heroes_ = std::move(heroes);
    maps_ = std::move(maps);
    grant = std::move(g);
    return true;
}
