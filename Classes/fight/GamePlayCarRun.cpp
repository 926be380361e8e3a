// The hero car's run of mode 15: the player steers the car with the move pad while the road, the
// traffic and the runners move past it at speeds drawn from the car's own. At most two traffic
// cars are on the road at a time, each of the twelve once; one that touches the hero car blows up
// and costs it a hit point (then 3 s of blinking in which no car hits anybody), the third wrecks
// it. Overtaking a car scores.
#include <cmath>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "fight/PadReading.h"
#include "kit/DesignLayout.h"
#include "rules/EventRules.h"
#include "rules/RoundRules.h"

using fightgeo::Dx;
using fightgeo::Dy;

void GamePlay::EventCarRun(float dt) {
    using namespace eng;
    Cars* car = HeroCar.get();
    if (!car) return;
    const float unit = fightgeo::UnitX();
    const float cx = fightgeo::Cx();
    car->update(dt);
    car->SetLocalOrder(10 * static_cast<int>(fightgeo::Cy() - Dy(90) - car->getPositionY() + 3));
    if (TimeCarHit <= 0) {
        // The blink of a crash is over.
        car->setVisible(true);
        car->setOpacity(255);
    }
    const bool lives = car->getCarHp() > 0;
    const float w = car->getMoveX() * GameLevel;
    if (lives) ScrollStripsOneWay(EventRules::CarRunScroll(w, GameLevel, unit) * FrameSteps);

    int k = 1;  // the cars on the road met so far, and those sent in this frame
    for (const RefPtr<Cars>& c : std::vector<RefPtr<Cars>>(ListCars)) {
        if (c->GetActiveCar() == CarDriveThrough) {
            if (car->getCarHp() <= 0) {
                // Around a wreck the traffic keeps a steady speed.
                c->setMoveX(c->getCarHuong() < 1 ? -Dx(7.5f) : Dx(7.5f));
            } else {
                c->setMoveX(EventRules::CarRunTraffic(c->getCarHuong(), w, GameLevel, unit));
                k += 1;
                const Size size = c->getContentSize();
                const float y = car->getPositionY(), cy = c->getPositionY();
                if (c->getPosition().distance(car->getPosition()) <= size.width * unit && TimeCarHit <= 0 &&
                    c->isVisible() && y >= cy - Dy(15) && y <= cy + size.height * 0.5f * fightgeo::UnitY() - Dy(18)) {
                    c->CarCrashNo();
                    c->setTimeRun(0);
                    c->setVisible(false);
                    c->ShadowSprite->setVisible(false);
                    c->DustSprite->setVisible(false);
                    c->setCarState(CarWrecked);
                    if (car->getCarHp() == 1) {
                        // The last hit point: the hero car is wrecked and the pad goes.
                        car->CarCrashNo();
                        car->DustSprite->setVisible(false);
                        car->setCarState(CarWrecked);
                        car->setCarHp(0);
                        car->setMoveX(0);
                        car->setMoveY(0);
                        car->setOpacity(255);
                        for (Sprite* pad : {MovePadThumb.get(), MovePadBase.get()}) {
                            if (!pad) continue;
                            pad->stopAllActions();
                            pad->runAction(FadeTo::create(0.1, 0));
                        }
                    } else {
                        car->CarBlinkAction();
                        TimeCarHit = 3.0f;
                        car->setCarHp(car->getCarHp() - 1);
                    }
                    car->ActionHpEffect();
                }
                // Counted once it is behind, exploded or not.
                if (!c->getCarPassOut() && c->getPositionX() + Dx(75) < car->getPositionX()) {
                    c->setCarPassOut(true);
                    if (Score(5, 10, 1)) {
                        if (PointsLabel) PointsLabel->setString(RoundRules::TwoDigits(CountPoints));
                        if (CoinsLabel) CoinsLabel->setString(std::to_string(CountCoins));
                    }
                }
            }
            // Far behind, it is parked there for good.
            if (c->getPositionX() <= cx - Dx(1500)) c->SetActiveCar(CarParked);
        }
        if (k <= 2 && !IsRoundOver && car->getCarHp() > 0 && c->getTimeActive() <= 0 && c->GetActiveCar() == CarParked &&
            c->getPositionX() >= cx + Dx(1100)) {
            c->setTimeActive(5);
            c->SetActiveCar(CarDriveThrough);
            c->setCarState(CarDriving);
            k += 1;
            c->setCarPassOut(false);
            c->SetLocalOrder(CarOrder(c->getPositionY()));
        }
        c->update(dt);
    }
}

// ---- steering: the move pad drives the car

void GamePlay::CarTouchBegan(eng::Touch* touch) {
    Cars* car = HeroCar.get();
    const eng::Vec2 p = touch->getLocation();
    if (!car || car->getCarState() > CarDriving || !(p.x < PadSplitX()) || IsRoundOver) return;
    ShowPadMove(true);
    const PadReading pad = ReadPad(MovePadBase.get(), p, true);
    MovePadThumb->setPosition(pad.knob);
    car->ControlCar(p, pad.dir);
    MoveTouchId = touch->id;
}

void GamePlay::CarTouchMoved(eng::Touch* touch) {
    Cars* car = HeroCar.get();
    const eng::Vec2 p = touch->getLocation();
    if (!car || !(p.x < PadSplitX()) || IsRoundOver || car->getCarState() > CarDriving) return;
    const PadReading pad = ReadPad(MovePadBase.get(), p, false);
    MovePadThumb->setPosition(pad.knob);
    const eng::Vec2 b = MovePadBase->getPosition();
    if (std::fabs(p.x - b.x) < Dx(22) && std::fabs(p.y - b.y) < Dy(22)) {
        // A finger in the middle of the pad gears the car up, once.
        if ((car->getCarState() == 2 || car->getCarState() == CarDriving) && car->getCarSpeed() <= 3) car->setCarSpeed(6);
    } else {
        car->ControlCar(p, pad.dir);
    }
    if (MovePadBase->getLocalZOrder() == 9999) ShowPadMove(true);
    MoveTouchId = touch->id;
}

void GamePlay::ReleaseCar() {
    Cars* car = HeroCar.get();
    if (!car || car->getCarState() > CarDriving || IsRoundOver) return;
    ShowPadMove(false);
    car->setMoveX(0);
    car->setCarState(CarWaiting);
}
