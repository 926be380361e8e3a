#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "fight/Box.h"
#include "fight/Prop.h"

// What a car is doing (CarState).
enum CarStateKind : int {
    CarWaiting = 0,   // as made; the player's car with the pad let go; the end of a timed drive
    CarStopped = 1,   // stopped for good
    CarDriving = 3,   // steered, sent across, driving off
    CarWrecked = 21,  // the player's car crashed in the car run
};

// Whether a car is on the road (the Active of its record, GetActiveCar).
enum ActiveCarKind : int {
    CarParked = 0,        // its update does not move it
    CarDriveThrough = 1,  // its update moves it by (MoveX, MoveY) each frame
    CarRetired = 2,       // done with for this wave
};

// The record the next car is made from: Cars::CreateCars writes it, the initialiser copies it.
extern Box CarData;

// A car of the fight: traffic that drives across and runs combatants over, the boss round's and
// the intro's cars, and the car the player steers in the car run. It animates its wheels, exhaust,
// horn and explosion, moves by its per-frame displacement, keeps the player's car on its stretch of
// road and reports its state; the fight decides when it is sent, hit, wrecked or parked, and calls
// its update once a frame. Its shadow, dust, blast and (for the player's car) portrait and HP bars
// belong to the fight's layer (see Prop for who owns what).
class Cars : public Prop {
public:
    // Keeps the record in CarData, then makes the car from it (autoreleased; null when it cannot
    // be made).
    static Cars* CreateCars(const Box& record);
    // A car from CarData.
    static Cars* create();

    bool init() override;
    const char* kindName() const override { return "Cars"; }
    // One frame: the drive and the horn while it drives through, the exhaust, the timers, and the
    // blast following the car. The fight calls it; the engine does not schedule it.
    void update(float dt) override;

    // ---- place and look
    // The car's depth; its blast in front of it, its dust and shadow behind.
    void SetLocalOrder(int z);
    void SetPostions(eng::Vec2 p);
    // The car, its dust and shadow turned to CarHuong.
    void FlipCar();
    void SetActiveCar(int active) { DataCar.Active = active; }
    int GetActiveCar() const { return DataCar.Active; }
    float GetDataCarHp() const { return DataCar.Hp; }
    // Freezes (true) or thaws the car, its dust and its horn.
    void PauseCar(bool pause);

    // ---- driving
    // Steering from the move pad along `dir` (each axis up to 2); the touch point is not used.
    // A direction with no x turns the car left.
    void ControlCar(eng::Vec2 touch, eng::Vec2 dir);
    // One frame of movement by (MoveX, MoveY), the steps of a sixtieth of a second times `steps`,
    // kept on the road in the car run; the shadow follows.
    void CarMove(float steps = 1);
    // The drive animation, for good.
    void CarRunAction();
    // Drives to `target` in 1.5 s after `delay`, the shadow alongside; then waiting.
    void runWithDirection(eng::Vec2 target, float delay);
    // Parks the car where it is: stop picture, no horn, not on the road.
    void CarIdleAction();
    // The same, but a timed move of the car goes on (the intro's car stops inside its own
    // sequence); only its drive animation ends.
    void CarStopAction();
    void HideCar();

    // ---- hit
    // The car blows up; a traffic car is gone after it (not in the car run), the player's car
    // leaves the road.
    void CarCrashNo();
    void CarBlinkAction();
    // The HP bars run to the hit points left.
    void ActionHpEffect();

    // ---- properties, each with its get/set pair
    PROP_ANIMATION(KhoiBuiAnimate)
    PROP_ANIMATION(NoXeAnimate)
    PROP_ANIMATION(CarAnimate)
    PROP_PROPERTY(float, CarHp)              // hit points left; the record's Hp is the most
    PROP_PROPERTY(bool, IsRun)               // the drive animation runs
    PROP_PROPERTY(float, CarSpeed)           // steering speed
    PROP_PROPERTY(float, TimeRun)            // seconds to the next exhaust puff
    PROP_PROPERTY(float, TimeActive)         // counted down by update
    PROP_PROPERTY(Box, DataCar)              // the creation record; its Active is ActiveCarKind
    PROP_PROPERTY(int, CarState)             // CarStateKind
    PROP_PROPERTY(int, CarHuong)             // facing, HuongKind
    PROP_PROPERTY(float, MoveX)              // displacement per frame
    PROP_PROPERTY(float, MoveY)
    PROP_PROPERTY(bool, CarPassOut)          // counted as passed once
    PROP_PROPERTY(bool, SoundCar)            // the horn loop runs
    PROP_PROPERTY(bool, IsEnemy)             // traffic (and the intro's car), not the player's
    PROP_PROPERTY(eng::Vec2, CarVelocity)    // last steering direction, limited

public:
    // The copy of the stored tutorial step: the horn is silent while it is not 0.
    int Tutorial = 0;

    // ---- nodes the fight adds to its layer (none is a child of the car)
    eng::RefPtr<eng::Sprite> DustSprite;
    eng::RefPtr<eng::Sprite> ShadowSprite;
    eng::RefPtr<eng::Sprite> AvatarSprite;        // the player's car: HUD portrait
    eng::RefPtr<eng::Sprite> AvatarEffectSprite;  // its flash
    eng::RefPtr<eng::Sprite> AvatarBarSprite;     // its frame

private:
    std::string Picture(const char* tail) const { return "Car_" + DataCar.Name + tail; }
    // Starts the drive animation, remembering it so that a stop can end it alone.
    void RunDriveLoop();
    void StartHorn();
    void PuffExhaust();
    // Not on the road any more: still, stop picture, horn off.
    void Park();

    eng::RefPtr<eng::Action> driveLoop_;
};
