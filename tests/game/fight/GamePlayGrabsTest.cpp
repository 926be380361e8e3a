// A hold and its hits, pressed on the attack button: the hold steps the hero back a little, the
// enemy held in front of it, and the fourth hit, the grab finisher, carries it ahead; all of it
// keeps to the stage's edges.
#include "AITesting.h"
#include "engine/nodes/Sprite.h"

namespace {

using GrabsTest = fighttest::AIFightTest;

TEST_F(GrabsTest, TheGrabFinishersStepStopsOnTheStagesEdge) {
    struct Case {
        const char* what;
        float from;  // design units from the middle
        int facing;
        float held, enemy, to;  // where the hold put the hero and the enemy, where the finisher took the hero
    };
    const Case cases[] = {
        {"room ahead", 0, 1, -10, 50, 90},
        {"near the right edge: the pair fits on the stage", 560, 1, 540, 600, 600},
        {"near the left edge", -540, -1, -530, -590, -600},
        {"on the edge, facing away from it", 600, -1, 600, 540, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
        Character* e = Tough(Enemy(0, k.from + 40 * static_cast<float>(k.facing), -200, -k.facing));
        Put(hero, k.from, -200, k.facing);
        f->GrabOnContact(hero, e);
        EXPECT_FLOAT_EQ(hero->getPositionX(), At(k.held, 0).x);
        EXPECT_FLOAT_EQ(e->getPositionX(), At(k.enemy, 0).x);
        // Three hits, then the finisher.
        for (int press = 0; press < 6 && hero->getheroActionState() == StateGrab; ++press) {
            Tap("AttackButton");
            h.advance(0.5);
        }
        EXPECT_NE(hero->getheroActionState(), StateGrab);  // the finisher ended the hold
        EXPECT_FLOAT_EQ(hero->getPositionX(), At(k.to, 0).x);
        EXPECT_FLOAT_EQ(hero->ShadowSprite->getPositionX(), At(k.to, 0).x);
    }
}

TEST_F(GrabsTest, ALiftedEnemyIsCarriedOverTheHeroOnTheStage) {
    struct Case {
        const char* what;
        float at;
        int facing, enemyFacing;
        float over;  // where it is carried, design units from the middle
    };
    const Case cases[] = {
        {"in the middle, both facing right", 0, 1, 1, 20},
        {"in the middle, facing each other", 0, 1, -1, -20},
        {"on the right edge", 600, 1, 1, 600},
        {"on the left edge", -600, -1, -1, -600},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
        Character* e = Tough(Enemy(0, k.at, -200, k.enemyFacing));
        Put(hero, k.at, -200, k.facing);
        e->setheroActionState(StateLifted);
        e->setBeLift(true);
        hero->setIdLift(e->GetHeroId());
        f->IdBoxNear = 0;
        h.frame();
        EXPECT_FLOAT_EQ(e->getPositionX(), At(k.over, 0).x);
        EXPECT_FLOAT_EQ(e->getPositionY(), hero->getPositionY() + 132);
    }
}

}  // namespace
