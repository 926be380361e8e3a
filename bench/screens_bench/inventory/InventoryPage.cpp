#include <benchmark/benchmark.h>

#include <string>

#include "../../engine_bench/BenchEngine.h"
#include "InventoryBench.h"
#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/PageView.h"
#include "screens/inventory/Inventory.h"

namespace {

constexpr float kDt = 1.0f / 60;

// An inventory of 500 stored items (StoreInventory), of which exactly 24 are rings; its opening is
// over.
Inventory* OpenWithFiveHundredItems(BenchEngine& bench) {
    eng::Engine& engine = bench.engine();
    StoreInventory(engine, 500);
    eng::Scene* scene = Inventory::createScene();
    engine.director().runWithScene(scene);
    for (int i = 0; i < 120; ++i) engine.director().runFrame(kDt);
    return dynamic_cast<Inventory*>(scene->getChildren().front());
}

// A page of 24 items built from the 500 stored: the list sorted for the rings' tab and its grid
// made (one page of 24 slots with their marks), as a tab press does. The frame that frees the old
// page is not timed.
void BM_InventoryPage(benchmark::State& state) {
    BenchEngine bench("inventory-page");
    Inventory* screen = OpenWithFiveHundredItems(bench);
    if (!screen) {
        state.SkipWithError("no inventory");
        return;
    }
    eng::Director& director = bench.engine().director();
    for (auto _ : state) {
        screen->GetSortItem("Rings");
        screen->ChangeListItem();
        state.PauseTiming();
        director.runFrame(kDt);
        state.ResumeTiming();
    }
    state.counters["stored"] = static_cast<double>(screen->ListItem.size());
    state.counters["listed"] = static_cast<double>(screen->ListItemSort.size());
    state.counters["pages"] = static_cast<double>(screen->PageItem->getPageCount());
}
BENCHMARK(BM_InventoryPage)->Unit(benchmark::kMicrosecond);

// The same for the All tab: every listed item of the 500, 21 pages of 24.
void BM_InventoryAllPages(benchmark::State& state) {
    BenchEngine bench("inventory-all");
    Inventory* screen = OpenWithFiveHundredItems(bench);
    if (!screen) {
        state.SkipWithError("no inventory");
        return;
    }
    eng::Director& director = bench.engine().director();
    for (auto _ : state) {
        screen->GetSortItem("All");
        screen->ChangeListItem();
        state.PauseTiming();
        director.runFrame(kDt);
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(screen->PageItem->getPageCount());
}
BENCHMARK(BM_InventoryAllPages)->Unit(benchmark::kMicrosecond);

}  // namespace
