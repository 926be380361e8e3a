// Walking on between the waves of a story fight: while the "go" sign blinks, a hero walking right
// near the middle of the stage stays where it is on screen and the two background copies scroll
// under it; the partner or the escorted person follows. Once the background has come far enough
// the sign fades and, 1.2 s after the walk's end, the next wave comes in.
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/Engine.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "rules/RoundRules.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

// A follower sets off toward the hero at `pace` (0.75 a walk, 1.5 a run).
void SetOff(GamePlay& fight, Character* follower, float pace, bool run) {
    follower->setheroActionState(StateMoving);
    follower->setVelocity({pace, 0});
    follower->setIsRun(run);
    follower->setMoveX(pace * follower->getSpeed() * fightgeo::UnitX());
    follower->setMoveY(0);
    fight.FlipXHero(follower, 1);
    if (run) follower->RunAction();
    else follower->WalkAction();
}

}  // namespace

void GamePlay::StoryWalkOn(float dt) {
    using namespace eng;
    for (const RefPtr<Character>& member : CharacterList(Heroes)) {
        member->update(dt);
        member->SetAllOrder(Character::DepthOrder(member->getPositionY()));
    }
    Character* hero = ControlledHero();
    if (!hero) return;
    const bool followed = ModeGame == ModeQuest3 || ModeGame == ModeQuest4 || ModeGame == ModeQuest5;
    Character* follower = nullptr;
    if (followed)
        for (const RefPtr<Character>& member : Heroes)
            if (member.get() != hero) follower = member.get();

    // The hero keeps its place on screen and the stage comes to it.
    const float cx = fightgeo::Cx();
    const float step = hero->getMoveX() * FrameSteps;
    if (hero->getheroActionState() == StateMoving && step > 0 && hero->getPositionX() >= cx &&
        hero->getPositionX() <= cx + Dx(600) && SceneMoveX <= Dx(1005)) {
        hero->MoveHeroAll(-step, 0, 1, true);
        BgMap1->setPositionX(BgMap1->getPositionX() - step);
        BgMap2->setPositionX(BgMap2->getPositionX() - step);
        SceneMoveX += step;
        if (follower) follower->MoveHeroAll(-step, 0, 1, true);
    }

    if (follower) {
        if (follower->getPositionX() < hero->getPositionX()) {
            // Idle, it sets off one time in six, drawn once a sixtieth of a second.
            bool setOff = false;
            if (follower->getheroActionState() == StateIdle) {
                for (FollowerChances += FrameSteps; FollowerChances >= 1; FollowerChances -= 1)
                    setOff = Engine::get().random().rangeInt(0, 5) == 3 || setOff;
            } else {
                FollowerChances = 0;
            }
            if (setOff) SetOff(*this, follower, 0.75f, false);
            // One who has fallen behind by two and a half reaches runs.
            if (follower->getVelocity().x <= 0.75f &&
                follower->getPositionX() <= hero->getPositionX() - 2.5f * hero->getRangeAtk())
                SetOff(*this, follower, 1.5f, true);
        } else if (follower->getheroActionState() != StateIdle) {
            follower->setheroActionState(StateIdle);
            follower->setMoveX(0);
            follower->IdleAction();
            follower->setVelocity({0, 0});
            follower->setIsRun(false);
        }
    }

    const float unit = fightgeo::UnitX();
    if (!GoSign->isVisible() ||
        !RoundRules::WalkEnded(Round, BgMap1->getPositionX() / unit, BgMap2->getPositionX() / unit))
        return;
    // The copy that has gone a whole screen past the left edge goes round behind the other.
    if (BgMap1->getPositionX() <= Dx(-1334)) BgMap1->setPositionX(BgMap2->getPositionX() + Dx(2668));
    if (BgMap2->getPositionX() <= Dx(-1334)) BgMap2->setPositionX(BgMap1->getPositionX() + Dx(2668));
    IsGoNext = false;
    IsRoundOver = false;
    GoSign->stopAllActions();
    GoSign->runAction(Sequence::create(FadeOut::create(0.2), DelayTime::create(1.0), CallFunc::create([this] {
                                           EnterNextWave();
                                       })));
}

void GamePlay::EnterNextWave() {
    using namespace eng;
    GoSign->setVisible(false);
    SceneMoveX = 0;
    if (ModeGame == ModeQuest3 || ModeGame == ModeQuest4 || ModeGame == ModeQuest5) {
        const Character* hero = ControlledHero();
        for (const RefPtr<Character>& member : CharacterList(Heroes)) {
            if (member.get() == hero || member->GetHeroHp() <= 0) continue;
            FlipXHero(member.get(), 1);
            member->setheroActionState(StateIdle);
            member->IdleAction();
            member->setAIControl(ThinkNone);
            member->setTimeFinish(0);
        }
        if (TimeChange <= 0) {
            ChangeButton->setVisible(false);
            ChangeButton->setEnabled(false);
        }
    }
    const float cx = fightgeo::Cx();
    const bool walkingThrowers = (LastMap >= 12 && LastMap <= 22) || (LastMap >= 34 && LastMap <= 44);
    const CharacterList wave = Enemies;
    for (size_t i = 0; i < wave.size(); ++i) {
        Character* e = wave[i].get();
        e->SetVisiableHero(true);
        if (e->GetHeroHp() <= 0) {
            SendOff(e);  // beaten before it came in: it would kneel there for good
        } else if (!e->getIsLive()) {
            e->setheroActionState(StateKnockedDown);  // waits off stage until it is sent in
        } else if (e->getIsThrower() && walkingThrowers) {
            // A thrower walks in from its side and keeps walking under its own steam.
            int facing = e->getHuongHero();
            if (e->getPositionX() > cx + Dx(800)) facing = FacingLeft;
            else if (e->getPositionX() < cx - Dx(800)) facing = FacingRight;
            e->setHuongHero(facing);
            e->setAIControl(ThinkNone);
            e->setIsJumper(false);
            e->setIsLive(true);
            e->SetPostions({cx + (facing < 1 ? Dx(850) : Dx(-850)), fightgeo::Cy() + Dy(-60)});
            FlipXHero(e, facing);
            e->setMoveY(0);
            e->SetVisiableHero(true);
            e->setVelocity({0, 0});
            e->setMoveX(Dx(5) * static_cast<float>(facing));
            e->SetAllOrder(static_cast<int>(i));
            e->setheroActionState(StateMoving);
            e->RunAction();
        } else {
            e->setheroActionState(StateKnockedDown);
            e->setRandomMove({e->getPositionX() + Dx(900) * static_cast<float>(e->getHuongHero()), e->getPositionY()});
            e->runWithDirection(e->getRandomMove(), 0.2f * static_cast<float>(i));
        }
    }
}
