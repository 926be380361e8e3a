#include <benchmark/benchmark.h>

#include "../../engine_bench/BenchEngine.h"
#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "screens/hero/SelectMenu.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

namespace {

constexpr float kDt = 1.0f / 60;

// One frame of the hero screen with its six roster figures, its opening over: the shown hero
// idles, the level button's glow pulses (he holds the cards for his next level), the energy
// refills and the timers are saved.
void BM_HeroScreenFrame(benchmark::State& state) {
    BenchEngine bench("hero-frame");
    eng::Engine& engine = bench.engine();
    eng::Store& store = engine.store();
    store.setBool(kUserMusic, true);
    store.setInteger(kUserTutHero, 0);
    store.setString(kUserLastHero, "Rocky");
    store.setString(kUserEnergy, "4;2000");
    store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(engine.clock().now()));
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {
        db->Execute("UPDATE DataHeros SET HeroLv = 3, HeroNumber = 12 WHERE HeroName = 'Rocky'");
        db->CloseDB();
    }
    eng::Scene* scene = SelectMenu::createScene();
    engine.director().runWithScene(scene);
    for (int i = 0; i < 180; ++i) engine.director().runFrame(kDt);
    auto* screen = dynamic_cast<SelectMenu*>(scene->getChildren().front());
    eng::Director& director = engine.director();
    for (auto _ : state) director.runFrame(kDt);
    state.SetItemsProcessed(state.iterations());
    state.counters["figures"] = screen ? static_cast<double>(screen->HeroSkeletons.size()) : 0;
    state.counters["glow actions"] = screen ? static_cast<double>(screen->LevelButtonBg->getNumberOfRunningActions()) : 0;
}
BENCHMARK(BM_HeroScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
