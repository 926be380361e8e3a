#include <gtest/gtest.h>

#include <optional>

#include "rules/PropHitRules.h"

namespace {

TEST(PropHitRules, TheCrushingFinisherBreaksTheFarCratesLast) {
    struct Case {
        float distance, delay;
    };
    for (const Case& k : {Case{0, 0.35f}, Case{49.9f, 0.35f}, Case{50, 0.45f}, Case{100, 0.45f}, Case{100.1f, 0.55f},
                          Case{180, 0.55f}, Case{280, 0.65f}, Case{400, 0.75f}, Case{550, 0.9f}, Case{551, 1.0f},
                          Case{5000, 1.0f}})
        EXPECT_FLOAT_EQ(PropHitRules::CrushDelay(k.distance), k.delay) << k.distance;
}

TEST(PropHitRules, WhoACarKnocksOver) {
    struct Case {
        int mode, state;
        bool hit;
    };
    const Case cases[] = {
        {1, 0, true},   {1, 3, true},   {1, 15, true},   {1, 16, false}, {1, 18, false}, {1, 19, true},
        {5, 20, false}, {5, 21, false}, {11, 0, true},   {11, 3, true},  {11, 4, false}, {11, 19, false},
        {15, 0, true},  {15, 19, true}, {15, 16, false}, {15, 21, false}, {15, 22, false}, {12, 0, false},
        {13, 3, false}, {14, 19, false},
    };
    for (const Case& k : cases) EXPECT_EQ(PropHitRules::CarHits(k.mode, k.state), k.hit) << k.mode << " " << k.state;
}

TEST(PropHitRules, WhatACarTakes) {
    struct Case {
        bool enemy;
        int mode, level;
        float total, current;
        std::optional<float> damage;
    };
    const Case cases[] = {
        {false, 1, 1, 1000, 1000, 200.0f},
        {false, 5, 1, 1000, 10, 200.0f},
        // Mode 11: all that is left just below half, a third of the most from half up.
        {false, 11, 1, 900, 449, 449.0f},
        {false, 11, 1, 900, 450, 300.0f},
        // Mode 15 runners by level: level 8 at exactly half loses all, above half a third.
        {true, 15, 8, 900, 450, 450.0f},
        {true, 15, 8, 900, 451, 300.0f},
        {true, 15, 4, 900, 900, 900.0f},
        {true, 15, 9, 900, 700, 700.0f},
        {true, 15, 5, 900, 900, 450.0f},
        {true, 15, 7, 900, 100, 450.0f},
        // Enemies of a story fight and of mode 11 are only thrown.
        {true, 1, 1, 900, 900, std::nullopt},
        {true, 11, 1, 900, 900, std::nullopt},
    };
    for (const Case& k : cases)
        EXPECT_EQ(PropHitRules::CarDamage(k.enemy, k.mode, k.level, k.total, k.current), k.damage)
            << (k.enemy ? "enemy" : "hero") << " mode " << k.mode << " level " << k.level << " at " << k.current;
}

TEST(PropHitRules, TheThrowUpOrDownTheStage) {
    const float cy = 384, unit = 1;  // the design frame
    struct Case {
        float y, carY, dy;
        bool hero, storyEnemy;
        float target;
    };
    const Case cases[] = {
        // Below the car: down, kept above cy - 370 for anybody but a story enemy.
        {100, 200, 20, true, false, 80},
        {20, 200, 20, true, false, 14},
        {20, 200, 20, false, true, 0},
        {170, 200, 20, true, false, 150},  // exactly 30 below counts as below
        // Above the car: up, a hero kept below cy - 125.
        {240, 200, 20, true, false, 259},
        {240, 200, 20, false, true, 260},
        {230, 200, 25, false, false, 255},
        // Beside it: stays.
        {210, 200, 20, true, false, 210},
        // Cut to whole units.
        {210.7f, 200, 20, true, false, 210},
    };
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(PropHitRules::ThrowHeight(k.y, k.carY, k.dy, cy, unit, k.hero, k.storyEnemy), k.target)
            << k.y << " against a car at " << k.carY;
}

TEST(PropHitRules, TheThrowAlongTheRoad) {
    struct Case {
        int mode;
        bool ahead;
        int facing;
        float distance;
        int direction;
    };
    for (const Case& k : {Case{1, true, -1, 250, -1}, Case{1, false, 1, 250, 1}, Case{11, false, -1, 250, -1},
                          Case{15, true, -1, 370, 1}, Case{15, false, 1, 325, -1}}) {
        const PropHitRules::Throw t = PropHitRules::ThrowAcross(k.mode, k.ahead, k.facing);
        EXPECT_EQ(t.Distance, k.distance) << k.mode << " " << k.ahead;
        EXPECT_EQ(t.Direction, k.direction) << k.mode << " " << k.ahead;
    }
}

TEST(PropHitRules, ALaneBesideATakenOne) {
    using Lane = PropHitRules::Lane;
    const float cy = 384, unit = 1;
    struct Case {
        float base, off;
        Lane lane;
    };
    const Case cases[] = {
        // Down would leave the road at the bottom: up, even past the top.
        {100, 90, Lane::Up},
        {110, 300, Lane::Up},
        // Down stays on, up would pass the top: down.
        {200, 90, Lane::Down},
        {19 + 90, 90, Lane::Draw},   // down lands exactly on the bottom line: allowed
        {254 - 90, 90, Lane::Draw},  // up lands exactly on the top line: allowed
        {150, 100, Lane::Draw},
    };
    for (const Case& k : cases) EXPECT_EQ(PropHitRules::ShiftLane(k.base, k.off, cy, unit), k.lane) << k.base;
}

}  // namespace
