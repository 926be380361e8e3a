// The combat's small services that the course of a story fight uses: the controlled hero, the
// fight's sound effects, the special meter's gain, the screen's pulse, timed steps on a
// combatant, and letting go of what a hero carries.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"

// Null when IndexHero lies outside Heroes, so callers test the result before using it.
Character* GamePlay::ControlledHero() const {
    if (IndexHero < 0 || static_cast<size_t>(IndexHero) >= Heroes.size()) return nullptr;
    return Heroes[static_cast<size_t>(IndexHero)].get();
}

// Compares id and name together, not the pointer; a null argument or no controlled hero gives
// false.
bool GamePlay::IsControlledHero(const Character* c) const {
    const Character* h = ControlledHero();
    return c && h && c->GetHeroId() == h->GetHeroId() && c->GetHeroName() == h->GetHeroName();
}

void GamePlay::PlayEffect(const char* file) const {
    if (IsMusicOn && file) eng::Engine::get().audio().playEffect(file);
}

// The fill starts from the percentage the bar shows now and is capped at 100: at 95, a gain of 10
// ends at 100. The closing callback sets the exact end value, and a full bar starts no action.
void GamePlay::AddSpecialMeter(Character* hero, float gain) {
    if (!hero || !hero->ComboBar) return;
    eng::ProgressBar* bar = hero->ComboBar.get();
    const float from = bar->getPercentage();
    if (from >= 100) return;
    const float to = std::min(from + gain, 100.0f);
    bar->runAction(eng::Sequence::create(eng::ProgressFromTo::create(0.2, from, to),
                                         eng::CallFunc::create([to](eng::Node* node) {
                                             static_cast<eng::ProgressBar*>(node)->setPercentage(to);
                                         })));
}

// Waits 0.35 s, then pulses the whole layer for 0.18 s; the last step must return to 1.0 or the
// fight would stay enlarged.
void GamePlay::ShakeScreen() {
    using namespace eng;
    runAction(Sequence::create(DelayTime::create(0.35), ScaleTo::create(0.01, 1.04f), ScaleTo::create(0.04, 1.01f),
                               ScaleTo::create(0.02, 1.03f), ScaleTo::create(0.04, 1.0f),
                               ScaleTo::create(0.03, 1.015f), ScaleTo::create(0.04, 1.0f)));
}

void GamePlay::Schedule(Character* c, std::vector<std::pair<double, std::function<void(Character&)>>> steps) {
    if (!c || steps.empty()) return;
    std::vector<eng::Action*> actions;
    for (auto& [delay, fn] : steps) {
        if (delay > 0) actions.push_back(eng::DelayTime::create(delay));
        actions.push_back(eng::CallFunc::create(
            [fn = std::move(fn)](eng::Node* node) { fn(*static_cast<Character*>(node)); }));
    }
    c->runAction(eng::Sequence::create(actions));
}

void GamePlay::DropPickUp(Character* carrier, bool crate) {
    if (!carrier) return;
    if (crate) {
        // Walks a copy, so a change to ListBoxes during the drop cannot upset the loop.
        for (const eng::RefPtr<Boxes>& box : std::vector<eng::RefPtr<Boxes>>(ListBoxes)) {
            if (box->GetBoxId() != carrier->getIdBoxPick() || !box->getIsPickUp() || box->getBoxesState() != BoxLifted)
                continue;
            carrier->setIdBoxPick(0);
            IdBoxNear = 0;
            box->DropUpBox();
        }
        return;
    }
    // Taken by value now, because the landing step runs 0.3 s later without touching the carrier.
    const int carrierOrder = carrier->getLocalZOrder();
    const float carrierY = carrier->getPositionY();
    for (const eng::RefPtr<Character>& e : CharacterList(Enemies)) {
        if (e->GetHeroId() != carrier->getIdLift() || !e->getBeLift() || e->getheroActionState() != StateLifted)
            continue;
        e->StopActionAll();
        IdBoxNear = 0;
        e->setBeLift(false);
        // Brings the enemy from over the carrier's head down to the carrier's own height, keeping
        // its x.
        e->runAction(eng::MoveTo::create(0.3, {e->getPositionX(), carrierY}));
        e->FallDownAction();
        // The first delay equals the fall's 0.3 s, so the shadow hidden at pick-up returns on
        // landing; the surrender follows at 0.6 s.
        Schedule(e.get(), {{0.3, [carrierOrder](Character& c) {
                                c.ShadowSprite->setVisible(true);
                                c.ShadowSprite->setPosition(c.getPositionX(), c.getPositionY() + fightgeo::Dy(45));
                                // An enemy level with or behind the carrier is drawn just in
                                // front: with both at 40 it goes to 41.
                                if (c.getLocalZOrder() <= carrierOrder) c.SetAllOrder(carrierOrder + 1);
                            }},
                           {0.3, [](Character& c) { c.SurrenderAction(); }}});
    }
}
