// The points the fight's AI walks to, on a stage whose design unit is 2 pixels across and 1 up
// (centre (1000, 500)): L = -200, R = 2200, B = 115, T = 410. A width used for a height shows.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "rules/AIRules.h"

namespace {

using Point = AIRules::Point;

const AIRules::Stage kStage{1000, 500, 2, 1};

// A generator that answers from a queue (the range's start when the queue is empty) and keeps
// every range it was asked for, in order.
struct Draws {
    std::deque<float> answers;
    std::vector<std::pair<float, float>> asked;
    AIRules::RealDraw Fn() {
        return [this](float a, float b) {
            asked.emplace_back(a, b);
            if (answers.empty()) return a;
            const float v = answers.front();
            answers.pop_front();
            return v;
        };
    }
};

void ExpectPoint(Point got, Point want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(AIRules, StepDirectionIsUnitCloseByAndInReachesFarAway) {
    struct Case {
        Point to;
        Point dir;
    };
    const float ra = 100;
    const Case cases[] = {
        {{150, 0}, {1, 0}},            // close, straight: the unit direction
        {{100, 100}, {0.6f, 0.6f}},    // close, diagonal (0.71 each): slowed to 0.6
        {{-100, 20}, {-0.981f, 0.196f}},
        {{300, 50}, {1.2f, 0.5f}},     // far and mostly sideways: held to 1.2 across
        {{-250, -250}, {-1.2f, -1.2f}},
        {{230, 0}, {1.2f, 0}},         // just beyond 2.2 reaches: 2.3 held to 1.2
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.to.x << "," << k.to.y);
        ExpectPoint(AIRules::StepDirection({0, 0}, k.to, ra), k.dir);
    }
}

TEST(AIRules, RunInGoesToAStrikingPosition) {
    Draws draws;
    const float ra = 100;
    // Beside a target standing within a reach of the right edge: half a reach inside it, at the
    // target's row kept 10 units inside the band.
    ExpectPoint(AIRules::RunInPoint(kStage, {1500, 300}, {2150, 405}, ra, false, draws.Fn()), {2150, 400});
    ExpectPoint(AIRules::RunInPoint(kStage, {1500, 300}, {-150, 100}, ra, false, draws.Fn()), {-150, 125});
    // One reach less 10 units on the walker's own side.
    ExpectPoint(AIRules::RunInPoint(kStage, {600, 300}, {1000, 250}, ra, false, draws.Fn()), {920, 250});
    ExpectPoint(AIRules::RunInPoint(kStage, {1400, 300}, {1000, 250}, ra, false, draws.Fn()), {1080, 250});
    ExpectPoint(AIRules::RunInPoint(kStage, {1000, 300}, {1000, 250}, ra, false, draws.Fn()), {1080, 250});
    EXPECT_TRUE(draws.asked.empty());
    // A thrower anywhere within a reach and 5 units of the target, on its own row.
    draws.answers = {1042};
    ExpectPoint(AIRules::RunInPoint(kStage, {600, 380}, {1000, 250}, ra, true, draws.Fn()), {1042, 380});
    ASSERT_EQ(draws.asked.size(), 1u);
    EXPECT_FLOAT_EQ(draws.asked[0].first, 890);
    EXPECT_FLOAT_EQ(draws.asked[0].second, 1110);
}

TEST(AIRules, RunOutStepsBackAReachOnItsOwnSide) {
    const float ra = 100;
    ExpectPoint(AIRules::RunOutPoint(kStage, {950, 300}, {1000, 250}, ra, false, false), {910, 300});
    ExpectPoint(AIRules::RunOutPoint(kStage, {950, 300}, {1000, 250}, ra, true, false), {910, 250});
    ExpectPoint(AIRules::RunOutPoint(kStage, {1050, 300}, {1000, 250}, ra, true, true), {1090, 300});
    // Near the left edge it stops half a reach inside it; near the right one likewise.
    ExpectPoint(AIRules::RunOutPoint(kStage, {-90, 300}, {-80, 250}, ra, false, false), {-150, 300});
    ExpectPoint(AIRules::RunOutPoint(kStage, {2100, 300}, {2080, 250}, ra, false, false), {2150, 300});
}

TEST(AIRules, AWalkRoundGoesPastTheTargetOrUpAndDownFirst) {
    const float ra = 100;
    const Point t{1000, 250};
    // Level with the target and close behind it: a step back to a reach and MoveX behind it, and
    // half a reach and two MoveY up (it stands above) or down.
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {1010, 260}, t, ra, 4, 1), {1104, 302});
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {990, 240}, t, ra, 4, 1), {896, 198});
    // Level but farther behind: straight up or down where it stands.
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {1200, 260}, t, ra, 4, 1), {1200, 302});
    // Beyond half a reach up or down: past the target, 1.6 reaches and a step, on its row.
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {1200, 300}, t, ra, 4, 1), {836, 300});
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {800, 200}, t, ra, 4, 1), {1164, 200});
    // Past the target near an edge: never beyond a reach inside it.
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {1900, 300}, {2000, 250}, ra, 4, 1), {2100, 300});
    // A last step the other way still clears the half-reach line, so the next waypoint is the
    // pass and not the place it stands (a step down while above the target).
    const Point up = AIRules::ChangeSideWaypoint(kStage, {1200, 299.5f}, t, ra, -4, -0.3f);
    EXPECT_GE(up.y, t.y + ra / 2);
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {1200, up.y}, t, ra, -4, -0.3f), {836, up.y});
    // A target at the top with no room above: down, or past when it already stands below.
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {1200, 400}, {1000, 390}, ra, 4, 1), {1200, 338});
    ExpectPoint(AIRules::ChangeSideWaypoint(kStage, {1200, 330}, {1000, 390}, ra, 4, 1), {836, 330});
}

TEST(AIRules, APointNearTheTarget) {
    const float ra = 100, rat = 80;
    {
        // Far on its right: toward the right edge, x drawn before y.
        Draws draws;
        draws.answers = {1500, 300};
        ExpectPoint(AIRules::NearPoint(kStage, {1600, 300}, {1000, 250}, ra, rat, false, draws.Fn()), {1500, 300});
        ASSERT_EQ(draws.asked.size(), 2u);
        EXPECT_EQ(draws.asked[0], std::make_pair(1200.0f, 2150.0f));
        EXPECT_EQ(draws.asked[1], std::make_pair(215.0f, 310.0f));
    }
    {
        // Near with room on both sides: away from the target on its own side.
        Draws draws;
        draws.answers = {700, 200};
        ExpectPoint(AIRules::NearPoint(kStage, {950, 300}, {1000, 250}, ra, rat, false, draws.Fn()), {700, 200});
        EXPECT_EQ(draws.asked[0], std::make_pair(-100.0f, 800.0f));
        EXPECT_EQ(draws.asked[1], std::make_pair(165.0f, 360.0f));
    }
    {
        // A point drawn outside the band: a walker keeps its own coordinate there, a thrower
        // keeps the drawn x and always its own row.
        Draws draws;
        draws.answers = {2500, 450};
        ExpectPoint(AIRules::NearPoint(kStage, {950, 300}, {1000, 250}, ra, rat, false, draws.Fn()), {950, 300});
        draws.answers = {2500, 450};
        ExpectPoint(AIRules::NearPoint(kStage, {950, 300}, {1000, 250}, ra, rat, true, draws.Fn()), {2500, 300});
    }
    {
        // Near a target beside the right edge, from its far side: past it, on the row above or
        // below the target by its own reach.
        Draws draws;
        ExpectPoint(AIRules::NearPoint(kStage, {2150, 300}, {2100, 250}, ra, rat, false, draws.Fn()), {-200, 330});
        EXPECT_EQ(draws.asked[1], std::make_pair(330.0f, 410.0f));
    }
}

TEST(AIRules, WanderPointsStayInTheirHalf) {
    Draws draws;
    ExpectPoint(AIRules::WanderPoint(kStage, {800, 300}, 100, draws.Fn()), {-100, 125});
    EXPECT_EQ(draws.asked[0], std::make_pair(125.0f, 400.0f));  // y first
    EXPECT_EQ(draws.asked[1], std::make_pair(-100.0f, 900.0f));
    ExpectPoint(AIRules::SideWanderPoint(kStage, {1200, 333}, 100, draws.Fn()), {1200, 333});
    EXPECT_EQ(draws.asked[2], std::make_pair(1200.0f, 2100.0f));
}

TEST(AIRules, ACarIsDodgedOnTheSideWithRoom) {
    Draws draws;
    const float half = 70;  // the car reaches 70 pixels above its y
    // Above the car with room above it: above, between its top and the band's top.
    EXPECT_FLOAT_EQ(AIRules::CrossCarY(kStage, {0, 250}, 200, half, draws.Fn()), 262);
    EXPECT_EQ(draws.asked.back(), std::make_pair(262.0f, 405.0f));
    // Above it but the car's top is near the band's top: below.
    EXPECT_FLOAT_EQ(AIRules::CrossCarY(kStage, {0, 360}, 350, half, draws.Fn()), 125);
    EXPECT_EQ(draws.asked.back(), std::make_pair(125.0f, 330.0f));
    // Below a car near the bottom: above after all.
    EXPECT_FLOAT_EQ(AIRules::CrossCarY(kStage, {0, 120}, 140, half, draws.Fn()), 202);
}

TEST(AIRules, TheEscortedPersonFleesBehindTheHeroOrAwayOnItsSide) {
    const float hra = 100, tra = 120;
    // Both right of the threat: one threat reach behind the hero.
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {1200, 300}, {1100, 250}, hra, {1000, 260}, tra).x, 1220);
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {800, 300}, {900, 250}, hra, {1000, 260}, tra).x, 780);
    // The hero on the other side: away from the threat on its own side, or to the threat's other
    // side when that would lie past the edge.
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {800, 300}, {1100, 250}, hra, {1000, 260}, tra).x, 880);
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {-150, 300}, {100, 250}, hra, {-90, 260}, tra).x, 30);
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {2150, 300}, {1900, 250}, hra, {2100, 260}, tra).x, 1980);
    // Level with the hero (within its reach) it takes the hero's height, and goes up by the
    // threat's reach when that stays under cy - 105, else down.
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {800, 200}, {900, 250}, hra, {1000, 260}, tra).y, 370);
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {800, 300}, {900, 250}, hra, {1000, 260}, tra).y, 130);
    EXPECT_FLOAT_EQ(AIRules::FleePoint(kStage, {800, 130}, {900, 390}, hra, {1000, 260}, tra).y, 250);
}

TEST(AIRules, TheEscortedPersonFollowsBesideTheHero) {
    const float hra = 100;
    ExpectPoint(AIRules::FollowPoint(kStage, {800, 200}, {1000, 250}, hra, true), {900, 300});
    ExpectPoint(AIRules::FollowPoint(kStage, {1200, 200}, {1000, 250}, hra, false), {1100, 100 + 200});
    // Near the edges it keeps to the hero's x; at the band's top or bottom it turns the other way.
    ExpectPoint(AIRules::FollowPoint(kStage, {-200, 390}, {-100, 250}, hra, true), {-100, 290});
    ExpectPoint(AIRules::FollowPoint(kStage, {2150, 150}, {2100, 250}, hra, false), {2100, 250});
}

TEST(AIRules, AThrowerMovesOffAnotherThrower) {
    const float ra = 100;
    // No target: 1.2 reaches past the other on its own side, even past an edge.
    EXPECT_FLOAT_EQ(AIRules::RunOffThrowerX(kStage, 2150, 2140, false, 0, ra), 2260);
    EXPECT_FLOAT_EQ(AIRules::RunOffThrowerX(kStage, 900, 950, false, 0, ra), 830);
    // With a target right of the other: past the target, at most the right edge.
    EXPECT_FLOAT_EQ(AIRules::RunOffThrowerX(kStage, 900, 950, true, 1000, ra), 1120);
    EXPECT_FLOAT_EQ(AIRules::RunOffThrowerX(kStage, 900, 950, true, 2150, ra), 2200);
    // With a target left of it: past the other (it stands right) or past the target, at least L.
    EXPECT_FLOAT_EQ(AIRules::RunOffThrowerX(kStage, 1000, 950, true, 500, ra), 830);
    EXPECT_FLOAT_EQ(AIRules::RunOffThrowerX(kStage, 900, 950, true, -150, ra), -200);
}

TEST(AIRules, TimedBombsAimAtTheHero) {
    const float ra = 100;
    Draws draws;
    // Near: on the hero for the active thrower.
    ExpectPoint(AIRules::TimedBombPoint(kStage, 1100, {1000, 250}, 0, ra, true, draws.Fn()), {1000, 250});
    EXPECT_TRUE(draws.asked.empty());
    // Near, another one: within a quarter reach, plus the arena's scroll; a quarter reach inside
    // the band's bottom when the hero stands within half a reach of it.
    draws.answers = {990};
    ExpectPoint(AIRules::TimedBombPoint(kStage, 1350, {1000, 150}, 300, ra, false, draws.Fn()), {1290, 140});
    EXPECT_EQ(draws.asked[0], std::make_pair(975.0f, 1025.0f));
    // Far: between them, then any height of the band's inner part.
    Draws far;
    ExpectPoint(AIRules::TimedBombPoint(kStage, 1500, {1000, 250}, 0, ra, false, far.Fn()), {1175, 165});
    EXPECT_EQ(far.asked[0], std::make_pair(1175.0f, 1400.0f));
    EXPECT_EQ(far.asked[1], std::make_pair(165.0f, 360.0f));
}

TEST(AIRules, AVanishingStrikeLandsInFrontOfTheHero) {
    Draws draws;
    draws.answers = {1050, 260};
    ExpectPoint(AIRules::StrikePoint(kStage, {1000, 250}, 1, 100, draws.Fn()), {1050, 260});
    EXPECT_EQ(draws.asked[0], std::make_pair(1000.0f, 1100.0f));
    EXPECT_EQ(draws.asked[1], std::make_pair(225.0f, 275.0f));
    AIRules::StrikePoint(kStage, {1000, 250}, -1, 100, draws.Fn());
    EXPECT_EQ(draws.asked[2], std::make_pair(900.0f, 1000.0f));
}

}  // namespace
