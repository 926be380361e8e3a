#pragma once

#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/Box.h"
#include "fight/Boxes.h"
#include "fight/Cars.h"

namespace proptest {

// A crate's record as the fight builds it: number n, the art of a saga, 2 hit points, facing right.
inline Box CrateRecord(int type, int id = 1, float hp = 2) {
    static const char* const kStems[] = {"Box_HK", "Box_LV", "Box_NY", "Box_NV", "Box_CC"};
    Box record;
    record.Id = id;
    record.Name = type >= 0 && type <= 4 ? kStems[type] : "Box_CC";
    record.Hp = hp;
    record.Type = type;
    record.Huong = 1;
    return record;
}

// A car's record: code `name`, `hp` hit points, facing `huong`.
inline Box CarRecord(const std::string& name = "NY", float hp = 0, int huong = -1, int id = 1) {
    Box record;
    record.Id = id;
    record.Name = name;
    record.Hp = hp;
    record.Type = 1;
    record.Huong = huong;
    return record;
}

// The fight stage with crates and cars put on it the way the fight's set-up puts them.
template <int Width, int Height>
class PropStageTest : public fighttest::StageTest<Width, Height> {
protected:
    using Base = fighttest::StageTest<Width, Height>;

    // A crate of art `type` at a design offset from the centre.
    Boxes* Crate(int type = BoxHK, eng::Vec2 offset = {0, -100}, float hp = 2) {
        return this->stage->AddBox(CrateRecord(type, static_cast<int>(this->stage->ListBoxes.size()) + 1, hp),
                                   this->Layout().FromCentre(offset));
    }
    // A traffic car at a design offset from the centre, parked.
    Cars* Car(eng::Vec2 offset = {300, -200}, int huong = -1, const std::string& name = "NY") {
        return this->stage->AddCar(CarRecord(name, 0, huong), this->Layout().FromCentre(offset));
    }
    // The player's car of the car run (3 hit points, facing right).
    Cars* HeroCar(eng::Vec2 offset = {-300, -200}) {
        return this->stage->AddHeroCar(CarRecord("NY", 3, 1), this->Layout().FromCentre(offset));
    }
    // The car sent on its way: on the road, driving, its drive animation on.
    void Send(Cars* car, float moveX, float moveY = 0) {
        car->SetActiveCar(CarDriveThrough);
        car->setCarState(CarDriving);
        car->setMoveX(moveX);
        car->setMoveY(moveY);
        car->CarRunAction();
    }

    // Units of the frame: design lengths across and up.
    static float X(float design) { return design * Width / 1334.0f; }
    static float Y(float design) { return design * Height / 768.0f; }
    // The vertical middle of the frame.
    static float Middle() { return Height / 2.0f; }

    // The three hops of a throw, 0.1 s each (after its wind-up); `flag` reads `during` until the
    // last one ends.
    void ExpectHops(Boxes* crate, const std::vector<eng::Vec2>& hops, bool (Boxes::*flag)() const, bool during) {
        for (const eng::Vec2& hop : hops) {
            EXPECT_EQ((crate->*flag)(), during);
            this->Frames(6);
            EXPECT_NEAR(crate->getPositionX(), hop.x, 1e-3);
            EXPECT_NEAR(crate->getPositionY(), hop.y, 1e-3);
        }
    }
    // A car parked where it is: its stop picture, off the road, still, no drive and no horn.
    void ExpectParked(Cars* car) {
        EXPECT_EQ(car->getImage(), "Car_" + car->getDataCar().Name + "_Stop.png");
        EXPECT_EQ(car->GetActiveCar(), CarParked);
        EXPECT_EQ(car->getMoveX(), 0);
        EXPECT_FALSE(car->getIsRun() || car->getSoundCar());
        EXPECT_EQ(car->HpBarBack->getNumberOfRunningActions(), 0u);
    }

    int Count(const std::string& sound) {
        int n = 0;
        for (const std::string& file : this->Effects()) n += file == sound;
        return n;
    }
};

using PropTest = PropStageTest<1334, 768>;
using WidePropTest = PropStageTest<2001, 900>;

}  // namespace proptest
