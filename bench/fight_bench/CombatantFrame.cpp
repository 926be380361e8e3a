// One fight frame of N combatants with all their nodes on one layer, each with its per-frame update
// and the actions and skeleton clocks that run meanwhile:
// - BM_CombatantFrame: a third walk, a third run and a third stand idle (moves, clamps, dust puffs,
//   timers);
// - BM_CombatantComboFrame: every combatant in a combo or a special, as the fight's AI keeps them:
//   heroes play their specials and area skill, enemies and bosses their combo steps (each landed on
//   the next combatant, with its HP bars, hit number and spark) and the bosses' specials.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/platform/Store.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "save/StoredKeys.h"
#include "support/FightStage.h"
#include "support/Harness.h"

namespace {

// A stage of `count` combatants spread over the walking band, named by `nameOf(i)`, on the player's
// side when `isHero(i)`; each gets its AI, scale and order.
harness::FightStage* Cast(harness::Harness& h, int count, const std::function<std::string(int)>& nameOf,
                          const std::function<bool(int)>& isHero) {
    h.store().setInteger(kUserModeGame, 1);
    h.store().setInteger(kUserLastMap, 1);
    harness::FightStage* stage = harness::RunFightStage(h);
    const DesignLayout layout = DesignLayout::Current();
    for (int i = 0; i < count; ++i) {
        DataHero record;
        record.ID = i + 1;
        record.HeroName = nameOf(i);
        record.Hp = 1000;
        const float x = -550.0f + 1100.0f * static_cast<float>(i) / static_cast<float>(count);
        const float y = -100.0f - 250.0f * static_cast<float>(i % 5) / 4.0f;
        Character* c = stage->Add(record, layout.FromCentre(x, y), isHero(i));
        c->setIsMoveBar(!isHero(i));
        c->SetAI("Normal", isHero(i));
        c->SetALLScale();
        c->SetAllOrder(Character::DepthOrder(c->getPositionY()));
    }
    return stage;
}

void BM_CombatantFrame(benchmark::State& state) {
    harness::Harness h;
    const int count = static_cast<int>(state.range(0));
    harness::FightStage* stage = Cast(
        h, count, [](int i) { return i == 0 ? std::string("Lee") : "Enemy" + std::to_string(1 + i % 6) + "_HK"; },
        [](int i) { return i == 0; });
    const DesignLayout layout = DesignLayout::Current();
    for (int i = 0; i < count; ++i) {
        Character* c = stage->Combatants[static_cast<size_t>(i)].get();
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

void BM_CombatantComboFrame(benchmark::State& state) {
    const char* const heroes[] = {"Lee", "Stone", "Rocky", "Fuji", "Benny", "Lady"};
    const char* const bosses[] = {"Boss_HK", "Boss_LV", "Boss_NY", "Boss_NV", "Boss_CC"};
    harness::Harness h;
    const int count = static_cast<int>(state.range(0));
    // A third heroes, a third enemies, a third bosses.
    harness::FightStage* stage = Cast(
        h, count,
        [&](int i) {
            if (i % 3 == 0) return std::string(heroes[(i / 3) % 6]);
            if (i % 3 == 1) return "Enemy" + std::to_string(1 + i % 6) + "_HK";
            return std::string(bosses[(i / 3) % 5]);
        },
        [](int i) { return i % 3 == 0; });
    for (int i = 0; i < count; ++i) {
        Character* c = stage->Combatants[static_cast<size_t>(i)].get();
        c->setMaxCombo(4 + i % 3);
        c->setIsBoss(i % 3 == 2);
        if (i % 3 == 2) c->SetAI("Hard", true);  // bosses are strong: the hero sets
        c->setHuongHero(i % 2 ? 1 : -1);
        c->SetALLScale();
    }
    h.frame();
    const DesignLayout layout = DesignLayout::Current();

    // The fight's side of a combo step: the next step or the finisher, and the blow it lands.
    auto comboStep = [&](Character* c, Character* target) {
        if (c->getcomboState() < 6 || c->getcomboState() > 11) {
            c->setcomboType(1 + c->GetHeroId() % 3);
            c->setcomboState(6);
        }
        const bool finisher = c->getcomboState() >= c->getMaxCombo() + 5;
        if (finisher) c->setcomboState(11);
        c->ActionEnemyCombo();
        c->MoveHeroAll(layout.ScaleX(2 * c->getSpeed()), 0, c->getHuongHero(), false);  // the lunge
        c->setcomboState(finisher ? 12 : c->getcomboState() + 1);
        c->setheroActionState(finisher ? 12 : c->getcomboState());
        if (finisher) {  // and it turns round, staying on the stage
            c->setHuongHero(-c->getHuongHero());
            c->SetALLScale();
        }
        if (target->GetHeroHp() < 200) target->SetHeroHp(target->GetTotalHeroHp());
        target->SetHitText(57, finisher ? Character::kCriticalHitFont : Character::kHitFont);
        target->ActionHpEffect(57, finisher);
        target->RunHitText(0.1f);
        target->FightEffectAction(0, -c->getHuongHero());
    };
    // How long each move keeps its combatant busy before the AI starts the next.
    std::vector<double> busyUntil(static_cast<size_t>(count), 0.0);
    std::vector<int> moves(static_cast<size_t>(count), 0);
    long started = 0;
    auto keepBusy = [&] {
        const double now = h.director().gameTime();
        for (int i = 0; i < count; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (now < busyUntil[k]) continue;
            Character* c = stage->Combatants[k].get();
            Character* target = stage->Combatants[(k + 1) % static_cast<size_t>(count)].get();
            const int move = moves[k]++;
            double busy = 0.35;
            if (i % 3 == 0) {  // a hero: special 1, 2, 3, then the area skill
                c->ComboBar->setPercentage(100);
                switch (move % 4) {
                    case 0: c->ActionSpecial1(); busy = 1.3; break;
                    case 1: c->ActionSpecial2(); busy = 0.9; break;
                    case 2: c->ActionSpecial3(); busy = 1.5; break;
                    default:
                        c->setheroActionState(StateAreaSkill);
                        c->AoeSkillAction(0.3f);
                        busy = 1.3;
                }
            } else if (i % 3 == 2 && move % 6 == 5) {  // a boss now and then plays its special
                c->ComboBar->setPercentage(100);
                c->EnemySkill();
                busy = 1.0;
            } else {
                comboStep(c, target);
                busy = i % 3 == 1 ? 0.42 : 0.34;
            }
            busyUntil[k] = now + busy;
            ++started;
        }
    };
    for (auto _ : state) {
        h.frame();
        keepBusy();
    }
    // Proof of work: the moves the combatants played.
    state.counters["moves"] = static_cast<double>(started);
}
BENCHMARK(BM_CombatantComboFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
