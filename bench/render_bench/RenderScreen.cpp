// One frame of a real screen drawn by the software renderer that makes the screenshots, with the
// repository's size table, so every stand-in box has its real size: the home screen of a player
// past its tutorial, and a story fight with its first wave in. The game runs a frame between two
// drawings (untimed), so moving fighters and counting labels are drawn as they change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "../engine_bench/BenchEngine.h"
#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/backends/sdl/SdlOffscreen.h"
#include "fight/GamePlay.h"
#include "screens/home/HomeMenu.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"
#include "save/StoredTimers.h"

namespace {

constexpr float kDt = 1.0f / 60;

// A first run's settings and database, its tutorials done.
void StoreSettledPlayer(eng::Engine& engine) {
    eng::Store& store = engine.store();
    StoredSettings::WriteFirstRunDefaults(store, StoredTimers::CurrentTime(engine.clock().now()), 1);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();  // made and seeded
    store.setInteger(kUserTutorial, 0);
    store.setInteger(kUserTutorial2, 0);
    store.setInteger(kUserTutChest, 0);
    store.setInteger(kUserTutHero, 0);
}

eng::Scene* OpenHome(eng::Engine&) { return HomeMenu::createScene(); }

eng::Scene* OpenFight(eng::Engine& engine) {
    eng::Store& store = engine.store();
    store.setInteger(kUserModeGame, 1);
    store.setInteger(kUserLastMap, 3);
    store.setInteger(kUserGameLevel, 1);
    store.setString(kUserLastHero, "Lee");
    return GamePlay::createScene();
}

void BM_RenderScreen(benchmark::State& state, eng::Scene* (*open)(eng::Engine&)) {
    BenchEngine bench("render-screen", TARVOLIN_SOURCE_ASSETS);
    eng::Engine& engine = bench.engine();
    StoreSettledPlayer(engine);
    eng::Director& director = engine.director();
    director.runWithScene(open(engine));
    for (int i = 0; i < 8 * 60; ++i) director.runFrame(kDt);  // the screen is in (the fight released)
    eng::SdlOffscreen offscreen(engine.files(), engine.resources());
    offscreen.render(director);  // every picture loaded once
    for (auto _ : state) {
        state.PauseTiming();
        director.runFrame(kDt);
        state.ResumeTiming();
        offscreen.render(director);
        benchmark::DoNotOptimize(offscreen.surface()->pixels);
    }
    if (const char* keep = std::getenv("TARVOLIN_BENCH_PICTURE")) offscreen.savePng(keep);
}
BENCHMARK_CAPTURE(BM_RenderScreen, home, OpenHome)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScreen, fight, OpenFight)->Unit(benchmark::kMillisecond);

}  // namespace
