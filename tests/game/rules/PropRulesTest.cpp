/*
 * Pins the numbers used to place, throw, carry and steer crates and other props, and the fill and
 * opacity of their HP bars. The bar rules come from CharacterRules and the rest from PropRules,
 * called with plain values and no scene. The crate rules take an art type and the carry rule also
 * a facing, so the cases include types outside the known ones to fix what those fall back to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rules/CharacterRules.h"
#include "rules/PropRules.h"

namespace {

// The HP bars of crates and cars fill and fade as the combatants' do.
TEST(PropRules, HpBarFill) {
    struct Case {
        float hp, total, percent, opacity;
    };
    // Opacity falls in steps with the percentage: 60 and 50 give 170, 30 gives 120 and 15 gives
    // 70. HP below zero is not cut off, so -1 of 2 gives -50 percent, which still maps to the
    // lowest step.
    for (const Case& k : {Case{1, 2, 50, 170}, Case{2, 3, 200 / 3.0f, 255}, Case{600, 1000, 60, 170},
                          Case{300, 1000, 30, 120}, Case{150, 1000, 15, 70}, Case{-1, 2, -50, 70}}) {
        EXPECT_FLOAT_EQ(CharacterRules::HpPercent(k.hp, k.total), k.percent) << k.hp << " of " << k.total;
        EXPECT_EQ(CharacterRules::HpOpacity(CharacterRules::HpPercent(k.hp, k.total)), k.opacity)
            << k.hp << " of " << k.total;
    }
    // No maximum: an empty bar, never a number that is not one.
    for (float most : {0.0f, -3.0f, std::nanf("")}) EXPECT_EQ(CharacterRules::HpPercent(2, most), 0) << most;
}

TEST(PropRules, CrateOffsetsByArtType) {
    struct Case {
        int type;
        float ground, drop, throwDrop, blast;
        PropRules::Landing landing;
    };
    const Case cases[] = {
        {0, 8, 120, 150, -15, {-7, -7, -35}},
        {1, 40, 120, 150, -5, {15, 25, -5}},
        {2, 40, 120, 150, -5, {15, 25, -5}},
        {3, 40, 120, 150, -5, {15, 25, -5}},
        {4, 15, 90, 120, -15, {-5, 0, -20}},
        // An unknown art is a CC crate, except that it flies and lands as an LV crate.
        {5, 15, 90, 150, -15, {15, 25, -5}},
        {-1, 15, 90, 150, -15, {15, 25, -5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        EXPECT_EQ(PropRules::GroundOffset(k.type), k.ground);
        EXPECT_EQ(PropRules::DropHeight(k.type), k.drop);
        EXPECT_EQ(PropRules::ThrowDrop(k.type), k.throwDrop);
        EXPECT_EQ(PropRules::BlastOffset(k.type), k.blast);
        const PropRules::Landing landing = PropRules::ThrowLanding(k.type);
        EXPECT_EQ(landing.smoke, k.landing.smoke);
        EXPECT_EQ(landing.explosion, k.landing.explosion);
        EXPECT_EQ(landing.coinBag, k.landing.coinBag);
    }
}

// Facing only mirrors x; the height stays the same. An unknown type such as 7 is carried like
// types 1 and 2.
TEST(PropRules, WhereACarriedCrateSits) {
    struct Case {
        int type, facing;
        float x, y;
    };
    const Case cases[] = {
        {0, 1, 20, 212}, {0, -1, -20, 212}, {4, 1, 20, 185}, {4, -1, -20, 185},
        {3, 1, 10, 180}, {3, -1, -10, 180}, {1, 1, 15, 180}, {2, -1, -15, 180},
        {7, 1, 15, 180}, {7, -1, -15, 180},
    };
    for (const Case& k : cases) {
        const PropRules::Offset o = PropRules::CarryOffset(k.type, k.facing);
        EXPECT_EQ(o.x, k.x) << k.type << " facing " << k.facing;
        EXPECT_EQ(o.y, k.y) << k.type << " facing " << k.facing;
    }
}

// The step is limited to 2 either way, while a smaller distance is returned as it is: 5 becomes 2,
// but 0.5 stays 0.5. A distance of exactly 0 gives no step and faces -1, so only a positive
// distance faces 1.
TEST(PropRules, SteeringDirection) {
    struct Case {
        float d, axis;
        int facing;
    };
    for (const Case& k : {Case{5, 2, 1}, Case{2, 2, 1}, Case{0.5f, 0.5f, 1}, Case{0, 0, -1}, Case{-0.5f, -0.5f, -1},
                          Case{-3, -2, -1}}) {
        EXPECT_EQ(PropRules::SteerAxis(k.d), k.axis) << k.d;
        EXPECT_EQ(PropRules::SteerFacing(k.d), k.facing) << k.d;
    }
}

}  // namespace
