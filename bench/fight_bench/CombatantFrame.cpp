// One fight frame of N combatants with all their nodes on one layer: a third walk, a third run and
// a third stand idle, each with its per-frame update (moves, clamps, dust puffs, timers) and the
// actions and skeleton clocks that run meanwhile.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Store.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "shell/StoredKeys.h"
#include "support/FightStage.h"
#include "support/Harness.h"

namespace {

void BM_CombatantFrame(benchmark::State& state) {
    harness::Harness h;
    h.store().setInteger(kUserModeGame, 1);
    h.store().setInteger(kUserLastMap, 1);
    harness::FightStage* stage = harness::RunFightStage(h);
    const DesignLayout layout = DesignLayout::Current();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        DataHero record;
        record.ID = i + 1;
        record.HeroName = i == 0 ? "Lee" : "Enemy" + std::to_string(1 + i % 6) + "_HK";
        record.Hp = 1000;
        const float x = -550.0f + 1100.0f * static_cast<float>(i) / static_cast<float>(count);
        const float y = -100.0f - 250.0f * static_cast<float>(i % 5) / 4.0f;
        Character* c = stage->Add(record, layout.FromCentre(x, y), i == 0);
        c->setIsMoveBar(i != 0);
        c->SetAI("Normal", i == 0);
        c->SetALLScale();
        c->SetAllOrder(Character::DepthOrder(c->getPositionY()));
        const int kind = i % 3;  // 0 idle, 1 walk, 2 run
        if (kind == 0) continue;
        const float facing = i % 2 ? 1.0f : -1.0f;
        c->setHuongHero(static_cast<int>(facing));
        c->SetALLScale();
        c->setVelocity(kind == 1 ? eng::Vec2{0.8f * facing, 0.3f} : eng::Vec2{2.0f * facing, 0.5f});
        c->setMoveX(layout.ScaleX(kind == 1 ? 2.0f : 8.0f) * facing);
        c->setMoveY(layout.ScaleY(kind == 1 ? 0.5f : 1.0f));
        c->setheroActionState(StateMoving);
    }
    h.frame();
    // Walkers and runners turn at the stage's ends so they keep moving, puffing dust.
    auto turnAtEdges = [&] {
        for (const auto& c : stage->Combatants) {
            if (c->getheroActionState() != StateMoving) continue;
            const float dx = c->getPositionX() - layout.Centre().x;
            if ((dx > layout.ScaleX(590) && c->getMoveX() > 0) || (dx < -layout.ScaleX(590) && c->getMoveX() < 0)) {
                c->setMoveX(-c->getMoveX());
                c->setHuongHero(-c->getHuongHero());
                c->SetALLScale();
            }
            const float dy = c->getPositionY() - layout.Centre().y;
            if ((dy > -layout.ScaleY(95) && c->getMoveY() > 0) || (dy < -layout.ScaleY(380) && c->getMoveY() < 0))
                c->setMoveY(-c->getMoveY());
        }
    };
    double travelled = 0;
    std::vector<eng::Vec2> last;
    for (const auto& c : stage->Combatants) last.push_back(c->getPosition());
    for (auto _ : state) {
        h.frame();
        turnAtEdges();  // a few comparisons: what the fight's AI does far more of
    }
    for (size_t i = 0; i < last.size(); ++i) {
        const eng::Vec2 d = stage->Combatants[i]->getPosition() - last[i];
        travelled += std::abs(d.x) + std::abs(d.y);
    }
    // Proof of work: the combatants did move (units over the whole run).
    state.counters["travelled"] = travelled;
}
BENCHMARK(BM_CombatantFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
