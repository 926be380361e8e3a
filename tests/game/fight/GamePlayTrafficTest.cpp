// The traffic of a story wave: a car is sent across only while the fight has thinned out, from
// the side its drawn direction gives, in the hero's lane or beside a taken one; it runs over the
// hero (a fifth of its hit points, thrown, up again 2.7 s later) and the enemies (thrown, no
// damage; a kneeling one knocked out or sent running), never a thrower, an enemy waiting off the
// stage for its turn, nor anybody while the cars are harmless; it parks once across, and the cars are retired once the wave is beaten, which the
// wave's end waits for. A hero thrown off by an enemy breaking free gets up though a car runs that
// enemy over.
#include <cmath>
#include <string>
#include <vector>

#include "StoryFightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace {

using fighttest::kFrame;

class TrafficTest : public fighttest::StoryFightTest {
protected:
    // A wave of map 11 at Hard (one car), past its start, the wave's rule held so that the test
    // runs the traffic with the active count it chooses.
    GamePlay* Traffic() {
        f = Released({.mode = 1, .map = 11, .level = 3});
        hero = f->Heroes[0].get();
        hero->SetPostions(At(0, -250));
        hero->setheroActionState(StateIdle);
        f->IsHoldGame = true;
        return f;
    }
    // Frames of the traffic with `active` enemies fighting.
    void Run(double seconds, int active) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            h.frame();
            f->StoryTraffic(kFrame, active);
        }
    }
    // Frames until `c` is knocked down (at most `seconds`); false when it never is.
    bool UntilDown(Character* c, int active, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            h.frame();
            f->StoryTraffic(kFrame, active);
            if (c->getheroActionState() == StateKnockedDown || c->getheroActionState() == StateRunningOff) return true;
        }
        return false;
    }
    // An enemy standing (or kneeling) in the hero's lane, `dx` units from the centre.
    Character* InLane(size_t i, float dx) {
        Character* e = f->Enemies[i].get();
        e->StopActionAll();
        e->SetPostions({At(dx, 0).x, hero->getPositionY()});
        e->setIsLive(true);
        e->setheroActionState(StateIdle);
        return e;
    }

    GamePlay* f = nullptr;
    Character* hero = nullptr;
};

TEST_F(TrafficTest, ACarGoesOnlyOnceTheFightHasThinnedOut) {
    Traffic();
    ASSERT_EQ(f->ListCars.size(), 1u);
    Cars* car = f->ListCars[0].get();
    const eng::Vec2 parked = car->getPosition();
    Run(2, 4);
    EXPECT_EQ(car->GetActiveCar(), CarParked);
    EXPECT_EQ(car->getPosition(), parked);
    Run(kFrame, 3);
    ASSERT_EQ(car->GetActiveCar(), CarDriveThrough);
    const int s = car->getCarHuong();
    EXPECT_TRUE(s == 1 || s == -1);
    // From the side it drives away from, 1250 units out, in the hero's lane.
    const float y = hero->getPositionY() - 15;
    EXPECT_FLOAT_EQ(car->getPositionX(), X(-1250.0f * static_cast<float>(s)));
    EXPECT_FLOAT_EQ(car->getPositionY(), y);
    EXPECT_EQ(car->getLocalZOrder(), 10 * static_cast<int>(Y(0) - y - 93));
    EXPECT_FLOAT_EQ(car->getMoveX(), 4.5f * static_cast<float>(s));
    EXPECT_NEAR(car->getTimeActive(), 11, 0.02);
    EXPECT_FLOAT_EQ(car->getScaleX(), 1.4f * static_cast<float>(s));
    // A car already driving finishes its crossing, however many enemies fight.
    Run(1, 6);
    EXPECT_EQ(car->GetActiveCar(), CarDriveThrough);
}

TEST_F(TrafficTest, CarsSentTogetherStartFurtherOutAndTakeTheLaneBesideATakenOne) {
    Traffic();
    f->CountCars = 3;
    f->InitCar();
    ASSERT_EQ(f->ListCars.size(), 3u);
    // Parked out of the hero's lane, wherever their pattern put them.
    for (const auto& car : f->ListCars) car->SetPostions({car->getPositionX(), Y(-380)});
    Run(kFrame, 0);
    const float base = hero->getPositionY() - 15;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Cars* car = f->ListCars[i].get();
        ASSERT_EQ(car->GetActiveCar(), CarDriveThrough);
        const float s = static_cast<float>(car->getCarHuong());
        EXPECT_FLOAT_EQ(car->getPositionX(), X(-(1250 + 500 * static_cast<float>(i)) * s));
        if (i == 0) {
            EXPECT_FLOAT_EQ(car->getPositionY(), base);
        } else {
            // Every later car finds the first within 30 units of the hero's height: it moves over.
            const float off = std::fabs(car->getPositionY() - base);
            EXPECT_GE(off, 90);
            EXPECT_LE(off, 120);
        }
    }
}

TEST_F(TrafficTest, ACarRunsTheHeroOverAndItGetsUp) {
    Traffic();
    Cars* car = f->ListCars[0].get();
    const float hp = hero->GetHeroHp(), total = hero->GetTotalHeroHp();
    ASSERT_TRUE(UntilDown(hero, 0, 8));
    const double hit = h.director().gameTime();
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), hp - total / 5);
    EXPECT_EQ(hero->HitTextLabel->getString(), std::to_string(static_cast<int>(total / 5)));
    EXPECT_EQ(f->MovePadBase->getLocalZOrder(), 9999);  // the pad rests
    const float x = hero->getPositionX();
    Run(0.5, 0);
    // Thrown 250 units along the car's way.
    EXPECT_NEAR(hero->getPositionX() - x, 250 * static_cast<float>(car->getCarHuong()), 1);
    EXPECT_TRUE(hero->HitTextLabel->isVisible());
    while (h.director().gameTime() - hit < 2.25) Run(kFrame, 0);
    EXPECT_EQ(hero->getheroActionState(), StateGettingUp);
    while (h.director().gameTime() - hit < 2.75) Run(kFrame, 0);
    EXPECT_EQ(hero->getheroActionState(), StateReady);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), hp - total / 5);  // hit once only
}

TEST_F(TrafficTest, AHeroThrownOffByAnEnemyBreakingFreeGetsUpThoughACarRunsThatEnemyOver) {
    Traffic();
    f->IsHoldGame = false;
    for (size_t i = 1; i < f->Enemies.size(); ++i) f->Enemies[i]->DeleteHero();
    f->Enemies.resize(1);
    // An enemy that only guards walks into the idle hero: the hero holds it.
    Character* e = InLane(0, 0);
    e->InitThink(100, 0, 0, 0);
    e->SetTotalHeroHp(100000);
    e->SetHeroHp(100000);
    e->SetPostions({hero->getPositionX() + 30, hero->getPositionY()});
    f->FlipXHero(e, -1);
    h.frame();
    ASSERT_EQ(hero->getheroActionState(), StateGrab);
    // Two seconds on it breaks free and throws the hero off.
    for (int i = 0; i < 150 && hero->getheroActionState() == StateGrab; ++i) h.frame();
    ASSERT_EQ(hero->getheroActionState(), StateKnockedDown);
    // A car comes down the lane at once and runs the freed enemy over.
    Run(kFrame, 0);
    Cars* car = f->ListCars[0].get();
    ASSERT_EQ(car->GetActiveCar(), CarDriveThrough);
    car->SetPostions({e->getPositionX(), e->getPositionY() - 15});
    Run(kFrame, 0);
    ASSERT_EQ(e->getheroActionState(), StateKnockedDown);
    EXPECT_EQ(hero->getheroActionState(), StateKnockedDown);
    // The hero is back on its feet all the same, 0.4 s after it was thrown off (before the car,
    // driving on, reaches it).
    for (int i = 0; i < 30 && hero->getheroActionState() == StateKnockedDown; ++i) h.frame();
    EXPECT_LE(hero->getheroActionState(), StateMoving);
}

TEST_F(TrafficTest, ACarAcrossParksAndIsRetiredOnceTheEnemiesAreBeaten) {
    Traffic();
    Cars* car = f->ListCars[0].get();
    hero->SetPostions(At(0, -120));  // out of the car's way
    Run(kFrame, 2);
    ASSERT_EQ(car->GetActiveCar(), CarDriveThrough);
    const float s = static_cast<float>(car->getCarHuong());
    // 2500 units at 4.5 a frame.
    Run(9.3, 2);
    EXPECT_EQ(car->GetActiveCar(), CarParked);
    EXPECT_GE(car->getPositionX() * s, X(1250) * s);
    EXPECT_EQ(car->getMoveX(), 0);
    // Parked, it goes again once its 11 s are up.
    Run(1.5, 2);
    EXPECT_EQ(car->GetActiveCar(), CarParked);
    Run(0.4, 2);
    EXPECT_EQ(car->GetActiveCar(), CarDriveThrough);
    // Crossing while nobody fights: retired when across.
    Run(9.4, 0);
    EXPECT_EQ(car->GetActiveCar(), CarRetired);
}

TEST_F(TrafficTest, AParkedCarIsRetiredOnceEveryEnemyIsDownAndTheWavesEndWaitsForADrivingOne) {
    {
        SCOPED_TRACE("parked");
        Traffic();
        for (const auto& e : f->Enemies) e->SetHeroHp(0);
        Run(kFrame, 0);
        EXPECT_EQ(f->ListCars[0]->GetActiveCar(), CarRetired);
    }
    {
        SCOPED_TRACE("driving, through the story rule");
        Traffic();
        hero->SetPostions(At(0, -120));
        Run(kFrame, 0);
        ASSERT_EQ(f->ListCars[0]->GetActiveCar(), CarDriveThrough);
        f->IsHoldGame = false;
        ClearWave(f);
        h.advance(5);
        EXPECT_EQ(f->Round, 1);
        EXPECT_EQ(f->ListCars[0]->GetActiveCar(), CarDriveThrough);
        h.advance(5);
        EXPECT_EQ(f->Round, 2);
    }
}

TEST_F(TrafficTest, EnemiesAreThrownWithoutDamageAndAKneelingOneIsKnockedOutOrRunsOff) {
    Traffic();
    ASSERT_GE(f->Enemies.size(), 4u);
    Run(kFrame, 0);
    Cars* car = f->ListCars[0].get();
    const float s = static_cast<float>(car->getCarHuong());
    hero->SetPostions(At(0, -120));
    car->SetPostions({X(-700 * s), hero->getPositionY() - 150});  // the lane of the enemies below
    const float laneY = car->getPositionY() + 15;
    auto place = [&](size_t i, float dx) {
        Character* e = InLane(i, dx * s);
        e->SetPostions({e->getPositionX(), laneY});
        return e;
    };
    Character* standing = place(0, -500);
    const float hp = standing->GetHeroHp();
    Character* kneeling = place(1, -350);
    kneeling->SetHeroHp(0);
    kneeling->setheroActionState(StateBeaten);
    Character* boss = place(2, -200);
    boss->SetHeroHp(0);
    boss->setheroActionState(StateBeaten);
    boss->setIsBoss(true);
    Character* thrower = place(3, -50);
    thrower->setIsThrower(true);
    Run(4, 0);
    EXPECT_FLOAT_EQ(standing->GetHeroHp(), hp);
    EXPECT_NE(standing->getheroActionState(), StateIdle);  // knocked down, getting up
    const int k = kneeling->getheroActionState();
    EXPECT_TRUE(k == StateRunningOff || k == StateKnockedDown || k == StateGone) << k;
    EXPECT_EQ(boss->getheroActionState(), StateRunningOff);
    EXPECT_EQ(thrower->getheroActionState(), StateIdle);
}

TEST_F(TrafficTest, AnEnemyWaitingOffTheStageIsNotRunOver) {
    // The waiting half of a wave kneels off the stage, its hit points whole, until it is sent in.
    // A car passing there took it for a kneeling one: sent running it was lost to the wave, and
    // knocked out it left with its hit points, so that the wave never ended.
    Traffic();
    Run(kFrame, 0);
    Cars* car = f->ListCars[0].get();
    const float s = static_cast<float>(car->getCarHuong());
    car->SetPostions({X(-700 * s), hero->getPositionY() - 150});
    std::vector<Character*> waiting;
    for (size_t i = 0; i < 3; ++i) {
        Character* e = InLane(i, (-680 + 40 * static_cast<float>(i)) * s);  // beyond the edge
        e->SetPostions({e->getPositionX(), car->getPositionY() + 15});
        e->setIsLive(false);
        e->setheroActionState(StateBeaten);
        waiting.push_back(e);
    }
    Run(4, 0);
    ASSERT_GT(std::fabs(car->getPositionX() - X(-700 * s)), 200.0f);  // it drove past them
    for (Character* e : waiting) {
        EXPECT_EQ(e->getheroActionState(), StateBeaten);
        EXPECT_FLOAT_EQ(e->GetHeroHp(), e->GetTotalHeroHp());
        EXPECT_FALSE(e->getIsLive());
    }
}

TEST_F(TrafficTest, WhileTheCarsAreHarmlessNobodyIsRunOver) {
    Traffic();
    f->TimeCarHit = 100;
    Run(8, 0);
    EXPECT_EQ(hero->getheroActionState(), StateIdle);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), hero->GetTotalHeroHp());
}

}  // namespace
