// One frame of mode 14 at its heaviest: map 44 at difficulty 3, all three runner lanes let in and
// every runner crossing the stage, all eleven ninjas in play, the hero swinging at whoever is in
// reach. Nothing leaves for good: a runner that has crossed (or been beaten) comes in again from
// the right, the hero shrugs off what it takes, and the clock is kept from running out.
#include <benchmark/benchmark.h>

#include "engine/nodes/Node.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "support/Harness.h"
#include "FightBench.h"

namespace {

class Keeper : public eng::Node {
public:
    explicit Keeper(GamePlay* fight) : fight_(fight) {}
    void update(float) override {
        GamePlay* f = fight_;
        if (f->IsHoldGame || f->IsPauseGame || f->Heroes.empty()) return;
        const DesignLayout layout = DesignLayout::Current();
        const float cx = layout.Centre().x;
        f->TimeLeft = 75;
        f->IsRunLane1 = f->IsRunLane2 = f->IsRunLane3 = true;
        for (auto* lane : {&f->Enemies, &f->EnemiesLane2, &f->EnemiesLane3})
            for (const eng::RefPtr<Character>& r : *lane) {
                const int state = r->getheroActionState();
                if (r->getPositionX() > cx - layout.ScaleX(650) && state != StateGone && state != StateRunningOff &&
                    state != StateBeaten)
                    continue;
                // In again from the right, whole.
                r->StopActionAll();
                r->SetVisiableHero(true);
                r->SetHeroHp(r->GetTotalHeroHp());
                r->SetPostions({cx + layout.ScaleX(650), r->getPositionY()});
                r->setheroActionState(StateMoving);
                r->setMoveX(layout.ScaleX(-5));
                r->RunAction();
            }
        Character* hero = f->Heroes[0].get();
        hero->SetHeroHp(5);
        const int state = hero->getheroActionState();
        if (state == StateHurt || state == StateKnockedDown || state == StateGettingUp || state >= StateBeaten) {
            hero->StopActionAll();
            hero->setheroActionState(StateIdle);
        }
        if (hero->getheroActionState() <= StateMoving) f->AttackClick();
    }

private:
    GamePlay* fight_;
};

void BM_FightFrame(benchmark::State& state, int map) {
    harness::Harness h;
    GamePlay* fight = FightBench::OpenReleased(h, map, 3, 14);
    if (!fight) {
        state.SkipWithError("no fight");
        return;
    }
    const DesignLayout layout = DesignLayout::Current();
    // Every runner on the stage and running, spread across it lane by lane.
    int k = 0;
    for (auto* lane : {&fight->Enemies, &fight->EnemiesLane2, &fight->EnemiesLane3})
        for (const eng::RefPtr<Character>& r : *lane) {
            r->SetPostions({layout.FromCentre(-600.0f + 37.0f * static_cast<float>(k % 33), 0).x, r->getPositionY()});
            r->setheroActionState(StateMoving);
            ++k;
        }
    for (const eng::RefPtr<Character>& n : fight->EnemiesNinja) n->setIsLive(true);
    fight->Heroes[0]->SetPostions(layout.FromCentre(0, -200));
    eng::RefPtr<Keeper> keeper(eng::makeAutoreleased<Keeper>(fight));
    fight->addChild(keeper.get());
    keeper->scheduleUpdate();
    h.advance(1);
    for (auto _ : state) h.frame();
    state.counters["runners"] = static_cast<double>(fight->Enemies.size() + fight->EnemiesLane2.size() +
                                                    fight->EnemiesLane3.size());
    // How many of them are on the stage at the end, and what the hero has scored meanwhile.
    int onStage = 0;
    const float left = layout.FromCentre(-667, 0).x, right = layout.FromCentre(667, 0).x;
    for (auto* lane : {&fight->Enemies, &fight->EnemiesLane2, &fight->EnemiesLane3})
        for (const eng::RefPtr<Character>& r : *lane)
            if (r->getPositionX() >= left && r->getPositionX() <= right) ++onStage;
    state.counters["on_stage"] = onStage;
    state.counters["points"] = fight->CountPoints;
    state.counters["ninjas"] = static_cast<double>(fight->EnemiesNinja.size());
}
BENCHMARK_CAPTURE(BM_FightFrame, ninjas, 44)->Unit(benchmark::kMicrosecond);

}  // namespace
