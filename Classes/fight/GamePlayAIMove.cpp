// The AI never moves a combatant itself: it picks a point and steps toward it, setting the
// combatant's displacement, facing and walk state for its own update. The points: a striking
// position, a step back, a walk round the target, a random point near it and a car's dodge.
#include <cmath>

#include "fight/FightAI.h"
#include "fight/GamePlay.h"

using fightai::P;
using fightai::V;

void GamePlay::AIMove(Character* c, eng::Vec2 p) {
    if (!c) return;
    const AIRules::Stage s = fightai::StageNow();
    const eng::Vec2 at = c->getPosition();
    if (at == p) {
        AIThoughtEnd(c);
        c->setRandomMove(at);
        return;
    }
    const float speed = c->getSpeed();
    const float step = speed * s.ux * FrameSteps;  // this frame's step
    if (at.distance(p) <= step) {
        // Within a step: it arrives (exactly), its shadow and bars with it.
        c->MoveHeroAll(p.x - at.x, p.y - at.y, 1, false);
        c->SetPostions(p);
        AIThoughtEnd(c);
        c->setRandomMove(p);
        return;
    }
    if (RefusedPoint(c, p)) {
        AIThoughtEnd(c);
        c->setPChangeSide({0, 0});
        c->setRandomMove(at);
        return;
    }
    const AIRules::Point dir = AIRules::StepDirection(P(at), P(p), c->getRangeAtk());
    const int facing = dir.x > 0 ? FacingRight : FacingLeft;
    if (ModeGame < 11 || ModeGame == ModeBeatRun || ModeGame == ModeNinja) FlipXHero(c, facing);
    else c->setHuongHero(facing);
    if (c->getheroActionState() != StateMoving) c->setheroActionState(StateMoving);
    c->setMoveX(speed * dir.x * s.ux);
    c->setMoveY(static_cast<float>(static_cast<double>(speed) * dir.y * 0.65 * s.uy));
    c->setVelocity({dir.x, dir.y});
}

bool GamePlay::RefusedPoint(const Character* c, eng::Vec2 p) const {
    if (c->getIsThrower()) return false;
    const AIRules::Stage s = fightai::StageNow();
    const float step = c->getSpeed() * s.ux, rise = c->getSpeed() * s.uy;
    return p.x + step > s.R() || p.x - step < s.L() || p.y + rise > s.T() || p.y - rise < s.B();
}

eng::Vec2 GamePlay::ChangeSidePoint(const Character* c, const Character* t) const {
    return V(AIRules::ChangeSideWaypoint(fightai::StageNow(), P(c->getPosition()), P(t->getPosition()),
                                         c->getRangeAtk(), c->getMoveX() * FrameSteps,
                                         c->getMoveY() * FrameSteps));
}

void GamePlay::AIRunIn(Character* c, Character* t) {
    if (!c || !t) return;
    const AIRules::Point p = AIRules::RunInPoint(fightai::StageNow(), P(c->getPosition()), P(t->getPosition()),
                                                 c->getRangeAtk(), c->getIsThrower(), fightai::Draw());
    c->setRandomMove(V(p));
    AIMove(c, V(p));
}

void GamePlay::AIRunOut(Character* c, Character* t, bool useTargetY) {
    if (!c || !t) return;
    const AIRules::Point p = AIRules::RunOutPoint(fightai::StageNow(), P(c->getPosition()), P(t->getPosition()),
                                                  c->getRangeAtk(), useTargetY, c->getIsThrower());
    c->setRandomMove(V(p));
    AIMove(c, V(p));
}

void GamePlay::AIChangeSide(Character* c, Character* t) {
    if (!c || !t) return;
    const eng::Vec2 p = ChangeSidePoint(c, t);
    c->setPChangeSide(p);
    AIMove(c, p);
}

void GamePlay::RandomMove(Character* c, Character* t) {
    if (!c || !t) return;
    const AIRules::Point p = AIRules::NearPoint(fightai::StageNow(), P(c->getPosition()), P(t->getPosition()),
                                                c->getRangeAtk(), t->getRangeAtk(), c->getIsThrower(), fightai::Draw());
    c->setRandomMove(V(p));
}

eng::Vec2 GamePlay::AICrossCar(Character* c) {
    // One or two cars: the first that drives within two reaches across threatens, and its own
    // height decides the dodge. With more cars on the road nobody tries.
    if (!c || ListCars.empty() || ListCars.size() > 2) return {0, 0};
    const AIRules::Stage s = fightai::StageNow();
    const float reach = 2 * c->getRangeAtk();
    for (const eng::RefPtr<Cars>& car : ListCars) {
        if (car->GetActiveCar() != CarDriveThrough || std::fabs(car->getPositionX() - c->getPositionX()) > reach)
            continue;
        const float half = car->getContentSize().height / 2 * s.uy;
        return {c->getPositionX(), AIRules::CrossCarY(s, P(c->getPosition()), car->getPositionY(), half, fightai::Draw())};
    }
    return {0, 0};
}
