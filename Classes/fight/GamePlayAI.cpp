// What enemies, bosses and the partner think, once a frame each: a thought drawn from the deck
// (guard, reposition, combo, combo with a finisher), the reach to the opponent they are engaged
// with, stepping in and out, walking round a hero another enemy already presses, attack steps with
// their cool-down, the finishers of bosses and the partner, and the end of each thought on its
// timer.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightAI.h"
#include "fight/GamePlay.h"

using fightai::P;
using fightai::V;

namespace {

// A thought's timer starts at its first action.
void StartTimer(Character* c) {
    if (c->getTimeFinish() == 0) c->setTimeFinish(0.01f);
}

bool AtOrPastSideEdge(const Character* c, const AIRules::Stage& s) {
    return c->getPositionX() >= s.R() || c->getPositionX() <= s.L();
}

// Whether a combo step may start for c: an attack is asked for once no step runs.
void RequestStep(Character* c) {
    if (c->getcomboState() <= 5) {
        c->setheroActionState(StateAttack);
        c->setcomboState(ComboRequested);
    }
}

}  // namespace

// ---- shared steps

void GamePlay::AIThoughtEnd(Character* c) {
    c->setAIControl(ThinkNone);
    c->setTimeFinish(0);
    // One running off the stage, waiting off it or walking in keeps at it, as through the other
    // stand-stills: stood up out there, a special would stand for good.
    if (!StaysAsItIs(c)) c->setheroActionState(StateReady);
}

void GamePlay::DrawThought(Character* c) {
    if (c->getheroActionState() != StateIdle || c->getAIControl() != ThinkNone || c->getTimeFinish() != 0) return;
    const std::vector<int>& deck = c->getThink();
    const int i = fightai::Random().rangeInt(0, 99);
    if (static_cast<size_t>(i) < deck.size()) c->setAIControl(deck[static_cast<size_t>(i)]);
}

void GamePlay::StartGuard(Character* c) {
    if (c->getTimeFinish() != 0) return;
    c->setTimeFinish(0.01f);
    c->IdleAction();
}

void GamePlay::FaceTowards(Character* c, float x) {
    if (c->getPositionX() > x) FlipXHero(c, FacingLeft);
    else if (c->getPositionX() < x) FlipXHero(c, FacingRight);
}

void GamePlay::FaceOpponent(Character* c) {
    if (c->getIsEnemies()) {
        const Character* controlled = ControlledHero();
        for (const eng::RefPtr<Character>& h : Heroes) {
            if (h->GetHeroId() != c->getIdEnemy()) continue;
            if (ModeGame == ModeBeatBox) {
                // The arena's enemies stand in the scrolling panel.
                if (!controlled) continue;
                const float x = c->getPositionX() - SceneMoveX, hx = controlled->getPositionX();
                if (x > hx) FlipXHero(c, FacingLeft);
                else if (x < hx) FlipXHero(c, FacingRight);
            } else {
                FaceTowards(c, h->getPositionX());
            }
        }
        return;
    }
    for (const eng::RefPtr<Character>& e : Enemies)
        if (e->GetHeroId() == c->getIdEnemy()) FaceTowards(c, e->getPositionX());
    if (c->getIsVip() && c->getIdEnemy() == 100)
        if (const Character* hero = ControlledHero()) FaceTowards(c, hero->getPositionX());
}

float GamePlay::MeterPercent(Character* c) const {
    const auto kept = SpecialMeters.find(c);
    if (kept != SpecialMeters.end()) return kept->second.value;
    return c->ComboBar ? c->ComboBar->getPercentage() : 0;
}

bool GamePlay::PartnerDodgesCar(Character* c) {
    if (c->getIsEnemies() || CountCars < 1) return false;
    const eng::Vec2 dodge = AICrossCar(c);
    if (dodge == eng::Vec2{0, 0}) return false;
    if (c->getPosition() == c->getRandomMove()) c->setRandomMove(dodge);
    AIMove(c, c->getRandomMove());
    return true;
}

// ---- queries

bool GamePlay::IsComboAttack(Character* c) {
    const int k = c->getcomboState() - ComboRequested;
    return k >= 0 && k <= 4 && c->getMaxCombo() > k && c->getRandomCombo() > k;
}

bool GamePlay::CheckSameSide(Character* c, Character* target) {
    const float tx = target->getPositionX(), cx = c->getPositionX();
    for (const eng::RefPtr<Character>& e : Enemies) {
        if (e->getIndexAttack() != AttackMain || e->getIdEnemy() != target->GetHeroId() || !e->getIsLive()) continue;
        const float ex = e->getPositionX();
        if ((cx > tx && ex > tx) || (cx < tx && ex < tx)) return true;
    }
    return false;
}

bool GamePlay::InTheFight(const Character* c) {
    return c->GetHeroHp() > 0 && c->getheroActionState() <= StateAreaSkill;
}

Character* GamePlay::FindTarget(Character* c, float maxDistance) {
    Character* nearest = nullptr;
    float best = maxDistance;
    for (const eng::RefPtr<Character>& h : Heroes) {
        if (h->getheroActionState() > StateAreaSkill) continue;
        const float d = c->getPosition().distance(h->getPosition());
        if (d < best) {
            best = d;
            nearest = h.get();
        }
    }
    return nearest;
}

// ---- one decision

void GamePlay::AIntelligence(Character* c, CharacterList opponents, bool isEnemy) {
    if (!c) return;
    const AIRules::Stage s = fightai::StageNow();
    const float reach = c->getRangeAtk();

    if (c->getIndexAttack() >= AttackSecond && c->getIdEnemy() >= 1) {
        for (const eng::RefPtr<Character>& opponent : opponents) {
            Character* t = opponent.get();
            if (t->GetHeroId() != c->getIdEnemy()) continue;
            if (isEnemy && c->getPChangeSide() != eng::Vec2{0, 0}) {
                // On its way round the target.
                c->setAIControl(ThinkMove);
                StartTimer(c);
                AIMove(c, c->getPChangeSide());
                if (c->getPosition() == c->getPChangeSide()) c->setPChangeSide({0, 0});
                continue;
            }
            const float d = c->getPosition().distance(t->getPosition());
            const int ts = t->getheroActionState();
            const float tx = t->getPositionX();
            if (isEnemy && c->getIndexAttack() == AttackSecond && d < s.Dx(250) && CheckSameSide(c, t) &&
                c->getheroActionState() <= StateMoving && c->getcomboState() == ComboNone &&
                tx >= s.L() + 1.6f * reach && tx <= s.R() - 1.6f * reach &&
                (ts == StateReady || ts == StateIdle || (ts >= StateGrab && ts <= StateAreaSkill)) &&
                !RefusedPoint(c, ChangeSidePoint(c, t))) {
                // The second attacker goes round to the target's free side (where the band leaves
                // it a way: else it fights from where it stands).
                c->setAIControl(ThinkMove);
                StartTimer(c);
                AIChangeSide(c, t);
                continue;
            }
            if (t->GetHeroHp() <= 0) {
                c->setIdEnemy(0);
                c->setTimeFinish(0);
                c->setAIControl(ThinkNone);
                c->setIndexAttack(AttackFree);
                continue;
            }
            DrawThought(c);
            if (d >= 0 && d <= reach) {
                if (c->getTimeNextAttack() > 0 && c->getTimeFinish() == 0) {
                    // Cooling down: a guard thought already spent, so it turns to its target and
                    // thinks again.
                    c->setAIControl(ThinkWait);
                    c->setTimeFinish(0.6f);
                } else if (IsComboAttack(c) && c->getTimeFinish() == 0 && !t->getIsVip()) {
                    c->setAIControl(ThinkCombo);
                }
                AIActionInRange(c, opponents, t, isEnemy);
            } else {
                if (AtOrPastSideEdge(c, s) && d <= 2 * reach) c->setAIControl(ThinkMove);
                AIActionOutRange(c, opponents, t);
                // Too far: the slot goes back, the target is kept.
                if (d > 2 * reach + s.Dx(5) && c->getIsEnemies()) c->setIndexAttack(AttackFree);
            }
        }
        return;
    }

    DrawThought(c);
    // Only an opponent in the fight: one beaten, waiting off the stage or gone, taken here, was
    // dropped at the next decision (above) and taken again at the one after, for good.
    Character* inReach = nullptr;
    for (const eng::RefPtr<Character>& opponent : opponents)
        if (InTheFight(opponent.get()) && CheckInRange(c->getPosition(), opponent->getPosition(), reach, s.Dy(20)))
            inReach = opponent.get();
    if (inReach) {
        if (c->getIdEnemy() == 0) {
            c->setIdEnemy(inReach->GetHeroId());
            c->setIndexAttack(AttackSecond);
        }
        AIActionInRange(c, opponents, inReach, isEnemy);
        return;
    }

    if (isEnemy) {
        int standing = 0;
        for (const eng::RefPtr<Character>& e : Enemies)
            if (e->getheroActionState() < StateBeaten) ++standing;
        if (standing == 1) {
            // The last enemy of the wave goes for the last hero still in the fight.
            Character* hero = nullptr;
            for (const eng::RefPtr<Character>& h : Heroes) {
                if (h->getheroActionState() > StateAreaSkill) continue;
                hero = h.get();
                c->setIdEnemy(hero->GetHeroId());
                c->setIndexAttack(AttackMain);
            }
            if (!hero) return;
            if (c->getPosition().distance(hero->getPosition()) <= reach) AIActionInRange(c, opponents, hero, isEnemy);
            else AIActionOutRange(c, opponents, hero);
            return;
        }
    }

    if (AtOrPastSideEdge(c, s)) {
        c->setAIControl(ThinkMove);
        if (isEnemy) {
            // Back into the screen on its own row.
            Character* t = FindTarget(c, s.Dx(3000));
            if (t) RandomMove(c, t);
            else c->setRandomMove(V(AIRules::WanderPoint(s, P(c->getPosition()), reach, fightai::Draw())));
            c->setRandomMove({c->getRandomMove().x, c->getPositionY()});
        } else {
            c->setRandomMove(V(AIRules::WanderPoint(s, P(c->getPosition()), reach, fightai::Draw())));
        }
        AIMove(c, c->getRandomMove());
        return;
    }
    AIActionOutRange(c, opponents, nullptr);
}

void GamePlay::AIActionInRange(Character* c, CharacterList opponents, Character* t, bool isEnemy) {
    if (!c || !t) return;
    const AIRules::Stage s = fightai::StageNow();
    const float d = c->getPosition().distance(t->getPosition());
    const float reach = c->getRangeAtk();
    const bool aligned = std::fabs(t->getPositionY() - c->getPositionY()) <= s.Dy(20);
    switch (c->getAIControl()) {
        case ThinkWait:
            StartGuard(c);
            return;
        case ThinkMove: {
            StartTimer(c);
            if (PartnerDodgesCar(c)) return;
            if (!aligned) AIThoughtEnd(c);
            else if (d <= s.Dx(60)) AIRunOut(c, t, false);
            else if (d >= reach - s.Dx(5)) AIRunIn(c, t);
            else AIThoughtEnd(c);
            return;
        }
        case ThinkCombo:
        case ThinkSpecialCombo:
            break;
        default:
            return;
    }
    if (c->getTimeFinish() != 0) return;

    // The cool-down rule. A cool-down run out (or nearly) still starts the thought's timer, so the
    // thought ends and the combatant thinks again.
    auto coolDown = [c] {
        const float left = c->getTimeNextAttack();
        if (left > 0.45f) AIThoughtEnd(c);
        else c->setTimeFinish(std::max(left, 0.01f));
    };
    if (!aligned) {
        if (c->getIndexAttack() >= AttackSecond) AIRunIn(c, t);
        else AIThoughtEnd(c);
        return;
    }
    if (d > 0 && d <= s.Dx(60) && c->getIndexAttack() >= AttackSecond) {
        c->setTimeFinish(0.01f);
        c->setAIControl(ThinkMove);
        AIRunOut(c, t, false);
        return;
    }
    const int ts = t->getheroActionState();
    if (d > s.Dy(60) && d <= reach && c->getheroActionState() != StateHurt && ts <= StateCombo5 && ts != StatePickUp) {
        if (IsControlledHero(t)) {
            if (ts == StateMoving) {
                AIThoughtEnd(c);
                return;
            }
            t->setIdEnemy(c->GetHeroId());
            AIAttack(c, opponents, t, isEnemy);
        } else if (t->getIsMoveBar() && ts == StateGrab) {
            coolDown();
        } else {
            AIAttack(c, opponents, t, isEnemy);
        }
        return;
    }
    coolDown();
}

void GamePlay::AIActionOutRange(Character* c, CharacterList opponents, Character* t) {
    if (!c) return;
    switch (c->getAIControl()) {
        case ThinkWait:
            if (c->getTimeFinish() != 0) {
                AIThoughtEnd(c);
                return;
            }
            c->setTimeFinish(0.01f);
            c->setAIControl(ThinkWait);
            c->IdleAction();
            return;
        case ThinkMove:
            break;
        default:
            AIThoughtEnd(c);
            return;
    }
    StartTimer(c);
    if (PartnerDodgesCar(c)) return;
    const float reach = c->getRangeAtk();
    if (t && c->getIndexAttack() >= AttackSecond) {
        const int ts = t->getheroActionState();
        if (ts == StatePickUp || ts == StateGrab) {
            AIRunIn(c, t);
            return;
        }
        if (c->getPosition() != c->getRandomMove()) {
            AIMove(c, c->getRandomMove());
            return;
        }
        // Arrived: a new point around the target (y drawn first).
        eng::Random& random = fightai::Random();
        const float y = random.rangeFloat(t->getPositionY() - reach / 2, t->getPositionY() + reach / 2);
        const float mx = 2 * c->getMoveX() * FrameSteps;  // two of its steps
        const float x = random.rangeFloat(t->getPositionX() - reach + mx, t->getPositionX() + reach - mx);
        c->setRandomMove({x, y});
        AIMove(c, c->getRandomMove());
        return;
    }
    if (c->getPosition() == c->getRandomMove() || c->getRandomMove() == eng::Vec2{0, 0}) {
        const AIRules::Stage s = fightai::StageNow();
        if (Character* near = FindTarget(c, 1.5f * reach)) {
            RandomMove(c, near);
            c->setIdEnemy(near->GetHeroId());
        } else {
            c->setRandomMove(V(AIRules::WanderPoint(s, P(c->getPosition()), reach, fightai::Draw())));
        }
        if (c->getPosition() == c->getRandomMove()) AIThoughtEnd(c);
    }
    AIMove(c, c->getRandomMove());
}

void GamePlay::AIAttack(Character* c, CharacterList opponents, Character* t, bool isEnemy) {
    if (!c || !t) return;
    FaceTowards(c, t->getPositionX());
    if (c->getcomboType() == ComboSetNone) c->setcomboType(fightai::Random().rangeInt(1, 3));
    const int combo = c->getcomboState();
    auto step = [&](bool enemyLook) {
        RequestStep(c);
        AttackHeroAction(c, opponents, enemyLook);
        c->setTimeFinish(0.01f);
        c->setAIControl(ThinkCombo);
        c->setEndComboTime(2);
    };

    if (!c->getIsEnemies() || !isEnemy) {
        // The partner plays a finisher once its combo and its meter are far enough.
        const float meter = MeterPercent(c);
        if (c->getAIControl() == ThinkSpecialCombo &&
            ((combo == 9 && meter >= 33) || (combo == 10 && meter >= 66) || (combo == 11 && meter >= 100))) {
            SettleSpecialMeter(c);
            OpenCutIn(c, t, CutInBackdrop(c->GetHeroName()));
            ActionsCombo(c, opponents);
            return;
        }
        step(isEnemy);
        return;
    }
    if (c->getIsBoss()) {
        if (combo > 8 && c->getAIControl() == ThinkSpecialCombo) {
            OpenCutIn(c, nullptr, "specialBgB.png");
            ActionsCombo(c, opponents);
            return;
        }
        step(true);
        return;
    }
    if (c->getAIControl() != ThinkCombo) {
        AIThoughtEnd(c);  // plain enemies never play finishers
        return;
    }
    step(true);
    if (c->getcomboState() == ComboFinished) {
        c->setTimeNextAttack(static_cast<float>(c->getAIMode()) + (t->getIsVip() ? 5.0f : 2.0f));
        c->setRandomCombo(fightai::Random().rangeInt(0, c->getMaxCombo()));
    }
}

// ---- the thought's timer and end

void GamePlay::AIFinishThink(Character* c, float dt) {
    if (!c) return;
    if (c->getTimeFinish() >= 0.01f) c->setTimeFinish(c->getTimeFinish() + dt);
    const int thought = c->getAIControl();
    const double timer = c->getTimeFinish();
    if (thought == ThinkNone && c->getheroActionState() == StateReady && timer == 0) {
        c->setheroActionState(StateIdle);
        c->IdleAction();
        return;
    }
    if (thought == ThinkWait && timer >= 0.6) {
        AIThoughtEnd(c);
        FaceOpponent(c);
    } else if (thought == ThinkMove && timer >= 0.45) {
        FaceOpponent(c);
        AIThoughtEnd(c);
        if (c->getIsVip()) c->setIdEnemy(100);
        if (c->getIsThrower()) c->setRandomMove(c->getPosition());
    } else if (((thought == ThinkCombo || thought == ThinkSpecialCombo) && timer >= 0.45) ||
               (thought == ThinkJump && timer >= 2.0)) {
        AIThoughtEnd(c);
    }
}
