#include <gtest/gtest.h>

#include "rules/EventRules.h"

namespace {

using Strips = EventRules::Strips;

// The one-way road: both strips move left by the step's size, a strip a screen past the left edge
// goes behind the other (the first strip is checked first, with the second's new place).
TEST(EventRules, OneWayStripsTakeTurns) {
    struct Case {
        Strips before;
        float step;
        Strips after;
    };
    const Case cases[] = {
        {{333.5f, 3001.5f}, 7, {326.5f, 2994.5f}},
        {{333.5f, 3001.5f}, -7, {326.5f, 2994.5f}},  // the size of the step counts, not its sign
        {{333.5f, 3001.5f}, 0, {333.5f, 3001.5f}},
        {{-1330, 1338}, 4, {4002, 1334}},            // the first turns at -1334: 2668 right of the second
        {{1338, -1330}, 4, {1334, 1334 + 2668}},     // the second turns, behind the first's new place
        {{-1333, 1335}, 0.5f, {-1333.5f, 1334.5f}},  // not yet a screen past
    };
    for (const Case& k : cases) {
        const Strips got = EventRules::OneWay(k.before, k.step);
        EXPECT_FLOAT_EQ(got.b1, k.after.b1) << k.before.b1 << ", " << k.before.b2 << " by " << k.step;
        EXPECT_FLOAT_EQ(got.b2, k.after.b2) << k.before.b1 << ", " << k.before.b2 << " by " << k.step;
    }
}

// Both ways: a strip turns only once the pair stands where the turn is needed.
TEST(EventRules, BothWaysStripsTurnOnlyWhereThePairNeedsIt) {
    struct Case {
        Strips before;
        float heroMoveX;
        Strips after;
    };
    const Case cases[] = {
        // Walking right: the first strip far past the left edge goes right of the second.
        {{-1400, 600}, 3, {3268, 600}},
        {{-1400, 700}, 3, {-1400, 700}},  // the second not yet on screen: no turn
        {{500, -1400}, 3, {500, 3168}},   // the second past, the first on screen
        {{333.5f, 3001.5f}, 3, {333.5f, 3001.5f}},
        // Standing or walking left: a strip far right goes left of the other.
        {{700, 3400}, 0, {700, -1968}},
        {{3400, 700}, -3, {-1968, 700}},
        {{333.5f, 3001.5f}, -3, {333.5f, 3001.5f}},  // the start: neither condition holds
        {{700, 3300}, -3, {700, 3300}},
    };
    for (const Case& k : cases) {
        const Strips got = EventRules::BothWays(k.before, k.heroMoveX);
        EXPECT_FLOAT_EQ(got.b1, k.after.b1) << k.before.b1 << ", " << k.before.b2 << " at " << k.heroMoveX;
        EXPECT_FLOAT_EQ(got.b2, k.after.b2) << k.before.b1 << ", " << k.before.b2 << " at " << k.heroMoveX;
    }
}

TEST(EventRules, TheArenaStopsAtEachScreensPanelPlace) {
    struct Case {
        int round;
        bool forward;
        float panelX;
        bool stops;
    };
    const Case cases[] = {
        {2, true, -1249, false}, {2, true, -1250, true},  {2, true, -1262, true},  // a little beyond counts
        {3, true, -2499, false}, {3, true, -2500, true},  {4, true, -3750, true},
        {4, true, -3749, false}, {1, true, -10, false},   // no forward stop on screen 1
        {1, false, -1, false},   {1, false, 0, true},     {2, false, -1250, true},
        {2, false, -1251, false}, {3, false, -2488, true}, {4, false, -3000, false},  // none back on 4
    };
    for (const Case& k : cases)
        EXPECT_EQ(EventRules::ArenaStops(k.round, k.forward, k.panelX), k.stops)
            << "screen " << k.round << (k.forward ? " forward at " : " back at ") << k.panelX;
}

// Speeds of the car run for a hero car going forward (w 4), standing and backing (w -4), at the
// multiplier 1 with design units as screen units.
TEST(EventRules, CarRunSpeedsFollowTheHeroCar) {
    struct Case {
        float w;
        float scroll, oncoming, sameWay, runner, fallen;
    };
    const Case cases[] = {
        {4, 9, -19, -7, -9, -9},
        {0, 7, -15, -5, -5, -7},
        {-4, 6.6f, -15.8f, -4.8f, -5.8f, -6.6f},
    };
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(EventRules::CarRunScroll(k.w, 1, 1), k.scroll) << k.w;
        EXPECT_FLOAT_EQ(EventRules::CarRunTraffic(-1, k.w, 1, 1), k.oncoming) << k.w;
        EXPECT_FLOAT_EQ(EventRules::CarRunTraffic(1, k.w, 1, 1), k.sameWay) << k.w;
        EXPECT_FLOAT_EQ(EventRules::CarRunRunner(k.w, 1, 1), k.runner) << k.w;
        EXPECT_FLOAT_EQ(EventRules::CarRunFallenRunner(k.w, 1, 1), k.fallen) << k.w;
    }
    // The multiplier and the screen's unit scale the fixed parts.
    EXPECT_FLOAT_EQ(EventRules::CarRunTraffic(-1, 0, 1.25f, 1.5f), -15 * 1.25f * 1.5f);
    EXPECT_FLOAT_EQ(EventRules::CarDodgeScroll(0, 1.25f, 1.5f), 7 * 1.25f * 1.5f);
    EXPECT_FLOAT_EQ(EventRules::CarDodgeScroll(10, 1, 1), 9);
}

}  // namespace
