// The fight moves by time, whatever the frame rate: a second of walking under the held pad, of a
// combatant's walk, run-off and an enemy's approach, of a car's drive, covers the same ground at
// 10, 30, 60, 240 and 1000 frames a second as at 60 (within a frame's rounding), as its clocks
// count the same seconds.
#include <cmath>
#include <string>

#include "PropTesting.h"
#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Sprite.h"

namespace {

// 60 first: the others are measured against it.
constexpr int kRates[] = {60, 10, 30, 240, 1000};

// Frames of 1/fps s for one second of game time.
void OneSecond(harness::Harness& h, int fps) {
    for (int i = 0; i < fps; ++i) h.frame(1.0f / static_cast<float>(fps));
}

// The fight of mode 2 on map 3, released, in a harness stepping at `fps`; its enemies out of play
// (gone, though standing, so the wave goes on), the hero at a design offset facing right.
GamePlay* QuietFight(harness::Harness& h, eng::Vec2 heroAt) {
    eng::Store& store = h.store();
    store.setInteger(kUserModeGame, 2);
    store.setInteger(kUserLastMap, 3);
    store.setInteger(kUserGameLevel, 1);
    store.setString(kUserLastHero, "Lee");
    store.setInteger(kUserTutorial, 0);
    store.setInteger(kUserTutorial2, 0);
    h.runScene(GamePlay::createScene());
    h.frame();
    GamePlay* f = fighttest::RunningFight(h);
    if (!f) return nullptr;
    while (f->IsHoldGame && h.director().gameTime() < 10) h.frame();
    for (const auto& e : f->Enemies) {
        e->StopActionAll();
        e->setheroActionState(StateGone);
        e->SetVisiableHero(false);
    }
    Character* hero = f->Heroes[0].get();
    hero->StopActionAll();
    hero->SetPostions(DesignLayout::Current().FromCentre(heroAt.x, heroAt.y));
    hero->setheroActionState(StateIdle);
    f->FlipXHero(hero, 1);
    return f;
}

TEST(FrameRateTest, APadHeldASecondAndAnEnemysApproachCoverTheSameGroundAtEveryRate) {
    float heroAtSixty = 0, enemyAtSixty = 0;
    for (int fps : kRates) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        harness::Harness::Options options;
        options.fps = fps;
        harness::Harness h(options);
        GamePlay* f = QuietFight(h, {-500, -200});
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->IsHoldGame);
        const DesignLayout layout = DesignLayout::Current();
        const float dt = 1.0f / static_cast<float>(fps);
        Character* hero = f->Heroes[0].get();
        Character* e = f->Enemies[0].get();
        e->SetPostions(layout.FromCentre(400, -320));
        e->SetVisiableHero(true);
        e->setIsLive(true);
        e->setheroActionState(StateIdle);
        e->setAIControl(ThinkMove);
        e->setTimeFinish(0.01f);
        const int clock = f->TimeLeft;
        // A thumb on the pad, inside its rim: the hero walks right. The AI steps the enemy toward a
        // far point every frame, as a move thought does.
        const eng::Vec2 base = f->MovePadBase->getPosition();
        const float radius = f->MovePadBase->getContentSize().width / 2 * layout.UnitX();
        const float x = hero->getPositionX(), ex = e->getPositionX();
        const eng::Vec2 far = layout.FromCentre(-500, -320);
        h.queueTouch(eng::EventDispatcher::TouchPhase::Began, 7, base.x + 0.7f * radius, base.y);
        for (int i = 0; i < fps; ++i) {
            f->AIMove(e, far);
            h.frame(dt);
        }
        const float walked = hero->getPositionX() - x, approached = ex - e->getPositionX();
        if (fps == 60) {
            heroAtSixty = walked;
            enemyAtSixty = approached;
        }
        EXPECT_GT(walked, 150);
        EXPECT_NEAR(walked, heroAtSixty, 0.01f * heroAtSixty);
        EXPECT_GT(approached, 100);
        EXPECT_NEAR(approached, enemyAtSixty, 0.01f * enemyAtSixty);
        // A point a few steps away: the enemy arrives on it exactly.
        const eng::Vec2 near{e->getPositionX() - layout.ScaleX(30), e->getPositionY()};
        for (int i = 0; i < fps / 2 && e->getPosition() != near; ++i) {
            f->AIMove(e, near);
            h.frame(dt);
        }
        EXPECT_EQ(e->getPosition(), near);
        // The clock's seconds are the same seconds (one may take a frame more).
        OneSecond(h, fps);
        EXPECT_GE(f->TimeLeft, clock - 2);
        EXPECT_LE(f->TimeLeft, clock - 1);
    }
}

using FrameRatePropTest = proptest::PropStageTest<1334, 768>;

TEST_F(FrameRatePropTest, WalkingRunningOffAndDrivingCoverTheSameGroundAtEveryRate) {
    for (int fps : kRates) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        stage->Combatants.clear();
        stage->ListCars.clear();
        Character* walker = Hero("Lee", {-500, -250});
        walker->setheroActionState(StateMoving);
        walker->setVelocity({1, 0});
        walker->setMoveX(3);
        walker->setMoveY(-0.5f);
        Character* runner = Enemy("Enemy1_HK", {-300, -150});
        runner->setHuongHero(1);
        runner->setheroActionState(StateRunningOff);
        Cars* car = Car({700, -200});
        Send(car, -4.5f);
        const eng::Vec2 w = walker->getPosition();
        const float r = runner->getPositionX(), c = car->getPositionX();
        OneSecond(h, fps);
        // 60 steps of a sixtieth of a second each.
        EXPECT_NEAR(walker->getPositionX() - w.x, 180, 0.05f);
        EXPECT_NEAR(walker->getPositionY() - w.y, -30, 0.05f);
        EXPECT_NEAR(runner->getPositionX() - r, 600, 0.05f);
        EXPECT_NEAR(car->getPositionX() - c, -270, 0.05f);
    }
}

}  // namespace
