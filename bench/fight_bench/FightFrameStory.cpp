// One frame of a story fight's start on the boss map of the first saga at Hard: the hero and the
// first wave running in, the HUD sliding into its slots, the start banner, and every HUD animation
// running at once (the cut-in with its scrolling strips, the boss warning with its strips, the
// combo button's offer, the hit counter's pulse, the pad waking). A fresh fight is opened (outside
// the timing) every 1.5 s, while the wave is still running in, so every measured frame is one of
// the start; a hit every quarter second keeps the counter pulsing.
#include <benchmark/benchmark.h>

#include "FightBench.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/ActionManager.h"
#include "fight/GamePlay.h"
#include "support/Harness.h"

namespace {

// Opens the fight and sets every HUD animation going.
GamePlay* OpenStoryStart(harness::Harness& h) {
    h.runScene(GamePlay::createScene());
    h.frame();
    h.frame();
    GamePlay* fight = FightBench::FightOf(h.scene());
    if (!fight) return nullptr;
    const Character* hero = fight->Heroes.empty() ? nullptr : fight->Heroes[0].get();
    fight->ShowEffectSkill(true, hero ? hero->getPositionY() : 300, hero ? hero->getLocalZOrder() : 100);
    fight->ShowWarningBoss(true);
    fight->ShowComboBt(true, 255);
    fight->CountCombo = 21;
    fight->CountComboEffect();
    fight->ShowPadMove(true);
    return fight;
}

void BM_FightFrame(benchmark::State& state) {
    harness::Harness h;
    FightBench::StoreFight(h, 1, 11, 3);

    GamePlay* fight = OpenStoryStart(h);
    int frames = 0;
    size_t actions = 0;  // the most seen running after a frame
    for (auto _ : state) {
        // The wave is still running in 1.5 s after the start; then a fresh fight starts.
        if (++frames > 90 || !fight) {
            state.PauseTiming();
            fight = OpenStoryStart(h);
            frames = 0;
            state.ResumeTiming();
        }
        // A hit every quarter second keeps the counter pulsing, and the pad wakes and rests.
        if (fight && frames % 15 == 0) {
            ++fight->CountCombo;
            fight->CountComboEffect();
            fight->ShowPadMove(frames % 30 == 0);
        }
        h.frame();
        const size_t running = h.engine().actions().runningActionCount();
        if (running > actions) actions = running;
    }
    state.counters["combatants"] = fight ? static_cast<double>(fight->Heroes.size() + fight->Enemies.size()) : 0;
    state.counters["actions"] = static_cast<double>(actions);
}
BENCHMARK(BM_FightFrame)->Name("BM_FightFrame/story")->Unit(benchmark::kMicrosecond);

}  // namespace
