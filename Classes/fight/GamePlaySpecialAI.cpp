// The special enemies and the escorted person think their own way. A bomb thrower keeps its
// distance and lobs a bomb that knocks down whoever stands in its marker about two seconds later;
// a jumper keeps its distance and leaps onto the hero (a ninja vanishes and strikes instead); on
// the clock (the boss round, the crate arena, the ninja event) they throw and vanish at the
// controlled hero in turns. The escorted person never attacks: it flees an enemy that has come
// within that enemy's reach, and otherwise follows the controlled hero.
#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "fight/FightAI.h"
#include "fight/GamePlay.h"

using fightai::P;
using fightai::V;

namespace {

// A finish time of 0 reads as a clock that has not started, and 0.01 marks it as running. A clock
// already running is left alone, so a call made every frame does not keep setting it back.
void StartTimer(Character* c) {
    if (c->getTimeFinish() == 0) c->setTimeFinish(0.01f);
}

}  // namespace

// ---- shared steps

Character* GamePlay::SpecialTarget(Character* c) {
    // In ModeQuest3 and ModeQuest4 the target is searched for within 3000 design units; elsewhere
    // it is the controlled hero. The result can be null, and then the enemy id from an earlier
    // call stays in place, so callers test the pointer and not the id.
    Character* t = ModeGame == ModeQuest3 || ModeGame == ModeQuest4 ? FindTarget(c, fightai::StageNow().Dx(3000))
                                                                    : ControlledHero();
    if (t) c->setIdEnemy(t->GetHeroId());
    return t;
}

// One hero in a state above StateAreaSkill is enough to stop the special enemies, even if another
// hero still stands; CheckHeroDie uses the same limit. ModeCarRun asks the hero's car instead and
// never looks at the list of heroes.
bool GamePlay::SpecialMayAct(const Character* c) const {
    if (c->getheroActionState() == StateReady || !c->getIsLive()) return false;
    if (ModeGame == ModeCarRun) return HeroCar && HeroCar->GetActiveCar() != 0;
    for (const eng::RefPtr<Character>& h : Heroes)
        if (h->getheroActionState() > StateAreaSkill) return false;
    return true;
}

// Every call draws a new point. It is stored as the random move as well as walked to, because that
// is where later steps look for the current goal.
void GamePlay::SideWander(Character* c) {
    const AIRules::Point p =
        AIRules::SideWanderPoint(fightai::StageNow(), P(c->getPosition()), c->getRangeAtk(), fightai::Draw());
    c->setRandomMove(V(p));
    AIMove(c, V(p));
}

void GamePlay::FaceControlledHero(Character* c) {
    if (const Character* hero = ControlledHero()) FaceTowards(c, hero->getPositionX());
}

// The thrower or ninja leaves only when its bomb clock is back at 0. BoomerBlast sets it to 0, so
// a bomb still counting when time runs out explodes before its thrower is gone.
void GamePlay::GoOffAtClockEnd(Character* c, int timeLeft) {
    if (timeLeft <= 0 && c->getTimeBoom() == 0) c->setheroActionState(StateGone);
}

// Returns the first match in list order, not the nearest one. The distance is measured against the
// other thrower's reach: if that is 200, it counts as beside c up to 100 away.
Character* GamePlay::CheckSamePostion(Character* c) {
    for (const eng::RefPtr<Character>& e : Enemies)
        if (e->GetHeroId() != c->GetHeroId() && e->getIsLive() && e->getIsThrower() &&
            e->getPosition().distance(c->getPosition()) <= 0.5f * e->getRangeAtk())
            return e.get();
    return nullptr;
}

// Only x changes, so it steps aside along its own line. The target may be null; its x is then
// passed as 0 together with the null pointer.
void GamePlay::AIBoomerRunOut(Character* c, Character* other, Character* target) {
    if (!c || !other) return;
    const float x = AIRules::RunOffThrowerX(fightai::StageNow(), c->getPositionX(), other->getPositionX(), target,
                                            target ? target->getPositionX() : 0, c->getRangeAtk());
    c->setRandomMove({x, c->getPositionY()});
    AIMove(c, c->getRandomMove());
}

// Shared by throwers and jumpers for the thoughts their own code does not handle. With no target,
// aimlessRule decides: true lets the enemy wander or step away from a thrower, false ends the
// thought at once. Thoughts not named here, such as ThinkJump after a throw, do nothing.
void GamePlay::SpecialKeepDistance(Character* c, Character* t, bool aimlessRule) {
    const float reach = c->getRangeAtk();
    switch (c->getAIControl()) {
        case ThinkWait:
            StartGuard(c);
            return;
        case ThinkMove: {
            Character* other = CheckSamePostion(c);
            if (!t) {
                if (!aimlessRule) AIThoughtEnd(c);
                else if (other && other->getheroActionState() != StateSpecialMove) AIBoomerRunOut(c, other, nullptr);
                else SideWander(c);
            } else if (std::fabs(c->getPositionX() - t->getPositionX()) <= 2 * reach) {
                // Close enough: it waits there, or steps off a thrower beside it.
                if (other) {
                    StartTimer(c);
                    AIBoomerRunOut(c, other, t);
                } else if (c->getTimeFinish() == 0) {
                    // With nobody beside it, it stands while its clock runs and ends the thought
                    // only at 0. Only the horizontal distance counts: with a reach of 150 it stops
                    // coming closer at 300.
                    AIThoughtEnd(c);
                }
            } else {
                StartTimer(c);
                AIRunIn(c, t);
            }
            return;
        }
        case ThinkSpecialCombo:
            AIThoughtEnd(c);  // no finisher for them
            return;
        default:
            return;
    }
}

// ---- bomb throwers

void GamePlay::BoomerBlast(Character* c) {
    // Without a marker there is no area to test, so the clock is cleared; otherwise the blast
    // would be tried again on every frame.
    eng::Sprite* marker = c->TargetBoomSprite.get();
    if (!marker) {
        c->setTimeBoom(0);
        return;
    }
    // In ModeBeatBox the marker and the heroes are SceneMoveX apart. The offset is added to a
    // hero's position for the area test below and taken off here for the point the hit comes from.
    const eng::Vec2 source{c->getBoomTarget().x - SceneMoveX, c->getBoomTarget().y};
    const eng::Rect area = marker->getBoundingBox();
    // The loop runs over a copy that holds its own references, so a hit that changed Heroes could
    // not upset it.
    const CharacterList heroes = Heroes;
    for (const eng::RefPtr<Character>& h : heroes) {
        eng::Vec2 at = h->getPosition();
        if (ModeGame == ModeBeatBox) at.x += SceneMoveX;
        // The hero's position point must lie in the marker's box; a body that merely overlaps it
        // is not hit. Heroes in a state above StateHeld are passed over.
        if (!area.contains(at) || h->getheroActionState() > StateHeld) continue;
        ShowPadMove(false);
        ShowComboBt(false, 0);
        // A hero hit lets go of what it carries or holds first.
        if (h->getIdLift() >= 1) {
            DropPickUp(h.get(), false);
            h->setIdLift(0);
            IdBoxNear = 0;
        }
        if (h->getIdBoxPick() >= 1) {
            DropPickUp(h.get(), true);
            h->setIdBoxPick(0);
            IdBoxNear = 0;
        }
        if (h->getTimeGrab() > 0) h->setTimeGrab(0);
        FallDownHit(c, h.get(), source, 0);
    }
    // Outside the boss round the bomb strikes its own side too, except for other throwers and for
    // enemies in a state above StateGrab.
    if (!IsBossRound) {
        const CharacterList enemies = Enemies;
        for (const eng::RefPtr<Character>& e : enemies) {
            if (!area.contains(e->getPosition()) || e->getIsThrower() || e->getheroActionState() > StateGrab) continue;
            if (e->getTimeGrab() > 0) e->setTimeGrab(0);
            FallDownHit(c, e.get(), source, 10);
        }
    }
    const DesignLayout layout = DesignLayout::Current();
    // The marker is stopped, hidden and put back to scale 2 rather than removed. Clearing the bomb
    // clock afterwards keeps the next frame from setting off the same blast again.
    marker->stopAllActions();
    marker->setVisible(false);
    layout.SetScale(marker, 2, 2);
    c->setTimeBoom(0);
}

// The blast comes before any test of whether the thrower may act, so a bomb already thrown still
// explodes when a hero has just gone down. After that there are two ways to fight: by thoughts, or
// on the clock, where thoughts are not consulted.
void GamePlay::AIBoomerAction(Character* c, CharacterList) {
    if (!c) return;
    if (c->getTimeBoom() >= 1.25f) BoomerBlast(c);
    const AIRules::Stage s = fightai::StageNow();
    const float reach = c->getRangeAtk();
    const bool onClock = IsBossRound || ModeGame == ModeBeatBox;

    if (!onClock && SpecialMayAct(c)) {
        DrawThought(c);
        Character* t = SpecialTarget(c);
        const int state = c->getheroActionState();
        switch (c->getAIControl()) {
            case ThinkCombo:
                if (c->getTimeFinish() != 0 || state == StateHurt || state == StateKnockedDown) break;
                if (!t) {
                    AIThoughtEnd(c);
                } else if (std::fabs(c->getPositionX() - t->getPositionX()) <= 2 * reach) {
                    // A bomb target of {0, 0} means that none is set. A new throw needs that, an
                    // attack timer that has run out and no special move in progress; if one is
                    // missing, the thought ends without a throw.
                    if (state != StateSpecialMove && c->getBoomTarget() == eng::Vec2{0, 0} &&
                        c->getTimeNextAttack() <= 0) {
                        c->setBoomTarget(t->getPosition());
                        // The pause grows with the AI mode: mode 2 gives 2 + 3 = 5 until the next
                        // throw.
                        c->setTimeNextAttack(static_cast<float>(c->getAIMode()) + 3);
                        c->ThrowBoomAction();
                        c->setTimeFinish(0.01f);
                        // SpecialKeepDistance has no case for ThinkJump, so the thrower stays put
                        // after the throw until its thought changes.
                        c->setAIControl(ThinkJump);
                        PulseScene(1.95);  // the moment the bomb explodes
                    } else {
                        AIThoughtEnd(c);
                    }
                } else {
                    // Out of range, the attack thought becomes a move thought, and
                    // SpecialKeepDistance then brings it closer on a later call.
                    c->setAIControl(ThinkMove);
                    c->setTimeFinish(0.01f);
                }
                break;
            default:
                SpecialKeepDistance(c, t, true);
                break;
        }
    }
    if (!onClock) return;

    // On the clock: a bomb at the controlled hero every 3 to 5 s.
    Character* hero = ControlledHero();
    if (!hero) return;
    // No bomb is thrown with less than 3 left on the clock, which gives the last one time to
    // explode before the end.
    if (c->getTimeNextAttack() <= 0 && c->getTimeBoom() <= 0 && c->getheroActionState() != StateSpecialMove &&
        TimeLeft >= 3) {
        const float shift = ModeGame == ModeBeatBox ? SceneMoveX : 0;
        c->setBoomTarget(V(AIRules::TimedBombPoint(s, c->getPositionX(), P(hero->getPosition()), shift, reach,
                                                   c->getIndexAttack() == AttackMain, fightai::Draw())));
        c->ThrowBoomAction();
        // The point is scored when the bomb is thrown, whether or not it hits later. The label is
        // rewritten only if Score returns true.
        if (ModeGame == ModeBeatBox && Score(1, 0, 0) && PointsLabel)
            PointsLabel->setString(fightai::TwoDigits(CountPoints));
        // A draw of 0.5 gives 2 * 0.5 + 3 = 4 until the next bomb.
        c->setTimeNextAttack(TimeLeft >= 1 ? static_cast<float>(2 * fightai::Random().unit() + 3) : 100);
        c->setTimeFinish(0.01f);
        c->setAIControl(ThinkJump);
        PulseScene(1.95);  // the moment the bomb explodes
    }
    if (ModeGame != ModeBeatBox) FaceControlledHero(c);
    GoOffAtClockEnd(c, TimeLeft);
}

// ---- jumpers and ninjas

void GamePlay::AIJumpAction(Character* c, CharacterList) {
    if (!c) return;
    const AIRules::Stage s = fightai::StageNow();
    const float reach = c->getRangeAtk();
    eng::Random& random = fightai::Random();

    // This branch always returns, so thoughts and SpecialMayAct play no part in it; the attack
    // timer alone sets the pace.
    if (ModeGame == ModeNinja || (IsBossRound && LastMap == 44)) {
        // On the clock: the ninja vanishes and strikes in front of the controlled hero.
        Character* hero = ControlledHero();
        if (!hero) return;
        if (c->getTimeNextAttack() <= 0 && c->getTimeBoom() <= 0 && c->getheroActionState() != StateSpecialMove &&
            TimeLeft >= 4) {
            eng::Vec2 strike =
                V(AIRules::StrikePoint(s, P(hero->getPosition()), hero->getHuongHero(), reach, fightai::Draw()));
            strike.x = c->HeldOnStage(c->getPositionX(), strike.x);  // where its walk keeps to the stage
            c->setBoomTarget(strike);
            double wait = 0.5 * random.unit() + 1;
            const int mark = c->getIndexAttack();
            if (ModeGame == ModeNinja) {
                const int state = c->getheroActionState();
                // A ninja that is neither hurt nor knocked down and has a mark of at least
                // AttackNever always vanishes. Any other gets a draw from 0 to 6 and vanishes only
                // on 6, even while hurt.
                const bool vanish = (state != StateHurt && state != StateKnockedDown && mark >= AttackNever) ||
                                    random.rangeInt(0, 6) == 6;
                if (vanish) {
                    c->FlashMoveAction(false);
                    if (Score(5, 10, 0)) {
                        if (CoinsLabel) CoinsLabel->setString(std::to_string(CountCoins));
                        if (PointsLabel) PointsLabel->setString(fightai::TwoDigits(CountPoints));
                    }
                    // The mark staggers the ninjas. With the 2.5 added below, AttackMain strikes
                    // again after 2.5 to 3.25, AttackSecond after 3.25 to 4, and the rest after
                    // 3.5 to 4.
                    if (mark == AttackMain) wait = 0.75 * random.unit();
                    else if (mark == AttackSecond) wait = 0.75 * random.unit() + 0.75;
                } else {
                    // If it does not vanish, the extra wait is dropped and it tries again after
                    // 2.5.
                    wait = 0;
                }
            } else {
                c->FlashMoveAction(true);
                // The spread is narrower in the boss round: AttackSecond with a draw of 0.4 waits
                // 0.2 + 0.5 + 2.5 = 3.2.
                if (mark == AttackMain) wait = 0.5 * random.unit();
                else if (mark == AttackSecond) wait = 0.5 * random.unit() + 0.5;
            }
            c->setTimeNextAttack(TimeLeft >= 1 ? static_cast<float>(wait + 2.5) : 100);
            c->setTimeFinish(0.01f);
            c->setAIControl(ThinkJump);
        }
        FaceControlledHero(c);
        GoOffAtClockEnd(c, TimeLeft);
        return;
    }

    // A leap in progress must not be disturbed, so no new thought is drawn during a special move.
    if (!SpecialMayAct(c) || !c->getIsJumper() || c->getheroActionState() == StateSpecialMove) return;
    DrawThought(c);
    Character* t = SpecialTarget(c);
    const int state = c->getheroActionState();
    switch (c->getAIControl()) {
        case ThinkCombo: {
            if (c->getTimeFinish() != 0 || c->getTimeNextAttack() > 0 || state == StateHurt ||
                state == StateKnockedDown)
                break;
            if (!t) {
                AIThoughtEnd(c);
                break;
            }
            // Within 1.25 of the target's own reach it jumps.
            const double tx = t->getPositionX(), span = 1.25 * t->getRangeAtk(), x = c->getPositionX();
            // With a target reach of 160 the span is 200 to either side. Height is not compared,
            // and a knocked-down target is not jumped at; the jumper moves instead.
            if (tx - span <= x && x <= tx + span && t->getheroActionState() != StateKnockedDown) {
                GetJumpTarget(c, t);
            } else {
                c->setAIControl(ThinkMove);
                c->setTimeFinish(0.01f);
            }
            break;
        }
        default:
            // Without a target only the boss round's jumpers have a rule; the others stop.
            SpecialKeepDistance(c, t, IsBossRound);
            break;
    }
}

// ---- the escorted person

void GamePlay::AIVipAction(Character* p, CharacterList enemies) {
    if (!p) return;
    DrawThought(p);
    const int thought = p->getAIControl();
    // Only a clock at 0 starts the guard. Setting it to 0.01 keeps the idle action from being
    // started afresh on the following frames.
    if ((thought == ThinkWait || thought == ThinkCombo || thought == ThinkSpecialCombo) && p->getTimeFinish() == 0) {
        // It never attacks: a combo thought is a guard thought too.
        p->setAIControl(ThinkWait);
        p->setTimeFinish(0.01f);
        p->IdleAction();
        return;
    }
    if (thought != ThinkMove) return;
    // While the clock runs it keeps walking to the stored point; cars, threats and the hero are
    // weighed again only when the clock is at 0.
    if (p->getTimeFinish() != 0) {
        AIMove(p, p->getRandomMove());
        return;
    }
    p->setAIControl(ThinkMove);
    p->setTimeFinish(0.01f);
    if (CountCars >= 1) {
        const eng::Vec2 dodge = AICrossCar(p);
        // It dodges only when it stands exactly on its last goal, so a walk under way is not
        // broken off for a car. {0, 0} means there is nothing to dodge.
        if (dodge != eng::Vec2{0, 0} && p->getPosition() == p->getRandomMove()) {
            p->setRandomMove(dodge);
            AIMove(p, dodge);
            return;
        }
    }
    const Character* hero = ControlledHero();
    if (!hero) return;
    const float heroReach = hero->getRangeAtk();
    const eng::Vec2 at = p->getPosition();

    // The enemy it already flees, while still within that enemy's reach; else the nearest one
    // within its own reach and nearer than the hero's reach.
    Character* threat = nullptr;
    for (const eng::RefPtr<Character>& e : enemies)
        if (e->GetHeroId() == p->getIdEnemy() && e->getPosition().distance(at) <= e->getRangeAtk()) threat = e.get();
    if (!threat) {
        // Starting from the hero's reach leaves out enemies farther off than that. With a hero
        // reach of 160, an enemy 100 away with reach 120 becomes the threat; one 130 away with
        // reach 200 then loses, as 130 is not below 100.
        float best = heroReach;
        for (const eng::RefPtr<Character>& e : enemies) {
            const float d = e->getPosition().distance(at);
            if (d <= e->getRangeAtk() && d < best) {
                best = d;
                threat = e.get();
                p->setIdEnemy(e->GetHeroId());
            }
        }
    }
    const AIRules::Stage s = fightai::StageNow();
    if (threat) {
        p->setRandomMove(V(AIRules::FleePoint(s, P(at), P(hero->getPosition()), heroReach, P(threat->getPosition()),
                                              threat->getRangeAtk())));
        AIMove(p, p->getRandomMove());
        return;
    }
    // An unfinished walk goes on before a new place near the hero is chosen; {0, 0} stands for no
    // walk chosen yet.
    if (at != p->getRandomMove() && p->getRandomMove() != eng::Vec2{0, 0}) {
        AIMove(p, p->getRandomMove());  // the last move goes on
        return;
    }
    // An even draw passes FollowPoint one of two choices, so the person does not always take the
    // same place.
    const bool up = fightai::Random().rangeInt(0, 1) == 1;
    p->setRandomMove(V(AIRules::FollowPoint(s, P(at), P(hero->getPosition()), heroReach, up)));
    AIMove(p, p->getRandomMove());
}
