// The runner lanes of modes 12, 14 and 15: three lists of runners that cross the stage from the
// right. The fight's start lets lane 1 in; a lane's last runner coming within 350 units of the
// middle lets the next lane in. Each runner's speed follows the mode (the scene moving past the
// hero in mode 12, the hero car's speed in mode 15); a runner a screen past the left edge is gone,
// and a lane whose runners are all gone leaves the scene.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/EventRules.h"

using fightgeo::Dx;

void GamePlay::RunLanes(float dt) {
    struct Lane {
        CharacterList* list;
        bool* flag;
        int number;
    };
    // In order: a lane let in by the one before it runs in the same frame.
    for (const Lane& lane : {Lane{&Enemies, &IsRunLane1, Lane1}, Lane{&EnemiesLane2, &IsRunLane2, Lane2},
                             Lane{&EnemiesLane3, &IsRunLane3, Lane3}}) {
        if (!*lane.flag) continue;
        UpdateEnemyRun(*lane.list, dt, lane.number);
        RemoveLaneIfGone(*lane.list, *lane.flag);
    }
}

void GamePlay::RemoveLaneIfGone(CharacterList& lane, bool& flag) {
    for (const eng::RefPtr<Character>& r : lane)
        if (r->getheroActionState() != StateGone) return;
    const CharacterList leaving = std::move(lane);
    lane.clear();
    for (const eng::RefPtr<Character>& r : leaving) {
        r->setheroActionState(StateGone);
        r->DeleteHero();
    }
    flag = false;
}

void GamePlay::UpdateEnemyRun(std::vector<eng::RefPtr<Character>> lane, float dt, int laneNumber) {
    using namespace eng;
    const float unit = fightgeo::UnitX();
    const float cx = fightgeo::Cx();
    const Character* hero = ControlledHero();
    const bool carRun = ModeGame == ModeCarRun;
    const bool carLives = carRun && HeroCar && HeroCar->getCarHp() > 0;
    float w = 0;
    if (carRun) w = HeroCar ? HeroCar->getMoveX() * GameLevel : 0;
    else if (hero) w = hero->getMoveX() * GameLevel;

    for (size_t i = 0; i < lane.size(); ++i) {
        Character* r = lane[i].get();
        const int state = r->getheroActionState();
        if ((carRun && state == StateGone) || (ModeGame == ModeNinja && r->getIsThrower())) continue;

        if (r->HpBarBack && r->HpBarBack->getOpacity() == 255 && r->HpBarBack->getNumberOfRunningActions() == 0) {
            // A bar a hit brought up fades 1.5 s later (started once, not every frame it shows).
            r->HpBarBack->runAction(Sequence::create(DelayTime::create(1.5), FadeOut::create(0.1)));
            r->LostHpBar->runAction(Sequence::create(DelayTime::create(1.5), FadeOut::create(0.05)));
            r->HpBar->runAction(Sequence::create(DelayTime::create(1.5), FadeOut::create(0.1)));
        }

        bool mayRelease = true;
        if (carRun && (state == StateBeaten || state == StateGettingUp || state == StateRunningOff) && carLives) {
            // Fallen runners drop back with the road, and the car may still run them over.
            r->setMoveX(EventRules::CarRunFallenRunner(w, GameLevel, unit));
            r->MoveHero(FrameSteps);
            CarHitContact(r, HeroCar.get());
            mayRelease = false;
        } else if (IsRoundOver) {
            if (state <= StateMoving) {
                r->setheroActionState(StateMoving);
                if (ModeGame != ModeNinja) r->setMoveX(w);
            }
            mayRelease = false;
        } else if (carRun) {
            if (carLives) {
                CarHitContact(r, HeroCar.get());
                r->setMoveX(EventRules::CarRunRunner(w, GameLevel, unit));
            } else if (r->getheroActionState() <= StateMoving) {
                // The car is wrecked: the runners turn and run off to the right.
                r->setheroActionState(StateMoving);
                r->setMoveX(Dx(7) * GameLevel);
            }
        } else if (ModeGame == ModeBeatRun) {
            // Only this moves the runners of mode 12: their own update leaves them where they are.
            const float m = hero && hero->getheroActionState() == StateMoving ? hero->getMoveX() : 0;
            auto shift = [&](float by) {
                r->setPositionX(r->getPositionX() + by * FrameSteps);
                r->ShadowSprite->setPositionX(r->getPositionX());
            };
            if (state == StateReady) {
                r->setheroActionState(StateMoving);
                r->RunAction();
                r->setMoveX(-Dx(4) * GameLevel - m);
            } else if (state == StateMoving) {
                shift(-Dx(4) * GameLevel - m);
            } else if (state == StateRunningOff) {
                shift(-Dx(6) * GameLevel - m);
            } else if (state >= StateKnockedDown) {
                // Lying down it goes with the ground.
                if (hero && hero->getheroActionState() == StateMoving)
                    r->MoveHeroAll(-hero->getMoveX() * FrameSteps, 0, 1, true);
                else
                    r->setMoveX(0);
            }
        }

        if (mayRelease && i + 1 == lane.size() && r->getPositionX() <= cx + Dx(350)) {
            if (laneNumber == Lane1 && !IsRunLane2) IsRunLane2 = true;
            else if (laneNumber == Lane2 && !IsRunLane3) IsRunLane3 = true;
        }
        if ((r->getPositionX() - DesignLayout::Current().Origin().x) / unit <= -1100) r->setheroActionState(StateGone);
        r->update(dt);
        r->SetAllOrder(Character::DepthOrder(r->getPositionY()));
    }
}
