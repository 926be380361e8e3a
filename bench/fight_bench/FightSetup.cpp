// The heaviest fight to open (mode 14 on map 44 at difficulty 3: the hero, eleven ninjas and three
// lanes of 32 runners, every one with its nodes on the layer), and one frame of it (its run-in,
// then the fight released).
#include <benchmark/benchmark.h>

#include "FightBench.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "fight/GamePlay.h"
#include "support/Harness.h"

namespace {

// The heaviest fight: mode 14, map 44, difficulty 3.
void StoreHeaviestFight(harness::Harness& h) { FightBench::StoreFight(h, 14, 44, 3); }

size_t Combatants(const GamePlay* fight) {
    return fight->Heroes.size() + fight->Enemies.size() + fight->EnemiesNinja.size() + fight->EnemiesLane2.size() +
           fight->EnemiesLane3.size();
}

void BM_FightSetup(benchmark::State& state) {
    harness::Harness h;
    StoreHeaviestFight(h);
    size_t made = 0;
    for (auto _ : state) {
        eng::RefPtr<eng::Scene> scene(GamePlay::createScene());
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        if (GamePlay* fight = FightBench::FightOf(scene.get())) made = Combatants(fight);
        scene = nullptr;
        eng::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["combatants"] = static_cast<double>(made);
}
BENCHMARK(BM_FightSetup)->Unit(benchmark::kMillisecond);

void BM_FightIdleFrame(benchmark::State& state) {
    harness::Harness h;
    StoreHeaviestFight(h);
    h.runScene(GamePlay::createScene());
    h.frame();
    h.frame();
    GamePlay* fight = FightBench::FightOf(h.scene());
    for (auto _ : state) h.frame();
    state.counters["combatants"] = fight ? static_cast<double>(Combatants(fight)) : 0;
}
BENCHMARK(BM_FightIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
