#include <benchmark/benchmark.h>

#include <string>

#include "../engine_bench/BenchEngine.h"
#include "engine/platform/Store.h"
#include "save/Database.h"
#include "save/ItemMaker.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

// One purchase of a sales item as the shop makes it, on a finished database and settings file:
// the unit opened, the new item's row written, the price and the sold mark stored with the unit,
// the commit and the save of the settings.
void BM_Purchase(benchmark::State& state) {
    BenchEngine bench("purchase");
    bench.openStore();
    eng::Store& store = bench.engine().store();
    store.setInteger(kUserCoins, 1 << 30);
    store.flush();
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();  // made and seeded
    size_t bought = 0;
    for (auto _ : state) {
        std::string whyNot;
        const bool done = PurchaseUnit::Run(
            [](Database&, std::string&) {
                ItemMaker::CreateItem("Blue", 2, "Helms");
                return true;
            },
            [](eng::Store& s) {
                s.setInteger(kUserCoins, s.getInteger(kUserCoins) - 200);
                s.setString(kUserRefreshShop, "20240101,3,12,21,33,44,55,True,True,True,True,True,False");
            },
            whyNot);
        if (done) ++bought;
    }
    state.counters["bought"] = static_cast<double>(bought) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Purchase)->Unit(benchmark::kMillisecond);

}  // namespace
