#include <benchmark/benchmark.h>

#include "../../engine_bench/BenchEngine.h"
#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "screens/shop/Shops.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

namespace {

constexpr float kDt = 1.0f / 60;

// One frame of the shop on its sales page: the six offers drawn, the two daily countdowns and the
// energy refill counting every second, the timers' save, the top bar's energy.
void BM_ShopScreenFrame(benchmark::State& state) {
    BenchEngine bench("shop-frame");
    eng::Engine& engine = bench.engine();
    eng::Store& store = engine.store();
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();  // made and seeded
    store.setString(kUserEnergy, "4;2000");
    store.setString(kUserRefreshShop, "0,0,0,0,0,0,0,True,True,True,True,True,True");
    store.setString(kUserChestShop, "2;3;1");
    store.setInteger(kUserShopMode, 0);
    store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(engine.clock().now()));
    eng::Scene* scene = Shops::createScene();
    engine.director().runWithScene(scene);
    for (int i = 0; i < 120; ++i) engine.director().runFrame(kDt);  // the page is in
    auto* shop = dynamic_cast<Shops*>(scene->getChildren().front());
    for (auto _ : state) engine.director().runFrame(kDt);
    state.SetItemsProcessed(state.iterations());
    state.counters["sales seconds left"] = shop ? shop->TimeRefreshShop() : -1;
    state.counters["slots"] = shop ? static_cast<double>(shop->SalesButtons.size()) : 0;
}
BENCHMARK(BM_ShopScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
