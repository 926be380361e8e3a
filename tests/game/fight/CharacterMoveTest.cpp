// Moving a combatant under the stage's clamps, runs to a point, shifts and the knock-back slide,
// and the per-frame update: ready to idle, running off, dust and the timers.
#include <cmath>
#include <string>

#include "FightTesting.h"
#include "engine/actions/Actions.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "rules/CharacterRules.h"

using fighttest::FightTest;
using fighttest::Nodes;
using fighttest::WideFightTest;

namespace {

// The stage of the 1334 x 768 frame: x from 67 to 1267, y from -1 (bottom) to 294 (top).
constexpr float kLeft = 67, kRight = 1267, kTop = 294, kBottom = -1, kCentreX = 667;

// Each case puts a fresh combatant at `from`, calls MoveHero once and compares where it ends.
// MoveHero adds MoveX and MoveY as a whole step, so 1265 + 4 = 1269 passes the right edge at 1267
// and is cut back to it. Mode, kind and state decide which edges hold.
TEST_F(FightTest, MoveHeroKeepsToTheStageAsTheModeAndKindSay) {
    struct Case {
        const char* what;
        int mode;
        bool enemy, jumper, thrower;
        int state;
        eng::Vec2 from, move, to;
    };
    // The three rows starting at x = 1400 separate the kinds beyond an edge. A jumper stepping
    // inward keeps its step (1400 - 4 = 1396), a jumper stepping outward is put on 1267, and a
    // thrower that is no jumper is put on 1267 whichever way it steps. The height 324 lies above
    // the top of 294 and stays, because these three are throwers. In the arena an enemy's step
    // counts double: 500 + 2 * 4 = 508 and 100 + 2 * 2 = 104.
    const Case cases[] = {
        {"right edge", 1, false, false, false, 3, {1265, 100}, {4, 0}, {kRight, 100}},
        {"on the right edge", 1, false, false, false, 3, {kRight, 100}, {4, 0}, {kRight, 100}},
        {"left edge", 1, true, false, false, 3, {70, 100}, {-4, 0}, {kLeft, 100}},
        {"top", 1, false, false, false, 3, {500, 292}, {0, 4}, {500, kTop}},
        {"bottom", 1, false, false, false, 3, {500, 1}, {0, -4}, {500, kBottom}},
        {"thrower leaves the band", 1, true, false, true, 3, {1265, 292}, {4, 4}, {kRight, 296}},
        {"jumper keeps to the stage", 1, true, true, false, 3, {1265, 292}, {4, 4}, {kRight, kTop}},
        {"jumper walks in from beyond the edge", 1, true, true, true, 3, {1400, 324}, {-4, 0}, {1396, 324}},
        {"jumper beyond the edge walking out", 1, true, true, true, 3, {1400, 324}, {4, 0}, {kRight, 324}},
        {"any other is put on the edge", 1, true, false, true, 3, {1400, 324}, {-4, 0}, {kRight, 324}},
        {"running off is free", 1, false, false, false, 22, {1265, 100}, {4, 0}, {1269, 100}},
        {"car run is free", 15, false, false, false, 3, {1265, 292}, {4, 4}, {1269, 296}},
        {"ninja run: enemies free", 14, true, false, false, 3, {1265, 100}, {4, 0}, {1269, 100}},
        {"ninja run: heroes kept", 14, false, true, false, 3, {1265, 100}, {4, 0}, {kRight, 100}},
        {"arena: enemies twice", 13, true, false, false, 3, {500, 100}, {4, 2}, {508, 104}},
        {"arena: heroes once", 13, false, false, false, 3, {500, 100}, {4, 2}, {504, 102}},
        {"aim game: nobody moves", 12, false, false, false, 3, {500, 100}, {4, 2}, {500, 100}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Character* c = k.enemy ? Enemy("Enemy1_HK") : Hero("Lee");
        stage->Combatants.clear();  // MoveHero alone, without the update
        c->setIsJumper(k.jumper);
        c->setIsThrower(k.thrower);
        c->setheroActionState(k.state);
        c->setPosition(k.from);
        c->setMoveX(k.move.x);
        c->setMoveY(k.move.y);
        c->MoveHero();
        EXPECT_EQ(c->getPosition(), k.to);
    }
}

// Mode 12 refuses the step of 5, yet MoveHero must still place what hangs on the body, or the
// shadow and bars would stay behind after a setPosition. On this wide frame x offsets scale by
// 2001 / 1334 = 1.5 and y offsets by 900 / 768, so bars 10 units along the facing of -1 stand at
// 800 - 15 = 785.
TEST_F(WideFightTest, TheShadowAndFloatingBarsSnapToTheBodyEvenWhenItStands) {
    SetMode(12);
    Character* c = Enemy("Enemy1_HK");
    c->setHuongHero(-1);
    c->setPosition(800, 300);
    c->setMoveX(5);
    c->MoveHero();
    EXPECT_EQ(c->getPosition(), eng::Vec2(800, 300));
    EXPECT_FLOAT_EQ(c->ShadowSprite->getPositionY(), 300 + 45.0f * 900 / 768);
    EXPECT_EQ(c->ShadowSprite->getPositionX(), 800);
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()}) {
        EXPECT_FLOAT_EQ(bar->getPositionX(), 800 - 10.0f * 2001 / 1334);
        EXPECT_FLOAT_EQ(bar->getPositionY(), 300 + 180.0f * 900 / 768);
    }
    // A player-side combatant's bars stay in the HUD.
    Character* hero = Hero("Lee");
    // An arbitrary spot far from the body: had MoveHero treated the hero's bar as a floating one,
    // it would have been carried off from here.
    hero->HpBar->setPosition(10, 10);
    hero->MoveHero();
    EXPECT_EQ(hero->HpBar->getPosition(), eng::Vec2(10, 10));
}

// The length of the velocity decides, not its parts: (1, 0.5) has length 1.12 and walks, (1, 1)
// has 1.41 and runs. A length of exactly 1.2 still walks. A load in the hands, modes 11 and 15 and
// running off each keep the stance that was there, so no animation may be requested.
TEST_F(FightTest, ThePadsStrengthChoosesWalkOrRun) {
    struct Case {
        const char* what;
        eng::Vec2 velocity;
        int mode, idLift, idBox, state;
        const char* animation;  // "" when the stance must not change
    };
    const Case cases[] = {
        {"length 1.12 walks", {1.0f, 0.5f}, 1, 0, 0, 3, "Lee_Walk"},
        {"length 1.2 walks", {1.2f, 0}, 1, 0, 0, 3, "Lee_Walk"},
        {"length 1.41 runs", {1.0f, 1.0f}, 1, 0, 0, 3, "Lee_Run"},
        {"carrying a crate", {1.0f, 1.0f}, 1, 0, 3, 3, ""},
        {"carrying an enemy", {0.2f, 0}, 1, 4, 0, 3, ""},
        {"runner mode", {1.0f, 1.0f}, 11, 0, 0, 3, ""},
        {"car run", {1.0f, 1.0f}, 15, 0, 0, 3, ""},
        {"running off", {1.0f, 1.0f}, 1, 0, 0, 22, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Character* c = Hero("Lee");
        stage->Combatants.clear();
        c->setVelocity(k.velocity);
        c->setIdLift(k.idLift);
        c->setIdBoxPick(k.idBox);
        c->setheroActionState(k.state);
        // Creating and placing the hero may have asked for animations already; the log is emptied
        // so that the count below covers the two MoveHero calls alone.
        c->HeroSkeleton->clearRequests();
        c->MoveHero();
        c->MoveHero();  // a stance that already plays is not started again
        const auto& requests = c->HeroSkeleton->getRequests();
        // The first character is tested: an empty name ends at once and means that no request is
        // expected.
        if (*k.animation) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].animation, k.animation);
            EXPECT_TRUE(requests[0].loop);
        } else {
            EXPECT_TRUE(requests.empty());
        }
    }
}

// The same rule driven by whole frames. Velocity (2, 2) has length 2.83 and runs, (0.5, 0) walks,
// and the two stance flags must change over together. The distance is 4 units a frame, so 12 after
// three frames.
TEST_F(FightTest, WalkingThroughTheUpdateAndBackToWalkAfterARun) {
    Character* c = Hero("Lee", {0, -200});
    c->setVelocity({2, 2});
    c->setheroActionState(3);
    const float x = c->getPositionX();
    Frames(3);
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee_Run");
    EXPECT_TRUE(c->getIsRun());
    EXPECT_FALSE(c->get_IsWalk());
    EXPECT_FLOAT_EQ(c->getPositionX(), x + 3 * 4);
    c->setVelocity({0.5f, 0});
    Frames(1);
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee_Walk");
    EXPECT_TRUE(c->get_IsWalk());
    EXPECT_FALSE(c->getIsRun());
}

// The direction multiplies the x shift but not the y shift: 30 with direction -1 takes 800 to 770,
// while 5 lifts 300 to 305. The shadow ends under the body wherever it was before, whereas the HP
// bar is shifted by (-30, 5) from its own place. The dust takes the x shift alone, and only with
// the last argument set.
TEST_F(WideFightTest, MoveHeroAllShiftsAtOnce) {
    const float uy = 900.0f / 768;
    Character* c = Enemy("Enemy1_HK");
    c->setPosition(800, 300);
    c->HpBar->setPosition(100, 100);
    c->BuiWalkSprite->setPosition(50, 60);
    c->BuiRunSprite->setPosition(70, 80);
    c->MoveHeroAll(30, 5, -1, true);
    EXPECT_EQ(c->getPosition(), eng::Vec2(770, 305));
    EXPECT_EQ(c->ShadowSprite->getPositionX(), 770);
    EXPECT_FLOAT_EQ(c->ShadowSprite->getPositionY(), 305 + 45 * uy);
    EXPECT_EQ(c->HpBar->getPosition(), eng::Vec2(70, 105));  // from where it stood
    EXPECT_EQ(c->BuiWalkSprite->getPosition(), eng::Vec2(20, 60));
    EXPECT_EQ(c->BuiRunSprite->getPosition(), eng::Vec2(40, 80));
    c->MoveHeroAll(30, 0, 1, false);
    EXPECT_EQ(c->getPositionX(), 800);
    EXPECT_EQ(c->BuiWalkSprite->getPositionX(), 20);  // the dust stays without the flag
    // No clamp: a shift may leave the stage.
    c->MoveHeroAll(5000, 0, 1, false);
    EXPECT_EQ(c->getPositionX(), 5800);
}

// The shift is spread over 0.5 s, which is 30 frames, so 15 frames bring half of the 60 units.
// Body, shadow and bar each move by the same (60, -30) from where they stand, which keeps the
// bar's offset as it was: (600, 280) becomes (660, 250).
TEST_F(FightTest, MoveEffectHeroShiftsOverItsTime) {
    Character* c = Enemy("Enemy1_HK");
    // With the list emptied the per-frame update leaves this combatant alone, so whatever moves in
    // the frames below is moved by the shift's own actions.
    stage->Combatants.clear();
    c->setPosition(600, 100);
    c->HpBarBack->setPosition(600, 280);
    const eng::Vec2 shadow = c->ShadowSprite->getPosition();
    c->MoveEffectHero(0.5f, 60, -30);
    Frames(15);  // halfway
    EXPECT_NEAR(c->getPositionX(), 630, 0.01);
    Frames(15);
    EXPECT_EQ(c->getPosition(), eng::Vec2(660, 70));
    EXPECT_EQ(c->ShadowSprite->getPosition(), eng::Vec2(shadow.x + 60, shadow.y - 30));
    EXPECT_EQ(c->HpBarBack->getPosition(), eng::Vec2(660, 250));
}

// MoveAfterHit takes the distance, the direction, a delay and the height to end at. The shift is
// distance times direction, so -100 with direction -1 pushes right by 100. From 1217 that would
// reach 1317, and the stage's edge at 1267 ends it. Mode 15, and an arena enemy already beyond the
// edge, slide the full distance.
TEST_F(FightTest, TheKnockBackSlideStopsOnTheStagesEdge) {
    struct Case {
        const char* what;
        int mode;
        float x, distance;
        int dir;
        float to;
        bool barsAtEdge;
    };
    const Case cases[] = {
        {"right, room enough", 1, 600, 100, 1, 700, false},
        {"right, near the edge", 1, kRight - 50, 100, 1, kRight, true},
        {"left, near the edge", 1, kLeft + 99, 100, -1, kLeft, true},
        {"dir 0 counts as left", 1, 600, 100, 0, 500, false},
        {"ninja event keeps its edges", 14, kRight - 50, 100, 1, kRight, true},
        {"car run slides on", 15, kRight - 50, 100, 1, kRight + 50, false},
        {"an arena enemy of a later screen, pushed on", 13, kRight + 500, 100, 1, kRight + 600, false},
        {"an arena enemy of a later screen, pushed back", 13, kRight + 500, 100, -1, kRight + 400, false},
        {"negative distance goes back", 1, 600, -40, 1, 560, false},
        {"negative distance near the right edge", 1, kRight - 50, -100, -1, kRight, true},
        {"negative distance near the left edge", 1, kLeft + 50, -100, 1, kLeft, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Character* c = Enemy("Enemy1_HK");
        c->setPosition(k.x, 100);
        // A zero step makes MoveHero place the shadow and bars without moving the body. Without
        // this call they would start from wherever the set-up left them, and the exact positions
        // checked after the slide would not hold.
        c->setMoveX(0);
        c->setMoveY(0);
        c->MoveHero();  // shadow and bars under the body: bars stand at x + 10 for facing right
        c->MoveAfterHit(k.distance, k.dir, 0.2f, 120);
        // Twelve frames are the 0.2 s of delay; the sixteen after them give the slide a further
        // 0.27 s, by which time it must be over.
        Frames(12);  // the delay: nothing moved yet
        EXPECT_EQ(c->getPositionX(), k.x);
        Frames(16);
        EXPECT_EQ(c->getPosition(), eng::Vec2(k.to, 120));
        EXPECT_EQ(c->ShadowSprite->getPosition(), eng::Vec2(k.to, 165));
        // A slide that runs its full length carries the bars along with their 10 units of offset.
        // One stopped by the edge puts the bars on the edge itself, so there the offset is gone.
        // The heights follow from the end height of 120: the shadow at 120 + 45 = 165 and the bars
        // at 120 + 180 = 300.
        const float barX = k.barsAtEdge ? k.to : k.to + 10;
        for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()})
            EXPECT_EQ(bar->getPosition(), eng::Vec2(barX, 300)) << bar->getName();
    }
}

TEST(CharacterRulesTest, AKnockBackStopsOnTheEdgeItHeadsFor) {
    // An impact pushes its victim away from the source along the victim's facing, with the distance
    // negated when the victim faces the source.
    struct Case {
        const char* what;
        float x, distance;
        int dir;
        bool onEdge;
        float end;  // the edge, or x plus the shift
    };
    // The sign of distance times direction picks the edge to watch: 600 with -254 and -1 goes
    // right to 854, while 1241 with the same push would reach 1495 and stops at 1267. Landing
    // exactly on an edge is not a stop, as 1217 + 50 = 1267 shows with onEdge false. A distance of
    // zero has no sign, so the direction itself tells the heading.
    const Case cases[] = {
        {"faces away from a source on its left, room to the right", 600, 254, 1, false, 854},
        {"faces a source on its left, room to the right", 600, -254, -1, false, 854},
        {"faces away from a source on its left, near the right edge", kRight - 26, 254, 1, true, kRight},
        {"faces a source on its left, near the right edge", kRight - 26, -254, -1, true, kRight},
        {"faces away from a source on its right, room to the left", 600, 254, -1, false, 346},
        {"faces a source on its right, room to the left", 600, -254, 1, false, 346},
        {"faces away from a source on its right, near the left edge", kLeft + 33, 254, -1, true, kLeft},
        {"faces a source on its right, near the left edge", kLeft + 33, -254, 1, true, kLeft},
        {"near the right edge, pushed left", kRight - 26, -254, 1, false, kRight - 280},
        {"near the left edge, pushed right", kLeft + 33, -254, -1, false, kLeft + 287},
        {"ends exactly on the right edge", kRight - 50, -50, -1, false, kRight},
        {"beyond the right edge, pushed further out", kRight + 30, -50, -1, true, kRight},
        {"beyond the right edge, pushed back in", kRight + 254, -254, 1, false, kRight},
        {"beyond the left edge, pushed further out", kLeft - 30, 50, -1, true, kLeft},
        {"dir 0 counts as left", kLeft + 10, 50, 0, true, kLeft},
        {"no length heads where dir points", kRight + 5, 0, 1, true, kRight},
        {"no length leftward from beyond the left edge", kLeft - 5, 0, -1, true, kLeft},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const CharacterRules::Slide s = CharacterRules::KnockBackSlide(k.x, k.distance, k.dir, kLeft, kRight);
        EXPECT_EQ(s.onEdge, k.onEdge);
        // A Slide is read in one of two ways. With onEdge set, edge is the absolute x to end at;
        // otherwise shift is relative and must be added to the start.
        EXPECT_FLOAT_EQ(s.onEdge ? s.edge : k.x + s.shift, k.end);
    }
}

// StageStop judges a step from x to `to`. Crossing an edge from inside is stopped even when
// comesIn is true; that flag matters for a mover that is already beyond an edge and steps back
// towards the stage.
TEST(CharacterRulesTest, AMoveFromBeyondAnEdgeComesInOnlyWhenItMay) {
    struct Case {
        const char* what;
        float x, to;
        int heading;
        bool comesIn, onEdge;
        float end;
    };
    // The step itself outranks the heading: from 100 beyond the right edge, going 4 further out is
    // stopped although the heading says left. The heading decides when x and `to` are equal, as in
    // the last two rows, where facing in may stay and facing out is put on the edge.
    const Case cases[] = {
        {"on the stage", 600, 700, 1, false, false, 700},
        {"past the right edge", kRight - 4, kRight + 4, 1, true, true, kRight},
        {"past the left edge", kLeft + 4, kLeft - 4, 1, true, true, kLeft},
        {"coming in from the right", kRight + 100, kRight + 96, 1, true, false, kRight + 96},
        {"put on the right edge", kRight + 100, kRight + 96, 1, false, true, kRight},
        {"going further out on the right", kRight + 100, kRight + 104, -1, true, true, kRight},
        {"coming in from the left", kLeft - 100, kLeft - 96, -1, true, false, kLeft - 96},
        {"put on the left edge", kLeft - 100, kLeft - 96, -1, false, true, kLeft},
        {"standing beyond the left edge facing in", kLeft - 100, kLeft - 100, 1, true, false, kLeft - 100},
        {"standing beyond the left edge facing out", kLeft - 100, kLeft - 100, -1, true, true, kLeft},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const CharacterRules::Slide s = CharacterRules::StageStop(k.x, k.to, k.heading, k.comesIn, kLeft, kRight);
        EXPECT_EQ(s.onEdge, k.onEdge);
        // Without a stop the requested `to` stands as it is; shift plays no part in this rule.
        EXPECT_FLOAT_EQ(s.onEdge ? s.edge : k.to, k.end);
    }
}

TEST_F(FightTest, ARunToAPointArrivesAndTurnsIdleOnTheNextUpdate) {
    Character* c = Hero("Lee", {-1030, -200});
    // A state other than ready keeps the update from turning the hero idle before the run is over.
    c->setheroActionState(16);  // held during the run-in
    const eng::Vec2 target = Layout().FromCentre(-200, -200);
    c->runWithDirection(target, 0.5f);
    // The run animation is set by the call itself, before the 0.5 s of delay has passed.
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee_Run");
    EXPECT_TRUE(c->getIsRun());
    // The loop below also gives up after 3 s, so that a run that misses its point fails the checks
    // instead of hanging the test.
    const double start = h.director().gameTime();
    while (c->getPosition() != target && h.director().gameTime() < start + 3) h.frame();
    // The 2.0 s are the delay of 0.5 s and 1.5 s of running. The position is looked at once a
    // frame, hence the tolerance of one frame.
    EXPECT_NEAR(h.director().gameTime() - start, 2.0, fighttest::kFrame + 1e-6);
    // The arrival's call-back makes it ready; this frame's update already made it idle.
    EXPECT_EQ(c->getheroActionState(), 1);
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee_Idle");
    EXPECT_FALSE(c->getIsRun());
    // A run to a point leaves the shadow 50 above the feet, not the 45 that MoveHero uses, so the
    // two are not interchangeable in a check.
    EXPECT_EQ(c->ShadowSprite->getPosition(), eng::Vec2(target.x, target.y + 50));
}

// Both earlier moves are relative and would add up to 500 units to the right while the run goes
// 100 to the left. If runWithDirection left either of them running, body or shadow would end
// beside the target.
TEST_F(FightTest, RunToAPointStopsWhatRanBefore) {
    Character* c = Hero("Lee");
    c->MoveEffectHero(1.0f, 500, 0);
    c->ShadowSprite->runAction(eng::MoveBy::create(1.0, {500, 0}));
    const eng::Vec2 target = c->getPosition() + eng::Vec2(-100, 0);
    c->runWithDirection(target, 0);
    Seconds(1.6);
    EXPECT_EQ(c->getPosition(), target);
    EXPECT_EQ(c->ShadowSprite->getPositionX(), target.x);
}

// A new combatant starts in state 0, and one update takes it to state 1 with its idle animation
// looping. In mode 11 it has to stay in state 0 with no animation at all, however many frames
// pass.
TEST_F(FightTest, AReadyCombatantTurnsIdleExceptInTheRunnerMode) {
    Character* c = Hero("Lee");
    Frames(1);
    EXPECT_EQ(c->getheroActionState(), 1);
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee_Idle");
    EXPECT_TRUE(c->HeroSkeleton->isCurrentLoop());

    SetMode(11);
    Character* runner = Hero("Lee");
    Frames(5);
    EXPECT_EQ(runner->getheroActionState(), 0);
    EXPECT_EQ(runner->HeroSkeleton->getCurrentAnimation(), "");
}

TEST_F(FightTest, TheComboWindowClosesOnlyWhenStartedWithinTwoSeconds) {
    Character* within = Hero("Lee");
    Character* beyond = Hero("Stone");
    for (Character* c : {within, beyond}) c->setcomboState(8);
    within->setEndComboTime(2.0f);
    beyond->setEndComboTime(2.5f);
    Seconds(1.9);
    EXPECT_EQ(within->getcomboState(), 8);
    Seconds(0.15);
    EXPECT_EQ(within->getcomboState(), 0);
    EXPECT_EQ(beyond->getcomboState(), 8);
    EXPECT_EQ(beyond->getEndComboTime(), 2.5f);
}

// The attack timer counts down and the other two count up, a frame's time per update. Zero means
// off for the grab and boom timers, so they are started at 0.01 and read 1.01 after 60 frames,
// while those of the second enemy stay at exactly 0.
TEST_F(FightTest, TimersCountOnlyWhileRunning) {
    Character* c = Enemy("Enemy1_HK");
    c->setTimeNextAttack(1.0f);
    c->setTimeGrab(0.01f);
    c->setTimeBoom(0.01f);
    Frames(60);
    EXPECT_NEAR(c->getTimeNextAttack(), 0.0f, 1e-4);
    EXPECT_NEAR(c->getTimeGrab(), 1.01f, 1e-4);
    EXPECT_NEAR(c->getTimeBoom(), 1.01f, 1e-4);
    // Sixty float subtractions may leave a trace on either side of 0. If it is above, this frame
    // takes the timer below; if it is below, the timer has already stopped. The check holds both
    // ways.
    Frames(1);
    EXPECT_LT(c->getTimeNextAttack(), 0.0f);  // it stops a little below 0
    const float below = c->getTimeNextAttack();
    Frames(5);
    EXPECT_EQ(c->getTimeNextAttack(), below);
    Character* idle = Enemy("Enemy2_HK");
    Frames(10);
    EXPECT_EQ(idle->getTimeGrab(), 0.0f);
    EXPECT_EQ(idle->getTimeBoom(), 0.0f);
}

// The stun time of 1.0 s is bracketed by looks at 0.9 s and 1.1 s. Hiding the stars is not enough:
// their animation has to be stopped too, or it would go on unseen.
TEST_F(FightTest, AStunEndsReadyWithTheStarsHidden) {
    Character* c = Enemy("Enemy1_HK");
    c->setheroActionState(15);
    c->setTimeStun(1.0f);
    c->StunAction();
    EXPECT_TRUE(c->StunSprite->isVisible());
    Seconds(0.9);
    EXPECT_EQ(c->getheroActionState(), 15);
    EXPECT_TRUE(c->StunSprite->isVisible());
    Seconds(0.2);
    // The update made it ready, and the next update made it idle.
    EXPECT_EQ(c->getheroActionState(), 1);
    EXPECT_FALSE(c->StunSprite->isVisible());
    EXPECT_EQ(c->StunSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(FightTest, AStunnedBossShowsNoStarsOutsideTheIntroHold) {
    Character* boss = Make("Boss_NY", {300, -200}, false);
    // The boss mark is set between Make and Place, so that the combatant is already a boss when it
    // enters the stage.
    boss->setIsBoss(true);
    Place(boss);
    boss->setheroActionState(14);
    boss->setTimeStun(2.0f);
    boss->StunAction();
    // StunAction shows the stars for a boss too; it is the next update that hides them in state
    // 14. The 2 s of stun are far from over, so their end cannot be what hid them.
    ASSERT_TRUE(boss->StunSprite->isVisible());
    Frames(1);
    EXPECT_FALSE(boss->StunSprite->isVisible());
    // Held in the intro the stars stay.
    boss->setheroActionState(15);
    boss->StunAction();
    Frames(3);
    EXPECT_TRUE(boss->StunSprite->isVisible());
}

TEST_F(FightTest, RunningOffEndsOnTheFirstFrameAThousandUnitsOut) {
    Character* c = Enemy("Enemy1_HK", {900, -200});
    c->setVelocity({0.5f, 0});
    c->RunOutAction();
    EXPECT_EQ(c->getheroActionState(), 22);
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Enemy1_HK_Run_Outmap");
    const float start = c->getPositionX();  // 667 + 900
    int frames = 0;
    // The cap of 100 frames ends the loop should the state never change.
    while (c->getheroActionState() == 22 && frames < 100) {
        h.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 10);  // 10 units a frame: 1567 + 100 reaches 1667 on the tenth
    EXPECT_EQ(c->getPositionX(), start + 100);
    EXPECT_EQ(c->getheroActionState(), 21);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(c->ShadowSprite->isVisible());
    EXPECT_FALSE(c->HeroSkeleton->isVisible());
    EXPECT_EQ(c->GetHeroHp(), 0.0f);
    EXPECT_FALSE(c->getIsRun());
    // The velocity of (0.5, 0) set above must not survive: leaving resets it to (2, 2), along with
    // the hit points and the run flag.
    EXPECT_EQ(c->getVelocity(), eng::Vec2(2, 2));

    // Facing left it runs left.
    Character* left = Enemy("Enemy2_HK", {-995, -200});
    // From 995 units left of the centre a single step of 10 gives 1005, past the limit of 1000, so
    // one frame is enough. The limit counts on both sides of the centre.
    left->setHuongHero(-1);
    left->RunOutAction();
    Frames(1);
    EXPECT_EQ(left->getPositionX(), kCentreX - 1005);
    EXPECT_EQ(left->getheroActionState(), 21);
}

TEST_F(FightTest, RunningOffDoesNothingInTheCarRun) {
    SetMode(15);
    Character* c = Enemy("Enemy1_HK");
    const eng::Vec2 at = c->getPosition();
    // The state is set directly, without RunOutAction, to show that the update itself leaves a
    // combatant in state 22 where it is in mode 15, neither moving it nor ending the state.
    c->setheroActionState(22);
    Frames(30);
    EXPECT_EQ(c->getPosition(), at);
    EXPECT_EQ(c->getheroActionState(), 22);
}

// A blow that takes the last hit point beats the combatant: of its states it keeps or takes only
// those of its beating, whatever later step tries to stand it up, until it gets hit points back.
TEST_F(FightTest, ABeatenCombatantTakesNoStateThatPutsItBackInTheFight) {
    Character* e = Enemy("Enemy1_HK");
    e->setheroActionState(StateKnockedDown);
    // The pending action matters for the frames run below: a beaten combatant that lies with
    // nothing left to run is made to give up by the update, and its state would then change to
    // StateBeaten.
    e->runAction(eng::DelayTime::create(10));  // its fall's outcome, still to come
    e->ActionHpEffect(e->GetHeroHp() + 50, false);
    ASSERT_TRUE(e->IsBeaten());
    EXPECT_EQ(e->GetHeroHp(), 0.0f);
    // The setter refuses every state in this range but the one the combatant is in. The other
    // states a beaten one may take lie outside the range and are tried further down.
    for (int state = StateReady; state <= StateAreaSkill; ++state) {
        if (state == StateKnockedDown) continue;
        e->setheroActionState(state);
        EXPECT_EQ(e->getheroActionState(), StateKnockedDown) << "state " << state;
    }
    // The steps that stand a combatant up: a get-up, a stun's end, the end of a run to a point.
    e->GetUpAction();
    // A stun of 0.05 s lasts three frames, so it runs out within the five below and its end tries
    // to make the combatant ready.
    e->setTimeStun(0.05f);
    Frames(5);
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    for (int state : {StateBeaten, StateLifted, StateGone, StateRunningOff, StateKnockedDown}) {
        e->setheroActionState(state);
        EXPECT_EQ(e->getheroActionState(), state);
    }

    // Hit points given back end the beating.
    e->SetHeroHp(e->GetTotalHeroHp() / 2);
    EXPECT_FALSE(e->IsBeaten());
    e->GetUpAction();
    EXPECT_EQ(e->getheroActionState(), StateGettingUp);

    // No hit points without a blow (the boss waiting out his escort) beat nobody; nor does a blow
    // on one that had none left.
    Character* boss = Enemy("Boss_HK", {300, -200});
    // Setting the hit points to 0 does not count as a beating; a blow that takes the last of them
    // does. The blow of 10 finds nothing to take, so the boss still accepts states, and the run to
    // a point can end in idle.
    boss->SetHeroHp(0);
    boss->ActionHpEffect(10, false);
    EXPECT_FALSE(boss->IsBeaten());
    boss->runWithDirection(Layout().FromCentre(400, -200), 0);
    Seconds(1.6);
    EXPECT_EQ(boss->getheroActionState(), StateIdle);
}

// The combatant's update sees a beating through: one whose next step was cut short (whatever
// stopped the step that would stand it up stopped its fall's outcome too) gives up where it lies,
// a hero to be gone and an enemy to run off; a beating at rest, or with its next step under way, is
// left alone.
TEST_F(FightTest, ABeatingCutShortEndsInTheGiveUp) {
    struct Case {
        const char* what;
        bool enemy;
        int state;
        bool pending;   // a step of the beating is still to come
        bool carried;   // held over a hero's head
        bool jumper;    // a jumper that lost its thrower mark
        bool givesUp;
    };
    const Case cases[] = {
        {"down, its outcome stopped", true, StateKnockedDown, false, false, false, true},
        {"a hero down, its outcome stopped", false, StateKnockedDown, false, false, false, true},
        {"beaten standing", true, StateIdle, false, false, false, true},
        {"beaten walking", true, StateMoving, false, false, false, true},
        {"beaten in a hold", true, StateGrab, false, false, false, true},
        {"thrown, the flight stopped", true, StateLifted, false, false, false, true},
        {"down, its outcome to come", true, StateKnockedDown, true, false, false, false},
        {"kneeling", true, StateBeaten, false, false, false, false},
        {"a hero given up", false, StateBeaten, false, false, false, false},
        {"carried", true, StateLifted, false, true, false, false},
        {"running off", true, StateRunningOff, false, false, false, false},
        {"a jumper down, which the fight runs out", true, StateKnockedDown, false, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Character* c = k.enemy ? Enemy("Enemy1_HK", {-200, -200}) : Hero("Lee", {-200, -200});
        c->setIsJumper(k.jumper);
        c->setBeLift(k.carried);
        c->setheroActionState(k.state);
        // Gives the walking case a step to take. The position check then shows that the give-up
        // comes before the step, since the body must not move by 4.
        c->setMoveX(4);
        // Damage equal to the hit points is enough to beat; nothing needs to go beyond them.
        c->ActionHpEffect(c->GetHeroHp(), false);
        if (k.pending) c->runAction(eng::DelayTime::create(0.5));
        const eng::Vec2 at = c->getPosition();
        Frames(1);
        if (!k.givesUp) {
            EXPECT_EQ(c->getheroActionState(), k.state);
            // Running off moves the body each frame by design, so its position is left out of the
            // check.
            if (k.state != StateRunningOff) {
                EXPECT_EQ(c->getPosition(), at);
            }
            continue;
        }
        // Giving up takes one update: the state turns to StateBeaten and the die animation starts
        // on the spot. Within the next 0.45 s an enemy goes on to run off and a hero to be gone.
        EXPECT_EQ(c->getheroActionState(), StateBeaten);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), c->GetHeroName() + "_Die");
        EXPECT_EQ(c->getPosition(), at);
        Seconds(0.45);
        EXPECT_EQ(c->getheroActionState(), k.enemy ? StateRunningOff : StateGone);
        c->setheroActionState(StateGone);  // out of the way of the next case
        c->SetVisiableHero(false);
    }
}

// A beating still under way when the update looks: the outcome scheduled after a fall comes in
// its own time, and a crash flight is not cut short.
TEST_F(FightTest, ABeatingUnderWayRunsItsCourse) {
    Character* e = Enemy("Enemy1_HK");
    e->setheroActionState(StateKnockedDown);
    e->ActionHpEffect(e->GetHeroHp(), false);
    // Stands in for the outcome a fall schedules. While this sequence runs the update must keep
    // its hands off, so the surrender comes at 1.0 s and not on the first frame. The action hands
    // its call-back the node it runs on, here the combatant, which is why the cast is valid.
    e->runAction(eng::Sequence::create(eng::DelayTime::create(1.0), eng::CallFunc::create([](eng::Node* n) {
                                           static_cast<Character*>(n)->SurrenderAction();
                                       })));
    Seconds(0.9);
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    Seconds(0.2);
    EXPECT_EQ(e->getheroActionState(), StateBeaten);
    EXPECT_EQ(e->HeroSkeleton->getCurrentAnimation(), "Enemy1_HK_Surrender");
    Seconds(3);
    EXPECT_EQ(e->getheroActionState(), StateBeaten);  // it kneels until the fight sends it off

    Character* flung = Make("Enemy2_HK", {200, -200}, false);
    // The crash is prepared before the combatant is placed on the stage, as CrashAction below
    // relies on it.
    flung->InitCrash();
    Place(flung);
    flung->setheroActionState(StateKnockedDown);
    flung->ActionHpEffect(flung->GetHeroHp(), false);
    flung->CrashAction();
    // No delay is added by the test this time; the flight itself has to count as a step under way.
    // It ends between 2.5 s and 2.7 s, and the knocked-out mark goes with it.
    EXPECT_TRUE(flung->IsKnockedOut());
    Seconds(2.5);
    EXPECT_EQ(flung->getheroActionState(), StateKnockedDown);
    Seconds(0.2);
    EXPECT_EQ(flung->getheroActionState(), StateGone);
    EXPECT_FALSE(flung->IsKnockedOut());
}

TEST_F(WideFightTest, AWalkingStepRaisesAPuffBehindTheFeet) {
    const float ux = 2001.0f / 1334, uy = 900.0f / 768;
    Character* c = Hero("Lee");
    c->setHuongHero(-1);
    c->setVelocity({0.5f, 0.5f});
    c->setMoveX(-2);
    c->setMoveY(0);
    c->setheroActionState(3);
    const float scaleX = c->BuiWalkSprite->getScaleX();
    Frames(1);
    const eng::Vec2 p = c->getPosition();  // the puff is placed before this frame's step
    EXPECT_TRUE(c->BuiWalkSprite->isVisible());
    EXPECT_FALSE(c->BuiRunSprite->isVisible());
    // The cool-down is set to 0.5 s and already loses one frame's time in the same update.
    EXPECT_FLOAT_EQ(c->getTimeBui(), 0.5f - fighttest::kFrame);
    // The body has stepped by -2 when p is read, so the 2 is added back. Facing left, behind means
    // to the right: 35 * 1.5 = 52.5 units. The puff is mirrored with the facing, hence the negated
    // scale.
    EXPECT_FLOAT_EQ(c->BuiWalkSprite->getPositionX(), p.x + 2 + 35 * ux);
    EXPECT_FLOAT_EQ(c->BuiWalkSprite->getPositionY(), p.y + 22 * uy);
    EXPECT_FLOAT_EQ(c->BuiWalkSprite->getScaleX(), -scaleX);
    // Three frames of 0.1 s, then hidden; the next puff waits for the cool-down.
    Seconds(0.32);
    EXPECT_FALSE(c->BuiWalkSprite->isVisible());
    EXPECT_EQ(c->BuiWalkSprite->getImage(), "Bui_05.png");
    // About 0.54 s after the first puff, so the 0.5 s of cool-down have passed and the next step
    // raises another.
    Seconds(0.2);
    EXPECT_TRUE(c->BuiWalkSprite->isVisible());
}

TEST_F(FightTest, ARunningStepRaisesBothPuffs) {
    Character* c = Hero("Lee");
    c->setVelocity({2, 0});
    c->setMoveX(8);
    c->setheroActionState(3);
    // Taken before the first step. Both puffs are placed from this spot although the body moves on
    // by 8 each frame, so the dust stays where it was raised.
    const float x = c->getPositionX(), y = c->getPositionY();
    Frames(1);
    EXPECT_TRUE(c->BuiRunSprite->isVisible());
    EXPECT_TRUE(c->BuiWalkSprite->isVisible());
    EXPECT_FLOAT_EQ(c->getTimeBui(), 0.7f - fighttest::kFrame);
    Frames(1);  // the run puff's first step places it
    EXPECT_EQ(c->BuiRunSprite->getPosition(), eng::Vec2(x - 45, y + 22));
    // The walk puff follows 0.4 s later at the same place.
    Seconds(0.45);
    EXPECT_EQ(c->BuiWalkSprite->getPosition(), eng::Vec2(x - 45, y + 22));
    // About 0.58 s in: the run puff ended at 6 * 0.09 = 0.54 s, the walk puff lasts until 0.4 + 3
    // * 0.1 = 0.7 s.
    Seconds(0.1);
    EXPECT_FALSE(c->BuiRunSprite->isVisible());  // six frames of 0.09 s are over
    EXPECT_TRUE(c->BuiWalkSprite->isVisible());  // three of 0.1 s from 0.4 s on are not
}

// Neither a velocity nor a moving state is set here; mode 11 alone brings out both puffs.
TEST_F(FightTest, TheRunnerModeRaisesDustEvenStandingStill) {
    SetMode(11);
    Character* c = Hero("Lee");
    Frames(1);
    EXPECT_TRUE(c->BuiRunSprite->isVisible());
    EXPECT_TRUE(c->BuiWalkSprite->isVisible());
}

TEST_F(FightTest, TheCarRunsDustStaysBehindAndKeepsPace) {
    SetMode(15);
    Character* c = Hero("Lee");
    // A length of 0.28 would be a walk elsewhere, yet in mode 15 the run puff is the one raised.
    c->setVelocity({0.2f, 0.2f});
    c->setMoveX(6);
    c->setheroActionState(3);
    const float x = c->getPositionX();
    Frames(2);
    // Placed 70 units behind in its first step, then moved 6 a frame with the combatant.
    EXPECT_EQ(c->BuiRunSprite->getPositionX(), x - 70 + 6);
    // The combatant has made two steps of 6 and the puff one, so the gap is now 12 + 64 = 76
    // units.
    EXPECT_EQ(c->getPositionX(), x + 12);
}

}  // namespace
