// The special enemies of a story wave: bomb throwers that lob a bomb at the hero and step off each
// other, the jump cycle of the LV and NV maps (walk in, jump, run out, wait, walk in again), the
// run-out of a jumper that lost its thrower mark, and throwers and jumpers without a target.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AITesting.h"
#include "engine/nodes/Sprite.h"

namespace {

class SpecialEnemiesTest : public fighttest::AIFightTest {
protected:
    // The fight with its wave's special enemies only (and `plain` ordinary ones, which only guard,
    // out of the way on the far left).
    GamePlay* WithSpecials(const Fight& fight, size_t plain) {
        if (!Started(fight, 1000)) return nullptr;
        GamePlay::CharacterList kept;
        size_t kept_plain = 0;
        for (const eng::RefPtr<Character>& e : f->Enemies) {
            if (e->getIsThrower() || kept_plain++ < plain) kept.push_back(e);
            else e->DeleteHero();
        }
        f->Enemies = kept;
        for (const eng::RefPtr<Character>& e : f->Enemies)
            if (!e->getIsThrower()) Only(Put(e.get(), -560, -300, 1), ThinkWait);
        return f;
    }
    // For a stand-still of everybody, the continue offer's or the hero switch's: map 12's specials
    // and one plain enemy, with a partner for the switch.
    GamePlay* ForStandStill(bool offer) {
        if (!offer) fighttest::SetTeam("Lee", "Stone");
        AdmobHelper::InstallRewardHandlers();
        if (!WithSpecials({.mode = offer ? 1 : 3, .map = 12}, 1)) return nullptr;
        Tough(hero);
        return f;
    }
    // The hero beaten and the continue offer open (`eachFrame` runs after every frame before it
    // opens), or the hero switch pressed and its hold over.
    bool StandStill(bool offer, const std::function<void()>& eachFrame = [] {}) {
        if (offer) {
            hero->SetHeroHp(0);
            hero->setheroActionState(StateBeaten);
            return Until(
                [&] {
                    if (f->IsShowMessage) return true;
                    eachFrame();
                    return false;
                },
                1);
        }
        f->TimeChange = 0;  // the switch is ready
        f->ChangeClick();
        if (!f->IsHoldGame) return false;
        h.advance(0.35);
        return !f->IsHoldGame && f->IndexHero == 1;
    }
    // The offer taken, its video paid and its countdown over.
    bool TakeOffer() {
        h.advance(0.15);
        Tap("OkButton");
        h.host().deliverOnFrame(h.director().frameNumber() + 1, AdmobHelper::kVideoRecover, 1);
        h.advance(3.2);
        return !f->IsPauseGame;
    }
    std::vector<Character*> Specials() const {
        std::vector<Character*> out;
        for (const eng::RefPtr<Character>& e : f->Enemies)
            if (e->getIsThrower()) out.push_back(e.get());
        return out;
    }
};

TEST_F(SpecialEnemiesTest, ABombThrowerNearTheHeroLobsABombThatKnocksItDown) {
    ASSERT_TRUE(WithSpecials({.mode = 1, .map = 23}, 1));  // a NY map: bomb throwers
    std::vector<Character*> throwers = Specials();
    ASSERT_GE(throwers.size(), 1u);
    for (size_t i = 1; i < throwers.size(); ++i) Put(throwers[i], -560 + 40 * static_cast<float>(i), -100, 1);
    Tough(hero);
    Character* t = Only(Put(throwers[0], 150, -60, -1), ThinkCombo);
    t->setTimeNextAttack(0);
    const eng::Vec2 aim = hero->getPosition();
    ASSERT_TRUE(Until([&] { return t->getheroActionState() == StateSpecialMove; }, 2));
    EXPECT_EQ(t->getBoomTarget(), aim);
    EXPECT_NEAR(t->getTimeNextAttack(), static_cast<float>(t->getAIMode()) + 3, 0.05f);
    EXPECT_EQ(t->getAIControl(), ThinkJump);
    const double thrown = Now();
    const float hp = hero->GetHeroHp();
    // The blast comes about 1.95 s after the throw: the hero in the marker goes down.
    ASSERT_TRUE(Until([&] { return hero->getheroActionState() == StateKnockedDown; }, 3));
    EXPECT_NEAR(Now() - thrown, 1.95, 0.1);
    EXPECT_LT(hero->GetHeroHp(), hp);
    EXPECT_FALSE(t->TargetBoomSprite->isVisible());
    EXPECT_FLOAT_EQ(t->TargetBoomSprite->getScaleX(), 2);
    EXPECT_FLOAT_EQ(t->TargetBoomSprite->getScaleY(), 2);
    EXPECT_EQ(t->getTimeBoom(), 0);
    // Its bomb is over; no second throw while it cools down.
    Frames(60);
    EXPECT_NE(t->getheroActionState(), StateSpecialMove);
}

TEST_F(SpecialEnemiesTest, AThrowerOnAnotherStepsPastTheTargetAndOneAloneNearItStands) {
    ASSERT_TRUE(WithSpecials({.mode = 1, .map = 45}, 1));  // a CC map: bomb throwers
    std::vector<Character*> throwers = Specials();
    ASSERT_GE(throwers.size(), 2u);
    for (size_t i = 2; i < throwers.size(); ++i) Put(throwers[i], -560, -100, 1);
    Character* a = Only(Put(throwers[0], -150, -60, 1), ThinkMove);
    Put(throwers[1], -140, -60, 1);
    // The hero right of both, within two reaches: a goes 1.2 reaches past the hero.
    f->AIBoomerAction(a, f->Heroes);
    EXPECT_FLOAT_EQ(a->getRandomMove().x, std::min(hero->getPositionX() + 1.2f * a->getRangeAtk(), At(600, 0).x));
    EXPECT_EQ(a->getRandomMove().y, a->getPositionY());
    EXPECT_EQ(a->getheroActionState(), StateMoving);
    // Alone near the hero it ends its move at once and stands.
    Put(throwers[1], 500, -100, 1);
    Put(a, -150, -60, 1);
    f->AIBoomerAction(a, f->Heroes);
    EXPECT_EQ(a->getAIControl(), ThinkNone);
    EXPECT_EQ(a->getheroActionState(), StateReady);
}

TEST_F(SpecialEnemiesTest, WithNoHeroNearAThrowerWandersOrEndsItsThoughtAndAJumperEndsIt) {
    fighttest::SetTeam("Lee", "Stone");
    struct Case {
        int map;  // 23: a thrower, 12: a jumper
        int thought;
        bool wanders;
    };
    for (const Case& k : {Case{23, ThinkMove, true}, Case{23, ThinkCombo, false}, Case{12, ThinkMove, false},
                          Case{12, ThinkCombo, false}}) {
        SCOPED_TRACE(testing::Message() << "map " << k.map << " thought " << k.thought);
        ASSERT_TRUE(WithSpecials({.mode = 3, .map = k.map}, 0));
        for (const eng::RefPtr<Character>& h : f->Heroes) h->SetPostions(At(-4000, -200));
        Character* c = Only(Put(Specials()[0], 100, -60, -1), k.thought);
        c->setIsJumper(k.map == 12);
        c->setTimeNextAttack(0);
        if (k.map == 12) f->AIJumpAction(c, f->Heroes);
        else f->AIBoomerAction(c, f->Heroes);
        if (k.wanders) {
            // Off to a point of its own half of the stage, on its own row.
            EXPECT_EQ(c->getheroActionState(), StateMoving);
            EXPECT_GT(c->getRandomMove().x, At(0, 0).x);
            EXPECT_EQ(c->getRandomMove().y, c->getPositionY());
            continue;
        }
        EXPECT_EQ(c->getAIControl(), ThinkNone);
        EXPECT_EQ(c->getheroActionState(), StateReady);
        f->AIFinishThink(c, fighttest::kFrame);
        EXPECT_EQ(c->getheroActionState(), StateIdle);  // and thinks again
    }
}

class JumpCycleTest : public SpecialEnemiesTest, public ::testing::WithParamInterface<int> {};

TEST_P(JumpCycleTest, AThrowerWalksInJumpsAtTheHeroRunsOutWaitsAndComesBack) {
    ASSERT_TRUE(WithSpecials({.mode = 1, .map = GetParam()}, 1));
    Tough(hero);
    std::vector<Character*> specials = Specials();
    ASSERT_GE(specials.size(), 1u);
    Character* j = specials[0];
    for (size_t i = 1; i < specials.size(); ++i) specials[i]->DeleteHero();
    f->Enemies.erase(std::remove_if(f->Enemies.begin(), f->Enemies.end(),
                                    [&](const eng::RefPtr<Character>& e) { return e->getIsThrower() && e.get() != j; }),
                     f->Enemies.end());
    // Walking in on its line, it turns into a jumper in the arena.
    ASSERT_TRUE(Until([&] { return j->getIsJumper(); }, 10));
    EXPECT_TRUE(j->getIsThrower());
    EXPECT_FLOAT_EQ(j->getPositionY(), At(0, -60).y);
    EXPECT_GE(j->getPositionX(), At(-600, 0).x);
    EXPECT_LE(j->getPositionX(), At(600, 0).x);
    // It keeps its distance; once the hero comes within 1.25 of the hero's reach, it jumps.
    const int thought = j->getAIControl();
    Only(j, ThinkCombo)->setAIControl(thought);  // the thought under way goes on
    Frames(60);
    EXPECT_NE(j->getheroActionState(), StateSpecialMove);
    hero->SetPostions({j->getPositionX() + hero->getRangeAtk(), hero->getPositionY()});
    ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateSpecialMove; }, 3));
    ASSERT_TRUE(Until([&] { return j->getheroActionState() != StateSpecialMove; }, 5));
    // It runs off the stage: the LV jumper as its jump ends below its line; the ninja, back on its
    // line, once a knock-down's get-up has taken its thrower mark (whole again).
    const bool ninja = GetParam() >= 34;
    if (ninja) {
        ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateIdle; }, 3));
        EXPECT_FLOAT_EQ(j->getPositionY(), At(0, -60).y);
        j->SetHeroHp(j->GetTotalHeroHp() / 2);
        j->setIsThrower(false);
    }
    ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateRunningOff; }, 5));
    const double left = Now();
    EXPECT_NEAR(j->getTimeNextAttack(), 5, 1.5 * fighttest::kFrame);  // it was in no combo
    EXPECT_TRUE(j->getIsThrower());
    if (ninja) {
        EXPECT_FLOAT_EQ(j->GetHeroHp(), j->GetTotalHeroHp());
    }
    // Off the stage it waits; its wait over, it walks in again from the side it now faces.
    ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateBeaten; }, 5));
    EXPECT_GE(std::fabs(j->getPositionX() - At(0, 0).x), 800.0f);
    ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateMoving; }, 6));
    EXPECT_GE(Now() - left, 5 - 0.05);
    EXPECT_TRUE(j->getIsThrower());
    EXPECT_FALSE(j->getIsJumper());
    EXPECT_FLOAT_EQ(std::fabs(j->getPositionX() - At(0, 0).x), 850);
    EXPECT_FLOAT_EQ(j->getPositionY(), At(0, -60).y);
    EXPECT_FLOAT_EQ(std::fabs(j->getMoveX()), 5);
    EXPECT_EQ(j->getMoveX() < 0, j->getPositionX() > At(0, 0).x);
    // And is a jumper again in the arena.
    ASSERT_TRUE(Until([&] { return j->getIsJumper(); }, 10));
}

INSTANTIATE_TEST_SUITE_P(LvAndNv, JumpCycleTest, ::testing::Values(12, 34));

TEST_F(SpecialEnemiesTest, AThoughtThatEndsWhileAJumperRunsOutLeavesItRunning) {
    // Knocked out of its mark in the middle of a guard thought, the jumper runs out; the thought's
    // end comes on its way and it runs on off the stage, to wait there and come back.
    for (int map : {12, 34}) {
        SCOPED_TRACE("map " + std::to_string(map));
        ASSERT_TRUE(WithSpecials({.mode = 1, .map = map}, 1));
        Character* j = Put(Specials()[0], 200, -60, 1);
        j->setIsThrower(false);
        j->setIsJumper(true);
        j->setAIControl(ThinkWait);
        j->setTimeFinish(0.3f);
        f->StorySpecialEnemy(j, 3, fighttest::kFrame);
        ASSERT_EQ(j->getheroActionState(), StateRunningOff);
        ASSERT_TRUE(Until([&] { return j->getheroActionState() != StateRunningOff; }, 3));
        EXPECT_EQ(j->getheroActionState(), StateBeaten);  // waiting off the stage
        EXPECT_GE(std::fabs(j->getPositionX() - At(0, 0).x), 800.0f);
        ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateMoving; }, 6));  // back in
    }
}

TEST_F(SpecialEnemiesTest, ASpecialLeavingOrWaitingOffTheStageKeepsAtItThroughTheOfferAndTheSwitch) {
    // The continue offer and the hero switch stand everybody still; one running off the stage or
    // waiting off it keeps at it (stood still out there, it would stand for good), one in the arena
    // rests.
    for (const bool offer : {true, false}) {
        SCOPED_TRACE(offer ? "the continue offer" : "the hero switch");
        ASSERT_TRUE(ForStandStill(offer));
        const std::vector<Character*> specials = Specials();
        ASSERT_GE(specials.size(), 2u);
        Character* leaving = Put(specials[0], 500, -60, 1);
        leaving->RunOutAction();  // off after its jump, to wait out there 5 s
        leaving->setheroActionState(StateRunningOff);
        leaving->setTimeNextAttack(5);
        Character* waiting = Put(specials[1], 850, -60, 1);
        waiting->setheroActionState(StateBeaten);
        waiting->setTimeNextAttack(30);
        Character* resting = nullptr;  // the one plain enemy, walking
        for (const auto& e : f->Enemies)
            if (!e->getIsThrower()) resting = e.get();
        ASSERT_NE(resting, nullptr);
        resting->setheroActionState(StateMoving);
        resting->setMoveX(-2);
        ASSERT_TRUE(StandStill(offer));
        EXPECT_EQ(leaving->getheroActionState(), StateRunningOff);
        EXPECT_EQ(waiting->getheroActionState(), StateBeaten);
        EXPECT_EQ(resting->getheroActionState(), StateIdle);
        if (offer) {
            ASSERT_TRUE(TakeOffer());
        }
        // It goes on: off the stage, where it waits, and back in.
        ASSERT_TRUE(Until([&] { return leaving->getheroActionState() == StateBeaten; }, 3));
        EXPECT_GE(std::fabs(leaving->getPositionX() - At(0, 0).x), 800.0f);
        ASSERT_TRUE(Until([&] { return leaving->getheroActionState() == StateMoving; }, 8));
    }
}

TEST_F(SpecialEnemiesTest, ASpecialWalkingInFromOffTheStageWalksOnThroughTheOfferAndTheSwitch) {
    // A special sets off from off the stage on its own steps in one frame and is on the stage's
    // edge the next. The continue offer opened in that frame, or the hero switch pressed in it,
    // stood it idle out there, where nothing moves it: it stood off the stage until no other
    // enemy was left.
    for (const bool offer : {true, false}) {
        SCOPED_TRACE(offer ? "the continue offer" : "the hero switch");
        ASSERT_TRUE(ForStandStill(offer));
        Character* walking = Specials()[0];
        // It waits off the stage, its wait over: it sets off in the next frame.
        auto waitOver = [&] {
            Put(walking, -850, -60, -1);
            walking->setheroActionState(StateBeaten);
            walking->setTimeNextAttack(0);
        };
        waitOver();
        if (offer) {
            // Until the frame the offer opens in, the special sets off in each.
            ASSERT_TRUE(StandStill(offer, waitOver));
            ASSERT_EQ(walking->getheroActionState(), StateMoving);
            ASSERT_LT(walking->getPositionX(), At(-800, 0).x);
            ASSERT_TRUE(TakeOffer());
        } else {
            ASSERT_TRUE(Until([&] { return walking->getheroActionState() == StateMoving; }, 1));
            ASSERT_LT(walking->getPositionX(), At(-800, 0).x);
            ASSERT_TRUE(StandStill(offer));
        }
        // On it walks, onto the stage, where it jumps.
        ASSERT_TRUE(Until([&] { return walking->getIsJumper(); }, 3)) << "state " << walking->getheroActionState();
        EXPECT_GE(walking->getPositionX(), At(-600, 0).x);
    }
}

TEST_F(SpecialEnemiesTest, TheHeroLettingGoLeavesOneThatLeftTheHoldAtWhatItDoes) {
    // A jumper held when the continue offer stood everybody still kept its grab timer, ran out
    // and waited off the stage; the hero, hit later, let go of nobody, and that stood it up idle
    // out there for good. Only one still in the hold is set free.
    struct Case {
        const char* what;
        int state;
        float x;
        int then;  // its state a frame later
    };
    for (const Case& k : {Case{"waiting off the stage", StateBeaten, -850, StateBeaten},
                          Case{"running off the stage", StateRunningOff, -500, StateRunningOff},
                          Case{"still held", StateGrab, -300, StateIdle}}) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(WithSpecials({.mode = 1, .map = 12}, 1));
        Tough(hero);
        Character* j = Put(Specials()[0], k.x, -60, -1);
        j->setheroActionState(k.state);
        j->setTimeNextAttack(k.state == StateBeaten ? 1 : 5);
        if (k.state == StateRunningOff) j->RunOutAction();
        j->setTimeGrab(0.3f);  // its grab timer left running
        hero->setTimeGrab(0);  // the hero holds nobody
        Frames(2);
        EXPECT_EQ(j->getTimeGrab(), 0);
        EXPECT_EQ(j->getheroActionState(), k.then);
        if (k.state != StateGrab) {
            // It goes on: out there, then back in.
            ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateMoving; }, 8));
        }
    }
}

TEST_F(SpecialEnemiesTest, AThoughtThatEndsWhileAJumperWaitsOffTheStageLeavesItWaiting) {
    // A guard thought drawn as the jumper ran out ends while it waits off the stage: it stood up out
    // there, idle, for good.
    for (int map : {12, 34}) {
        SCOPED_TRACE("map " + std::to_string(map));
        ASSERT_TRUE(WithSpecials({.mode = 1, .map = map}, 1));
        Character* j = Put(Specials()[0], -850, -60, -1);  // it ran out to the left
        j->setheroActionState(StateBeaten);
        j->setTimeNextAttack(1);
        j->setAIControl(ThinkWait);
        j->setTimeFinish(0.3f);
        ASSERT_TRUE(Until([&] { return j->getAIControl() == ThinkNone; }, 1));
        EXPECT_EQ(j->getheroActionState(), StateBeaten);  // still waiting
        ASSERT_TRUE(Until([&] { return j->getheroActionState() == StateMoving; }, 2));  // back in
        ASSERT_TRUE(Until([&] { return j->getIsJumper(); }, 3));
    }
}

TEST_F(SpecialEnemiesTest, AJumperThatLostItsMarkRunsOutWholeAndWaitsByItsCombo) {
    struct Case {
        int map;
        int combo;
        float wait;
    };
    for (const Case& k : {Case{12, ComboNone, 5}, Case{12, 8, 35}, Case{34, ComboNone, 5}, Case{34, 8, 20}}) {
        SCOPED_TRACE(testing::Message() << "map " << k.map << " combo " << k.combo);
        ASSERT_TRUE(WithSpecials({.mode = 1, .map = k.map}, 1));
        Character* j = Put(Specials()[0], 100, -100, 1);
        j->setIsThrower(false);
        j->setIsJumper(true);
        j->setcomboState(k.combo);
        j->SetHeroHp(1);
        f->StorySpecialEnemy(j, 3, fighttest::kFrame);
        EXPECT_EQ(j->getheroActionState(), StateRunningOff);
        EXPECT_TRUE(j->getIsThrower());
        EXPECT_FLOAT_EQ(j->getTimeNextAttack(), k.wait);
        EXPECT_EQ(j->getcomboState(), ComboNone);
        EXPECT_FLOAT_EQ(j->GetHeroHp(), j->GetTotalHeroHp());
    }
}

TEST_F(SpecialEnemiesTest, BelowTheLineAnIdleThrowerRunsOutButANinjaStays) {
    for (int map : {12, 34}) {
        SCOPED_TRACE(map);
        ASSERT_TRUE(WithSpecials({.mode = 1, .map = map}, 1));
        Character* c = Put(Specials()[0], 100, -200, 1);
        f->StorySpecialEnemy(c, 3, fighttest::kFrame);
        if (map == 34) {
            EXPECT_TRUE(c->getIsNinja());
            EXPECT_EQ(c->getheroActionState(), StateIdle);
        } else {
            EXPECT_EQ(c->getheroActionState(), StateRunningOff);
        }
    }
}

}  // namespace
