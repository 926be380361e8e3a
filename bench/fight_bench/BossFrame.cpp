// One frame of the last saga's boss round on its clock: map 55 at difficulty 3, the boss gone off
// the stage and his escort of ten cars driving volley after volley at the hero, each car updated
// and tested against the hero every frame.
#include <benchmark/benchmark.h>

#include "engine/nodes/Scene.h"
#include "fight/Cars.h"
#include "fight/GamePlay.h"
#include "support/Harness.h"
#include "FightBench.h"

namespace {

void BM_FightFrame(benchmark::State& state) {
    harness::Harness h;
    GamePlay* fight = FightBench::OpenReleased(h, 55, 3);
    if (!fight) {
        state.SkipWithError("no fight");
        return;
    }
    // The round after the third wave.
    Character* hero = fight->Heroes[0].get();
    hero->SetTotalHeroHp(1e9f);
    hero->SetHeroHp(1e9f);
    fight->Round = 3;
    fight->GoRoundBoss();
    // The opening talk, the boss's exit and the escort's entry, until the clock runs.
    for (int i = 0; i < 60 * 20 && !fight->IsBossClock; ++i) h.frame();
    if (!fight->IsBossClock) {
        state.SkipWithError("the escort's clock never started");
        return;
    }
    double frames = 0, driving = 0, hits = 0;
    float hp = hero->GetHeroHp();
    for (auto _ : state) {
        // The clock is wound back before the volleys would stop, so the escort never ends; the hero
        // (a car takes a fifth of it) is healed, so it never falls.
        if (fight->TimeLeft < 10) fight->TimeLeft = 42;
        if (hero->GetHeroHp() < 5e8f) hero->SetHeroHp(1e9f);
        h.frame();
        ++frames;
        if (hero->GetHeroHp() < hp) ++hits;
        hp = hero->GetHeroHp();
        for (const eng::RefPtr<Cars>& car : fight->ListCars)
            if (car->GetActiveCar() == CarDriveThrough) ++driving;
    }
    if (!fight->IsBossClock || fight->IsPauseGame) state.SkipWithError("the escort's clock stopped");
    state.counters["cars"] = static_cast<double>(fight->ListCars.size());
    state.counters["cars_driving"] = frames > 0 ? driving / frames : 0;
    // Cars running the hero over, a minute of the clock (3600 frames).
    state.counters["hits_per_min"] = frames > 0 ? hits * 3600 / frames : 0;
}
BENCHMARK(BM_FightFrame)->Name("BM_FightFrame/boss")->Unit(benchmark::kMicrosecond);

}  // namespace
