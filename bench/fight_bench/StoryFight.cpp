// One whole story fight of the first saga's boss map (mode 1, the map's own quest, Easy), played by
// the scripted player through the move pad and the attack button with a Lee trained for the map:
// the run-in, three waves with the traffic and the walks on between them, each frame a fixed
// 1/60 s of game time. A fight ends with
// its result (the loading screen takes over) or when the boss round is due, after the third wave.
// The counter x_realtime is the game time simulated per second of wall-clock time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "FightBench.h"
#include "engine/Director.h"
#include "fight/GamePlay.h"
#include "support/Harness.h"
#include "support/ScriptedPlayer.h"

namespace {

// Whether the fight is over as far as its waves go: it has left the scene, its offer waits for an
// answer (the player fell), or the third wave is beaten and gone.
bool Done(const GamePlay* f) {
    if (!f) return true;
    if (f->IsShowMessage) return true;
    return f->Round >= 3 && f->CheckAllEnemyDie(false) && f->CheckAllCarOut() && f->CheckAllEnemyOut(f->Enemies);
}

void BM_StoryFight(benchmark::State& state) {
    harness::Harness h;
    FightBench::StoreFight(h, 1, 11, 1);
    if (!harness::TrainHero("Lee", 8, 3)) state.SkipWithError("the hero cannot be trained");
    double gameSeconds = 0, wallSeconds = 0;
    int wins = 0, falls = 0, fights = 0;
    for (auto _ : state) {
        FightBench::StoreFight(h, 1, 11, 1);
        const auto started = std::chrono::steady_clock::now();
        const double from = h.director().gameTime();
        h.runScene(GamePlay::createScene());
        h.frame();
        harness::ScriptedPlayer player(h);
        player.PlayUntil([&] { return Done(player.Fight()); }, 900);
        const GamePlay* f = player.Fight();
        if (f && f->IsShowMessage) ++falls;
        else if (f && f->Round >= 3) ++wins;
        ++fights;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        gameSeconds += h.director().gameTime() - from;
    }
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = fights > 0 ? gameSeconds / fights : 0;
    state.counters["waves_won"] = fights > 0 ? static_cast<double>(wins) / fights : 0;
    state.counters["falls"] = falls;
}
BENCHMARK(BM_StoryFight)->Unit(benchmark::kMillisecond);

}  // namespace
