// The fight's props: the patterns cars, crates and coin bags are laid out by.
#include "FightTesting.h"

using fighttest::FightSceneWideTest;

namespace {

TEST_F(FightSceneWideTest, PatternPointsAreAnOffsetAcrossAndAHeight) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    ASSERT_NE(f, nullptr);
    const float across = 2001.0f / 1334;
    // x is only the pattern's offset, for the caller to add to its base; y a height from the centre.
    EXPECT_EQ(f->GetPostionCar(2, 3), eng::Vec2(1050 * across, At(0, -260).y));
    EXPECT_EQ(f->GetPostionCar(0, 11), eng::Vec2(2625 * across, At(0, -195).y));
    EXPECT_EQ(f->GetPostionBox(1, 5), eng::Vec2(1050 * across, At(0, -250).y));
    EXPECT_EQ(f->GetPostionBag(3, 2), eng::Vec2(1575 * across, At(0, -275).y));
    // The pattern of mode 15 is one of nine points, whatever the car.
    for (int i = 0; i < 20; ++i) {
        const eng::Vec2 p = f->GetPostionCar(15, i);
        const float dx = p.x / across;
        const float dy = (p.y - At(0, 0).y) / (900.0f / 768);
        EXPECT_TRUE(std::abs(dx) < 0.01f || std::abs(dx - 525) < 0.01f || std::abs(dx - 1050) < 0.01f) << dx;
        EXPECT_TRUE(std::abs(dy + 190) < 0.01f || std::abs(dy + 260) < 0.01f || std::abs(dy + 325) < 0.01f) << dy;
    }
}

}  // namespace
