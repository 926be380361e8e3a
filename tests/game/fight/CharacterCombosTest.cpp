// Combo steps: the animation of each step in the hero and enemy sets, the return to ready, and the
// shadow's lunge ahead of the body.
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/Sprite.h"
#include "rules/CharacterRules.h"

using fighttest::FightTest;
using fighttest::WideFightTest;

namespace {

TEST(CharacterRulesTest, TheHeroSetsSteps) {
    struct Case {
        int state, type;
        const char* tail;
    };
    const Case cases[] = {
        {6, 1, "_Combo_1_1"},  {7, 1, "_Combo_1_2"},  {8, 1, "_Combo_1_3"},  {9, 1, "_Combo_1_4"},
        {10, 1, "_Combo_1_5"}, {11, 1, "_Combo_1_6"}, {6, 2, "_Combo_2_1"},  {9, 2, "_Combo_2_4"},
        {10, 2, "_Combo_2_3"}, {11, 2, "_Combo_2_6"}, {10, 3, "_Combo_3_5"}, {11, 3, "_Combo_3_6"},
        {6, 0, "_Combo_3_1"},  {8, 7, "_Combo_3_3"},  {0, 1, "_Combo_1_1"},  {12, 2, "_Combo_2_1"},
        {5, 3, "_Combo_3_1"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CharacterRules::HeroComboStep(k.state, k.type), k.tail) << k.state << "/" << k.type;
}

TEST(CharacterRulesTest, TheEnemySetsStepsAndItsFinisher) {
    struct Case {
        int state, maxCombo;
        const char* tail;
    };
    const Case cases[] = {
        {6, 6, "_Combo_1_1"},  {7, 6, "_Combo_1_2"},  {8, 6, "_Combo_1_3"},  {9, 6, "_Combo_1_4"},
        {10, 6, "_Combo_1_5"}, {11, 3, "_Combo_1_4"}, {11, 4, "_Combo_1_5"}, {11, 5, "_Combo_1_6"},
        {11, 6, "_Combo_1_6"}, {0, 4, "_Combo_1_1"},  {12, 4, "_Combo_1_1"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CharacterRules::EnemyComboStep(k.state, k.maxCombo), k.tail) << k.state << "/" << k.maxCombo;
}

// A whole combo the way the fight plays it: from comboState 6, a step and one more each press, until
// the finisher (forced to 11) at MaxCombo + 5. The animations the body was given, in order.
std::vector<std::string> WholeCombo(Character* c, void (Character::*step)(), int maxCombo, int set) {
    std::vector<std::string> played;
    c->setMaxCombo(maxCombo);
    c->setcomboType(set);
    c->setcomboState(6);
    while (true) {
        const bool finisher = c->getcomboState() == maxCombo + 5 || c->getcomboState() == 11;
        if (finisher) c->setcomboState(11);
        (c->*step)();
        played.push_back(c->HeroSkeleton->getCurrentAnimation());
        if (finisher) break;
        c->setcomboState(c->getcomboState() + 1);
    }
    return played;
}

TEST_F(FightTest, WholeCombosPlayTheirSetsStepsAndFinishers) {
    struct Case {
        bool enemy;
        int maxCombo, set;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {false, 4, 1, {"1_1", "1_2", "1_3", "1_6"}},
        {false, 5, 3, {"3_1", "3_2", "3_3", "3_4", "3_6"}},
        {false, 6, 2, {"2_1", "2_2", "2_3", "2_4", "2_3", "2_6"}},
        {true, 3, 2, {"1_1", "1_2", "1_4"}},
        {true, 4, 3, {"1_1", "1_2", "1_3", "1_5"}},
        {true, 5, 1, {"1_1", "1_2", "1_3", "1_4", "1_6"}},
        {true, 6, 2, {"1_1", "1_2", "1_3", "1_4", "1_5", "1_6"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.enemy ? "enemy" : "hero") + " of " + std::to_string(k.maxCombo));
        Character* c = k.enemy ? Enemy("Enemy2_HK") : Hero("Lee");
        c->SetAI("Normal", false);
        std::vector<std::string> expected;
        for (const std::string& step : k.steps) expected.push_back(c->GetHeroName() + "_Combo_" + step);
        EXPECT_EQ(WholeCombo(c, k.enemy ? &Character::ActionEnemyCombo : &Character::ActionHeroCombo, k.maxCombo, k.set),
                  expected);
        EXPECT_FALSE(c->HeroSkeleton->isCurrentLoop());
    }
}

TEST_F(FightTest, AStepIsReadyAgainAfterItsTime) {
    struct Case {
        const char* what;
        bool enemy;
        const char* difficulty;
        bool strong;
        double ready;
        const char* animation;
    };
    const Case cases[] = {
        {"hero", false, "Normal", true, 0.32, "Lee_Combo_2_1"},
        {"enemy", true, "Normal", false, 0.4, "Boss_NY_Combo_1_1"},
        // A boss is strong: it fights with the hero sets, as quickly as a hero.
        {"boss", true, "Hard", true, 0.32, "Boss_NY_Combo_2_1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Character* c = k.enemy ? Enemy("Boss_NY") : Hero("Lee");
        stage->Combatants.clear();  // its update would turn ready into idle at once
        c->SetAI(k.difficulty, k.strong);
        c->setcomboType(2);
        c->setcomboState(6);
        if (k.enemy) c->ActionEnemyCombo();
        else c->ActionHeroCombo();
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), k.animation);
        c->setheroActionState(7);  // the fight marks the step as played
        Seconds(k.ready - 0.03);
        EXPECT_EQ(c->getheroActionState(), 7);
        Seconds(0.05);
        EXPECT_EQ(c->getheroActionState(), 0);
    }
}

TEST_F(FightTest, AStepCalledWhileTheLastPlaysKeepsTheLastOnesReturn) {
    Character* c = Hero("Lee");
    stage->Combatants.clear();
    c->setcomboType(1);
    c->setcomboState(6);
    c->ActionHeroCombo();
    c->setheroActionState(7);
    c->setcomboState(7);
    Seconds(0.2);
    c->ActionHeroCombo();  // the next press comes early
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee_Combo_1_2");
    c->setheroActionState(8);
    EXPECT_EQ(c->getNumberOfRunningActions(), 2u);
    Seconds(0.15);  // 0.35 s: the first step's return came
    EXPECT_EQ(c->getheroActionState(), 0);
    c->setheroActionState(8);
    Seconds(0.2);  // 0.55 s: and the second's
    EXPECT_EQ(c->getheroActionState(), 0);
}

TEST_F(WideFightTest, TheShadowLungesAheadOfTheBody) {
    const float ux = 2001.0f / 1334, uy = 900.0f / 768;
    struct Case {
        const char* what;
        int mode;
        bool enemy;
        float x;     // design offset from the centre
        int facing;
        float lunge;  // design units the shadow ends ahead of where the body was
        bool moves;
    };
    const Case cases[] = {
        {"hero", 1, false, 0, 1, 8, true},
        {"hero facing left", 1, false, 0, -1, -8, true},
        {"hero at the right edge: held there", 1, false, 600, 1, 0, true},
        {"hero near the right edge: up to it", 1, false, 596, 1, 4, true},
        {"hero at the right edge facing away", 1, false, 600, -1, -8, true},
        {"hero past the right edge", 1, false, 601, 1, 0, true},
        {"hero past the left edge", 1, false, -601, -1, 0, true},
        {"enemy", 1, true, 100, -1, -8, true},
        {"hero in the ninja arena", 14, false, 0, 1, 0, false},
        {"enemy in the ninja arena", 14, true, 0, 1, 8, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        Character* c = k.enemy ? Enemy("Enemy1_HK", {k.x, -200}) : Hero("Lee", {k.x, -200});
        c->SetAI("Normal", false);
        stage->Combatants.clear();  // the fight's update would put the shadow back when it walks
        c->setHuongHero(k.facing);
        c->setcomboState(6);
        c->ShadowSprite->setPosition(0, 0);
        if (k.enemy) c->ActionEnemyCombo();
        else c->ActionHeroCombo();
        const eng::Vec2 p = c->getPosition();
        const eng::Vec2 under{p.x, p.y + 45 * uy};
        if (!k.moves) {
            EXPECT_EQ(c->ShadowSprite->getPosition(), eng::Vec2(0, 0));
            EXPECT_EQ(c->ShadowSprite->getNumberOfRunningActions(), 0u);
            continue;
        }
        EXPECT_EQ(c->ShadowSprite->getPosition(), under);
        Seconds(0.2);  // the overshoot, 17 past the lunge
        EXPECT_NEAR(c->ShadowSprite->getPositionX(), under.x + (k.lunge + 17.0f * static_cast<float>(k.facing)) * ux,
                    0.01f);
        Seconds(0.45);
        EXPECT_NEAR(c->ShadowSprite->getPositionX(), under.x + k.lunge * ux, 0.01f);
        EXPECT_NEAR(c->ShadowSprite->getPositionY(), under.y, 0.01f);
        EXPECT_EQ(c->getPosition(), p);  // the fight moves the body, not the step
    }
}

}  // namespace
