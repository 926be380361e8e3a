// The skills: the meter drain, each hero's special effects where and when they show and how they
// travel, the specials' sounds and returns to ready, the area skill and the bosses' specials.
#include <algorithm>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

using fighttest::FightTest;
using fighttest::WideFightTest;

namespace {

// Plays each skill on a combatant taken out of the update list and compares what shows, sounds and
// changes with tables of expected times and places. Most tests step the clock to just before and
// just after an expected moment, so a pair of checks brackets it within a few hundredths of a
// second. Play turns a table's skill number into a call, and Ahead turns its offsets into stage
// positions that follow the facing. Where sounds are compared, the recorded calls are cleared
// before the skill starts, since one engine serves all cases of a test.
class SkillsTest : public WideFightTest {
protected:
    // Factors from the tables' offsets to stage units: 2001 / 1334 is 1.5 across and 900 / 768 is
    // 1.171875 up. An offset of 210 across is therefore 315 on the stage.
    static constexpr float ux = 2001.0f / 1334, uy = 900.0f / 768;

    // A combatant on the stage whose update does not run (nothing turns its ready into idle).
    Character* Alone(Character* c) {
        // Clearing the list stops the updates of the combatants from earlier cases as well. With
        // no update running, a state of 0 after a skill stays 0 and can be checked.
        stage->Combatants.clear();
        return c;
    }
    // The boss flag and the AI are set before Place. The name is free, which lets one test pass a
    // boss that has no effects of its own.
    Character* Boss(const std::string& name) {
        Character* c = Make(name, {100, -200}, false);
        c->setIsBoss(true);
        c->SetAI("Hard", true);
        return Alone(Place(c));
    }
    // Only the horizontal offset is multiplied by the facing, 1 or -1, so a positive dx lies in
    // front of the combatant on either side. With 210 and 66 and a facing of -1 the point is 315
    // to the left and about 77.3 up.
    eng::Vec2 Ahead(Character* c, float dx, float dy) {
        return c->getPosition() + eng::Vec2(dx * ux * static_cast<float>(c->getHuongHero()), dy * uy);
    }
};

void Play(Character* c, int skill) {
    switch (skill) {
        case 0: c->AoeSkillAction(0); break;
        case 1: c->ActionSpecial1(); break;
        case 2: c->ActionSpecial2(); break;
        case 3: c->ActionSpecial3(); break;
        // Any number outside 0 to 3 plays the boss special; the tables use 4 for it.
        default: c->EnemySkill(); break;
    }
}

TEST_F(SkillsTest, EachSkillDrainsTheMeterWhenItHoldsEnoughAndPlaysAllTheSame) {
    struct Case {
        int skill;  // 0 area, 1 to 3 specials, 4 boss special
        float before, after;
        const char* animation;
    };
    // The rows give the prices: 33, 66 and 100 for the three specials and 100 for the area and
    // boss skills. Special 1 at 50 leaves 17, at exactly 33 leaves 0, and at 32 takes nothing. The
    // animation is expected in all rows, paid or not.
    const Case cases[] = {
        {1, 50, 17, "_Skill_1"}, {1, 33, 0, "_Skill_1"},   {1, 32, 32, "_Skill_1"}, {2, 70, 4, "_Skill_2"},
        {2, 66, 0, "_Skill_2"},  {2, 50, 50, "_Skill_2"},  {3, 100, 0, "_Skill_3"}, {3, 99, 99, "_Skill_3"},
        {0, 100, 0, "_Aoeskill"}, {0, 80, 80, "_Aoeskill"}, {4, 100, 0, "_Skill_1"}, {4, 60, 60, "_Skill_1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.skill) + " at " + std::to_string(k.before));
        Character* c = k.skill == 4 ? Boss("Boss_HK") : Alone(Hero("Lee"));
        c->ComboBar->setPercentage(k.before);
        Play(c, k.skill);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), c->GetHeroName() + k.animation);
        EXPECT_FALSE(c->HeroSkeleton->isCurrentLoop());
        // The drain is gradual: at 0.1 s the meter must lie strictly between the two values, and
        // at 0.25 s it must have arrived. Rows that cannot pay skip the check in between.
        Seconds(0.1);
        if (k.after != k.before) {  // it runs down
            EXPECT_LT(c->ComboBar->getPercentage(), k.before);
            EXPECT_GT(c->ComboBar->getPercentage(), k.after);
        }
        Seconds(0.15);
        EXPECT_FLOAT_EQ(c->ComboBar->getPercentage(), k.after);
    }
}

TEST_F(SkillsTest, SpecialOneSwishesFiveTimesAndIsReadyAt125) {
    struct Case {
        const char* hero;
        std::vector<double> swishes;
    };
    // Lady's swishes begin at 0.1 s and come every 0.23 s, Lee's begin at once and come every 0.25
    // s. Both heroes are ready at the same 1.25 s.
    const Case cases[] = {
        {"Lady", {0.1, 0.33, 0.56, 0.79, 1.02}},
        {"Lee", {0, 0.25, 0.5, 0.75, 1.0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hero);
        Character* c = Alone(Hero(k.hero));
        h.engine().audio().clearCalls();
        const double start = Now();
        c->ActionSpecial1();
        EXPECT_EQ(c->getheroActionState(), 8);
        // The checks at 1.23 s and 1.27 s bracket the return to ready at 1.25 s.
        Seconds(1.23);
        EXPECT_EQ(c->getheroActionState(), 8);
        Seconds(0.04);
        EXPECT_EQ(c->getheroActionState(), 0);
        const std::vector<double> at = PlayedAt("PunchMiss.mp3", start);
        // An assertion, because the loop below uses the index of each sound played to read the
        // five expected times.
        ASSERT_EQ(at.size(), 5u);
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], k.swishes[i], 0.02) << i;
    }
}

TEST_F(SkillsTest, SpecialsTwoAndThreeSoundAndAreReadyAt04) {
    struct Case {
        int skill, state;
        const char* sound;
    };
    for (const Case& k : {Case{2, 9, "Rocky_Skill2.mp3"}, Case{3, 10, "Rocky_Skill3.mp3"}}) {
        SCOPED_TRACE(k.sound);
        Character* c = Alone(Hero("Rocky"));
        h.engine().audio().clearCalls();
        const double start = Now();
        Play(c, k.skill);
        EXPECT_EQ(c->getheroActionState(), k.state);
        // The state must hold at 0.38 s and be back to 0 at 0.42 s, which brackets 0.4 s.
        Seconds(0.38);
        EXPECT_EQ(c->getheroActionState(), k.state);
        Seconds(0.04);
        EXPECT_EQ(c->getheroActionState(), 0);
        const std::vector<double> at = PlayedAt(k.sound, start);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(at[0], 0.15, 0.02);
    }
}

TEST_F(SkillsTest, WithTheSoundOffTheSkillsAreSilent) {
    // Each skill plays in full either way; only with the sound on is it heard.
    struct Case {
        int skill;
        const char* animation;
        const char* sound;  // one it plays with the sound on
    };
    const Case cases[] = {
        {0, "_Aoeskill", "Lee_Aoe.mp3"},
        {1, "_Skill_1", "PunchMiss.mp3"},
        {2, "_Skill_2", "Lee_Skill2.mp3"},
        {3, "_Skill_3", "Lee_Skill3.mp3"},
    };
    // The same skills run with the sound on too, which proves that the silence comes from the
    // setting and not from a skill that never played.
    for (const bool music : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.animation) + (music ? " with the sound on" : " with the sound off"));
            SetMusic(music);
            Character* c = Alone(Hero("Lee"));
            // A full meter pays for any of the four skills, so the drain can serve as proof that
            // the skill ran even when nothing is heard.
            c->ComboBar->setPercentage(100);
            h.engine().audio().clearCalls();
            Play(c, k.skill);
            EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee" + std::string(k.animation));
            Seconds(1.5);
            EXPECT_LT(c->ComboBar->getPercentage(), 100);  // it drained the meter
            const std::vector<std::string> played = Effects();
            if (music) {
                // Only one known sound is looked for, since a skill may play others beside it.
                EXPECT_NE(std::find(played.begin(), played.end(), k.sound), played.end());
            } else {
                EXPECT_TRUE(played.empty());
            }
        }
    }
}

// Where and when each hero's special effects show, their frames, and how far special 3 travels.
TEST_F(SkillsTest, EachHerosSpecialEffectsShowAheadOfItAndPlayTheirFrames) {
    // Times in a row count from the effect's own start, which is `start` seconds after the skill
    // begins. A zero travel skips the position check, but wait and slide still count towards how
    // long the effect shows.
    struct Case {
        const char* hero;
        int special;
        float ahead, up;
        double start;
        int frames;
        double delay;  // per frame
        const char* last;
        double wait = 0, slide = 0;  // special 3: after `wait` from its start it slides `travel` in `slide`
        float travel = 0;
    };
    const Case cases[] = {
        {"Lee", 1, 210, 66, 0, 15, 0.086, "InviKick09.png"},
        {"Lee", 2, 410, 80, 0, 13, 0.088, "TigerPunch09.png"},
        {"Lee", 3, 420, 90, 0, 16, 0.08, "DragonKick09.png", 0.92, 0.25, 350},
        {"Stone", 1, 260, 66, 0, 15, 0.086, "EarthShock04.png"},
        {"Stone", 2, 460, 90, 0, 11, 0.088, "EarthWave09.png"},
        {"Stone", 3, 350, 180, 0, 11, 0.088, "EarthRock10.png", 0.88, 0.25, 0},
        {"Rocky", 1, 210, 66, 0, 15, 0.086, "InviPunch09.png"},
        {"Rocky", 2, 460, 90, 0, 10, 0.088, "PowerPunch09.png"},
        {"Rocky", 3, 360, 100, 0, 23, 0.055, "TornadoPunch11.png", 0.7, 0.4, 350},
        {"Fuji", 1, 210, 66, 0, 18, 0.07, "QuickShadow05.png"},
        {"Fuji", 2, 460, 90, 0.4, 9, 0.085, "BladeCutter08.png"},
        {"Fuji", 3, 250, 140, 0, 27, 0.052, "BladeStorm06.png", 0.45, 0.55, 800},
        {"Benny", 1, 210, 66, 0, 15, 0.083, "TriplePierce04.png"},
        {"Benny", 2, 460, 90, 0.4, 9, 0.085, "CrashWave08.png"},
        {"Benny", 3, 520, 90, 0.5, 12, 0.085, "CriticalBall11.png", 0, 0.55, 150},
        {"Lady", 1, 275, 80, 0.1, 23, 0.055, "PowerKick06.png"},
        {"Lady", 2, 460, 90, 0.4, 10, 0.085, "PhoenixWave09.png"},
        {"Lady", 3, 380, 20, 0.5, 10, 0.06, "BoomberBlast09.png", 0, 0.25, 0},
    };
    for (const Case& k : cases) {
        for (int facing : {1, -1}) {
            SCOPED_TRACE(std::string(k.hero) + " special " + std::to_string(k.special) + " facing " +
                         std::to_string(facing));
            Character* c = Alone(Hero(k.hero));
            c->setHuongHero(facing);
            // The facing is set first and the scales are then brought in line with it. The
            // mirroring check below depends on this order.
            c->SetALLScale();
            eng::Sprite* effect = k.special == 1   ? c->Special1Sprite.get()
                                  : k.special == 2 ? c->Special2Sprite.get()
                                                   : c->Special3Sprite.get();
            const double start = Now();
            Play(c, k.special);
            const eng::Vec2 at = Ahead(c, k.ahead, k.up);
            EXPECT_EQ(effect->getPosition(), at);
            EXPECT_TRUE(effect->isVisible());
            // The effect is visible from the first moment but fully transparent, so nothing is
            // seen until its start.
            EXPECT_EQ(effect->getOpacity(), 0);
            EXPECT_GT(effect->getScaleX() * static_cast<float>(facing), 0.0f);  // mirrored with the hero
            // Without a delay there is no moment before the start to look at: the time would be
            // -0.03 s.
            if (k.start > 0) {
                RunTo(start, k.start - 0.03);
                EXPECT_EQ(effect->getOpacity(), 0);
            }
            RunTo(start, k.start + 0.1);
            EXPECT_EQ(effect->getOpacity(), 255);
            if (k.travel != 0) {
                // Lee's special 3 waits 0.92 s and slides for 0.25 s, so it is checked at 1.19 s,
                // when it should be 350 * 1.5 = 525 further on in the facing direction. The height
                // must not change.
                RunTo(start, k.start + k.wait + k.slide + 0.02);
                EXPECT_NEAR(effect->getPositionX(), at.x + k.travel * ux * static_cast<float>(facing), 0.05f);
                EXPECT_EQ(effect->getPositionY(), at.y);
            }
            // The effect stays until its frames are done, or for special 3 until 0.2 s after the
            // slide if that is later. Lee's has 16 * 0.08 = 1.28 s of frames but 0.92 + 0.25 + 0.2
            // = 1.37 s of travel, so 1.37 counts. Benny's has 1.02 s against 0.75 s, so the frames
            // decide and it is gone 1.52 s after the skill began.
            const double length = std::max(k.frames * k.delay, k.special == 3 ? k.wait + k.slide + 0.2 : 0.0);
            RunTo(start, k.start + length - 0.03);
            EXPECT_TRUE(effect->isVisible());
            EXPECT_EQ(effect->getImage(), k.last);
            RunTo(start, k.start + length + 0.03);
            EXPECT_FALSE(effect->isVisible());
            EXPECT_EQ(effect->getOpacity(), 0);  // at rest, ready to show again
            EXPECT_EQ(effect->getImage(), k.last);
        }
    }
}

TEST_F(SkillsTest, TheAreaSkillShowsOverTheBodyOrOnTheGroundBehindIt) {
    struct Case {
        const char* hero;
        int facing;
        float ahead, up;
        // Used only as a yes or no: any value but zero expects the effect one order below the
        // body.
        int behind;  // order relative to the body's
        int frames;
        double delay;
    };
    const Case cases[] = {
        {"Lee", 1, 0, 116, 0, 10, 0.09},
        {"Lee", -1, 0, 116, 0, 10, 0.09},
        {"Stone", 1, 20, 80, -1, 11, 0.085},
        {"Stone", -1, 20, 80, -1, 11, 0.085},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.hero) + " facing " + std::to_string(k.facing));
        Character* c = Alone(Hero(k.hero));
        c->setHuongHero(k.facing);
        c->SetAllOrder(1200);
        // The test sets state 18 itself, and the last check shows that the skill leaves it alone
        // from start to end.
        c->setheroActionState(18);
        // A known order is given to the effect beforehand. Lee's must keep 1204, while Stone's
        // must be moved under the body by the skill.
        c->AoeEffectSprite->setLocalZOrder(1204);
        h.engine().audio().clearCalls();
        const double start = Now();
        c->AoeSkillAction(0.3f);
        eng::Sprite* effect = c->AoeEffectSprite.get();
        EXPECT_EQ(effect->getPosition(), Ahead(c, k.ahead, k.up));
        EXPECT_EQ(effect->getLocalZOrder(), k.behind ? c->getLocalZOrder() - 1 : 1204);
        EXPECT_TRUE(effect->isVisible());
        // Checks at 0.28 s and 0.38 s show that the delay of 0.3 s passed to the skill holds back
        // the picture; the sound is held to the same moment.
        Seconds(0.28);
        EXPECT_EQ(effect->getOpacity(), 0);
        Seconds(0.1);
        EXPECT_EQ(effect->getOpacity(), 255);
        const std::vector<double> at = PlayedAt(std::string(k.hero) + "_Aoe.mp3", start);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(at[0], 0.3, 0.02);
        // Lee's ten frames of 0.09 s end at 0.3 + 0.9 = 1.2 s, so the effect is still there at
        // 1.17 s and gone at 1.23 s.
        RunTo(start, 0.3 + k.frames * k.delay - 0.03);
        EXPECT_TRUE(effect->isVisible());
        RunTo(start, 0.3 + k.frames * k.delay + 0.03);
        EXPECT_FALSE(effect->isVisible());
        EXPECT_EQ(effect->getOpacity(), 0);
        EXPECT_EQ(c->getheroActionState(), 18);  // the fight ends the area skill
    }
}

TEST_F(SkillsTest, ABossThrowsItsFirePunchTheWayItFaces) {
    for (const char* name : {"Boss_HK", "Boss_NY"}) {
        for (int facing : {1, -1}) {
            SCOPED_TRACE(std::string(name) + " facing " + std::to_string(facing));
            Character* c = Boss(name);
            c->setHuongHero(facing);
            c->EnemySkill();
            EXPECT_EQ(c->getheroActionState(), 10);
            eng::Sprite* punch = c->Special3Sprite.get();
            // Taken before the punch flies, as the base for its travel: 270 ahead is 405 on the
            // stage, and 250 more become 375.
            const eng::Vec2 at = Ahead(c, 270, 90);
            EXPECT_EQ(punch->getPosition(), at);
            // The punch is drawn at 1.8 times the stage factors, 2.7 across and about 2.11 up, and
            // the facing mirrors only the width.
            EXPECT_FLOAT_EQ(punch->getScaleX(), 1.8f * ux * static_cast<float>(facing));
            EXPECT_FLOAT_EQ(punch->getScaleY(), 1.8f * uy);
            Seconds(0.38);
            EXPECT_EQ(c->getheroActionState(), 10);
            EXPECT_EQ(punch->getOpacity(), 0);
            Seconds(0.04);  // 0.42 s: ready, and the punch flies
            EXPECT_EQ(c->getheroActionState(), 0);
            Seconds(0.05);
            EXPECT_EQ(punch->getOpacity(), 255);
            Seconds(0.47);  // 0.94 s
            EXPECT_NEAR(punch->getPositionX(), at.x + 250 * ux * static_cast<float>(facing), 0.05f);
            EXPECT_TRUE(punch->isVisible());
            Seconds(0.5);  // 1.44 s: burnt out
            EXPECT_FALSE(punch->isVisible());
            EXPECT_EQ(punch->getOpacity(), 0);
            // The shadow lunged along.
            EXPECT_NEAR(c->ShadowSprite->getPositionX(), c->getPositionX() + 8 * ux * static_cast<float>(facing), 0.01f);
        }
    }
}

TEST_F(SkillsTest, TheOtherBossesShakeTheGroundAndStayInTheirSpecial) {
    struct Case {
        const char* name;
        float ahead, up;
        bool behind;
    };
    for (const Case& k : {Case{"Boss_LV", 0, 116, false}, Case{"Boss_NV", 0, 116, false}, Case{"Boss_CC", 20, 80, true}}) {
        SCOPED_TRACE(k.name);
        Character* c = Boss(k.name);
        c->setHuongHero(-1);
        c->SetAllOrder(800);
        c->AoeEffectSprite->setLocalZOrder(804);
        // Noted before the skill so that the end of the test can show the shadow in the same
        // place; the fire-punch bosses move theirs.
        const eng::Vec2 shadow = c->ShadowSprite->getPosition();
        c->EnemySkill();
        eng::Sprite* wave = c->AoeEffectSprite.get();
        EXPECT_EQ(wave->getPosition(), Ahead(c, k.ahead, k.up));
        // Boss_CC's wave goes below the body, while the other two keep the 804 set above.
        EXPECT_EQ(wave->getLocalZOrder(), k.behind ? c->getLocalZOrder() - 1 : 804);
        Seconds(0.1);
        EXPECT_EQ(wave->getOpacity(), 255);
        Seconds(1.5);
        EXPECT_FALSE(wave->isVisible());
        EXPECT_EQ(wave->getOpacity(), 0);
        EXPECT_EQ(c->getheroActionState(), 10);  // until the fight's AI ends its decision
        EXPECT_EQ(c->ShadowSprite->getPosition(), shadow);  // no lunge
    }
}

TEST_F(SkillsTest, ABossOutsideTheFiveOnlyStrikesAPose) {
    Character* c = Boss("Boss_XX");
    c->ComboBar->setPercentage(100);
    c->EnemySkill();
    EXPECT_EQ(c->getheroActionState(), 10);
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Boss_XX_Skill_1");
    // These two sprites carry the specials of the five known bosses. For any other name neither
    // may show or have an action running, although the pose is struck and the meter still drains
    // from 100 to 0.
    for (eng::Sprite* s : {c->AoeEffectSprite.get(), c->Special3Sprite.get()}) {
        EXPECT_FALSE(s->isVisible()) << s->getName();
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u) << s->getName();
    }
    Seconds(0.3);
    EXPECT_EQ(c->ComboBar->getPercentage(), 0);
    EXPECT_EQ(c->getheroActionState(), 10);
}

}  // namespace
