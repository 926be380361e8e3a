// The basic actions: what the body, the portrait and the sounds show for each thing the fight
// makes a combatant do. They decide nothing; a few set the action state and flags named with them.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "save/StoredKeys.h"

namespace {

// The combatant running one of its own call-backs (the engine keeps it alive meanwhile).
Character* Self(eng::Node* node) { return static_cast<Character*>(node); }

// Callers draw once and keep the result, so the body, face and sound of one reaction all use the
// same variant. A value of 1 picks the second variant and anything else the first.
int DrawZeroOrOne() { return eng::Engine::get().random().rangeInt(0, 1); }

}  // namespace

// ---- one animation each

void Character::PickUpAction() { PlayBody("_Lift", false); }
void Character::BeLiftAction() { PlayBody("_Belift", true); }
void Character::LiftWalkAction() { PlayBody("_Liftwalking", true); }
void Character::ThrowAction() { PlayBody("_Throw", false); }
void Character::BeThrowAction() { PlayBody("_Bethrow", false); }
void Character::GrabAction() { PlayBody("_Grab", false); }
void Character::GrabComboAction() { PlayBody("_Grab_Combo", false); }
void Character::FinishGrabAction() { PlayBody("_Grab_Finish", false); }
void Character::GrabThrowAction() { PlayBody("_Grab_Throw", false); }
void Character::BeGrabAction() { PlayBody("_Begrab", true); }
void Character::BeGrabThrowAction() { PlayBody("_Begrabthrow", false); }
void Character::BreakGrabAction() { PlayBody("_Breakgrab", false); }
void Character::LahetAction() { PlayBody("_LaHet", true); }
void Character::Idle1Action() { PlayBody("_Idle", true); }
// Plays the same animation as Idle1Action, but with the flag false instead of true, so the two are
// not interchangeable.
void Character::HoldAction() { PlayBody("_Idle", false); }
void Character::HoldAttackAction() { PlayBody("_Idle", false); }
void Character::FlashAction() { PlayBody("_Combo_1_2", false); }

// ---- moving stances (each restarts its loop; callers call them on a change only)

void Character::WalkAction() {
    // The stance methods set IsRun and _IsWalk together, so at most one is true afterwards:
    // walking sets _IsWalk, running sets IsRun and idling clears both.
    IsRun = false;
    _IsWalk = true;
    PlayBody("_Walk", true);
}

void Character::RunAction() {
    IsRun = true;
    _IsWalk = false;
    PlayBody("_Run", true);
}

void Character::RunOutAction() {
    // Actions belong to the node they run on, so the combatant and its shadow are stopped
    // separately. This also drops delayed call-backs still waiting on the combatant, so anything
    // that must outlive this call has to be queued after it.
    stopAllActions();
    ShadowSprite->stopAllActions();
    IsRun = true;
    _IsWalk = false;
    PlayBody("_Run_Outmap", true);
    setheroActionState(StateRunningOff);
}

void Character::IdleAction() {
    IsRun = false;
    _IsWalk = false;
    // An id above zero in either field means something is being carried, and the idle pose then
    // keeps the arms up.
    PlayBody(IdLift > 0 || IdBoxPick > 0 ? "_Lift_Idle" : "_Idle", true);
}

// ---- reactions

void Character::StopActionAll() {
    stopAllActions();
    ShadowSprite->stopAllActions();
    HeroSkeleton->stopAllActions();
}

void Character::HideAction() {
    // Nothing here makes these nodes visible again; whoever brings the combatant back has to do
    // that.
    HeroSkeleton->stopAllActions();
    HeroSkeleton->setVisible(false);
    ShadowSprite->setVisible(false);
    BuiRunSprite->setVisible(false);
    BuiWalkSprite->setVisible(false);
}

void Character::BlinkAction() {
    // Ten blinks in three seconds, then a very short fade that leaves the body at full opacity.
    // Later reactions that stop the skeleton's actions, such as HurtAction, cut the blinking
    // short.
    HeroSkeleton->runAction(eng::Sequence::create(eng::Blink::create(3.0, 10), eng::FadeIn::create(0.01)));
}

void Character::StunAction() {
    HeroSkeleton->stopAllActions();
    // This stun plays once and returns before the stars, so "Girl" gets none even on the enemy
    // side.
    if (Hero.HeroName == "Girl") {
        HeroSkeleton->setAnimation(0, Named("_Stun"), false);
        return;
    }
    HeroSkeleton->setAnimation(0, Named("_Stun"), true);
    // Only the enemy side has stars; anybody else who is stunned just reels.
    if (!StunSprite) return;
    StunSprite->setVisible(true);
    // The loop below never ends by itself, so the previous one is stopped first; otherwise
    // repeated stuns would pile up on the sprite.
    StunSprite->stopAllActions();
    // Position and z-order are copied from the combatant at this moment: 130 design units above it
    // and one layer in front.
    StunSprite->setPosition(getPositionX(), getPositionY() + Layout().ScaleY(130));
    StunSprite->setLocalZOrder(getLocalZOrder() + 1);
    StunSprite->runAction(eng::RepeatForever::create(StunAnimate.get()));
}

// HurtAction and FallDownAction call this before they set their own animation. During a throw
// SpecialHeroSprite can stand in for the skeleton, so without this the reaction would play on a
// hidden body.
void Character::LeaveThrowPose() {
    if (!IsThrower) return;
    // Caught in the throwing pose: the body comes back.
    if (!HeroSkeleton->isVisible()) HeroSkeleton->setVisible(true);
    if (SpecialHeroSprite && SpecialHeroSprite->isVisible()) {
        SpecialHeroSprite->stopAllActions();
        SpecialHeroSprite->setVisible(false);
    }
}

void Character::HurtAction() {
    HeroSkeleton->stopAllActions();
    LeaveThrowPose();
    const int k = DrawZeroOrOne();
    HeroSkeleton->setAnimation(0, Named(k == 1 ? "_Hit_2" : "_Hit_1"), false);
    // Only combatants without floating bars show a portrait reaction. The glow lasts 0.05 + 0.45 +
    // 0.1 = 0.6 seconds.
    if (!IsMoveBar) {
        FaceSkeleton->stopAllActions();
        FaceSkeleton->setAnimation(0, Named(k == 1 ? "_Face_Hit_2" : "_Face_Hit_1"), false);
        // Added behind the hit face rather than set, so the hit face is seen before the idle one
        // takes over.
        FaceSkeleton->addAnimation(0, Named("_Face_Idle"), false, 0.5f);
        AvatarEffectSprite->stopAllActions();
        AvatarEffectSprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.05), eng::DelayTime::create(0.45),
                                                            eng::FadeOut::create(0.1)));
        if (!IsEnemies) PlaySound(Named(k == 1 ? "_Hit02.mp3" : "_Hit01.mp3"));
    }
    if (IsEnemies) PlaySound(Named("_Hit.wav"));
}

void Character::FallDownAction() {
    HeroSkeleton->stopAllActions();
    BuiRunSprite->stopAllActions();
    BuiWalkSprite->stopAllActions();
    LeaveThrowPose();
    BuiRunSprite->setVisible(false);
    BuiWalkSprite->setVisible(false);
    if (IsMoveBar) {
        HeroSkeleton->setAnimation(0, Named("_Giveup"), false);
    } else {
        const int k = DrawZeroOrOne();
        // Kept so that GetUpAction can rise from the same pose the body fell into.
        FallStyle = k;
        HeroSkeleton->setAnimation(0, Named(k == 1 ? "_Giveup_2" : "_Giveup"), false);
        FaceSkeleton->stopAllActions();
        FaceSkeleton->setAnimation(0, Named(k == 1 ? "_Face_Hit_2" : "_Face_Hit_1"), false);
        FaceSkeleton->addAnimation(0, Named("_Face_Idle"), false, 2.5f);
    }
    PlaySound(Named(IsEnemies ? "_Die.wav" : "_Die.mp3"));
}

void Character::GetUpAction() {
    HeroSkeleton->stopAllActions();
    setheroActionState(StateGettingUp);
    // Combatants with floating bars only fall with "_Giveup" and leave FallStyle untouched, so its
    // value is ignored for them.
    const bool second = !IsMoveBar && FallStyle == FallGiveup2;
    HeroSkeleton->setAnimation(0, Named(second ? "_Getup_2" : "_Getup"), false);
}

void Character::GiveUpAction() {
    IndexAttack = AttackOut;
    // Must come before the delayed call-back below is queued, since it stops everything running on
    // the combatant.
    StopActionAll();
    setheroActionState(StateBeaten);
    if (IsEnemies && IsBoss && ModeGame <= 10) {
        // Adds one to the stored count on each call, so this method should run once per beaten
        // boss.
        eng::Store& store = eng::Engine::get().store();
        store.setInteger(kMissionBoss, store.getInteger(kMissionBoss) + 1);
    }
    HeroSkeleton->setAnimation(0, Named("_Die"), false);
    // After 0.4 seconds a combatant without floating bars is simply marked gone. One with them
    // fades its bars, then a boss is marked gone while the others run off the map. Stopping the
    // combatant's actions within that time would lose this step.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.4), eng::CallFunc::create([](eng::Node* node) {
        Character* self = Self(node);
        if (!self->IsMoveBar) {
            self->setheroActionState(StateGone);
            return;
        }
        self->FadeOutBars();
        if (self->IsBoss) self->setheroActionState(StateGone);
        else self->RunOutAction();
    })));
}

void Character::SurrenderAction() {
    IndexAttack = AttackOut;
    StopActionAll();
    if (IsJumper) {
        // RunOutAction sets StateRunningOff, so a jumper does not pass through StateBeaten here.
        RunOutAction();  // a jumper never kneels
    } else {
        setheroActionState(StateBeaten);
        if (IsMoveBar) HeroSkeleton->setAnimation(0, Named("_Surrender"), true);
    }
    // Queued last because both StopActionAll and RunOutAction stop the combatant's actions and
    // would remove it.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.5), eng::CallFunc::create([](eng::Node* node) {
        if (Self(node)->IsMoveBar) Self(node)->FadeOutBars();
    })));
}
