// The props in the fight: the controlled hero's blows on crates (and the crushing finisher's, which
// breaks crates one after another outward), cars running combatants over with their damage by
// mode, the throw, the getting up and the defeat, and the event counters' labels.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "rules/PropHitRules.h"
#include "rules/RoundRules.h"
#include "rules/Saturate.h"

using fightgeo::Dx;
using fightgeo::Dy;

// ---- crates

bool GamePlay::BoxGetHit(float range, float extraY) {
    using namespace eng;
    // One blow can strike several crates, and the result is true if at least one was reached,
    // including those whose break is still delayed.
    Character* hero = ControlledHero();
    if (!hero) return false;
    const Vec2 h = hero->getPosition();
    bool hit = false;
    // A copy is walked, so a crate leaving ListBoxes during its hit doesn't disturb the loop.
    for (const RefPtr<Boxes>& crate : std::vector<RefPtr<Boxes>>(ListBoxes)) {
        if (crate->getIsCrash() || crate->getIsPickUp() || crate->getBoxesHp() <= 0) continue;
        // With extraY at 0 the crate must stand 35 to 105 units above the hero's feet; extraY
        // widens the band both ways and is added unscaled, so callers pass it in screen units.
        const Vec2 c = crate->getPosition();
        // Crates stand higher up the stage than the hero's feet.
        if (c.y < h.y + Dy(35) - extraY || c.y > h.y + Dy(105) + extraY) continue;
        // The reach runs ahead of the hero with 10 units of slack behind. At x 400 with a range of
        // 150 and a scale of 1, facing right covers 390 to 550, facing left 250 to 410.
        const bool side = hero->getHuongHero() >= 1 ? h.x - Dx(10) <= c.x && c.x <= h.x + range
                                                    : h.x - range <= c.x && c.x <= h.x + Dx(10);
        if (!side) continue;
        // Only crates with more than one hit point left take the delayed path; one on its last
        // point is hit at once below.
        if (ModeGame == ModeBeatBox && hero->getheroActionState() == StateCombo4 && crate->getBoxesHp() > 1) {
            // The crushing finisher reaches the far crates last.
            const float delay = PropHitRules::CrushDelay(h.distance(c) / fightgeo::UnitX());
            // The crate may be gone before its delay ends, hence the weak pointer.
            runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([box = WeakPtr<Boxes>(crate.get())] {
                                           if (Boxes* b = box.get()) {
                                               b->CrashNoEffect();
                                               b->BoxHitAttack();
                                           }
                                       })));
        } else {
            crate->BoxHitAttack();
            // The hit points are read after the blow, so only the one that empties the crate
            // scores. Score comes last in the condition because it changes the counters.
            if (ModeGame == ModeBeatBox && crate->getBoxesHp() == 0 && Score(0, 0, 1)) ShowCounterLabels();
        }
        // Runs for each crate struck, so a blow on three crates feeds the meter three times.
        if (!IsHoldGame) AddSpecialMeter(hero, 20);
        hit = true;
    }
    return hit;
}

// Only tests and strikes nothing. SceneMoveX is added to the crate's x before comparing. With a
// scale of 1, no shift, the hero at (300, 200) facing right and a range of 120, a crate at (380,
// 210) is about 81 away and passes; one at (330, 210) is about 32 away, under the minimum of 40,
// and fails.
bool GamePlay::BoxInRangeAction(Character* hero, Boxes* crate) {
    if (!hero || !crate) return false;
    const eng::Vec2 h = hero->getPosition();
    const eng::Vec2 c{crate->getPositionX() + SceneMoveX, crate->getPositionY()};
    const float range = hero->getRangeAtk();
    const float d = h.distance(c);
    if (d < Dx(40) || d > range || std::fabs(c.y - h.y) > Dy(20)) return false;
    if (crate->getBoxesHp() <= 0 || crate->getIsCrash()) return false;
    return hero->getHuongHero() >= 1 ? h.x + Dx(10) <= c.x && c.x <= h.x + range : h.x - range <= c.x && c.x <= h.x;
}

// ---- cars

void GamePlay::CarHitContact(Character* c, Cars* car) {
    using namespace eng;
    if (!c || !car) return;
    const Size size = car->getContentSize();
    const Vec2 p = c->getPosition(), q = car->getPosition();
    // Contact needs the victim within half the car's width, and none counts while TimeCarHit is
    // above zero.
    if (p.distance(q) > size.width * 0.5f * fightgeo::UnitX() || TimeCarHit > 0) return;
    // The height band is uneven: for a car 200 high at a scale of 1 it runs from 15 below the
    // car's position to 82 above it. Throwers are never hit.
    if (p.y < q.y - Dy(15) || p.y > q.y + size.height * 0.5f * fightgeo::UnitY() - Dy(18) || c->getIsThrower())
        return;
    // Kept from before the hit, since the state is overwritten below and the kneeling case depends
    // on the old one.
    const int state = c->getheroActionState();
    if (!PropHitRules::CarHits(ModeGame, state)) return;
    // A story enemy not in play with its hit points whole waits off the stage for its turn
    // (kneeling there, as a beaten one does): no car reaches it.
    if (ModeGame <= 10 && c->getIsEnemies() && !c->getIsLive() && c->GetHeroHp() > 0) return;

    Random& random = Engine::get().random();
    const int carFacing = car->getCarHuong();
    c->StopActionAll();
    PlayEffect("CritPunch.mp3");

    if (c->getIsEnemies() && state == StateBeaten) {
        // A kneeling enemy is knocked out one time in four (a boss never), or runs off.
        const int r = random.rangeInt(0, 3);
        if (r == 1 && !c->getIsBoss()) {
            c->FightEffectAction(0, carFacing);
            c->setMoveX(0);
            c->setheroActionState(StateKnockedDown);
            c->CrashAction();
            ShakeScreen();
            // Pays 20 coins but no points and no target.
            if (ModeGame == ModeCarRun && Score(0, 20, 0)) ShowCounterLabels();
        } else {
            c->setheroActionState(StateRunningOff);
        }
        return;
    }

    c->setMoveX(0);
    const bool story = ModeGame <= 10;
    const std::optional<float> damage =
        PropHitRules::CarDamage(c->getIsEnemies(), ModeGame, c->GetHeroLv(), c->GetTotalHeroHp(), c->GetHeroHp());
    // An empty result means this hit costs no hit points; the victim is still thrown.
    if (damage) {
        c->ActionHpEffect(*damage, false);
        // The label drops the fraction: 12.9 shows as 12.
        c->HitTextLabel->setString(std::to_string(TruncatedInt(*damage)));
        if (!c->getIsEnemies() && ModeGame <= 11 && IsControlledHero(c)) LetGoOnHit(c);
        if (story) c->RunHitText(0.1f);
    }

    c->setcomboState(ComboNone);
    c->setheroActionState(StateKnockedDown);
    c->FightEffectAction(0, carFacing);
    c->FallDownAction();

    // Thrown up or down the stage, away from the car, and along its way.
    const int k = random.rangeInt(15, 30);
    // Whole units only: a draw of 17 at a scale of 1.1 gives 18.7, cut to 18.
    const float dy = std::trunc(static_cast<float>(k) * fightgeo::UnitY());
    // Reaches one mode further than story above: in mode 11 an enemy at zero still gives up below,
    // but its damage text isn't run.
    const bool storyEnemy = c->getIsEnemies() && ModeGame <= 11;
    const float y = PropHitRules::ThrowHeight(p.y, q.y, dy, fightgeo::Cy(), fightgeo::UnitY(), !c->getIsEnemies(),
                                              storyEnemy);
    // Counts as ahead when at least 50 units to the right of the car's position, or whenever the
    // car moves right.
    const bool ahead = p.x >= q.x + Dx(50) || car->getMoveX() > 0;
    const PropHitRules::Throw across = PropHitRules::ThrowAcross(ModeGame, ahead, carFacing);
    c->MoveAfterHit(Dx(across.Distance), across.Direction, 0.1f, y);

    const bool quick = ModeGame >= 12;
    // The damage has already been taken off, so this separates those who get up from those who are
    // finished.
    if (c->GetHeroHp() > 0) {
        const WeakPtr<Cars> hitBy(car);
        Schedule(c, {{quick ? 0.35 : 2.2, [](Character& v) { v.GetUpAction(); }},
                     {quick ? 0.3 : 0.5, [this, hitBy](Character& v) {
                          if (ModeGame == ModeCarDodge) {
                              // Blocks every further car contact while it stays above zero, so the
                              // hero isn't knocked down again on rising.
                              TimeCarHit = 3.2f;
                              v.RunAction();
                              v.BlinkAction();
                              v.setheroActionState(StateReady);
                              v.setVelocity({0, 0});
                              FlipXHero(&v, 1);
                              v.setMoveX(0);
                              v.setMoveY(0);
                          } else if (ModeGame == ModeCarRun) {
                              v.setheroActionState(StateMoving);
                              v.BuiRunSprite->setVisible(false);
                              v.setTimeBui(0);
                              v.RunAction();
                              const Cars* from = hitBy.get();
                              // A victim to the right of the car that hit it gets minus one unit.
                              // Otherwise, also when that car is gone, it takes the hero's car's
                              // speed times GameLevel, made positive: -4 at level 1.25 gives 5.
                              if (from && v.getPositionX() > from->getPositionX())
                                  v.setMoveX(-fightgeo::UnitX());
                              else
                                  v.setMoveX(HeroCar ? std::fabs(HeroCar->getMoveX() * GameLevel) : 0);
                          } else {
                              v.setheroActionState(StateReady);
                          }
                      }}});
        return;
    }
    if (storyEnemy) {
        Schedule(c, {{1.0, [](Character& v) { v.GiveUpAction(); }}});
    } else if (ModeGame == ModeCarRun) {
        // A boss is marked beaten as well but doesn't surrender.
        Schedule(c, {{0.25, [](Character& v) {
                          v.setheroActionState(StateBeaten);
                          if (!v.getIsBoss()) v.SurrenderAction();
                      }}});
        // Paid at once, without waiting for the delayed surrender; if Score refuses, the labels
        // are left alone.
        if (Score(5, 20, 1)) {
            CoinsLabel->stopAllActions();
            ShowCounterLabels();
        }
    } else {
        // Reached by heroes at zero outside ModeCarRun, and by enemies in the other modes from 12
        // on.
        c->BlinkAction();
        c->setheroActionState(StateBeaten);
    }
}

// ---- the event counters

void GamePlay::ShowCounterLabels() {
    // Each label is tested by itself, so a mode that lacks one still refreshes the rest.
    if (TargetLabel) TargetLabel->setString(RoundRules::TwoDigits(CountTarget));
    if (PointsLabel) PointsLabel->setString(RoundRules::TwoDigits(CountPoints));
    if (CoinsLabel) CoinsLabel->setString(std::to_string(CountCoins));
}

// The result tells callers whether anything was added, so they refresh the labels only when the
// counters have been allowed to change.
bool GamePlay::Score(int points, int coins, int targets) {
    // Behind the result banner the road and the runners go on, but what is paid is stored.
    if (IsOutcomeStored) return false;
    CountPoints += points;
    CountCoins += coins;
    CountTarget += targets;
    return true;
}
