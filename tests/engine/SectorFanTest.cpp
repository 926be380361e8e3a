#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/Placeholders.h"
#include "engine/backends/sdl/SectorFan.h"

namespace eng {
namespace {

// Area of the fan's triangles (0, i, i+1).
float fanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

TEST(SectorFan, CoversTheSweptShareOfTheRectangle) {
    const Rect r(10, 20, 200, 100);
    struct Case { float from, to, share; };
    // A rectangle's sweep is not proportional to the angle except at the quarter marks, which
    // pass through the middles of the sides, and at the full turn.
    const Case cases[] = {{0, 90, 0.25f}, {0, 180, 0.5f}, {0, 270, 0.75f}, {0, 360, 1.0f}, {90, 180, 0.25f},
                          {180, 360, 0.5f}};
    for (const Case& c : cases) {
        const auto fan = sectorFan(r, c.from, c.to);
        EXPECT_NEAR(fanArea(fan), 200 * 100 * c.share, 1.0f) << c.from << ".." << c.to;
    }
}

TEST(SectorFan, StartsAtTwelveOClockAndTurnsClockwise) {
    const auto fan = sectorFan(Rect(0, 0, 100, 100), 0, 90);
    ASSERT_GE(fan.size(), 3u);
    EXPECT_NEAR(fan[0].x, 50, 1e-3);  // the midpoint
    EXPECT_NEAR(fan[0].y, 50, 1e-3);
    EXPECT_NEAR(fan[1].x, 50, 1e-3);  // straight up
    EXPECT_NEAR(fan[1].y, 100, 1e-3);
    EXPECT_NEAR(fan[2].x, 100, 1e-3);  // then the top-right corner
    EXPECT_NEAR(fan[2].y, 100, 1e-3);
    EXPECT_NEAR(fan.back().x, 100, 1e-3);  // ends pointing right (3 o'clock)
    EXPECT_NEAR(fan.back().y, 50, 1e-3);
}

TEST(SectorFan, TurnsAboutAnOffCentreMidpoint) {
    const Rect r(0, 0, 100, 100);
    struct Case { Vec2 centre; float from, to, area; };
    const Case cases[] = {
        {{0, 50}, 0, 90, 5000},      // from the left edge's middle: up to 3 o'clock is the top half
        {{0, 50}, 0, 180, 10000},    // everything lies to its right
        {{0, 50}, 0, 360, 10000},    // the directions pointing out of the picture add nothing
        {{50, 0}, 270, 360, 5000},   // from the bottom's middle: 9 o'clock to 12 is the left half
        {{25, 25}, 0, 360, 10000},
        {{25, 25}, 0, 90, 75 * 75},  // the top-right share seen from (25, 25)
    };
    for (const Case& c : cases) {
        const auto fan = sectorFan(r, c.centre, c.from, c.to);
        ASSERT_GE(fan.size(), 3u);
        EXPECT_NEAR(fan[0].x, c.centre.x, 1e-3);
        EXPECT_NEAR(fan[0].y, c.centre.y, 1e-3);
        EXPECT_NEAR(fanArea(fan), c.area, 1.0f) << c.centre.x << "," << c.centre.y << " " << c.from << ".." << c.to;
    }
}

TEST(SectorFan, EmptySweepsGiveNothing) {
    EXPECT_TRUE(sectorFan(Rect(0, 0, 100, 100), 0, 0).empty());
    EXPECT_TRUE(sectorFan(Rect(0, 0, 100, 100), 90, 45).empty());
    EXPECT_TRUE(sectorFan(Rect(0, 0, 0, 100), 0, 180).empty());
    // Beyond a full turn is a full turn.
    EXPECT_NEAR(fanArea(sectorFan(Rect(0, 0, 10, 10), -20, 400)), 100, 0.01f);
}

TEST(Placeholders, ColourIsStablePerNameAndDiffersBetweenNames) {
    EXPECT_EQ(Placeholders::tint("GamePad.png"), Placeholders::tint("GamePad.png"));
    // The hash is fixed (FNV-1a), so the colours are the same on every machine and run.
    EXPECT_EQ(Placeholders::nameHash(""), 2166136261u);
    EXPECT_EQ(Placeholders::nameHash("a"), 0xe40c292cu);
    EXPECT_FALSE(Placeholders::tint("BgGame1.png") == Placeholders::tint("BgGame2.png"));
    const Color3B dark{20, 20, 40}, light{230, 230, 200};
    EXPECT_EQ(Placeholders::textColorOn(dark), (Color3B{255, 255, 255}));
    EXPECT_EQ(Placeholders::textColorOn(light), (Color3B{0, 0, 0}));
}

}  // namespace
}  // namespace eng
