// The attack slots: every hero on the player's side has a main attacker (4) and a second
// attacker (3) among the enemies, so only two press it at a time; the others wait or walk round.
// Among the throwers, the one nearest the controlled hero is the active one.
#include <cmath>

#include "fight/FightAI.h"
#include "fight/GamePlay.h"

namespace {

// An enemy that counts as holding a slot: in the fight, in play and no thrower.
bool Counts(const Character* e) {
    return e->getheroActionState() <= StateAreaSkill && e->getIsLive() && !e->getIsThrower();
}

}  // namespace

int GamePlay::FindIndexActtack(int heroId, int slot) {
    int n = 0;
    for (const eng::RefPtr<Character>& e : Enemies)
        if (e->getIndexAttack() == slot && e->getIdEnemy() == heroId && Counts(e.get())) ++n;
    return n;
}

int GamePlay::SetIndexActtack(Character* hero, int slot, float, float) {
    if (!hero) return 1000;
    // A hero getting up, in its area skill or out of the fight gets no new attacker.
    if (hero->getheroActionState() > StateKnockedDown) return 1000;
    float best = DesignLayout::Current().VisibleSize().width;
    int result = 1000;
    for (size_t i = 0; i < Enemies.size(); ++i) {
        const Character* e = Enemies[i].get();
        const int held = e->getIndexAttack();
        if (held >= slot || held == AttackNever || held == AttackOut) continue;
        const float d = e->getPosition().distance(hero->getPosition());
        if (!(d < best) || !e->getIsLive() || e->getIsThrower()) continue;
        result = static_cast<int>(i);
        best = d;
    }
    return result;
}

bool GamePlay::CheckInRange(eng::Vec2 a, eng::Vec2 b, float range, float band) {
    return a.distance(b) <= range && a.y >= b.y - band && a.y <= b.y + band;
}

void GamePlay::CheckIndexActtack() {
    if (Heroes.empty() || Enemies.empty()) return;
    auto release = [this](const Character* hero, int slot) {
        for (const eng::RefPtr<Character>& e : Enemies)
            if (e->getIndexAttack() == slot && e->getIsLive() && e->getIdEnemy() == hero->GetHeroId() &&
                !e->getIsThrower()) {
                e->setIndexAttack(AttackFree);
                e->setIdEnemy(0);
            }
    };
    auto assign = [this](Character* hero, int slot) {
        const int index = SetIndexActtack(hero, slot, 0, 0);
        if (index >= 1000) return;
        Character* e = Enemies[static_cast<size_t>(index)].get();
        e->setIdEnemy(hero->GetHeroId());
        e->setIndexAttack(slot);
    };
    // `alwaysRelease`: with two heroes a slot held by none is released too, which frees an enemy
    // still marked for it in a state that no longer counts.
    auto settle = [&](Character* hero, int slot, bool alwaysRelease) {
        const int n = FindIndexActtack(hero->GetHeroId(), slot);
        if (n == 1) return;
        if (n >= 2 || alwaysRelease) release(hero, slot);
        assign(hero, slot);
    };
    if (Heroes.size() < 2) {
        Character* hero = Heroes[0].get();
        settle(hero, AttackMain, false);
        settle(hero, AttackSecond, false);
        return;
    }
    // The escorted person's attackers are chosen first.
    Character* first = (ModeGame == ModeQuest5 ? Heroes[1] : Heroes[0]).get();
    Character* second = (ModeGame == ModeQuest5 ? Heroes[0] : Heroes[1]).get();
    for (Character* hero : {first, second}) {
        settle(hero, AttackMain, true);
        settle(hero, AttackSecond, true);
    }
}

void GamePlay::CheckIndexBoomer(CharacterList list) {
    const Character* hero = ControlledHero();
    if (!hero || hero->getheroActionState() > StateKnockedDown) return;
    eng::Vec2 p = hero->getPosition();
    if (ModeGame == ModeBeatBox) p.x += SceneMoveX;  // the specials live in the scrolling panel
    float best = DesignLayout::Current().VisibleSize().width;
    Character* nearest = nullptr;
    for (const eng::RefPtr<Character>& c : list) {
        if (!c->getIsThrower()) continue;
        const float d = c->getPosition().distance(p);
        if (d < best) {
            best = d;
            nearest = c.get();
        }
    }
    if (!nearest) return;
    for (const eng::RefPtr<Character>& c : list) {
        if (ModeGame == ModeNinja) {
            // The marks age: the last active one and the one before keep a trace.
            const int mark = c->getIndexAttack();
            c->setIndexAttack(mark == AttackMain ? AttackSecond : mark == AttackSecond ? AttackNever : AttackFree);
        } else {
            c->setIndexAttack(AttackFree);
        }
    }
    nearest->setIndexAttack(AttackMain);
}
