#include <benchmark/benchmark.h>

#include "../../engine_bench/BenchEngine.h"
#include "InventoryBench.h"
#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "screens/inventory/Inventory.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The inventory opening over a table of state.range(0) stored items: the frame that asks for it
// makes the screen (the items read, sorted and laid out on pages of slots) and lets it enter in
// place of the screen before. The frame that takes it away again is not timed.
void BM_InventoryOpen(benchmark::State& state) {
    BenchEngine bench("inventory-open");
    eng::Engine& engine = bench.engine();
    const int items = static_cast<int>(state.range(0));
    StoreInventory(engine, items);
    eng::Director& director = engine.director();
    director.runWithScene(eng::Scene::create());
    director.runFrame(kDt);
    size_t listeners = 0;
    for (auto _ : state) {
        director.replaceScene(&Inventory::createScene);
        director.runFrame(kDt);
        state.PauseTiming();
        listeners = engine.events().touchListenerCount();
        director.replaceScene([] { return eng::Scene::create(); });
        director.runFrame(kDt);
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    state.counters["touch listeners"] = static_cast<double>(listeners);
}
BENCHMARK(BM_InventoryOpen)->Arg(10000)->Unit(benchmark::kMillisecond);

// The inventory of state.range(0) items taken away: the frame whose replacement makes an empty
// screen and lets the inventory exit, removing every slot and its listener.
void BM_InventoryClose(benchmark::State& state) {
    BenchEngine bench("inventory-close");
    eng::Engine& engine = bench.engine();
    StoreInventory(engine, static_cast<int>(state.range(0)));
    eng::Director& director = engine.director();
    director.runWithScene(eng::Scene::create());
    director.runFrame(kDt);
    for (auto _ : state) {
        state.PauseTiming();
        director.replaceScene(&Inventory::createScene);
        director.runFrame(kDt);
        state.ResumeTiming();
        director.replaceScene([] { return eng::Scene::create(); });
        director.runFrame(kDt);
    }
}
BENCHMARK(BM_InventoryClose)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
