// The car: made from its record, steered, driven by its update and kept on the road in the car
// run, its horn, exhaust, parking, blinking, explosion, timed drive, pause and HP bars.
#include <string>
#include <vector>

#include "PropTesting.h"
#include "engine/actions/MoveBy.h"

using fighttest::Nodes;
using proptest::CarRecord;
using proptest::PropTest;
using proptest::WidePropTest;

namespace {

// CreateCars leaves its record in the shared CarData, and the car is built from it. The hint's
// step is written to the store first, because the car reads it while it is being made.
TEST_F(WidePropTest, ACarIsMadeFromTheRecordHandedOverInCarData) {
    h.store().setInteger(kUserTutorial, 7);
    Cars* car = Cars::CreateCars(CarRecord("NY", 3, 1, 5));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(CarData.Id, 5);
    EXPECT_EQ(CarData.Name, "NY");
    EXPECT_EQ(car->getImage(), "Car_NY_Stop.png");
    EXPECT_EQ(car->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(car->getScaleX(), X(1.4f));
    EXPECT_FLOAT_EQ(car->getScaleY(), Y(1.4f));
    EXPECT_EQ(car->getCarHp(), 3);
    EXPECT_EQ(car->GetDataCarHp(), 3);
    EXPECT_EQ(car->getCarSpeed(), 3);
    EXPECT_EQ(car->getCarHuong(), 1);
    EXPECT_EQ(car->getCarState(), CarWaiting);
    EXPECT_EQ(car->GetActiveCar(), CarParked);
    EXPECT_FALSE(car->getIsRun() || car->getSoundCar() || car->getIsEnemy());
    EXPECT_EQ(car->getCarVelocity(), eng::Vec2(0, 0));
    EXPECT_EQ(car->Tutorial, 7);  // a hint's step, read as stored
    EXPECT_EQ(car->AvatarSprite->getImage(), "Car_NY_Stop.png");
    EXPECT_EQ(car->getCarAnimate()->getAnimation()->getImages(),
              (std::vector<std::string>{"Car_NY_00.png", "Car_NY_01.png", "Car_NY_02.png"}));
    // A quarter of a second per picture is 15 frames, which the drive tests below rely on when
    // they name the picture they expect.
    EXPECT_FLOAT_EQ(car->getCarAnimate()->getAnimation()->getDelayPerUnit(), 0.25f);
    EXPECT_EQ(car->getKhoiBuiAnimate()->getAnimation()->getImages().front(), "Bui_01.png");
    EXPECT_EQ(car->getNoXeAnimate()->getAnimation()->getImages().back(), "BoomNo08.png");

    // The car's effects and bars are nodes without a parent, so they do not follow its place,
    // scale or visibility by themselves; the car's methods have to move, mirror and hide them.
    EXPECT_EQ(car->getChildrenCount(), 0u);
    for (eng::Node* node : Nodes{car->DustSprite.get(), car->ShadowSprite.get(), car->ExplosionSprite.get(),
                                 car->AvatarSprite.get(), car->HpBarBack.get(), car->HpBar.get()})
        EXPECT_EQ(node->getParent(), nullptr) << node->getName();
    EXPECT_FALSE(car->DustSprite->isVisible() || car->ExplosionSprite->isVisible());
    EXPECT_EQ(car->DustSprite->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(car->DustSprite->getScaleX(), X(0.75f));
    EXPECT_FLOAT_EQ(car->DustSprite->getScaleY(), Y(0.75f));
    // With no place given yet, these positions are plain offsets from the origin: the dust 185
    // behind a car facing right and 15 below it, the shadow 5 ahead and 45 below.
    EXPECT_EQ(car->DustSprite->getPosition(), eng::Vec2(-X(185), -Y(15)));
    EXPECT_EQ(car->ShadowSprite->getImage(), "bong1.png");
    EXPECT_EQ(car->ShadowSprite->getOpacity(), 80);
    EXPECT_FLOAT_EQ(car->ShadowSprite->getScaleX(), X(1.2f));
    EXPECT_FLOAT_EQ(car->ShadowSprite->getScaleY(), Y(0.65f));
    EXPECT_EQ(car->ShadowSprite->getPosition(), eng::Vec2(X(5), -Y(45)));

    // Facing left mirrors the car and puts its dust and shadow on the other side.
    Cars* left = Cars::CreateCars(CarRecord("LV", 0, -1));
    EXPECT_EQ(left->getImage(), "Car_LV_Stop.png");
    EXPECT_FLOAT_EQ(left->getScaleX(), -X(1.4f));
    EXPECT_FLOAT_EQ(left->DustSprite->getScaleX(), -X(0.75f));
    EXPECT_EQ(left->DustSprite->getPositionX(), X(185));
    EXPECT_EQ(left->ShadowSprite->getPositionX(), -X(5));
    // Changing the facing alone leaves the picture as it is. FlipCar then applies it to the car,
    // its dust and its shadow together.
    left->setCarHuong(1);
    left->FlipCar();
    EXPECT_FLOAT_EQ(left->getScaleX(), X(1.4f));
    EXPECT_FLOAT_EQ(left->DustSprite->getScaleX(), X(0.75f));
    EXPECT_FLOAT_EQ(left->ShadowSprite->getScaleX(), X(1.2f));
    EXPECT_EQ(Cars::create()->getImage(), "Car_LV_Stop.png");  // the last record handed over
}

// The car's depth is the base for its effects: the blast is one in front, the dust and the shadow
// one behind. SetLocalOrder keeps these distances, so 500 gives 501 and 499.
TEST_F(PropTest, TheStageGivesACarItsDepthsAsTheTrafficSetUpDoes) {
    Cars* car = Car({300, -200});  // at height 184
    EXPECT_EQ(car->getLocalZOrder(), 1070);
    EXPECT_EQ(car->ExplosionSprite->getLocalZOrder(), 1071);
    EXPECT_EQ(car->DustSprite->getLocalZOrder(), 1069);
    EXPECT_EQ(car->ShadowSprite->getLocalZOrder(), 1069);
    EXPECT_EQ(car->HpBarBack->getLocalZOrder(), 0);
    EXPECT_FALSE(car->HpBarBack->isVisible());
    // The car stands at 667 + 300 and 384 - 200 and faces left, so its shadow lies 5 to the left
    // and 45 below.
    EXPECT_EQ(car->ShadowSprite->getPosition(), eng::Vec2(967 - 5, 184 - 45));
    car->SetLocalOrder(500);
    EXPECT_EQ(car->getLocalZOrder(), 500);
    EXPECT_EQ(car->ExplosionSprite->getLocalZOrder(), 501);
    EXPECT_EQ(car->DustSprite->getLocalZOrder(), 499);
    EXPECT_EQ(car->ShadowSprite->getLocalZOrder(), 499);
    // Moving a car by SetPostions takes the shadow along: 400 - 5 = 395 and 200 - 45 = 155.
    car->SetPostions({400, 200});
    EXPECT_EQ(car->getPosition(), eng::Vec2(400, 200));
    EXPECT_EQ(car->ShadowSprite->getPosition(), eng::Vec2(395, 155));
    EXPECT_EQ(h.find("ListCars[0]"), car);
}

// Each axis of the direction is cut to between -2 and 2 on its own, and the result is multiplied
// by the car's speed of 3. So (5, -0.5) becomes (2, -0.5) and a displacement of 6 and -1.5 design
// units. The facing follows the sign of x.
TEST_F(WidePropTest, SteeringFacesTheCarAndSetsItsDisplacement) {
    struct Case {
        eng::Vec2 dir, velocity;
        int facing;
    };
    const Case cases[] = {
        {{5, -0.5f}, {2, -0.5f}, 1},
        {{0, 1}, {0, 1}, -1},  // no x: left
        {{-3, 3}, {-2, 2}, -1},
        {{0.5f, -7}, {0.5f, -2}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dir.x << ", " << k.dir.y);
        Cars* car = HeroCar();
        car->ControlCar({123, 456}, k.dir);
        EXPECT_EQ(car->getCarVelocity(), k.velocity);
        EXPECT_EQ(car->getCarHuong(), k.facing);
        EXPECT_FLOAT_EQ(car->getMoveX(), X(k.velocity.x * 3));
        EXPECT_FLOAT_EQ(car->getMoveY(), Y(k.velocity.y * 3));
        EXPECT_EQ(car->getCarState(), CarDriving);
        EXPECT_TRUE(car->getIsRun());
        EXPECT_FLOAT_EQ(car->getScaleX(), X(1.4f));  // turning the picture is the fight's call
    }
}

// ControlCar is called again and again while the player steers, so only the first call may start
// the drive loop. A restart at each call would hold the wheels on their first picture.
TEST_F(PropTest, SteeringStartsTheDriveOnceAndKeepsItGoing) {
    Cars* car = HeroCar();
    car->CarBlinkAction();
    car->ControlCar({0, 0}, {1, 0});
    EXPECT_EQ(car->getNumberOfRunningActions(), 1u);  // the blink stopped, the drive loop on
    // The first picture lasts 15 frames, so the 16th shows the second one.
    Frames(16);
    EXPECT_EQ(car->getImage(), "Car_NY_01.png");
    // This move is a marker: a second steering call that stopped the car's actions would remove
    // it, and the count below would not be 2.
    car->runAction(eng::MoveBy::create(1, {10, 0}));
    car->ControlCar({0, 0}, {2, 1});  // already driving: nothing restarts
    EXPECT_EQ(car->getNumberOfRunningActions(), 2u);
    // That makes 31 frames since the start, just past the 30 of the first two pictures. Had the
    // loop begun again, the second picture would show.
    Frames(15);
    EXPECT_EQ(car->getImage(), "Car_NY_02.png");
}

// The displacement is added once per update and not scaled by time, so ten frames move a car ten
// times its step: -4.5 and 1 become -45 and 10.
TEST_F(PropTest, TheUpdateDrivesACarOnTheRoadAsTheModeSays) {
    struct Case {
        const char* what;
        int mode;
        bool traffic;
        int active, state;
        eng::Vec2 move, moved;
        float shadowDx;
    };
    // Traffic needs CarDriveThrough to move, and parked or retired cars stay put. In the car run,
    // mode 15, traffic drops the y part and has its shadow on the other side. The player's car
    // uses both parts there, but only while its state is CarDriving.
    const Case cases[] = {
        {"traffic", 1, true, CarDriveThrough, CarDriving, {-4.5f, 1}, {-45, 10}, -5},
        {"parked traffic", 1, true, CarParked, CarDriving, {-4.5f, 1}, {0, 0}, -5},
        {"retired traffic", 1, true, CarRetired, CarDriving, {-4.5f, 1}, {0, 0}, -5},
        {"car-run traffic: along the road only", 15, true, CarDriveThrough, CarDriving, {-6, 2}, {-60, 0}, 5},
        {"the player's car driving", 15, false, CarDriveThrough, CarDriving, {3, -1}, {30, -10}, -5},
        {"the player's car standing", 15, false, CarDriveThrough, CarWaiting, {3, -1}, {0, 0}, -5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Cars* car = Car({0, -250}, -1);  // at (667, 134)
        // State and displacement are set by hand after the car is made, so that the update is
        // tried without steering or a drive loop.
        car->setIsEnemy(k.traffic);
        car->SetActiveCar(k.active);
        car->setCarState(k.state);
        car->setMoveX(k.move.x);
        car->setMoveY(k.move.y);
        Frames(10);
        EXPECT_NEAR(car->getPositionX(), 667 + k.moved.x, 1e-3);
        EXPECT_NEAR(car->getPositionY(), 134 + k.moved.y, 1e-3);
        EXPECT_NEAR(car->ShadowSprite->getPositionX(), car->getPositionX() + k.shadowDx, 1e-3);
        // The stage's list is emptied so that the next case starts without this car in it.
        stage->ListCars.clear();
    }
}

// In the car run the player's car is held within 550 to either side of the middle and between 385
// and 130 below it. These are design units, scaled by X() and Y() to the wide frame.
TEST_F(WidePropTest, ThePlayersCarStaysOnItsStretchOfRoad) {
    SetMode(15);
    const float cx = 2001 / 2.0f, cy = 450;
    struct Case {
        eng::Vec2 from, dir;
        float x, y;  // where it ends; NaN: unchanged
    };
    const Case cases[] = {
        {{400, -250}, {2, 0}, cx + X(550), cy - Y(250)},
        {{-400, -250}, {-2, 0}, cx - X(550), cy - Y(250)},
        {{0, -300}, {0, -2}, cx, cy - Y(385)},
        {{0, -200}, {0, 2}, cx, cy - Y(130)},
        {{500, -150}, {2, 2}, cx + X(550), cy - Y(130)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dir.x << ", " << k.dir.y);
        Cars* car = HeroCar(k.from);
        car->SetActiveCar(CarDriveThrough);
        // Steering by 2 at speed 3 moves 6 units a frame. From 400 to the limit of 550 takes 25
        // frames, so two seconds press the car against its limit for a long time.
        car->ControlCar({0, 0}, k.dir);
        Seconds(2);
        EXPECT_FLOAT_EQ(car->getPositionX(), k.x);
        EXPECT_FLOAT_EQ(car->getPositionY(), k.y);
        // The shadow has to follow the car's held position and not the one it would have reached,
        // with its 5 units on the side the car faces.
        EXPECT_FLOAT_EQ(car->ShadowSprite->getPositionX(), k.x + X(5) * static_cast<float>(car->getCarHuong()));
        EXPECT_FLOAT_EQ(car->ShadowSprite->getPositionY(), k.y - Y(45));
    }
    // Outside the car run nothing holds a car back.
    SetMode(1);
    Cars* car = Car({500, -250});
    car->SetActiveCar(CarDriveThrough);
    // Sixty frames of 10 units lead from 500 to about 1100, well past the 550 that holds in the
    // car run.
    car->setMoveX(X(10));
    Seconds(1);
    EXPECT_GT(car->getPositionX(), cx + X(1000));
}

// Three horns in 6.2 s mean that the first sounds as the drive begins and the others about 3 and 6
// s later. The flag from getSoundCar tells whether the horn is running.
TEST_F(PropTest, TheHornSoundsEveryThreeSecondsWhileTheCarDrivesWithTheSoundOnOutsideTheTutorial) {
    struct Case {
        const char* what;
        bool music;
        int tutorial;
        int horns;
    };
    const Case cases[] = {
        {"sound on", true, 0, 3},
        {"sound off", false, 0, 0},
        {"in the tutorial", true, 4, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMusic(k.music);
        // The step is stored before the car is made, because the car reads it only then.
        h.store().setInteger(kUserTutorial, k.tutorial);
        Cars* car = Car();
        const int before = Count("CarBeap.mp3");
        Send(car, -0.5f);
        Seconds(6.2);
        EXPECT_EQ(Count("CarBeap.mp3") - before, k.horns);
        EXPECT_EQ(car->getSoundCar(), k.horns > 0);
        // Parked, it falls silent.
        car->CarIdleAction();
        EXPECT_FALSE(car->getSoundCar());
        const int parked = Count("CarBeap.mp3");
        // Four seconds are longer than the gap between two horns, so one still running would be
        // heard.
        Seconds(4);
        EXPECT_EQ(Count("CarBeap.mp3"), parked);
        stage->ListCars.clear();
    }
}

// The loop watches for the frame in which the dust turns from hidden to shown and notes it as the
// start of a puff. The distance behind the car is 155 in story traffic and 180 in the car run, and
// its side follows the facing.
TEST_F(PropTest, ExhaustPuffsComeAtMostEverySixTenthsOfASecondFromBehindTheCar) {
    struct Case {
        const char* what;
        int mode;
        bool traffic;
        int state, facing;
        float behind;
    };
    const Case cases[] = {
        {"story traffic", 1, true, CarDriving, -1, 155},
        {"story traffic to the right", 1, true, CarDriving, 1, 155},
        {"car-run traffic", 15, true, CarDriving, -1, 180},
        {"the player's car driving", 15, false, CarDriving, 1, 180},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Cars* car = Car({0, -200}, k.facing);
        car->setIsEnemy(k.traffic);
        Send(car, 2.0f * static_cast<float>(k.facing));
        // The table's state is set after Send, so that it is the one in force during the loop.
        car->setCarState(k.state);
        std::vector<int> puffs;
        bool shown = false;
        for (int frame = 0; frame < 180; ++frame) {
            h.frame();
            const bool now = car->DustSprite->isVisible();
            if (now && !shown) {
                puffs.push_back(frame);
                // The place is taken before one more frame is run, as the car drives on while the
                // puff stays. A car facing right at 667 leaves its story puff at 667 - 155 = 512.
                const eng::Vec2 at = car->getPosition();
                h.frame();
                // The extra frame is counted too, or the gaps between puffs would come out too
                // short.
                ++frame;
                // It goes behind the car where it stood when the puff began.
                EXPECT_NEAR(car->DustSprite->getPositionX(), at.x - k.behind * static_cast<float>(k.facing), 1e-3);
                EXPECT_NEAR(car->DustSprite->getPositionY(), at.y - 15, 1e-3);
            }
            shown = car->DustSprite->isVisible();
        }
        ASSERT_GE(puffs.size(), 4u);
        // 36 frames are 0.6 s, the least gap allowed between two puffs. The next line bounds the
        // average gap at 37, so a puff may come one frame late but the delays cannot add up.
        for (size_t i = 1; i < puffs.size(); ++i) EXPECT_GE(puffs[i] - puffs[i - 1], 36);
        EXPECT_LE(puffs.back() - puffs.front(), 37 * static_cast<int>(puffs.size() - 1));
        stage->ListCars.clear();
    }
}

// In each of the first three rows one condition is missing: the driving state, the run flag or the
// visible car. The last row shows that standing traffic does not puff in the car run either,
// unlike the player's car in the next test.
TEST_F(PropTest, NoPuffWithoutTheDrive) {
    struct Case {
        const char* what;
        int mode;
        bool traffic, run, visible;
        int state;
    };
    const Case cases[] = {
        {"not driving", 1, true, true, true, CarWaiting},
        {"no drive animation", 1, true, false, true, CarDriving},
        {"hidden", 1, true, true, false, CarDriving},
        {"car-run traffic standing", 15, true, true, true, CarWaiting},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Cars* car = Car();
        car->setIsEnemy(k.traffic);
        car->setIsRun(k.run);
        car->setVisible(k.visible);
        car->setCarState(k.state);
        // A second is longer than the 0.6 s between puffs, so a puff that was due would have
        // begun.
        Seconds(1);
        EXPECT_FALSE(car->DustSprite->isVisible());
        stage->ListCars.clear();
    }
}

// With the run flag set, the player's car puffs in the car run even while it waits. The dust
// starts 170 behind and 15 below it, drifts another 80 back in 33 frames and is hidden on the
// next.
TEST_F(PropTest, ThePlayersStandingCarPuffsBackFromItsExhaust) {
    SetMode(15);
    Cars* car = HeroCar({0, -200});  // (667, 184), facing right, waiting
    car->setIsRun(true);
    h.frame();
    ASSERT_TRUE(car->DustSprite->isVisible());
    EXPECT_EQ(car->DustSprite->getPosition(), eng::Vec2(667 - 170, 169));
    Frames(33);
    EXPECT_NEAR(car->DustSprite->getPositionX(), 667 - 170 - 80, 1e-3);
    Frames(1);
    EXPECT_FALSE(car->DustSprite->isVisible());
}

// CarIdleAction clears the car's actions as well as its drive, so nothing moves it afterwards.
// CarStopAction in the next test is the milder one and lets a timed move finish.
TEST_F(PropTest, AParkedCarStandsStillShowingItsStopPicture) {
    Cars* car = Car();
    Send(car, -3);
    Seconds(0.3);
    car->CarIdleAction();
    ExpectParked(car);
    EXPECT_EQ(car->getNumberOfRunningActions(), 0u);
    const eng::Vec2 at = car->getPosition();
    Seconds(1);
    EXPECT_EQ(car->getPosition(), at);
    EXPECT_EQ(car->getImage(), "Car_NY_Stop.png");
}

TEST_F(PropTest, AStoppedCarFinishesItsTimedMoveShowingItsStopPicture) {
    Cars* car = Car();
    Send(car, -3);
    car->runAction(eng::MoveBy::create(1.0, {-100, 0}));
    Seconds(0.3);
    car->CarStopAction();
    ExpectParked(car);
    const float x = car->getPositionX();
    Seconds(1);
    // After 0.3 s of the one-second move, 70 of its 100 units remain. Exactly these are covered,
    // so the -3 of the drive is no longer added by the update.
    EXPECT_NEAR(car->getPositionX(), x - 70, 1e-2);  // the move went on
    EXPECT_EQ(car->getImage(), "Car_NY_Stop.png");   // the wheels did not
}

// The blink lasts about 180 frames, or 3 s. The loop stops one frame short and only asks that the
// car was hidden at some point; two frames later it must be shown, with no action left to hide it
// again.
TEST_F(PropTest, ABlinkingCarEndsVisible) {
    Cars* car = HeroCar();
    car->CarBlinkAction();
    bool hidden = false;
    for (int frame = 0; frame < 179; ++frame) {
        h.frame();
        hidden = hidden || !car->isVisible();
    }
    EXPECT_TRUE(hidden);
    Frames(2);
    EXPECT_TRUE(car->isVisible());
    EXPECT_EQ(car->getNumberOfRunningActions(), 0u);
}

// What follows the blast depends on whose car it is. Traffic outside the car run is hidden with
// its shadow, dust and blast, but stays CarDriveThrough. The player's car stays visible in both
// modes and becomes CarParked, which ends its run.
TEST_F(PropTest, AnExplosionTakesTrafficAwayExceptInTheCarRunAndEndsThePlayersRun) {
    struct Case {
        const char* what;
        int mode;
        bool traffic;
        bool gone;
        int active;
    };
    const Case cases[] = {
        {"story traffic", 1, true, true, CarDriveThrough},
        {"car-run traffic", 15, true, false, CarDriveThrough},
        {"the player's car", 15, false, false, CarParked},
        {"the player's car in a story fight", 1, false, false, CarParked},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Cars* car = Car({0, -200}, 1);
        car->setIsEnemy(k.traffic);
        // The car is driving when it explodes, so there is a horn and a drive loop for the
        // explosion to end.
        Send(car, 2);
        Seconds(0.5);
        car->CarCrashNo();
        EXPECT_FALSE(car->getSoundCar());
        EXPECT_EQ(car->HpBarBack->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(car->ExplosionSprite->isVisible());
        Seconds(0.5);
        // The blast rides along, above the front of the car.
        if (k.mode != 15 || !k.traffic) {
            EXPECT_NEAR(car->ExplosionSprite->getPositionX(), car->getPositionX() + 50, 1e-3);
            EXPECT_NEAR(car->ExplosionSprite->getPositionY(), car->getPositionY() + 230, 1e-3);
        }
        // This makes 1.1 s since the explosion, by which time the blast is over and the car's end
        // state is set.
        Seconds(0.6);
        EXPECT_EQ(car->GetActiveCar(), k.active);
        EXPECT_EQ(car->isVisible(), !k.gone);
        EXPECT_EQ(car->ShadowSprite->isVisible(), !k.gone);
        if (k.gone) {
            EXPECT_FALSE(car->DustSprite->isVisible());
            EXPECT_FALSE(car->ExplosionSprite->isVisible());
            EXPECT_EQ(car->getNumberOfRunningActions(), 0u);
        }
        stage->ListCars.clear();
    }
}

// The second argument is a wait: after 0.5 s the car is still at its start, (367, 184). It is
// still driving at 1.9 s and has arrived at 2.0 s, so the way itself takes 1.5 s.
TEST_F(PropTest, ATimedDriveReachesItsPointWithItsShadowThenWaits) {
    Cars* car = Car({-300, -200}, 1);
    car->setCarState(CarDriving);
    car->runWithDirection({867, 234}, 0.5f);
    EXPECT_TRUE(car->getIsRun());
    Seconds(0.5);
    EXPECT_EQ(car->getPosition(), eng::Vec2(367, 184));
    Seconds(1.4);
    EXPECT_EQ(car->getCarState(), CarDriving);
    Seconds(0.1);
    EXPECT_EQ(car->getPosition(), eng::Vec2(867, 234));
    // The shadow ends 45 below the car at the same x, without the 5 units to the side that the
    // update gives it.
    EXPECT_EQ(car->ShadowSprite->getPosition(), eng::Vec2(867, 189));
    EXPECT_EQ(car->getCarState(), CarWaiting);
    EXPECT_NE(car->getImage(), "Car_NY_Stop.png");  // the wheels still turn
}

// The pause comes 1 s into the gap between two horns. Four paused seconds would bring a horn if
// its clock ran on. The 2.2 s after the pause make 3.2 s of driving, enough for one more horn; a
// gap begun anew would not be over yet.
TEST_F(PropTest, APausedCarHoldsItsDriveDustAndHorn) {
    Cars* car = Car();
    Send(car, 0);
    Seconds(1);
    car->PauseCar(true);
    EXPECT_TRUE(car->isPaused() && car->DustSprite->isPaused() && car->HpBarBack->isPaused());
    const std::string picture = car->getImage();
    const int horns = Count("CarBeap.mp3");
    Seconds(4);
    EXPECT_EQ(car->getImage(), picture);
    EXPECT_EQ(Count("CarBeap.mp3"), horns);
    car->PauseCar(false);
    EXPECT_FALSE(car->isPaused() || car->DustSprite->isPaused() || car->HpBarBack->isPaused());
    Seconds(2.2);
    EXPECT_EQ(Count("CarBeap.mp3"), horns + 1);
}

// The bar shows the hit points as a share of the 3 the car was made with, so 2 left gives 66.7 %.
// Its opacity falls in steps, from 255 to 170 and 70.
TEST_F(PropTest, TheHpBarsFollowThePlayersCarHitPoints) {
    Cars* car = HeroCar();
    struct Step {
        float hp, percent;
        int opacity;
    };
    for (const Step& s : {Step{2, 200 / 3.0f, 255}, Step{1, 100 / 3.0f, 170}, Step{0, 0, 70}}) {
        SCOPED_TRACE(s.hp);
        car->setCarHp(s.hp);
        car->ActionHpEffect();
        // The fill has arrived after 0.5 s. The lost part starts later and needs the further 0.8
        // s, so each step begins with both bars at rest.
        Seconds(0.5);
        EXPECT_NEAR(car->HpBar->getPercentage(), s.percent, 1e-3);
        EXPECT_EQ(car->HpBar->getOpacity(), s.opacity);
        Seconds(0.8);
        EXPECT_NEAR(car->LostHpBar->getPercentage(), s.percent, 1e-3);
    }
    // Traffic has no hit points: its bar would show empty, never a broken number.
    Cars* traffic = Car();
    // The bar of this traffic car is put on the stage by the test, so that its action gets frames.
    // A share of 0 out of 0 must come out as 0.
    stage->addChild(traffic->HpBar.get());
    traffic->ActionHpEffect();
    Seconds(0.5);
    EXPECT_EQ(traffic->HpBar->getPercentage(), 0);
}

// Here plain frames are enough for the countdowns, while a crate's needs its update called.
// TimeActive falls from 11 to 10 in one second.
TEST_F(PropTest, TheCountdownsRunInTheUpdate) {
    Cars* car = Car();
    car->setTimeActive(11);
    car->setTimeRun(0.3f);
    Seconds(1);
    EXPECT_NEAR(car->getTimeActive(), 10, 1e-3);  // parked or not
    EXPECT_LT(car->getTimeRun(), 0.0f);
    // The 0.3 s are used up long before the second ends, so a value within one frame of zero shows
    // that the countdown stops once it has passed it.
    EXPECT_GT(car->getTimeRun(), -fighttest::kFrame);
}

}  // namespace
