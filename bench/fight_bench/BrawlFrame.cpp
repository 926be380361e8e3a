// One frame of a story wave in full brawl: map 22 at difficulty 3, the whole first wave live and
// around the hero, the hero and every enemy swinging combos whenever they are free to, every blow
// landing (nobody falls: everyone has hit points to spare).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "support/Harness.h"
#include "FightBench.h"

namespace {

// After the fight's own frame, starts a combo step for every combatant that stands free (the AI's
// and the player's part in a brawl).
class Brawler : public eng::Node {
public:
    explicit Brawler(GamePlay* fight) : fight_(fight) {}
    void update(float) override {
        GamePlay* f = fight_;
        if (f->IsHoldGame || f->IsPauseGame) return;
        Character* hero = f->Heroes.empty() ? nullptr : f->Heroes[0].get();
        if (!hero) return;
        // Nobody falls for good, however long the run.
        refill(hero);
        for (const eng::RefPtr<Character>& e : f->Enemies) refill(e.get());
        // Every free combatant steps back to its place in the ring, faces the other side and
        // swings its next step.
        for (size_t i = 0; i < f->Enemies.size() && i < ring.size(); ++i) {
            Character* e = f->Enemies[i].get();
            if (e->getheroActionState() > StateIdle) continue;
            e->SetPostions(ring[i]);
            f->FlipXHero(e, ring[i].x > hero->getPositionX() ? -1 : 1);
            if (e->getcomboState() <= 5 || e->getcomboState() >= ComboFinished) e->setcomboState(ComboRequested);
            f->AttackHeroAction(e, f->Heroes, true);
        }
        // The hero shrugs off the blows it takes (stuns, falls) and swings on.
        const int state = hero->getheroActionState();
        if (state <= StateIdle || state == StateHurt || state == StateKnockedDown || state == StateGettingUp) {
            hero->StopActionAll();
            hero->setheroActionState(StateIdle);
            hero->SetPostions(centre);
            f->FlipXHero(hero, -hero->getHuongHero());
            f->AttackClick();
        }
    }

    static void refill(Character* c) {
        if (c->GetHeroHp() < 5e5f) c->SetHeroHp(1e6f);
    }

    std::vector<eng::Vec2> ring;
    eng::Vec2 centre;

private:
    GamePlay* fight_;
};

void BM_FightFrame(benchmark::State& state, int map) {
    harness::Harness h;
    GamePlay* fight = FightBench::OpenReleased(h, map, 3);
    if (!fight) {
        state.SkipWithError("no fight");
        return;
    }
    const DesignLayout layout = DesignLayout::Current();
    Character* hero = fight->Heroes[0].get();
    hero->SetTotalHeroHp(1e6f);
    hero->SetHeroHp(1e6f);
    hero->SetPostions(layout.FromCentre(0, -220));
    eng::RefPtr<Brawler> brawler(eng::makeAutoreleased<Brawler>(fight));
    brawler->centre = hero->getPosition();
    // The whole wave on stage, in a ring of reach around the hero.
    for (size_t i = 0; i < fight->Enemies.size(); ++i) {
        Character* e = fight->Enemies[i].get();
        const bool right = i % 2 == 0;
        e->StopActionAll();
        e->SetPostions(layout.FromCentre((right ? 60.0f : -60.0f) + (right ? 1.0f : -1.0f) * static_cast<float>(i),
                                         -220 + static_cast<float>(i % 3) * 8));
        e->SetVisiableHero(true);
        e->setIsLive(true);
        e->SetTotalHeroHp(1e6f);
        e->SetHeroHp(1e6f);
        e->setheroActionState(StateIdle);
        fight->FlipXHero(e, right ? -1 : 1);
        brawler->ring.push_back(e->getPosition());
    }
    fight->addChild(brawler.get());
    brawler->scheduleUpdate();
    h.advance(1);
    double frames = 0, heroSteps = 0;
    int combo = hero->getcomboState();
    for (auto _ : state) {
        h.frame();
        ++frames;
        if (hero->getcomboState() != combo) ++heroSteps;
        combo = hero->getcomboState();
    }
    state.counters["enemies"] = static_cast<double>(fight->Enemies.size());
    // The hero's combo steps a second of fight (60 frames).
    state.counters["hero_steps_per_s"] = frames > 0 ? heroSteps * 60 / frames : 0;
}
BENCHMARK_CAPTURE(BM_FightFrame, brawl, 22)->Unit(benchmark::kMicrosecond);

}  // namespace
