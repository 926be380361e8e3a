// One whole story fight of the first saga's boss map (mode 1, the map's own quest, Easy), played by
// the scripted player through the move pad and the attack button with a Lee trained for the map:
// the run-in, three waves with the traffic and the walks on between them, each frame a fixed
// 1/60 s of game time, until the boss round is due after the third wave. A fight that does not
// get there (the hero fell, or 900 s of game time passed) stops the benchmark with an error, so
// the figure always stands for the whole course.
// The counter x_realtime is the game time simulated per second of wall-clock time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "FightBench.h"
#include "engine/Director.h"
#include "fight/GamePlay.h"
#include "support/Harness.h"
#include "support/ScriptedPlayer.h"

namespace {

// Whether the fight's waves are over: it has left the scene, its offer waits for an answer (the
// player fell), or the boss round is due (the third wave is beaten and gone).
bool Done(const GamePlay* f) { return !f || f->IsShowMessage || f->Round >= 4; }

void BM_StoryFight(benchmark::State& state) {
    harness::Harness h;
    FightBench::StoreFight(h, 1, 11, 1);
    // Strong enough for every wave of the map, with so many hit points that its enemies never
    // bring him down: whatever the draws, each fight reaches the boss round.
    if (!harness::TrainHero("Lee", 8, 20)) {
        state.SkipWithError("the hero cannot be trained");
        return;
    }
    double gameSeconds = 0, wallSeconds = 0;
    int fights = 0;
    for (auto _ : state) {
        FightBench::StoreFight(h, 1, 11, 1);
        const auto started = std::chrono::steady_clock::now();
        const double from = h.director().gameTime();
        h.runScene(GamePlay::createScene());
        h.frame();
        harness::ScriptedPlayer player(h);
        player.PlayUntil([&] { return Done(player.Fight()); }, 900);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        gameSeconds += h.director().gameTime() - from;
        ++fights;
        const GamePlay* f = player.Fight();
        if (!f || f->Round < 4) {
            const std::string how = !f                ? std::string("the fight left the scene")
                                    : f->IsShowMessage ? "the hero fell in wave " + std::to_string(f->Round)
                                                       : "900 s passed in wave " + std::to_string(f->Round);
            const std::string why = "fight " + std::to_string(fights) + " did not reach the boss round: " + how;
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = fights > 0 ? gameSeconds / fights : 0;
}
BENCHMARK(BM_StoryFight)->Unit(benchmark::kMillisecond);

}  // namespace
