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
    FightBench::StoreFight(h, 1, 55, 3);
    h.runScene(GamePlay::createScene());
    h.frame();
    GamePlay* fight = FightBench::FightOf(h.scene());
    if (!fight || fight->Heroes.empty()) {
        state.SkipWithError("no fight");
        return;
    }
    // The run-in, until the fight is released; then the round after the third wave.
    for (int i = 0; i < 600 && fight->IsHoldGame; ++i) h.frame();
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
    double frames = 0, driving = 0;
    for (auto _ : state) {
        // The clock is wound back before the volleys would stop, so the escort never ends.
        if (fight->TimeLeft < 10) fight->TimeLeft = 42;
        h.frame();
        ++frames;
        for (const eng::RefPtr<Cars>& car : fight->ListCars)
            if (car->GetActiveCar() == CarDriveThrough) ++driving;
    }
    state.counters["cars"] = static_cast<double>(fight->ListCars.size());
    state.counters["cars_driving"] = frames > 0 ? driving / frames : 0;
}
BENCHMARK(BM_FightFrame)->Name("BM_FightFrame/boss")->Unit(benchmark::kMicrosecond);

}  // namespace
