// The heaviest fight to open (mode 14 on map 44 at difficulty 3: the hero, eleven ninjas and three
// lanes of 32 runners, every one with its nodes on the layer), and one frame of it before anything
// moves.
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "fight/GamePlay.h"
#include "shell/Database.h"
#include "shell/StoredKeys.h"
#include "support/Harness.h"

namespace {

void StoreHeaviestFight(harness::Harness& h) {
    eng::Store& store = h.store();
    store.setInteger(kUserModeGame, 14);
    store.setInteger(kUserLastMap, 44);
    store.setInteger(kUserGameLevel, 3);
    store.setString(kUserLastHero, "Lee");
    store.setInteger(kUserTutorial, 0);
    store.setBool(kUserMusic, true);
    // The database exists and is seeded, as after the first run.
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();
}

size_t Combatants(const GamePlay* fight) {
    return fight->Heroes.size() + fight->Enemies.size() + fight->EnemiesNinja.size() + fight->EnemiesLane2.size() +
           fight->EnemiesLane3.size();
}

GamePlay* FightOf(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (auto* fight = dynamic_cast<GamePlay*>(child)) return fight;
    return nullptr;
}

void BM_FightSetup(benchmark::State& state) {
    harness::Harness h;
    StoreHeaviestFight(h);
    size_t made = 0;
    for (auto _ : state) {
        eng::RefPtr<eng::Scene> scene(GamePlay::createScene());
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        if (GamePlay* fight = FightOf(scene.get())) made = Combatants(fight);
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
    GamePlay* fight = FightOf(h.scene());
    for (auto _ : state) h.frame();
    state.counters["combatants"] = fight ? static_cast<double>(Combatants(fight)) : 0;
}
BENCHMARK(BM_FightIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
