// The traffic of a story wave: parked cars wait off stage and are sent across while the fight has
// thinned out (at most three enemies active), each in the lane of the controlled hero or beside a
// lane another car holds; a driving car runs over whoever it meets, heroes and enemies alike, is
// parked once across, and the cars are retired for the wave once its enemies are beaten.
#include <cmath>

#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "rules/PropHitRules.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

bool AnyStanding(const GamePlay::CharacterList& enemies) {
    for (const eng::RefPtr<Character>& e : enemies)
        if (e->GetHeroHp() > 0) return true;
    return false;
}

}  // namespace

void GamePlay::StoryTraffic(float dt, int activeEnemies) {
    eng::Random& random = eng::Engine::get().random();
    const float cx = fightgeo::Cx(), cy = fightgeo::Cy();
    const std::vector<eng::RefPtr<Cars>> cars = ListCars;
    for (size_t i = 0; i < cars.size(); ++i) {
        Cars* car = cars[i].get();
        car->update(dt);
        const Character* hero = ControlledHero();
        if (hero && activeEnemies <= 3 && car->GetActiveCar() == CarParked && car->getTimeActive() <= 0 &&
            AnyStanding(Enemies)) {
            car->SetActiveCar(CarDriveThrough);
            const int s = random.rangeInt(0, 1) == 1 ? FacingRight : FacingLeft;
            car->setCarHuong(s);
            car->FlipCar();
            // A car driving right comes in from the left, one driving left from the right, each
            // further out than the one before it.
            const float hy = hero->getPositionY();
            const float base = hy - Dy(15);
            const float startX = cx - Dx(1250 + 500 * static_cast<float>(i)) * static_cast<float>(s);
            float y = base;
            if (FindCarPostion(hy, static_cast<int>(i))) y = ShiftedCarLane(hy);  // the lane is taken
            car->SetPostions({startX, y});
            car->setLocalZOrder(10 * static_cast<int>(std::trunc(cy - y - Dy(93))));  // the car alone
            car->setTimeActive(11);
            car->setMoveX(Dx(4.5f) * static_cast<float>(s));
            car->CarRunAction();
        }
        if (car->GetActiveCar() == CarDriveThrough) {
            for (const eng::RefPtr<Character>& member : CharacterList(Heroes)) CarHitContact(member.get(), car);
            for (const eng::RefPtr<Character>& e : CharacterList(Enemies)) CarHitContact(e.get(), car);
            const float x = car->getPositionX();
            const bool across = car->getCarHuong() == FacingRight ? x >= cx + Dx(1250) : x <= cx - Dx(1250);
            if (across) {
                car->CarIdleAction();
                if (activeEnemies == 0) car->SetActiveCar(CarRetired);
            }
        } else if (car->GetActiveCar() == CarParked && !AnyStanding(Enemies)) {
            car->CarIdleAction();
            car->SetActiveCar(CarRetired);
        }
    }
}

float GamePlay::ShiftedCarLane(float heroY) const {
    eng::Random& random = eng::Engine::get().random();
    const float cy = fightgeo::Cy();
    const float base = heroY - Dy(15);
    const float off = static_cast<float>(random.rangeInt(90, 120)) * fightgeo::UnitY();
    switch (PropHitRules::ShiftLane(base, off, cy, fightgeo::UnitY())) {
        case PropHitRules::Lane::Up: return base + off;
        case PropHitRules::Lane::Down: return base - off;
        case PropHitRules::Lane::Draw: break;
    }
    return random.rangeInt(0, 1) == 1 ? base + off : base - off;
}
