#include <benchmark/benchmark.h>

#include <algorithm>

#include "../../engine_bench/BenchEngine.h"
#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "screens/map/Maps.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The map screen of the first saga, its intro over, with the energy refilling and the event
// games closed for a day (the event node counts down every second).
Maps* OpenMapScreen(BenchEngine& bench) {
    eng::Engine& engine = bench.engine();
    eng::Store& store = engine.store();
    store.setString(kUserEnergy, "4;2000");
    store.setFloat(kEventTime, 86400);
    store.setInteger(kUserTutEvent, 0);
    store.setInteger(kUserLastMap, 1);
    store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(engine.clock().now()));
    eng::Scene* scene = Maps::createScene();
    engine.director().runWithScene(scene);
    for (int i = 0; i < 300; ++i) engine.director().runFrame(kDt);
    return dynamic_cast<Maps*>(scene->getChildren().front());
}

// One frame of the map screen: its timers and their save, the top bar's energy, the event
// countdown, the pulsing glows and the marker's blink.
void BM_MapScreenFrame(benchmark::State& state) {
    BenchEngine bench("maps-frame");
    Maps* maps = OpenMapScreen(bench);
    eng::Director& director = bench.engine().director();
    for (auto _ : state) director.runFrame(kDt);
    state.SetItemsProcessed(state.iterations());
    state.counters["event seconds left"] = maps->Timers.EventTime;
    state.counters["nodes shown"] = static_cast<double>(maps->MapButtons.size());
}
BENCHMARK(BM_MapScreenFrame)->Unit(benchmark::kMicrosecond);

// Rebuilding the twelve nodes, the title and the arrows for another saga (each in turn).
void BM_ChangeSaga(benchmark::State& state) {
    BenchEngine bench("maps-saga");
    Maps* maps = OpenMapScreen(bench);
    int saga = 0;
    for (auto _ : state) {
        saga = (saga + 1) % MapRules::kSagas;
        maps->SagaIndex = saga;
        maps->GetSortMap();
        maps->ChangeSaga();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rows of the last saga"] = static_cast<double>(
        std::count_if(maps->ListSagaMap.begin(), maps->ListSagaMap.end(), [](const auto& row) { return row.has_value(); }));
}
BENCHMARK(BM_ChangeSaga)->Unit(benchmark::kMicrosecond);

}  // namespace
