#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Notices.h"
#include "engine/platform/Store.h"
#include "rules/FightRewards.h"
#include "rules/ItemRules.h"
#include "save/Database.h"
#include "save/ItemMaker.h"
#include "save/RewardUnit.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

namespace {

// What the result screen does once a fight has ended, on a finished database and settings file:
// the reward rule with its draws, then the unit that writes it (the hero and map statements, a
// new item, the stored credits, the commit and the save). Every draw pays: the seven rewards.
void BM_FightRewards(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "tarvolin-bench-rewards/").string();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::Engine::Config config;
    config.dataDir = dir;
    config.seed = 1;
    config.clock = eng::LocalTime{2024, 1, 1, 0, 0, 0};
    eng::Engine engine(config);
    engine.notices().setSink([](const std::string&) {});
    eng::Store& store = engine.store();
    store.setString(kUserChest, "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
    store.flush();

    FightRewards::Input in;
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {  // made and seeded
        in.Heroes = db->GetDataHero();
        in.Maps = db->GetDataMap();
        in.Team = db->GetData2Player();
        db->CloseDB();
    }
    in.LastMap = 10;
    in.ModeGame = 1;
    in.GameLevel = 1;
    in.WinGame = 1;
    in.PlayerLevel = 25;
    in.LastHero = "Lee";
    in.ChestNames = {"NoChest", "NoChest", "NoChest", "NoChest", "NoChest"};
    // The card level, both awards, a split to Stone, both awards to the pool, an item, its slot.
    const std::vector<int> answers = {3, 1, 1, 0, 1, 0, 0, 0, 5};
    int coins = 0, points = 0, skillPoints = 0;
    size_t stored = 0;
    for (auto _ : state) {
        size_t next = 0;
        const RangeDraw draw = [&](int lo, int) { return next < answers.size() ? answers[next++] : lo; };
        StoredTimers timers;
        const FightRewards::Result r = FightRewards::Compute(in, draw);
        std::string whyNot;
        if (RewardUnit::Write(r, {coins, points, skillPoints}, timers,
                              [&] { ItemMaker::CreateItem("White", r.ItemStar, ItemRules::DrawSlot(draw)); }, whyNot))
            stored += r.Cards.size();
    }
    benchmark::DoNotOptimize(stored);
    state.counters["cards"] = static_cast<double>(stored) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FightRewards)->Unit(benchmark::kMillisecond);

}  // namespace
