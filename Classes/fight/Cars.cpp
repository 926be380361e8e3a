/*
 * Moves a car in one of two ways: step by step from update() while its record is marked
 * CarDriveThrough, or by a timed move to a target. Steering only stores the displacement, which
 * CarMove() applies on later frames. Shadow, dust and blast do not follow the car by themselves,
 * so each way of moving carries the shadow along, a puff places the dust anew and update() keeps a
 * visible blast in place. The horn loops on the HP bar's frame, so stopping the car's own actions
 * does not silence it; parking, hiding and crashing stop it there.
 */
#include "fight/Cars.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "kit/DesignLayout.h"
#include "rules/CharacterRules.h"
#include "rules/FightRules.h"
#include "rules/PropRules.h"
#include "save/StoredKeys.h"

Box CarData;

namespace {

// The car running one of its own call-backs (the engine keeps it alive meanwhile).
Cars* Self(eng::Node* node) { return static_cast<Cars*>(node); }

}  // namespace

// ---- creation

Cars* Cars::CreateCars(const Box& record) {
    CarData = record;
    return create();
}

Cars* Cars::create() { return eng::makeAutoreleased<Cars>(); }

bool Cars::init() {
    if (!Prop::init()) return false;
    setName("Cars");
    // Read once, so a later change in the store does not reach this car unless Tutorial is set
    // again.
    Tutorial = FightRules::StoredTutorialStep(eng::Engine::get().store().getInteger(kUserTutorial), ModeGame);
    setDataCar(CarData);
    // ControlCar() multiplies this by a steering axis of up to 2, so the car moves at most 6
    // design units per step on each axis.
    CarSpeed = 3;
    // The position is the middle of the bottom edge, so the car's size does not change where its
    // wheels stand.
    setAnchorPoint({0.5f, 0.0f});
    CarHuong = DataCar.Huong;
    CarHp = DataCar.Hp;
    setImage(Picture("_Stop.png"));
    const DesignLayout layout = Layout();
    const float facing = static_cast<float>(CarHuong);
    setScale(layout.ScaleX(1.4f) * facing, layout.ScaleY(1.4f));
    SoundCar = false;

    const eng::Vec2 p = getPosition();
    DustSprite = HiddenSprite("Bui_00.png", "DustSprite");
    DustSprite->setAnchorPoint({0.5f, 0.0f});
    DustSprite->setScale(layout.ScaleX(0.75f) * static_cast<float>(DataCar.Huong), layout.ScaleY(0.75f));
    // Multiplying by the facing puts the dust behind the car either way: at x 500 and a scale of
    // 1, it goes to 315 facing right and 685 facing left.
    DustSprite->setPosition(p.x - layout.ScaleX(185) * facing, p.y - layout.ScaleY(15));
    ShadowSprite = NamedSprite("bong1.png", "ShadowSprite");
    ShadowSprite->setAnchorPoint({0.5f, 0.0f});
    ShadowSprite->setScale(layout.ScaleX(1.2f) * static_cast<float>(DataCar.Huong), layout.ScaleY(0.65f));
    ShadowSprite->setOpacity(80);
    ShadowSprite->setPosition(p.x + layout.ScaleX(5) * facing, p.y - layout.ScaleY(45));
    AvatarBarSprite = NamedSprite("BarAvatar.png", "AvatarBarSprite");
    AvatarSprite = NamedSprite(Picture("_Stop.png"), "AvatarSprite");
    AvatarEffectSprite = NamedSprite("AvatarEffect.png", "AvatarEffectSprite");
    InitHpBars();
    setKhoiBuiAnimate(FrameAnimate("Bui_", 1, 5, 0.09f));
    setCarAnimate(FrameAnimate({Picture("_00.png"), Picture("_01.png"), Picture("_02.png")}, 0.25f));
    ExplosionSprite = HiddenSprite("BoomNo00.png", "ExplosionSprite");
    setNoXeAnimate(FrameAnimate("BoomNo", 0, 8, 0.08f));
    return true;
}

// ---- the per-frame update

void Cars::update(float dt) {
    const DesignLayout layout = Layout();
    // Turns the frame time into steps of a sixtieth of a second, so the drive does not depend on
    // the frame rate.
    const float steps = FightRules::FrameSteps(dt);
    if (DataCar.Active == CarDriveThrough) {
        if (ModeGame == 15 && IsEnemy) {
            // Car-run traffic only drives along the road; its shadow keeps to its right.
            const float dx = MoveX * steps;
            setPositionX(getPositionX() + dx);
            ShadowSprite->setPositionX(getPositionX() + layout.ScaleX(5));
            // A puff beside right-facing traffic is carried along with it; with left-facing
            // traffic it stays where it was let out.
            if (DustSprite->isVisible() && CarHuong >= 1) DustSprite->setPositionX(DustSprite->getPositionX() + dx);
        } else if (ModeGame == 15) {
            // The stored MoveX and MoveY outlive the steering, so the state is what stops the
            // player's car once it is no longer CarDriving.
            if (CarState == CarDriving) CarMove(steps);
        } else {
            // Outside mode 15 the car moves whatever its CarState; only its Active value holds it
            // back.
            CarMove(steps);
        }
        // SoundCar keeps a second loop from being added each frame. Park() clears it, so a car
        // sent out again sounds its horn again.
        if (IsMusicOn && !SoundCar && Tutorial == 0) StartHorn();
    }
    // One puff per 0.6 s at most, since PuffExhaust() refills TimeRun. The player's car in mode 15
    // also puffs while it stands, as long as IsRun is set.
    if (TimeRun <= 0 && IsRun && isVisible() && (CarState == CarDriving || (ModeGame == 15 && !IsEnemy)))
        PuffExhaust();
    if (TimeRun > 0) TimeRun -= dt;
    if (TimeActive > 0) TimeActive -= dt;
    if (ExplosionSprite->isVisible())
        ExplosionSprite->setPosition(getPositionX() + layout.ScaleX(50) * static_cast<float>(CarHuong),
                                     getPositionY() + layout.ScaleY(230));
}

void Cars::StartHorn() {
    // The horn rides on the HP bar's frame, which is in the layer whatever the car shows; the first
    // one sounds at once.
    HpBarBack->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([] { eng::Engine::get().audio().playEffect("CarBeap.mp3"); }),
        eng::DelayTime::create(3.0))));
    // Park(), HideCar() and CarCrashNo() end the loop with stopAllActions() on the bar's frame, so
    // any other action run on that node would end with it.
    SoundCar = true;
}

void Cars::PuffExhaust() {
    const DesignLayout layout = Layout();
    const float facing = static_cast<float>(CarHuong);
    const eng::Vec2 p = getPosition();
    // Ends the previous puff, whose closing Hide would otherwise blank out the new one.
    DustSprite->stopAllActions();
    TimeRun = 0.6f;
    DustSprite->setVisible(true);
    // The place is fixed from the car's position at this moment, so a moving car leaves the puff
    // behind it.
    auto puffAt = [&](float behind) {
        DustSprite->runAction(eng::Sequence::create(
            eng::Place::create({p.x - layout.ScaleX(behind) * facing, p.y - layout.ScaleY(15)}), KhoiBuiAnimate.get(),
            eng::Hide::create()));
    };
    if (ModeGame == 15 && CarState != CarWaiting) {
        puffAt(180);
    } else if (ModeGame == 15) {
        // The player's car standing: the puff drifts back from the exhaust.
        DustSprite->setPosition(p.x - layout.ScaleX(170) * facing, p.y - layout.ScaleY(15));
        // The frames and the 80-unit drift run together, and the dust is hidden when the longer of
        // the two is over.
        DustSprite->runAction(eng::Sequence::create(
            eng::Spawn::create(KhoiBuiAnimate.get(), eng::MoveBy::create(0.55, {-layout.ScaleX(80) * facing, 0})),
            eng::Hide::create()));
    } else {
        puffAt(155);
    }
}

// ---- place and look

void Cars::SetLocalOrder(int z) {
    setLocalZOrder(z);
    // With z 50 the blast gets 51 and the dust and shadow 49, so cars need depths at least 3 apart
    // for their layers not to mix.
    ExplosionSprite->setLocalZOrder(z + 1);
    DustSprite->setLocalZOrder(z - 1);
    ShadowSprite->setLocalZOrder(z - 1);
}

void Cars::SetPostions(eng::Vec2 p) {
    const DesignLayout layout = Layout();
    setPosition(p);
    // Only the shadow has to move here: the dust is placed by the next puff, and a visible blast
    // by the next update().
    ShadowSprite->setPosition(p.x + layout.ScaleX(5) * static_cast<float>(CarHuong), p.y - layout.ScaleY(45));
}

void Cars::FlipCar() {
    const DesignLayout layout = Layout();
    const float facing = static_cast<float>(CarHuong);
    // Turns the pictures but moves nothing; the shadow's small offset ahead of the car changes
    // sides with the next move.
    setScale(layout.ScaleX(1.4f) * facing, layout.ScaleY(1.4f));
    DustSprite->setScale(layout.ScaleX(0.75f) * facing, layout.ScaleY(0.75f));
    ShadowSprite->setScale(layout.ScaleX(1.2f) * facing, layout.ScaleY(0.65f));
}

void Cars::PauseCar(bool pause) {
    // The bar's frame is in the list because the horn loop runs on it. Pausing holds actions, not
    // a direct call of update(), which would still move the car.
    for (eng::Node* node : {static_cast<eng::Node*>(this), static_cast<eng::Node*>(DustSprite.get()),
                            static_cast<eng::Node*>(HpBarBack.get())}) {
        if (pause) node->pause();
        else node->resume();
    }
}

// ---- driving

void Cars::ControlCar(eng::Vec2 touch, eng::Vec2 dir) {
    const DesignLayout layout = Layout();
    // Changes the facing value only; the pictures turn when FlipCar() is called.
    CarHuong = PropRules::SteerFacing(dir.x);
    const float dx = PropRules::SteerAxis(dir.x), dy = PropRules::SteerAxis(dir.y);
    // The wheels start only on the change to CarDriving. Restarting them at each pad event would
    // hold the animation at its first frame.
    if (CarState != CarDriving) {
        CarState = CarDriving;
        IsRun = true;
        stopAllActions();
        RunDriveLoop();
    }
    CarVelocity = {dx, dy};
    MoveX = layout.ScaleX(dx * CarSpeed);
    MoveY = layout.ScaleY(dy * CarSpeed);
}

void Cars::CarMove(float steps) {
    const DesignLayout layout = Layout();
    eng::Vec2 p{getPositionX() + MoveX * steps, getPositionY() + MoveY * steps};
    if (ModeGame == 15) {
        // The player's car keeps to its stretch of road.
        const eng::Vec2 c = layout.Centre();
        // At a centre of (640, 360) and a scale of 1, x stays within 90 to 1190 and y within -25
        // to 230. The clamp comes before setPosition(), so the shadow uses the limited place too.
        p.x = std::clamp(p.x, c.x - layout.ScaleX(550), c.x + layout.ScaleX(550));
        p.y = std::clamp(p.y, c.y - layout.ScaleY(385), c.y - layout.ScaleY(130));
    }
    setPosition(p);
    ShadowSprite->setPosition(p.x + layout.ScaleX(5) * static_cast<float>(CarHuong), p.y - layout.ScaleY(45));
}

// Callers end the old loop first; otherwise it would run on with driveLoop_ no longer pointing to
// it.
void Cars::RunDriveLoop() { driveLoop_ = runAction(eng::RepeatForever::create(CarAnimate.get())); }

void Cars::CarRunAction() {
    IsRun = true;
    stopAllActions();
    RunDriveLoop();
}

// Car and shadow are separate nodes, so both get the same delay and the same 1.5 s to stay
// together. The wheels keep turning after arrival, because the loop has no end of its own and
// IsRun stays true.
void Cars::runWithDirection(eng::Vec2 target, float delay) {
    stopAllActions();
    ShadowSprite->stopAllActions();
    IsRun = true;
    RunDriveLoop();
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveTo::create(1.5, target),
                                    eng::CallFunc::create([](eng::Node* node) { Self(node)->CarState = CarWaiting; })));
    ShadowSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::MoveTo::create(1.5, {target.x, target.y - Layout().ScaleY(45)})));
}

void Cars::Park() {
    IsRun = false;
    DataCar.Active = CarParked;
    MoveX = 0;
    SoundCar = false;
    // Callers stop the drive animation before Park(), since its next frame would replace this
    // picture.
    setImage(Picture("_Stop.png"));
    HpBarBack->stopAllActions();  // the horn loop ends
}

void Cars::CarIdleAction() {
    stopAllActions();
    Park();
}

void Cars::CarStopAction() {
    // Whatever the car still has to do goes on, but it no longer shows its wheels turning: left
    // running, the drive animation would cover the stop picture again at its next frame.
    stopAction(driveLoop_.get());
    // Lets go of the ended loop; the next RunDriveLoop() stores a new one.
    driveLoop_ = nullptr;
    Park();
}

void Cars::HideCar() {
    stopAllActions();
    setVisible(false);
    // These nodes are not children of the car, so hiding the car alone would leave them on screen.
    ExplosionSprite->setVisible(false);
    ShadowSprite->setVisible(false);
    DustSprite->setVisible(false);
    HpBarBack->stopAllActions();
}

// ---- hit

void Cars::CarCrashNo() {
    const DesignLayout layout = Layout();
    // A second crash during a blast starts it over from the first frame.
    ExplosionSprite->stopAllActions();
    ExplosionSprite->setVisible(true);
    SoundCar = false;
    HpBarBack->stopAllActions();
    ExplosionSprite->setPosition(getPositionX() + layout.ScaleX(50) * static_cast<float>(CarHuong),
                                 getPositionY() + layout.ScaleY(230));
    // Runs on the blast's node, so stopping the car's actions does not cut it short, and the car
    // may be gone when it ends; hence the weak pointer.
    ExplosionSprite->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.05), NoXeAnimate.get(), eng::FadeOut::create(0.3),
        eng::CallFunc::create([car = eng::WeakPtr<Cars>(this)] {
            Cars* c = car.get();
            if (!c) return;
            if (c->IsEnemy && c->ModeGame != 15) {
                // Traffic is gone with its blast; in the car run it drives on, wrecked.
                c->HideCar();
            } else if (!c->IsEnemy) {
                // Set only after the blast, so update() can still move the player's car while it
                // burns. The picture and MoveX stay as they are, unlike in Park().
                c->DataCar.Active = CarParked;
            }
        })));
}

void Cars::CarBlinkAction() { runAction(eng::Blink::create(3.0, 10)); }

// Measures CarHp against the record's Hp, so it has to be called after CarHp has been lowered.
void Cars::ActionHpEffect() { RunHpBars(CharacterRules::HpPercent(CarHp, DataCar.Hp)); }
