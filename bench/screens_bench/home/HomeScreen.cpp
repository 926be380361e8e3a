#include <benchmark/benchmark.h>

#include <string>

#include "../../engine_bench/BenchEngine.h"
#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "rules/ChestRules.h"
#include "screens/home/HomeMenu.h"
#include "save/ChestOpening.h"
#include "save/Database.h"
#include "save/ItemMaker.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

namespace {

// Five chests on the shelf: the first unlocking, the other four ready (each wiggling under its
// pulsing "OPEN"), the free chest counting down and the energy refilling.
void StoreShelf(eng::Engine& engine) {
    eng::Store& store = engine.store();
    store.setBool(kUserMusic, true);
    store.setString(kUserChest,
                    "GoldChest,SilverChest,BronzeChest,PlatiumChest,DiamondChest;2,1,1,3,4;False,True,True,True,True;0;7000");
    store.setString(kUserFreeChest, "5000;0");
    store.setString(kUserEnergy, "4;2000");
    store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(engine.clock().now()));
}

// One frame of the home screen with its panel in.
void BM_HomeScreenFrame(benchmark::State& state) {
    BenchEngine bench("home");
    eng::Engine& engine = bench.engine();
    StoreShelf(engine);
    eng::Director& director = engine.director();
    director.runWithScene(HomeMenu::createScene());
    constexpr float dt = 1.0f / 60;
    for (int i = 0; i < 90; ++i) director.runFrame(dt);  // the panel is in and the chests are drawn
    for (auto _ : state) director.runFrame(dt);
    state.SetItemsProcessed(state.iterations());
    auto* home = dynamic_cast<HomeMenu*>(director.getRunningScene()->getChildren().front());
    state.counters["unlocking"] = home ? home->Timers.ChestUnlocking : -1;
    state.counters["wiggling"] = home ? static_cast<double>(home->ChestSprites[4]->getNumberOfRunningActions()) : 0;
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond);

// One chest opening as one unit: the database opened, heroes and maps read, the rewards drawn,
// the hero rows and the new item written, the balances stored with them, committed, and the
// settings saved to their file.
void BM_ChestOpening(benchmark::State& state) {
    BenchEngine bench("chest");
    eng::Engine& engine = bench.engine();
    bench.openStore();
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();  // made and seeded
    std::vector<DataHero> heroes;
    std::vector<DataMap> maps;
    int coins = 0, gems = 0;
    size_t rewards = 0;
    for (auto _ : state) {
        ChestDetail detail = ChestRules::GetChestDetail(0, "DiamondChest", 4, [](int lo, int) { return lo; });
        ChestOpening opening(detail, heroes, maps, coins, gems);
        opening.Draw = [&engine](int lo, int hi) { return engine.random().rangeInt(lo, hi); };
        opening.CreateItem = [](const std::string& lv, int star) { return ItemMaker::CreateItem(lv, star, "Rings"); };
        ChestGrant grant;
        if (opening.Open(grant)) rewards += grant.Rewards.size();
    }
    state.counters["rewards"] = static_cast<double>(rewards) / static_cast<double>(state.iterations());
    state.counters["coins"] = coins;
}
BENCHMARK(BM_ChestOpening)->Unit(benchmark::kMicrosecond);

}  // namespace
