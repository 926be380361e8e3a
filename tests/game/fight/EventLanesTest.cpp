// The runner lanes as they cross the stage: a lane waits off screen, untouched, until the lane
// before it lets it in; a runner far past the left edge is gone, and a lane whose runners are all
// gone leaves the scene. The runners' speeds follow the mode (the hero car's in mode 15, wrecked or
// not; the end of the fight). Mode 14's own frame: the area skill's cool-down and its button
// fading under the hero.
#include "EventTesting.h"
#include "engine/ui/Button.h"

namespace {

class LanesTest : public eventtest::EventFightTest {};

TEST_F(LanesTest, EachLaneLetsTheNextInAndLeavesOnceAllItsRunnersAreGone) {
    ASSERT_TRUE(Event(14, 2, 44));
    ASSERT_TRUE(f->IsRunLane1);
    ASSERT_EQ(f->EnemiesLane2.size(), 32u);
    Character* waiting = f->EnemiesLane2[0].get();
    const eng::Vec2 at = waiting->getPosition();
    h.advance(1);
    EXPECT_FALSE(f->IsRunLane2);
    EXPECT_EQ(waiting->getPosition(), at);  // not even updated
    // Lane 1's last runner comes within 350 units of the middle: lane 2 runs in that same frame.
    Character* last = f->Enemies.back().get();
    last->SetPostions(At(350, last->getPositionY() - At(0, 0).y));
    h.frame();
    EXPECT_TRUE(f->IsRunLane2);
    EXPECT_FALSE(f->IsRunLane3);
    EXPECT_FLOAT_EQ(waiting->getPositionX(), at.x + waiting->getMoveX());

    // A runner a screen past the left edge is gone.
    Character* first = f->Enemies[0].get();
    first->SetPostions({At(-1767, 0).x - 1, first->getPositionY()});
    h.frame();
    EXPECT_EQ(first->getheroActionState(), StateGone);
    // Once all of lane 1 is gone it leaves the scene.
    const eng::RefPtr<Character> kept(first);
    for (const eng::RefPtr<Character>& r : f->Enemies) r->setheroActionState(StateGone);
    h.frame();
    EXPECT_TRUE(f->Enemies.empty());
    EXPECT_FALSE(f->IsRunLane1);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_TRUE(f->IsRunLane2);
    // An empty lane let in counts as all gone.
    f->EnemiesLane3.clear();
    f->IsRunLane3 = true;
    h.frame();
    EXPECT_FALSE(f->IsRunLane3);
}

TEST_F(LanesTest, NinjaRunnersCrossTheStageButThrowersAmongThemAreLeftAlone) {
    ASSERT_TRUE(Event(14, 2, 44));
    Character* runner = f->Enemies[0].get();
    Character* thrower = f->Enemies[1].get();
    thrower->setIsThrower(true);
    const eng::Vec2 at = thrower->getPosition();
    const float x = runner->getPositionX();
    h.advance(0.5);
    EXPECT_EQ(thrower->getPosition(), at);
    EXPECT_LT(runner->getPositionX(), x);
    // A hit brings the runner's HP bar up; 1.5 s later it fades.
    runner->HpBarBack->setOpacity(255);
    h.advance(1.4);
    EXPECT_EQ(runner->HpBarBack->getOpacity(), 255);
    h.advance(0.3);
    EXPECT_EQ(runner->HpBarBack->getOpacity(), 0);
}

TEST_F(LanesTest, CarRunRunnersFollowTheHeroCarAndFleeItsWreck) {
    ASSERT_TRUE(Event(15, 3, 55));
    Cars* car = f->HeroCar.get();
    ASSERT_TRUE(car);
    f->TimeCarHit = 1000;  // this is about speeds
    Character* r = f->Enemies[0].get();
    h.frame();
    // The car standing: the runners fall back at 5 units a frame times the multiplier.
    EXPECT_FLOAT_EQ(r->getMoveX(), -5 * 1.25f);
    const eng::Vec2 pad = Pad();
    h.down(1, pad.x + Radius() / 2, pad.y);
    h.frame();
    EXPECT_FLOAT_EQ(r->getMoveX(), -5 * 1.25f - car->getMoveX() * 1.25f);
    h.up(1, pad.x, pad.y);
    // A beaten runner drops back with the road.
    Character* beaten = f->Enemies[1].get();
    beaten->setheroActionState(StateBeaten);
    h.frame();
    EXPECT_FLOAT_EQ(beaten->getMoveX(), -7 * 1.25f);
    // The car wrecked: the runners still running turn and run off to the right; the beaten keep
    // the speed they had.
    car->setCarHp(0);
    h.frame();
    EXPECT_EQ(r->getheroActionState(), StateMoving);
    EXPECT_FLOAT_EQ(r->getMoveX(), 7 * 1.25f);
    EXPECT_FLOAT_EQ(beaten->getMoveX(), -7 * 1.25f);
}

TEST_F(LanesTest, AfterTheEndTheRunnersRunOnAndLetNoLaneIn) {
    ASSERT_TRUE(Event(12, 2, 45));
    f->IsRoundOver = true;
    Character* last = f->Enemies.back().get();
    last->SetPostions(At(300, last->getPositionY() - At(0, 0).y));
    h.frame();
    EXPECT_FALSE(f->IsRunLane2);
    EXPECT_EQ(last->getheroActionState(), StateMoving);
}

TEST_F(LanesTest, TheAreaSkillCoolsDownAndItsButtonFadesUnderTheHero) {
    ASSERT_TRUE(Event(14, 2, 44));
    ASSERT_GT(f->TimeSpecSkill, 9);
    EXPECT_FALSE(f->SpecButton->isEnabled());
    f->TimeSpecSkill = 0.01f;
    h.frame();
    EXPECT_EQ(f->TimeSpecSkill, 0);
    EXPECT_TRUE(f->SpecButton->isEnabled());
    EXPECT_EQ(f->SpecButton->getOpacity(), 255);
    hero->SetPostions({f->SpecButton->getPositionX(), f->SpecButton->getPositionY() - 100});
    h.frame();
    EXPECT_EQ(f->SpecButton->getOpacity(), 140);
    hero->SetPostions(At(-400, -300));
    h.frame();
    EXPECT_EQ(f->SpecButton->getOpacity(), 255);
}

}  // namespace
