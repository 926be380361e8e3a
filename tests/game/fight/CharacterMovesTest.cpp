// The special moves and death: the crash flight and its crack in the screen, the bomb throw, the
// ninja's flash strike, the jumper's leap and run-off, and the plain death, along their timelines.
#include <algorithm>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "rules/CharacterRules.h"

using fighttest::FightTest;
using fighttest::Nodes;
using fighttest::WideFightTest;

namespace {

using Request = eng::SkeletonNode::Request;

// The span is checked as a direction, not as a sorted pair: from is the end nearer the start, so
// at x 400 facing right it runs from 250 down to 170, which is 150 to 230 behind. Without room
// behind, it straddles the start instead: 380 gives 200 to 530. Moving the start by 20 units
// switches between the two cases, so these rows pin the limit closely.
TEST(CharacterRulesTest, WhereACrashFlightLands) {
    struct Case {
        const char* what;
        float x;
        int facing;
        float unit;
        float from, to;
    };
    // Half the design width of 1334. The call scales it by the unit, so the wider rows are the
    // first two rows times 1.5: 600 is 400 * 1.5, and its span of 375 to 255 is 250 to 170 * 1.5.
    const float cx = 667;
    const Case cases[] = {
        {"room behind", 400, 1, 1, 250, 170},
        {"no room behind", 380, 1, 1, 200, 530},
        {"facing left, room behind", cx + 500, -1, 1, cx + 650, cx + 730},
        {"facing left, no room behind", cx + 520, -1, 1, cx + 370, cx + 640},
        {"a wider frame", 600, 1, 1.5f, 375, 255},
        {"a wider frame, no room", 570, 1, 1.5f, 300, 795},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const CharacterRules::Span span = CharacterRules::CrashLandingX(k.x, k.facing, k.unit, cx * k.unit / 1.0f);
        EXPECT_FLOAT_EQ(span.from, k.from);
        EXPECT_FLOAT_EQ(span.to, k.to);
    }
}

// The sideways and vertical distances are judged separately. Up to 50 across, in either direction,
// the apex lies 15 ahead, and beyond that 35. A target 20 to 200 below the start takes the higher
// of the two rises passed in, any other the lower. The rows sit on both sides of these limits: 50
// and 51, 19 and 20, 200 and 201.
TEST(CharacterRulesTest, WhereALobPeaks) {
    struct Case {
        float dx, dy;  // target minus start, design units
        float ahead, up;
    };
    const Case cases[] = {
        {30, -100, 15, 240}, {60, -10, 35, 200}, {50, -20, 15, 240},    {-50, -200, 15, 240},
        {-51, -100, 35, 240}, {0, -201, 15, 200}, {0, -19, 15, 200},     {0, 100, 15, 200},
    };
    for (const Case& k : cases) {
        // The start is away from the origin, so a version that used the target's coordinates
        // instead of the difference would fail.
        const CharacterRules::Offset apex = CharacterRules::LobApex(100, 300, 100 + k.dx, 300 + k.dy, 1, 1, 240, 200);
        EXPECT_EQ(apex.ahead, k.ahead) << k.dx << "," << k.dy;
        EXPECT_EQ(apex.up, k.up) << k.dx << "," << k.dy;
    }
    // The jump rises less, and the frame's units count.
    const CharacterRules::Offset jump = CharacterRules::LobApex(0, 0, 75, -150, 1.5f, 1.5f, 140, 100);
    // At 1.5 units, 75 across counts as 50 and 150 down as 100, so this is the near case with the
    // higher rise. Unscaled, 75 would have given 35. The result stays in design units: 15, not
    // 22.5, so the caller has to scale it.
    EXPECT_EQ(jump.ahead, 15);
    EXPECT_EQ(jump.up, 140);
}

// The look is a plain function pointer, so the lambdas given to Special can't capture. Anything
// that depends on the test's own variables has to be set after it returns.
class MovesTest : public FightTest {
protected:
    // An enemy with a look built before it goes on the stage.
    Character* Special(const std::string& name, eng::Vec2 offset, void (*look)(Character*)) {
        Character* c = Make(name, offset, false);
        look(c);
        return Place(c);
    }
};

// Timed steps are checked just before and just after they are due, which fixes the moment to a few
// frames without relying on an exact one. The waits add up, so changing one shifts all the checks
// after it.
TEST_F(MovesTest, ACrashFlingsTheCombatantOffTheStageAndCracksTheScreen) {
    Character* c = Special("Enemy1_HK", {0, -200}, [](Character* e) { e->InitCrash(); });
    // Set by hand because the crash is started directly here. The later checks need a known value
    // to show that the state is left alone until the flight is over.
    c->setheroActionState(16);
    const eng::Vec2 p = c->getPosition();
    const float cy = 384;
    // Taken before the action starts, since the sound's time is measured from here.
    const double start = Now();
    c->CrashAction();
    EXPECT_FALSE(c->ShadowSprite->isVisible());
    EXPECT_FALSE(c->HeroSkeleton->isVisible());
    eng::Sprite* body = c->CrashHeroSprite.get();
    eng::Sprite* crack = c->CrashEffectSprite.get();
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(body->getPosition(), p + eng::Vec2(0, 50));
    EXPECT_EQ(body->getScaleX(), 1.0f);
    EXPECT_TRUE(crack->isVisible());
    // The crack is already visible but fully transparent, so from here on its opacity, not its
    // visibility, tells whether it shows. It is placed at the landing point from the start, which
    // lets the test read the randomly varying target before the body gets there.
    EXPECT_EQ(crack->getOpacity(), 0);
    // It lands behind itself (it faces right), somewhere in the band.
    const eng::Vec2 land = crack->getPosition();
    EXPECT_GE(land.x, p.x - 230);
    EXPECT_LE(land.x, p.x - 150);
    EXPECT_GE(land.y, cy - 170);
    EXPECT_LE(land.y, cy + 70);
    // Comparing the whole list also proves that the crack's sound has not been started along with
    // the cry.
    EXPECT_EQ(Effects(), std::vector<std::string>{"Enemy1_HK_Die.wav"});

    Seconds(0.42);  // out at the landing point, grown
    EXPECT_NEAR(body->getPositionX(), land.x, 0.01f);
    EXPECT_NEAR(body->getPositionY(), land.y, 0.01f);
    EXPECT_NEAR(body->getScaleX(), 1.6f, 0.001f);
    Seconds(0.1);  // 0.52 s: the crack shows
    EXPECT_EQ(crack->getOpacity(), 255);
    // The sound comes slightly before the check of the crack's opacity, so its own time is looked
    // up. The tolerance of 0.02 s is a little more than one frame at 60 frames a second.
    const std::vector<double> crackAt = PlayedAt("CrackScreen.mp3", start);
    ASSERT_EQ(crackAt.size(), 1u);
    EXPECT_NEAR(crackAt[0], 0.45, 0.02);
    Seconds(0.75);  // 1.27 s: it still lies there
    EXPECT_NEAR(body->getPositionY(), land.y, 0.01f);
    Seconds(1.05);  // 2.32 s: fallen below the screen, fading
    // With cy at 384 this is y = -116, below the bottom edge at 0.
    EXPECT_NEAR(body->getPositionY(), cy - 500, 0.01f);
    EXPECT_EQ(crack->getOpacity(), 0);
    EXPECT_EQ(c->getheroActionState(), 16);
    Seconds(0.26);  // 2.58 s
    EXPECT_EQ(c->getheroActionState(), 16);
    Seconds(0.04);  // 2.62 s: gone
    // 21 is the state in which the crash, the plain death and the jumper's run-off all end in
    // these tests. It has to come last: at 2.58 s the state is still 16.
    EXPECT_EQ(c->getheroActionState(), 21);
    EXPECT_EQ(body->getOpacity(), 0);
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()})
        EXPECT_EQ(bar->getOpacity(), 0) << bar->getName();
}

// One flight can land inside the band by luck, so 24 starts are tried, from -600 to 550 in steps
// of 50, with the facing alternating. Both the case with room behind and the one without are meant
// to come up along the way.
TEST_F(MovesTest, EveryCrashLandsInItsSpan) {
    for (int i = 0; i < 24; ++i) {
        const float dx = -600.0f + 50.0f * static_cast<float>(i);
        Character* c = Special("Enemy1_HK", {dx, -200}, [](Character* e) { e->InitCrash(); });
        // Emptying the list keeps the stage from updating the combatants of earlier rounds. The
        // character is still used afterwards, so it must be kept alive by something other than
        // this list.
        stage->Combatants.clear();
        c->setHuongHero(i % 2 ? 1 : -1);
        c->CrashAction();
        // Worked out after the action from the character's own position, which holds because the
        // crash moves the separate sprite and leaves the hidden character where it was.
        const CharacterRules::Span span = CharacterRules::CrashLandingX(c->getPositionX(), c->getHuongHero(), 1, 667);
        const eng::Vec2 land = c->CrashEffectSprite->getPosition();
        // The ends are sorted first because from can be the larger one, as in 250 to 170.
        EXPECT_GE(land.x, std::min(span.from, span.to)) << dx;
        EXPECT_LE(land.x, std::max(span.from, span.to)) << dx;
        EXPECT_GE(land.y, 384 - 170);
        EXPECT_LE(land.y, 384 + 70);
    }
}

// InitCrash is not called, so there is no body or crack sprite to animate. The state must still
// reach 21 on the same 2.6 s schedule, or the combatant would stay in the fight, hidden.
TEST_F(MovesTest, ACrashWithoutItsLookStillTakesTheCombatantOut) {
    Character* c = Hero("Lee");
    stage->Combatants.clear();
    c->CrashAction();
    EXPECT_FALSE(c->HeroSkeleton->isVisible());
    Seconds(2.58);
    EXPECT_NE(c->getheroActionState(), 21);
    Seconds(0.04);
    EXPECT_EQ(c->getheroActionState(), 21);
}

class WideMovesTest : public WideFightTest {
protected:
    // The two units differ, 1.5 across and about 1.17 up, so a position or scale that is left
    // unscaled or uses the wrong axis gives a wrong number.
    static constexpr float ux = 2001.0f / 1334, uy = 900.0f / 768;
    Character* Special(const std::string& name, eng::Vec2 offset, void (*look)(Character*)) {
        Character* c = Make(name, offset, false);
        look(c);
        return Place(c);
    }
    eng::Vec2 Design(float dx, float dy) const { return {dx * ux, dy * uy}; }
    // Runs frames for `seconds`, keeping the highest point `node` reached and where.
    eng::Vec2 Highest(eng::Node* node, double seconds) {
        // Starts from the current position, so a node that only falls returns where it began.
        // Positions are sampled once a frame; the strict comparison below keeps the first of
        // several equally high points.
        eng::Vec2 top = node->getPosition();
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            h.frame();
            if (node->getPositionY() > top.y) top = node->getPosition();
        }
        return top;
    }
};

TEST_F(WideMovesTest, ABombIsLobbedOverItsApexAndExplodesOnTheTarget) {
    Character* c = Special("Enemy1_HK", {200, -150}, [](Character* e) {
        e->setIsThrower(true);
        e->InitThrow("HK");
    });
    c->setHuongHero(-1);
    const eng::Vec2 p = c->getPosition();
    // 30 across and 100 down is the first row of the lob table: near, with the higher rise.
    const eng::Vec2 target = p + Design(-30, -100);
    c->setBoomTarget(target);
    c->ThrowBoomAction();
    EXPECT_EQ(c->getheroActionState(), 5);
    EXPECT_FALSE(c->HeroSkeleton->isVisible());
    eng::Sprite* pose = c->SpecialHeroSprite.get();
    eng::Sprite* bomb = c->SpecialItemSprite.get();
    eng::Sprite* marker = c->TargetBoomSprite.get();
    eng::Sprite* blast = c->BoomSprite.get();
    EXPECT_TRUE(pose->isVisible());
    EXPECT_EQ(pose->getPosition(), p + Design(0, 78));
    // A negative x scale mirrors the pose, as the thrower faces left.
    EXPECT_FLOAT_EQ(pose->getScaleX(), -0.888f * ux);
    EXPECT_FLOAT_EQ(pose->getScaleY(), 0.888f * uy);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getPosition(), target);
    EXPECT_EQ(marker->getLocalZOrder(), Character::MarkerOrder(target.y));
    EXPECT_EQ(blast->getPosition(), target + Design(30, 160));
    EXPECT_EQ(blast->getLocalZOrder(), Character::DepthOrder(target.y) + 1);
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_EQ(bomb->getPosition(), p + Design(0, 130));
    EXPECT_FLOAT_EQ(bomb->getScaleX(), -0.55f * ux);

    // Release is due at 0.7 s. Until then the bomb waits hidden at its start point and the boom
    // time stays 0, so the two change together.
    Seconds(0.68);
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_EQ(c->getTimeBoom(), 0.0f);
    Seconds(0.04);  // 0.72 s: released
    EXPECT_TRUE(bomb->isVisible());
    EXPECT_GT(c->getTimeBoom(), 0.0f);
    // Near the target and well below it: 15 ahead (to the left) and 240 up.
    const eng::Vec2 top = Highest(bomb, 0.6);  // to 1.32 s
    // Ahead follows the facing, hence the minus: 15 * 1.5 is 22.5 to the left, and 240 * 1.171875
    // is 281.25 up.
    EXPECT_NEAR(top.x, p.x - 15 * ux, 0.05f);
    EXPECT_NEAR(top.y, p.y + 240 * uy, 0.05f);
    Seconds(0.26);  // 1.58 s
    EXPECT_TRUE(pose->isVisible());
    Seconds(0.04);  // 1.62 s: the body is back
    EXPECT_FALSE(pose->isVisible());
    EXPECT_TRUE(c->HeroSkeleton->isVisible());
    EXPECT_FALSE(blast->isVisible());
    Seconds(0.2);  // 1.82 s: it lands
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_NEAR(bomb->getPositionX(), target.x, 0.05f);
    EXPECT_NEAR(bomb->getPositionY(), target.y + 70 * uy, 0.05f);
    EXPECT_TRUE(blast->isVisible());
    EXPECT_EQ(Effects(), std::vector<std::string>{"Boom.mp3"});
    // The target has to outlive the landing. It is cleared to (0, 0), which stands for no target,
    // when the explosion ends.
    EXPECT_EQ(c->getBoomTarget(), target);
    Seconds(0.85);  // 2.67 s: the explosion fades out
    EXPECT_TRUE(blast->isVisible());
    Seconds(0.05);  // 2.72 s: over
    EXPECT_FALSE(blast->isVisible());
    EXPECT_EQ(c->getBoomTarget(), eng::Vec2(0, 0));
    EXPECT_EQ(c->getheroActionState(), 5);  // the thrower's AI moves on
    // The marker pulses on until the fight resolves the blast.
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);
}

TEST_F(WideMovesTest, ABombOfADeletedThrowerLandsQuietly) {
    // The strong references keep the sprites alive for the checks after their owner is gone, while
    // the weak one shows that nothing in the throw still holds the thrower.
    eng::RefPtr<eng::Sprite> bomb, marker, blast;
    eng::WeakPtr<Character> thrower;
    {
        Character* c = Special("Enemy1_HK", {200, -150}, [](Character* e) {
            e->setIsThrower(true);
            e->InitThrow("HK");
        });
        thrower = c;
        bomb = c->SpecialItemSprite;
        marker = c->TargetBoomSprite;
        blast = c->BoomSprite;
        c->setBoomTarget(c->getPosition() + Design(-250, -80));
        c->ThrowBoomAction();
        // Between the release at 0.7 s and the landing at about 1.8 s, so the bomb is on its way
        // when its thrower goes.
        Seconds(1.0);  // in flight
        c->DeleteHero();
        stage->Combatants.clear();
    }
    // Drops what was recorded before the deletion, so the empty list at the end speaks for the
    // landing alone. The 1.5 s that follow run well past it.
    h.engine().audio().clearCalls();
    Seconds(1.5);
    // Nobody resolves it: no blast, no sound, and the marker goes with it.
    EXPECT_FALSE(thrower);
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_FALSE(blast->isVisible());
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(WideMovesTest, TheCrateArenasMarkerKeepsItsOrder) {
    SetMode(12);
    Character* c = Special("Enemy1_LV", {200, -150}, [](Character* e) {
        e->setIsThrower(true);
        e->InitThrow("LV");
    });
    // A value set beforehand, which the throw must leave alone in mode 12. In the bomb test above,
    // the throw replaces the marker's order with one derived from the target's height.
    c->TargetBoomSprite->setLocalZOrder(1000);
    c->setBoomTarget(c->getPosition() + Design(-200, -50));
    c->ThrowBoomAction();
    EXPECT_EQ(c->TargetBoomSprite->getLocalZOrder(), 1000);
}

TEST_F(WideMovesTest, ANinjaFlashesToItsTargetStrikesAndFlashesBack) {
    for (bool bossRound : {false, true}) {
        SCOPED_TRACE(bossRound ? "boss round" : "wave");
        Character* c = Special("Enemy3_NV", {200, -250}, [](Character* e) {
            e->setIsNinja(true);
            e->setIsJumper(true);
            e->InitFlash();
        });
        stage->Combatants.clear();
        const eng::Vec2 start = c->getPosition();
        c->SetAllOrder(Character::DepthOrder(start.y));
        // Read back instead of reusing the argument, because the two can differ: SetAllOrder(1)
        // leaves the node at 2, as the check after the return shows.
        const int order = c->getLocalZOrder();
        const eng::Vec2 target = start + Design(-300, 100);
        c->setBoomTarget(target);
        c->FlashMoveAction(bossRound);
        eng::Sprite* look = c->SpecialHeroSprite.get();
        eng::Sprite* flash = c->SpecialItemSprite.get();
        eng::Sprite* marker = c->TargetBoomSprite.get();
        eng::Sprite* smoke = c->BoomSprite.get();
        EXPECT_EQ(c->getheroActionState(), 5);
        EXPECT_FALSE(c->HeroSkeleton->isVisible());
        EXPECT_EQ(c->getPosition(), target);  // the hidden body is there at once
        EXPECT_EQ(c->getLocalZOrder(), Character::DepthOrder(target.y));
        // The character itself has already moved, so these two sprites stand in for it at the old
        // place and must keep the old order as well.
        for (eng::Sprite* s : {look, flash}) {
            EXPECT_TRUE(s->isVisible()) << s->getName();
            EXPECT_EQ(s->getPosition(), start + Design(0, 68)) << s->getName();
            EXPECT_EQ(s->getLocalZOrder(), order) << s->getName();
            EXPECT_EQ(s->getOpacity(), 255) << s->getName();
        }
        EXPECT_FLOAT_EQ(look->getScaleX(), 0.85f * ux);
        EXPECT_FLOAT_EQ(flash->getScaleY(), 0.8f * uy);
        EXPECT_EQ(smoke->getPosition(), target + Design(0, 80));
        EXPECT_EQ(smoke->getLocalZOrder(), Character::DepthOrder(target.y) + 1);
        EXPECT_FALSE(smoke->isVisible());
        EXPECT_EQ(marker->isVisible(), !bossRound);
        if (!bossRound) {
            EXPECT_EQ(marker->getPosition(), target);
            EXPECT_EQ(marker->getLocalZOrder(), Character::MarkerOrder(target.y));
        }

        Seconds(0.98);
        EXPECT_EQ(c->getTimeBoom(), 0.0f);
        EXPECT_FALSE(c->HeroSkeleton->isVisible());
        Seconds(0.04);  // 1.02 s: the strike
        EXPECT_GT(c->getTimeBoom(), 0.0f);
        EXPECT_FALSE(marker->isVisible());
        EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(c->HeroSkeleton->isVisible());
        const auto& body = c->HeroSkeleton->getRequests();
        // The size is unsigned, so size() - 2 on a shorter list would wrap round and read out of
        // bounds. The assertion stops the test first.
        ASSERT_GE(body.size(), 2u);
        EXPECT_EQ(body[body.size() - 2].animation, "Enemy3_NV_Combo_1_2");
        EXPECT_FALSE(body[body.size() - 2].loop);
        EXPECT_EQ(body.back().animation, "Enemy3_NV_Idle");
        EXPECT_TRUE(body.back().queued);
        // The strike plays once and idle is queued behind it, so the body has a pose to return to
        // without a further step in the timeline.
        EXPECT_EQ(body.back().delay, 0.35f);
        EXPECT_TRUE(flash->isVisible());
        EXPECT_EQ(flash->getPosition(), target + Design(0, 68));
        EXPECT_EQ(flash->getLocalZOrder(), c->getLocalZOrder() + 1);
        EXPECT_TRUE(smoke->isVisible());
        Seconds(0.1);  // 1.12 s: the shadow is at the target
        EXPECT_NEAR(c->ShadowSprite->getPositionX(), target.x, 0.01f);
        EXPECT_NEAR(c->ShadowSprite->getPositionY(), target.y + 45 * uy, 0.01f);
        Seconds(1.1);  // 2.22 s: back where it stood
        EXPECT_EQ(c->getPosition(), start);
        EXPECT_EQ(c->getLocalZOrder(), 2);  // the order of SetAllOrder(1), not of its height
        EXPECT_EQ(c->getBoomTarget(), eng::Vec2(0, 0));
        EXPECT_EQ(flash->getPosition(), start + Design(0, 68));
        EXPECT_EQ(c->getheroActionState(), 5);
        // The shadow is checked a little after the body on both trips, as it reaches the new place
        // later than the character, which jumps there at once.
        Seconds(0.12);  // 2.34 s
        EXPECT_NEAR(c->ShadowSprite->getPositionX(), start.x, 0.01f);
        Seconds(0.34);  // 2.67 s
        EXPECT_EQ(c->getheroActionState(), 5);
        Seconds(0.05);  // 2.75 s: idle, and it waits before it attacks again
        EXPECT_EQ(c->getheroActionState(), 1);
        EXPECT_EQ(c->getTimeNextAttack(), 5.0f);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Enemy3_NV_Idle");
        EXPECT_TRUE(c->HeroSkeleton->isCurrentLoop());
        EXPECT_EQ(c->HeroSkeleton->getOpacity(), 255);
    }
}

TEST_F(WideMovesTest, AJumperLandsExactlyOnItsTargetAndRunsOff) {
    for (bool bossRound : {false, true}) {
        SCOPED_TRACE(bossRound ? "boss round" : "wave");
        Character* c = Special("Enemy1_NV", {-300, -150}, [](Character* e) {
            e->setIsJumper(true);
            // The jump borrows the thrower's look: InitThrow builds the marker and the blast
            // sprite that it uses for its target and its landing puff.
            e->setIsThrower(true);
            e->InitThrow("NV");
        });
        stage->Combatants.clear();  // the fight runs its update; here the jump is alone
        const eng::Vec2 p = c->getPosition();
        // In frame units, not design units, and with fractions, so that the exact comparison after
        // the landing would catch rounding or a small drift along the arc.
        const eng::Vec2 target = p + eng::Vec2(137.3f, -101.9f);
        c->setBoomTarget(target);
        c->HeroSkeleton->clearRequests();
        // Without this the second round would still find the first round's stamp in the list, and
        // the check for silence in the air would fail.
        h.engine().audio().clearCalls();
        c->JumpTargetAction(bossRound);
        EXPECT_EQ(c->getheroActionState(), 5);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Enemy1_NV_Idle");
        EXPECT_FALSE(c->HeroSkeleton->isCurrentLoop());
        eng::Sprite* marker = c->TargetBoomSprite.get();
        EXPECT_TRUE(marker->isVisible());  // in the boss round too
        EXPECT_EQ(marker->getScaleX(), 0.0f);
        EXPECT_EQ(marker->getPosition(), target);
        EXPECT_EQ(marker->getLocalZOrder(), Character::MarkerOrder(target.y));
        EXPECT_EQ(c->BoomSprite->getPosition(), target + Design(0, 80));

        Seconds(0.38);
        EXPECT_EQ(c->getTimeBoom(), 0.0f);
        EXPECT_EQ(c->getPosition(), p);
        Frames(3);  // 0.43 s: off the ground
        EXPECT_GT(c->getTimeBoom(), 0.0f);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Enemy1_NV_Change");
        EXPECT_EQ(c->getLocalZOrder(), Character::DepthOrder(target.y));
        // 137 across is not near; 102 down is: 35 ahead, 140 up.
        const eng::Vec2 top = Highest(c, 0.45);  // to 0.88 s
        // The distances are judged in design units: 137.3 / 1.5 is about 92, over 50, so 35 ahead;
        // 101.9 / 1.17 is about 87, between 20 and 200, so the higher rise of 140.
        EXPECT_NEAR(top.x, p.x + 35 * ux, 0.05f);
        EXPECT_NEAR(top.y, p.y + 140 * uy, 0.05f);
        EXPECT_TRUE(Effects().empty());
        Seconds(0.04);  // 0.92 s: it lands with a stamp and a puff
        EXPECT_EQ(Effects(), std::vector<std::string>{"JumpStamp.mp3"});
        EXPECT_TRUE(c->BoomSprite->isVisible());
        Seconds(0.1);  // 1.02 s
        EXPECT_NEAR(c->ShadowSprite->getPositionX(), target.x, 0.01f);
        EXPECT_NEAR(c->ShadowSprite->getPositionY(), target.y + 50 * uy, 0.01f);
        EXPECT_EQ(c->getheroActionState(), 5);
        Seconds(0.2);  // 1.22 s: off it runs, from exactly the target
        EXPECT_EQ(c->getPosition(), target);
        EXPECT_EQ(c->getheroActionState(), 22);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Enemy1_NV_Run_Outmap");
        EXPECT_FLOAT_EQ(c->getMoveX(), 6.5f * ux);
        EXPECT_EQ(c->getBoomTarget(), eng::Vec2(0, 0));
        EXPECT_EQ(c->getTimeNextAttack(), 5.0f);
        EXPECT_FALSE(c->getIsJumper());
        // Both rounds drop the jumper flag, so the leap is not repeated, but the thrower flag
        // survives only in a normal wave.
        EXPECT_EQ(c->getIsThrower(), !bossRound);
        // Its update runs it off the stage.
        stage->Combatants.emplace_back(c);
        Seconds(2.5);
        EXPECT_EQ(c->getheroActionState(), 21);
    }
}

TEST_F(FightTest, ADyingCombatantBlinksOut) {
    for (bool enemy : {true, false}) {
        SCOPED_TRACE(enemy ? "enemy" : "hero");
        Character* c = enemy ? Enemy("Enemy1_HK") : Hero("Lee");
        stage->Combatants.clear();
        c->setheroActionState(16);
        // Gives the character a running move, so that the check after DieAction proves it was
        // stopped. The count of 0 also means that the death's own timeline does not run as an
        // action on the character.
        c->MoveEffectHero(3, 100, 0);
        c->DieAction();
        EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), c->GetHeroName() + "_Die");
        EXPECT_FALSE(c->HeroSkeleton->isCurrentLoop());
        Seconds(0.05);
        EXPECT_FALSE(c->HeroSkeleton->isVisible());  // the first blink
        Seconds(1.6);  // 1.65 s
        EXPECT_EQ(c->getheroActionState(), 16);
        EXPECT_GT(c->ShadowSprite->getOpacity(), 0);
        Seconds(0.07);  // 1.72 s: gone
        EXPECT_EQ(c->getheroActionState(), 21);
        // The blinking ends with the skeleton switched on again, and it is the opacity of 0 that
        // hides it. Code that asks only for visibility would take it for present.
        EXPECT_TRUE(c->HeroSkeleton->isVisible());
        EXPECT_EQ(c->HeroSkeleton->getOpacity(), 0);
        EXPECT_EQ(c->ShadowSprite->getOpacity(), 0);
        // Floating bars go with it; a hero's HUD bars stay as they are.
        for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()})
            EXPECT_EQ(bar->getOpacity(), enemy ? 0 : 255) << bar->getName();
    }
}

// Unlike the crash, these moves must back out before they change anything. If the state went to 5
// without the sprites, no timeline would follow to bring the combatant out of it.
TEST_F(FightTest, AMoveWithoutItsLookDoesNothing) {
    struct Case {
        const char* what;
        void (*move)(Character*);
    };
    const Case cases[] = {
        {"bomb", [](Character* c) { c->ThrowBoomAction(); }},
        {"flash", [](Character* c) { c->FlashMoveAction(false); }},
        {"jump", [](Character* c) { c->JumpTargetAction(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Character* c = Enemy("Enemy1_HK");
        stage->Combatants.clear();
        c->setheroActionState(1);
        c->setBoomTarget(c->getPosition() + eng::Vec2(-100, -50));
        const eng::Vec2 p = c->getPosition();
        k.move(c);
        EXPECT_EQ(c->getheroActionState(), 1);
        EXPECT_EQ(c->getPosition(), p);
        EXPECT_TRUE(c->HeroSkeleton->isVisible());
        EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
        // Longer than any of the three moves takes with its look, so a late step that was
        // scheduled anyway would show up here.
        Seconds(3);
        EXPECT_EQ(c->getheroActionState(), 1);
    }
}

}  // namespace
