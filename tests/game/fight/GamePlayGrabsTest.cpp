// A hold and its hits, pressed on the attack button: the hold steps the hero back a little and the
// fourth hit, the grab finisher, carries it ahead; both stop on the stage's edge.
#include "AITesting.h"
#include "engine/nodes/Sprite.h"

namespace {

using GrabsTest = fighttest::AIFightTest;

TEST_F(GrabsTest, TheGrabFinishersStepStopsOnTheStagesEdge) {
    struct Case {
        const char* what;
        float from;  // design units from the middle
        int facing;
        float held, to;  // where the hold stepped the hero back to, and where the finisher took it
    };
    const Case cases[] = {
        {"room ahead", 0, 1, -10, 90},
        {"near the right edge", 560, 1, 550, 600},
        {"near the left edge", -540, -1, -530, -600},
        {"on the edge, facing away from it", 600, -1, 600, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
        Character* e = Tough(Enemy(0, k.from + 40 * static_cast<float>(k.facing), -200, -k.facing));
        Put(hero, k.from, -200, k.facing);
        f->GrabOnContact(hero, e);
        EXPECT_FLOAT_EQ(hero->getPositionX(), At(k.held, 0).x);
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

}  // namespace
