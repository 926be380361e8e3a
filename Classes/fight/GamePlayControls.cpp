// The player's controls: the move pad on the left half of the screen (walking, running past the
// pad's rim, the swipe that throws a held enemy) and the action buttons (attack, pick-up, combo).
// The touch that steers the pad is remembered, so wherever and however it ends (on the other half,
// while the fight is paused or held, cancelled by the system, or a key let go) the hero stops, and
// while it stays down a hero free again after a blow walks on where it points. The car run's
// steering and the crate road's aim pad have handlers of their own (GamePlayCarRun.cpp,
// GamePlayAim.cpp), which these call.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "fight/PadReading.h"
#include "kit/DesignLayout.h"

using fightgeo::Dx;
using fightgeo::Dy;

// ---- touches

bool GamePlay::onTouchBegan(eng::Touch* touch) {
    if (IsPauseGame || IsHoldGame || IsLockTouch || !MovePadBase || !MovePadBase->isVisible()) return true;
    // The car run steers the car with the pad.
    if (ModeGame == ModeCarRun) {
        CarTouchBegan(touch);
        return true;
    }
    Character* hero = ControlledHero();
    if (!hero) return true;
    const eng::Vec2 p = touch->getLocation();
    const int state = hero->getheroActionState();
    if (p.x < PadSplitX()) {
        // Kept even while the hero is busy: once it is free, it walks where the touch stands.
        MoveTouchId = touch->id;
        if (state <= StateMoving && state != StatePickUp && hero->GetHeroHp() > 0) {
            const PadReading pad = ReadPad(MovePadBase.get(), p, true);
            MovePadThumb->setPosition(pad.knob);
            ShowPadMove(true);
            if (!pad.inside) hero->setIsRun(false);  // the run look starts again
            ControlHero(hero, pad.dir);
        }
    }
    if (ModeGame == ModeBeatRun) AimTouchBegan(touch);
    return true;
}

void GamePlay::onTouchMoved(eng::Touch* touch) {
    if (IsPauseGame || IsHoldGame || IsLockTouch || !MovePadBase || !MovePadBase->isVisible()) return;
    if (ModeGame == ModeCarRun) {
        CarTouchMoved(touch);
        return;
    }
    Character* hero = ControlledHero();
    if (!hero) return;
    const eng::Vec2 p = touch->getLocation();
    const int state = hero->getheroActionState();
    if (ModeGame == ModeBeatRun) AimTouchMoved(touch);
    if (!(p.x < PadSplitX() && hero->GetHeroHp() > 0 && state != StatePickUp)) return;

    const PadReading pad = ReadPad(MovePadBase.get(), p, false);
    const bool idle = MovePadBase->getLocalZOrder() == 9999;
    if (state >= StateGrab && state <= StateAreaSkill && hero->getTimeGrab() > 0.3f) {
        // A swipe away from the held enemy throws it over the shoulder.
        const float deg = pad.angle * 57.29578f;
        const float knobX = MovePadThumb->getPositionX();
        const bool away = hero->getHuongHero() >= 1 ? (p.x <= knobX && (deg >= 168.75f || deg <= -168.75f))
                                                    : (p.x >= knobX && deg >= -11.25f && deg <= 11.25f);
        if (away) {
            GrabThrow();
            MovePadThumb->setPosition(pad.knob);
            if (idle) ShowPadMove(true);
            MoveTouchId = touch->id;
            Tutorial2Hook(5);
        }
    } else if (state <= StateMoving) {
        if (hero->getcomboState() >= 8) ShowComboBt(false, 0);
        MovePadThumb->setPosition(pad.knob);
        if (idle) ShowPadMove(true);
        ControlHero(hero, pad.dir);
        MoveTouchId = touch->id;
    }
    // Walking away from the engaged enemy breaks the combo.
    if (hero->getIdEnemy() >= 1) {
        for (const eng::RefPtr<Character>& e : Enemies) {
            if (e->GetHeroId() != hero->getIdEnemy()) continue;
            const float hx = hero->getPositionX(), ex = e->getPositionX(), range = hero->getRangeAtk();
            const bool keep = hero->getHuongHero() >= 1 ? (hx <= ex && ex <= hx + range) : (hx - range <= ex && ex <= hx);
            if (!keep) {
                hero->setcomboType(ComboSetNone);
                hero->setcomboState(ComboNone);
            }
        }
    }
}

void GamePlay::onTouchEnded(eng::Touch* touch) {
    const bool steering = touch->id == MoveTouchId;
    const bool aiming = touch->id == AimTouchId;
    if (steering) MoveTouchId = -1;
    if (IsPauseGame || IsHoldGame || IsLockTouch || !MovePadBase || !MovePadBase->isVisible()) {
        // The finger that steered (or aimed) is lifted: the hero never walks on by itself, and no
        // aim is left hanging.
        if (steering) ReleaseMovePad();
        if (aiming) EndAim(false);
        return;
    }
    const bool left = touch->getLocation().x < PadSplitX();
    if (ModeGame == ModeCarRun) {
        if (left || steering) ReleaseMovePad();
        return;
    }
    Character* hero = ControlledHero();
    if (!hero) return;
    // The aim first: an aiming finger lifted on the left still throws, before the pad rests.
    if (ModeGame == ModeBeatRun) AimTouchEnded(touch);
    if (hero->getheroActionState() <= StateMoving && (left || steering)) ReleaseMovePad();
    if (hero->getheroActionState() == StateGrab) ShowPadMove(false);
}

void GamePlay::ReleaseMovePad() {
    MoveTouchId = -1;
    if (ModeGame == ModeCarRun) {
        ReleaseCar();
        return;
    }
    ShowPadMove(false);
    Character* hero = ControlledHero();
    if (!hero || hero->getheroActionState() > StateMoving) return;
    hero->setheroActionState(StateReady);
    if (ModeGame == ModeCarDodge) {
        hero->setVelocity({0, 0});
        hero->setHuongHero(1);
        hero->setMoveX(0);
        hero->setMoveY(0);
    }
}

void GamePlay::CheckMoveTouch() {
    if (MoveTouchId < 0) return;
    const eng::Touch* touch = eng::Engine::get().events().activeTouch(MoveTouchId);
    // A touch that ended while the fight's layer was paused never reached it.
    if (!touch) {
        ReleaseMovePad();
        return;
    }
    // A finger held still on the pad (or a held key or stick) sends no moves: when a punch, a throw
    // or a fall is over, the pad is read again where the touch stands and the hero walks on.
    const Character* hero = ControlledHero();
    if (ModeGame == ModeCarRun || !hero || hero->getheroActionState() > StateIdle) return;
    eng::Touch still = *touch;
    still.previousLocation = still.location;
    onTouchMoved(&still);
}

void GamePlay::ControlHero(Character* hero, eng::Vec2 dir) {
    if (!hero) return;
    const int facing = dir.x > 0 ? 1 : -1;
    if (ModeGame == ModeCarDodge || ModeGame == ModeNinja)
        hero->setHuongHero(facing);
    else if (ModeGame != ModeBeatRun || !hero->getIsThrower())
        FlipXHero(hero, facing);  // an aiming hero keeps facing its marker
    const bool carrying = hero->getIdLift() > 0 || hero->getIdBoxPick() > 0;
    const float limit = carrying ? 0.6f : 2.0f;
    const float x = std::clamp(dir.x, -limit, limit), y = std::clamp(dir.y, -limit, limit);
    if (hero->getheroActionState() != StateMoving) {
        if (carrying && ModeGame != ModeCarDodge) {
            hero->setheroActionState(StateMoving);
            hero->LiftWalkAction();
        } else if (!carrying) {
            hero->setheroActionState(StateMoving);
            if (ModeGame != ModeCarDodge) hero->WalkAction();
        }
    }
    const float speed = hero->getSpeed();
    hero->setMoveX(x * speed * fightgeo::UnitX());
    if (ModeGame == ModeBeatRun)
        hero->setMoveY(0);
    else if (ModeGame == ModeCarDodge)
        hero->setMoveY(y * speed * fightgeo::UnitY());
    else
        hero->setMoveY(y * speed * 0.65f * fightgeo::UnitY());  // up and down at 65 % speed
    hero->setVelocity({x, y});
}

void GamePlay::GetJumpTarget(Character* jumper, Character* target) {
    if (!jumper || !target) return;
    eng::Random& random = eng::Engine::get().random();
    const float ra = jumper->getRangeAtk(), rt = target->getRangeAtk();
    const float tx = target->getPositionX(), ty = target->getPositionY();
    const float cx = fightgeo::Cx(), cy = fightgeo::Cy();
    eng::Vec2 point{tx, ty};
    if (jumper->getIndexAttack() == AttackMain || !IsBossRound || jumper->getIsNinja()) {
        if (jumper->getIsNinja()) point.x = jumper->getHuongHero() == -1 ? tx + ra / 2 : tx - ra / 2;
    } else {
        if (tx <= cx - Dx(600) + 1.5f * rt) {
            point.x = random.rangeFloat(tx, tx + ra / 4);
        } else if (tx >= cx + Dx(600) - 1.5f * rt) {
            point.x = random.rangeFloat(tx - ra / 4, tx);
        } else {
            const float jx = jumper->getPositionX();
            const bool leftSide = jx < tx || (jx == tx && jumper->getHuongHero() >= 1);
            point.x = leftSide ? random.rangeFloat(tx - ra / 4, tx) : random.rangeFloat(tx, tx + ra / 4);
        }
        if (ty <= cy - Dy(385) + ra / 2)
            point.y = cy - Dy(385) + ra / 4;
        else if (ty >= cy - Dy(90) - ra / 2)
            point.y = cy - Dy(90) - ra / 4;
        else
            point.y = random.rangeFloat(ty - ra / 2, ty + ra / 2);
    }
    // It lands on the stage, as every move ends there.
    point.x = jumper->HeldOnStage(jumper->getPositionX(), point.x);
    jumper->setBoomTarget(point);
    if (jumper->getIsNinja())
        jumper->FlashMoveAction(IsBossRound);
    else
        jumper->JumpTargetAction(IsBossRound);
}

// ---- action buttons

void GamePlay::AttackRequest(Character* hero) {
    using namespace eng;
    ShowPadMove(false);
    hero->setIsRun(false);
    const DesignLayout layout = DesignLayout::Current();
    auto scaleTo = [&layout](double seconds, float s) { return ScaleTo::create(seconds, layout.ScaleX(s), layout.ScaleY(s)); };
    if (AttackIcon && AttackButton) {
        AttackIcon->stopAllActions();
        AttackButton->stopAllActions();
        AttackButton->runAction(Sequence::create(scaleTo(0.01, 1.4f), DelayTime::create(0.05), scaleTo(0.03, 1.25f)));
        AttackIcon->runAction(Sequence::create(scaleTo(0.01, 1.15f), DelayTime::create(0.05), scaleTo(0.03, 1)));
    }
    if (hero->getcomboType() == ComboSetNone) hero->setcomboType(Engine::get().random().rangeInt(1, 3));
    if (hero->getcomboState() <= 5) hero->setcomboState(ComboRequested);
    hero->setheroActionState(StateAttack);
}

void GamePlay::ThrowMotion(Character* hero) {
    hero->StopActionAll();
    hero->setheroActionState(StateAttack);
    hero->ThrowAction();
    hero->runAction(eng::Sequence::create(eng::DelayTime::create(0.4), eng::CallFunc::create([](eng::Node* node) {
                                              static_cast<Character*>(node)->setheroActionState(StateReady);
                                          })));
}

void GamePlay::ThrowCarried(Character* hero, bool crate) {
    ThrowMotion(hero);
    ThrowPickUp(hero, crate);
    if (crate)
        hero->setIdBoxPick(0);
    else
        hero->setIdLift(0);
}

void GamePlay::AttackClick() {
    Character* hero = ControlledHero();
    // No blow reaches a frozen fight.
    if (!hero || IsPauseGame || IsHoldGame) return;
    const int state = hero->getheroActionState();
    const bool free = state >= StateIdle && state <= StateMoving;
    if (ModeGame == ModeBeatBox || ModeGame == ModeNinja) {
        if (!free || hero->GetHeroHp() <= 0) return;
        AttackRequest(hero);
        GetHeroContact(Enemies);
        if (ModeGame == ModeNinja) {
            GetHeroContact(EnemiesLane2);
            GetHeroContact(EnemiesLane3);
        }
        return;
    }
    if (ModeGame > ModeNinja || ModeGame == ModeCarDodge || ModeGame == ModeBeatRun) return;

    if (free && hero->getIdLift() == 0 && hero->getIdBoxPick() == 0 && hero->GetHeroHp() > 0 &&
        (Tutorial2 == 0 || Tutorial2 >= 4)) {
        AttackRequest(hero);
        GetHeroContact(Enemies);
    } else if (hero->getIdLift() >= 1 && free) {
        ThrowCarried(hero, false);
        if (Tutorial2 == 8) Tutorial2Hook(8);
    } else if (hero->getIdBoxPick() >= 1 && free) {
        ThrowCarried(hero, true);
    } else if (hero->getTimeGrab() > 0 && state == StateGrab) {
        for (const eng::RefPtr<Character>& e : CharacterList(Enemies)) {
            if (e->getheroActionState() != StateGrab) continue;
            hero->setheroActionState(StateAttack);
            ComboGrab(e.get());
        }
        if (Tutorial2 == 3)
            Tutorial2 = 4;
        else if (Tutorial2 == 4)
            Tutorial2Hook(4);
    }
}

void GamePlay::PickUpClick() {
    using namespace eng;
    Character* hero = ControlledHero();
    if (!hero) return;
    if (Tutorial2 == 7) Tutorial2Hook(7);
    const int state = hero->getheroActionState();
    // A hero on the ground (or getting up) picks nothing up.
    if (hero->GetHeroHp() <= 0 || IsPauseGame || state == StateKnockedDown || state == StateGettingUp) return;
    hero->StopActionAll();
    hero->setheroActionState(StatePickUp);
    hero->PickUpAction();
    hero->runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create([](Node* node) {
                                         static_cast<Character*>(node)->setheroActionState(StateReady);
                                     })));
    const eng::Vec2 hp = hero->getPosition();
    const int facing = hero->getHuongHero();
    if (IsBoxNear) {
        hero->setIdBoxPick(IdBoxNear);
        for (const RefPtr<Boxes>& box : std::vector<RefPtr<Boxes>>(ListBoxes)) {
            if (box->GetBoxId() != hero->getIdBoxPick() || box->getIsPickUp() || box->getBoxesState() == BoxLifted)
                continue;
            box->stopAllActions();
            box->setBoxesState(BoxLifted);
            box->setIsPickUp(true);
            const int type = box->getBoxType();
            eng::Vec2 offset{15, 185};
            if (type == 0) {
                offset = {20, 212};
            } else if (type >= 1 && type <= 3) {
                if (box->getRotation() == 0) {
                    offset = {25, 180};
                    box->setRotation(facing >= 1 ? 90.0f : -90.0f);
                } else {
                    offset = {0, 180};
                }
            }
            hero->setBeLift(true);
            box->runAction(Sequence::create(
                MoveTo::create(0.3, {hp.x + static_cast<float>(facing) * Dx(offset.x), hp.y + Dy(offset.y)}),
                CallFunc::create([this] { IdBoxNear = 0; })));
            if (box->getLocalZOrder() <= hero->getLocalZOrder()) box->SetAllOrder(hero->getLocalZOrder() + 1);
        }
        // Crate or not, the road of crates brings up the aim pad.
        if (ModeGame == ModeBeatRun) ShowAimPad(hero);
        return;
    }
    hero->setIdLift(IdBoxNear);
    for (const RefPtr<Character>& e : CharacterList(Enemies)) {
        if (e->GetHeroId() != hero->getIdLift() || e->getBeLift() || e->getheroActionState() == StateLifted) continue;
        e->StopActionAll();
        e->setheroActionState(StateLifted);
        e->setBeLift(true);
        const float dx = e->getHuongHero() == facing ? Dx(20) * static_cast<float>(facing) : 0.0f;
        if (e->getLocalZOrder() <= hero->getLocalZOrder()) e->SetAllOrder(hero->getLocalZOrder() + 1);
        e->BeLiftAction();
        // Over the hero's head, on the stage.
        const float overX = e->HeldOnStage(e->getPositionX(), hp.x + dx);
        e->runAction(Sequence::create(DelayTime::create(0.07), MoveTo::create(0.25, {overX, hp.y + Dy(132)}),
                                      CallFunc::create([this] { IdBoxNear = 0; })));
        if (e->HpBar->isVisible() && e->HpBarBack->getOpacity() != 0) {
            e->HpBarBack->runAction(FadeOut::create(0.1));
            e->LostHpBar->runAction(FadeOut::create(0.1));
            e->HpBar->runAction(FadeOut::create(0.1));
        }
        e->ShadowSprite->setVisible(false);
    }
}

void GamePlay::ComboClick() {
    using namespace eng;
    Character* hero = ControlledHero();
    if (!hero || hero->getheroActionState() == StateGrab) return;
    // Only a combo at a step whose special can play takes the press.
    const int combo = hero->getcomboState();
    if (ModeGame != ModeBeatBox && (combo < 9 || combo > 11)) return;
    SettleSpecialMeter(hero);
    OpenCutIn(hero, nullptr, CutInBackdrop(hero->GetHeroName()));

    if (ModeGame == ModeBeatBox) {
        // The crushing finisher of the crate arena.
        hero->ActionSpecial3();
        if (SkillNameLabel) SkillNameLabel->setString(hero->GetSkill3Name());
        if (ProgressBar* meter = hero->ComboBar.get()) {
            const float p = meter->getPercentage(), to = p - 60;
            meter->runAction(Sequence::create(ProgressFromTo::create(0.2, p, to), CallFunc::create([to](Node* node) {
                                                  static_cast<ProgressBar*>(node)->setPercentage(to);
                                              })));
        }
        BoxGetHit(Dx(1000), Dy(45));
        // The end runs on the scene, for the hero who pressed.
        const RefPtr<Character> actor(hero);
        runAction(Sequence::create(DelayTime::create(1.25), CallFunc::create([this, actor] {
                                       ReadyWithoutCombo(*actor);
                                       CloseCutIn(actor.get());
                                       ResetActionBar();
                                   })));
        return;
    }

    // The slot after the last lit one shows the finisher's skill.
    const size_t slot = static_cast<size_t>(IndexActionBar + 1);
    std::string image;
    if (combo == 11 && IndexActionBar <= 4)
        image = hero->GetUnlockSkill3() == "No" ? hero->GetImageSkill3() : hero->GetImageSkill2();
    else if (combo == 10)
        image = hero->GetUnlockSkill2() == "No" ? hero->GetImageSkill2() : hero->GetImageSkill1();
    else if (combo == 9)
        image = hero->GetImageSkill1();
    if (!image.empty() && slot < ActionBar.size()) {
        ActionBar[slot]->setImage(image);
        ActionBar[slot]->setVisible(true);
        DesignLayout::Current().SetScale(ActionBar[slot].get(), 0.6f, 0.6f);
    }
    ActionsCombo(hero, Enemies);
}

