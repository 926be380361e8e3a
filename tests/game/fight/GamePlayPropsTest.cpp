// The fight's props as the set-up leaves them: the traffic of a wave with its pattern, speed and
// depths, the crates of modes 12 and 13 and of a story wave, the player's car of mode 15, the
// intro's car, and the patterns and lane tests the frame rules use.
#include <cmath>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "rules/StagePatterns.h"

using fighttest::FightSceneWideTest;

namespace {

constexpr float kAcross = 2001.0f / 1334;
constexpr float kUp = 900.0f / 768;

TEST_F(FightSceneWideTest, PatternPointsAreAnOffsetAcrossAndAHeight) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    ASSERT_NE(f, nullptr);
    // x is only the pattern's offset, for the caller to add to its base; y a height from the centre.
    EXPECT_EQ(f->GetPostionCar(2, 3), eng::Vec2(1050 * kAcross, At(0, -260).y));
    EXPECT_EQ(f->GetPostionCar(0, 11), eng::Vec2(2625 * kAcross, At(0, -195).y));
    EXPECT_EQ(f->GetPostionBox(1, 5), eng::Vec2(1050 * kAcross, At(0, -250).y));
    EXPECT_EQ(f->GetPostionBag(3, 2), eng::Vec2(1575 * kAcross, At(0, -275).y));
    // The pattern of mode 15 is one of nine points, whatever the car.
    for (int i = 0; i < 20; ++i) {
        const eng::Vec2 p = f->GetPostionCar(15, i);
        const float dx = p.x / kAcross;
        const float dy = (p.y - At(0, 0).y) / kUp;
        EXPECT_TRUE(std::abs(dx) < 0.01f || std::abs(dx - 525) < 0.01f || std::abs(dx - 1050) < 0.01f) << dx;
        EXPECT_TRUE(std::abs(dy + 190) < 0.01f || std::abs(dy + 260) < 0.01f || std::abs(dy + 325) < 0.01f) << dy;
    }
}

TEST_F(FightSceneWideTest, TrafficWaitsOffScreenOnTheRightInItsPattern) {
    GamePlay* f = Open({.mode = 2, .map = 10, .level = 2});
    // Map 10 at difficulty 2, wave 1: one car.
    ASSERT_EQ(f->CountCars, 1);
    ASSERT_EQ(f->ListCars.size(), 1u);
    Cars* car = f->ListCars[0].get();
    EXPECT_EQ(car->getName(), "ListCars[0]");
    EXPECT_GE(f->IndexLayout, 0);
    EXPECT_LE(f->IndexLayout, 3);
    // Car 0 of every pattern stands at (0, -130), 1100 units right of the centre.
    EXPECT_EQ(car->getPosition(), eng::Vec2(At(1100, 0).x, At(0, -130).y));
    EXPECT_EQ(car->getDataCar().Name, "HK");
    EXPECT_EQ(car->getDataCar().Id, 1);
    EXPECT_EQ(car->getCarHuong(), -1);
    EXPECT_EQ(car->GetActiveCar(), CarParked);
    EXPECT_TRUE(car->getIsEnemy());
    EXPECT_FLOAT_EQ(car->getMoveX(), 1.25f * 4.5f * kAcross);  // story traffic at difficulty 2
    // Depths: the car by its height, its blast in front, its dust and shadow behind; the HP frame
    // hidden at 0.
    const int z = GamePlay::CarOrder(car->getPositionY());
    EXPECT_EQ(z, 10 * static_cast<int>(At(0, 0).y - 90 * kUp - car->getPositionY() - 3 * kUp));
    EXPECT_EQ(car->getLocalZOrder(), z);
    EXPECT_EQ(car->ExplosionSprite->getLocalZOrder(), z + 1);
    EXPECT_EQ(car->DustSprite->getLocalZOrder(), z - 1);
    EXPECT_EQ(car->ShadowSprite->getLocalZOrder(), z - 1);
    EXPECT_EQ(car->HpBarBack->getLocalZOrder(), 0);
    EXPECT_FALSE(car->HpBarBack->isVisible());
    for (eng::Node* node : fighttest::Nodes{car, car->ExplosionSprite.get(), car->DustSprite.get(),
                                            car->ShadowSprite.get(), car->HpBarBack.get()})
        EXPECT_EQ(node->getParent(), f);
    EXPECT_FLOAT_EQ(car->ExplosionSprite->getScaleY(), 2.5f * kUp);
    EXPECT_EQ(car->ShadowSprite->getPosition(),
              eng::Vec2(car->getPositionX() + 5 * kAcross * -1, car->getPositionY() - 45 * kUp));
}

TEST_F(FightSceneWideTest, TrafficSpeedByModeAndDifficulty) {
    struct Case {
        int mode, map, level;
        float speed;  // design units a frame
    };
    const Case cases[] = {
        {1, 10, 1, 4.5f},          {1, 10, 2, 4.5f * 1.25f}, {1, 10, 3, 4.5f * 1.5f},
        // The event multipliers 0.75 and 1.25 are neither 1 nor 2: both drive at the hardest
        // factor, as the game has it; 1.0 at difficulty 2 drives at 1.
        {11, 33, 1, 6.5f * 1.5f},  {11, 33, 2, 6.5f},        {11, 33, 3, 6.5f * 1.5f},
        {15, 55, 1, 4.5f * 1.5f},  {15, 55, 2, 4.5f},        {15, 55, 3, 4.5f * 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        GamePlay* f = Open({.mode = c.mode, .map = c.map, .level = c.level});
        ASSERT_FALSE(f->ListCars.empty());
        for (const auto& car : f->ListCars) EXPECT_FLOAT_EQ(car->getMoveX(), c.speed * kAcross);
    }
}

TEST_F(FightSceneWideTest, TheEventCarsAndTheBossRoundsTraffic) {
    GamePlay* dodge = Open({.mode = 11, .map = 33, .level = 1});
    ASSERT_EQ(dodge->ListCars.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        Cars* car = dodge->ListCars[i].get();
        EXPECT_EQ(car->getName(), eng::NodeNames::indexed("ListCars", i));
        EXPECT_EQ(car->getDataCar().Name, "LV");  // mode 11 always drives the LV cars
        EXPECT_EQ(car->getDataCar().Id, static_cast<int>(i) + 1);
        const StagePatterns::Offset p =
            StagePatterns::CarPattern(dodge->IndexLayout, static_cast<int>(i), [](int lo, int) { return lo; });
        EXPECT_NEAR(car->getPositionX(), At(1100 + p.x, 0).x, 0.01);
        EXPECT_NEAR(car->getPositionY(), At(0, p.y).y, 0.01);
    }

    GamePlay* run = Open({.mode = 15, .map = 55, .level = 2});
    ASSERT_EQ(run->ListCars.size(), 12u);
    EXPECT_EQ(run->IndexLayout, 15);
    int right = 0;
    for (const auto& car : run->ListCars) {
        EXPECT_GE(car->getPositionX(), At(2500, 0).x - 0.01);  // further out in the car run
        EXPECT_EQ(car->getDataCar().Name, "CC");
        right += car->getCarHuong() == 1;
        EXPECT_EQ(std::abs(car->getCarHuong()), 1);
    }
    EXPECT_GT(right, 0);
    EXPECT_LT(right, 12);

    // The boss round's traffic drives left from the start (its own set-up sets the round).
    GamePlay* boss = Open({.mode = 1, .map = 22, .level = 3});
    boss->Round = 4;
    boss->CountCars = 10;
    boss->InitCar();
    ASSERT_EQ(boss->ListCars.size(), 10u);
    for (const auto& car : boss->ListCars) {
        EXPECT_FLOAT_EQ(car->getMoveX(), -7.5f * 1.5f * kAcross);
        EXPECT_TRUE(car->getIsRun());
    }
}

TEST_F(FightSceneWideTest, TheCratesOfModesTwelveAndThirteen) {
    GamePlay* row = Open({.mode = 12, .map = 11});
    ASSERT_EQ(row->ListBoxes.size(), 50u);
    for (size_t i = 0; i < 50; ++i) {
        Boxes* crate = row->ListBoxes[i].get();
        EXPECT_EQ(crate->getName(), eng::NodeNames::indexed("ListBoxes", i));
        EXPECT_EQ(crate->GetBoxId(), static_cast<int>(i) + 1);
        EXPECT_EQ(crate->getPosition(), At(150.0f + 280.0f * static_cast<float>(i), 3));
        EXPECT_EQ(crate->getDataBoxes().Name, "Box_HK");
        EXPECT_EQ(crate->getBoxType(), BoxHK);
        EXPECT_FLOAT_EQ(crate->getBoxesHp(), 2);
        EXPECT_FLOAT_EQ(crate->getScales(), 1.2f);
        EXPECT_FLOAT_EQ(crate->getScaleX(), 1.2f * kAcross);
        EXPECT_FALSE(crate->getIsCrash());
        EXPECT_TRUE(crate->isVisible());
        for (eng::Node* node : fighttest::Nodes{crate, crate->SmokeSprite.get(), crate->CoinBagSprite.get(),
                                                crate->CoinLabel.get(), crate->ExplosionSprite.get()}) {
            EXPECT_EQ(node->getParent(), row);
            EXPECT_EQ(node->getLocalZOrder(), 7);
        }
    }

    GamePlay* arena = Open({.mode = 13, .map = 44});
    ASSERT_EQ(arena->ListBoxes.size(), 28u);
    for (size_t i = 0; i < 28; ++i) {
        Boxes* crate = arena->ListBoxes[i].get();
        const int group = static_cast<int>(i) / 7;
        EXPECT_EQ(crate->getDataBoxes().Name, "Box_LV");
        EXPECT_EQ(crate->getBoxType(), BoxLV);
        // Measured from the scene's left edge, a screen of 1250 units further for each group.
        const float fromEdge = crate->getPositionX() / kAcross - 1250.0f * static_cast<float>(group);
        const float height = (crate->getPositionY() - At(0, 0).y) / kUp;
        bool inAPattern = false;
        for (int layout = 0; layout <= 2; ++layout) {
            const StagePatterns::Offset p = StagePatterns::BoxPattern(layout, static_cast<int>(i) % 7);
            inAPattern = inAPattern || (std::abs(p.x - fromEdge) < 0.01f && std::abs(p.y - height) < 0.01f);
        }
        EXPECT_TRUE(inAPattern) << i;
        EXPECT_EQ(crate->getLocalZOrder(), 10 * static_cast<int>(At(0, 0).y - crate->getPositionY()));
    }
}

TEST_F(FightSceneWideTest, StoryCratesStandApartAndTheirPlacementAlwaysEnds) {
    // No story wave has crates of its own; a wave that is given some places a third of them.
    GamePlay* f = Open({.mode = 1, .map = 3});
    EXPECT_TRUE(f->ListBoxes.empty());
    f->CountBoxes = 12;
    f->InitBoxes();
    ASSERT_EQ(f->ListBoxes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const eng::Vec2 p = f->ListBoxes[i]->getPosition();
        EXPECT_GE(p.x, At(-500, 0).x - 0.01);
        EXPECT_LE(p.x, At(500, 0).x + 0.01);
        for (size_t j = 0; j < i; ++j) {
            const eng::Vec2 d = p - f->ListBoxes[j]->getPosition();
            EXPECT_GE(std::sqrt(d.x * d.x + d.y * d.y), 140 * kAcross) << i << " " << j;
        }
    }
    // Far more crates than the middle holds apart: the redraws are bounded and every crate stands.
    f->CountBoxes = 900;
    f->InitBoxes();
    EXPECT_EQ(f->ListBoxes.size(), 4u + 300u);
    EXPECT_EQ(f->ListBoxes.back()->GetBoxId(), 304);
    // From the second wave on they stand a screen further right.
    f->Round = 2;
    f->CountBoxes = 3;
    f->InitBoxes();
    EXPECT_GE(f->ListBoxes.back()->getPositionX(), At(-500, 0).x + 2001 - 0.01);
}

TEST_F(FightSceneWideTest, ThePlayersCarOfTheCarRun) {
    GamePlay* f = Open({.mode = 15, .map = 45});
    ASSERT_NE(f->HeroCar, nullptr);
    Cars* car = f->HeroCar.get();
    EXPECT_EQ(car->getName(), "HeroCar");
    EXPECT_EQ(car->getPosition(), At(-1030, -200));
    EXPECT_EQ(car->getCarHuong(), 1);
    EXPECT_FLOAT_EQ(car->getCarHp(), 3);
    EXPECT_EQ(car->getDataCar().Name, "NY");
    EXPECT_FALSE(car->getIsEnemy());
    // Its HUD waits off screen in slot 0.
    const eng::Vec2 icon = f->GetLocalIcon(0);
    EXPECT_EQ(car->AvatarSprite->getPosition(), eng::Vec2(icon.x - 10 * kAcross, icon.y + 30 * kUp));
    EXPECT_EQ(car->AvatarBarSprite->getPosition(), f->GetLocalBar(0));
    EXPECT_EQ(car->HpBar->getPosition(), f->GetLocalProgress(0));
    EXPECT_EQ(car->LostHpBar->getPosition(), f->GetLocalProgress(0));
    EXPECT_FLOAT_EQ(car->AvatarSprite->getScaleX(), 0.75f * kAcross);
    EXPECT_FLOAT_EQ(car->HpBarBack->getScaleY(), 1.1f * kUp);
    EXPECT_EQ(car->AvatarEffectSprite->getOpacity(), 0);
    const int z = GamePlay::CarOrder(car->getPositionY());
    EXPECT_EQ(car->getLocalZOrder(), z);
    EXPECT_EQ(car->ExplosionSprite->getLocalZOrder(), z + 1);
    EXPECT_EQ(car->ShadowSprite->getLocalZOrder(), z - 1);
    for (eng::Node* hud : fighttest::Nodes{car->AvatarBarSprite.get(), car->AvatarSprite.get(),
                                           car->AvatarEffectSprite.get(), car->HpBarBack.get(), car->HpBar.get()}) {
        EXPECT_EQ(hud->getParent(), f);
        EXPECT_EQ(hud->getLocalZOrder(), 0);
    }
}

TEST_F(FightSceneWideTest, TheIntrosCarParksOffTheLeftEdge) {
    GamePlay* f = Open({.tutorial = 1});
    ASSERT_NE(f->TutorialCar, nullptr);
    Cars* car = f->TutorialCar.get();
    EXPECT_EQ(car->getName(), "TutorialCar");
    EXPECT_EQ(car->getPosition(), Layout().Point(-183, 244));
    EXPECT_EQ(car->getDataCar().Name, "CC");
    EXPECT_TRUE(car->getIsEnemy());
    EXPECT_FALSE(car->getIsRun());
    EXPECT_EQ(car->GetActiveCar(), CarParked);
    EXPECT_EQ(car->getCarState(), CarWaiting);
    EXPECT_EQ(car->getLocalZOrder(), 20);
    EXPECT_EQ(car->DustSprite->getLocalZOrder(), 19);
    EXPECT_EQ(car->ExplosionSprite->getLocalZOrder(), 21);
    EXPECT_EQ(car->ShadowSprite->getLocalZOrder(), 19);
    EXPECT_EQ(car->HpBarBack->getLocalZOrder(), 19);
    EXPECT_FALSE(car->HpBarBack->isVisible());
    EXPECT_FLOAT_EQ(car->ExplosionSprite->getScaleX(), 2.5f * kAcross);
    EXPECT_TRUE(f->ListCars.empty());  // the intro's car is no traffic
}

TEST_F(FightSceneWideTest, TheLaneAndCrateTests) {
    GamePlay* f = Open({.mode = 11, .map = 33});
    ASSERT_EQ(f->ListCars.size(), 10u);
    const float y = At(0, -200).y;
    for (size_t i = 0; i < f->ListCars.size(); ++i) f->ListCars[i]->setPositionY(At(0, -400).y);
    f->ListCars[3]->setPositionY(y + 30 * kUp);  // both limits count
    EXPECT_TRUE(f->FindCarPostion(y, 0));
    EXPECT_FALSE(f->FindCarPostion(y, 3));  // the only car at that height is the one asked about
    f->ListCars[3]->setPositionY(y + 31 * kUp);
    EXPECT_FALSE(f->FindCarPostion(y, 0));
    f->ListCars.clear();
    EXPECT_FALSE(f->FindCarPostion(y, -1));

    GamePlay* crates = Open({.mode = 12, .map = 11});
    const eng::Vec2 first = crates->ListBoxes[0]->getPosition();
    EXPECT_TRUE(crates->CheckBoxPostion({first.x + 139 * kAcross, first.y}));
    EXPECT_FALSE(crates->CheckBoxPostion({first.x, first.y + 141 * kAcross}));
}

}  // namespace
