// The hero switch of the two-hero fights: control passes to the partner while the fight holds for
// 0.3 s and the HUD blocks trade places, everybody still standing starts again from idle, and the
// next switch waits 7 s; presses that come too early only click.
#include <algorithm>

#include "AITesting.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/ui/MenuItemImage.h"

namespace {

class HeroSwitchTest : public fighttest::AIFightTest {
protected:
    void SetUp() override { fighttest::SetTeam("Lee", "Stone"); }

    GamePlay* TwoHeroes(size_t enemies) {
        if (!Started({.mode = 3, .map = 3}, enemies)) return nullptr;
        partner = Put(f->Heroes[1].get(), -300, -250, 1);
        // The switch is offered once its first cool-down has run out.
        Until([&] { return f->ChangeButton->isVisible(); }, 10);
        return f;
    }
    int Clicks() {
        const std::vector<std::string> played = Effects();
        return static_cast<int>(std::count(played.begin(), played.end(), "BtClick.wav"));
    }
    std::vector<std::string> Effects() {
        std::vector<std::string> files;
        for (const eng::Audio::Call& call : h.sounds())
            if (call.op == "playEffect") files.push_back(call.file);
        return files;
    }

    Character* partner = nullptr;
};

TEST_F(HeroSwitchTest, ControlPassesToThePartnerAndTheNextSwitchWaitsSevenSeconds) {
    ASSERT_TRUE(TwoHeroes(2));
    ASSERT_TRUE(f->ChangeButton->isVisible());
    Character* e = Only(Put(f->Enemies[0].get(), 500, -100, -1), ThinkWait);
    e->setheroActionState(StateHurt);
    Character* beaten = f->Enemies[1].get();
    beaten->SetHeroHp(0);
    beaten->setheroActionState(StateKnockedDown);
    const int before = Clicks();
    ASSERT_TRUE(h.tapNode("ChangeButton"));
    h.frame();
    EXPECT_EQ(Clicks() - before, 2);  // the press and the switch
    EXPECT_EQ(f->IndexHero, 1);
    EXPECT_EQ(f->ControlledHero(), partner);
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_FALSE(f->ChangeButton->isVisible());
    const double pressed = Now();
    ASSERT_TRUE(Until([&] { return !f->IsHoldGame; }, 1));
    EXPECT_NEAR(Now() - pressed, 0.3, 0.05);
    EXPECT_FALSE(f->IsPauseGame);
    // The partner's block now stands in the main slot, the hero's in the small one.
    EXPECT_EQ(partner->FaceSkeleton->getPosition(), f->GetLocalIconMove(0));
    EXPECT_EQ(hero->FaceSkeleton->getPosition(), f->GetLocalIconMove(1));
    EXPECT_EQ(partner->HpBar->getPosition(), f->GetLocalProgressMove(0));
    // Whoever still stands starts again from idle; the beaten keep their state.
    EXPECT_EQ(e->getheroActionState(), StateIdle);
    EXPECT_EQ(beaten->getheroActionState(), StateKnockedDown);

    // Too early: the press only clicks.
    const int early = Clicks();
    f->ChangeClick();
    EXPECT_EQ(Clicks() - early, 1);
    EXPECT_EQ(f->IndexHero, 1);
    EXPECT_FALSE(f->IsHoldGame);
    // After 7 s of fight (the hold does not count) the switch is offered again; control goes back.
    ASSERT_TRUE(Until([&] { return f->ChangeButton->isVisible(); }, 8));
    EXPECT_NEAR(Now() - pressed, 7.3, 0.05);
    ASSERT_TRUE(h.tapNode("ChangeButton"));
    h.frame();
    EXPECT_EQ(f->IndexHero, 0);
}

TEST_F(HeroSwitchTest, NoSwitchWhileTheFightHoldsPausesOrWalksOn) {
    ASSERT_TRUE(TwoHeroes(1));
    for (bool GamePlay::*flag : {&GamePlay::IsHoldGame, &GamePlay::IsPauseGame, &GamePlay::IsGoNext}) {
        f->*flag = true;
        const int clicks = Clicks();
        f->ChangeClick();
        EXPECT_EQ(Clicks() - clicks, 1);
        EXPECT_EQ(f->IndexHero, 0);
        EXPECT_EQ(f->TimeChange, 0);
        f->*flag = false;
    }
}

TEST_F(HeroSwitchTest, WithThePartnerDownControlStaysAndTheSwitchStillCosts) {
    ASSERT_TRUE(TwoHeroes(1));
    Character* e = Only(Put(f->Enemies[0].get(), 500, -100, -1), ThinkWait);
    e->setheroActionState(StateAttack);
    partner->SetHeroHp(0);
    f->ChangeClick();
    EXPECT_EQ(f->IndexHero, 0);
    EXPECT_FLOAT_EQ(f->TimeChange, 7);
    EXPECT_TRUE(f->IsHoldGame);
    ASSERT_TRUE(Until([&] { return !f->IsHoldGame; }, 1));
    EXPECT_EQ(hero->FaceSkeleton->getPosition(), f->GetLocalIconMove(0));
    EXPECT_EQ(partner->FaceSkeleton->getPosition(), f->GetLocalIconMove(1));
    EXPECT_EQ(e->getheroActionState(), StateIdle);
    // With one hero left the switch is not offered again.
    Frames(9 * 60);
    EXPECT_FALSE(f->ChangeButton->isVisible());
}

TEST_F(HeroSwitchTest, TheHeroLeavingControlPutsDownTheEnemyItCarries) {
    ASSERT_TRUE(TwoHeroes(2));
    Character* carried = f->Enemies[0].get();
    Put(f->Enemies[1].get(), 500, -100, -1);
    carried->SetHeroHp(0);
    carried->setheroActionState(StateBeaten);
    carried->setBeLift(true);
    carried->setheroActionState(StateLifted);
    hero->setIdLift(carried->GetHeroId());
    hero->setheroActionState(StateIdle);
    f->ChangeClick();
    EXPECT_EQ(hero->getIdLift(), 0);
    EXPECT_FALSE(carried->getBeLift());
    EXPECT_EQ(hero->getheroActionState(), StateReady);
}

}  // namespace

namespace {

class SwitchAfterGrabTest : public fighttest::AIFightTest {
protected:
    void SetUp() override { fighttest::SetTeam("Stone", "Rocky"); }

    // The team's fight of mode 4 on map 10 at Hard, down to one enemy, touching the hero's fists:
    // the hero grabs it on contact. False when the switch is not offered or no grab came.
    bool Grabbing() {
        if (!Started({.mode = 4, .map = 10, .level = 3, .hero = "Stone"}, 1)) return false;
        partner = Put(f->Heroes[1].get(), -300, -250, 1);
        Tough(hero);
        Tough(partner);
        held = Only(Enemy(0, 30, -200, -1), ThinkWait);
        Tough(held);
        if (!Until([&] { return f->ChangeButton->isVisible() && f->ChangeButton->isEnabled(); }, 10)) return false;
        Put(hero, 0, -200, 1);
        Put(held, 30, -200, -1);
        return Until([&] { return hero->getheroActionState() == StateGrab; }, 1);
    }

    Character* partner = nullptr;
    Character* held = nullptr;
};

TEST_F(SwitchAfterGrabTest, ASwitchRightAfterAGrabHitFreezesNobodyInTheGrab) {
    // The hit's follow-up 0.4 s later once put whoever was controlled by then back into the hold:
    // the partner stood in the grab pose holding nobody, for good, and nobody walked on.
    ASSERT_TRUE(Grabbing());
    ASSERT_TRUE(h.tapNode("AttackButton"));
    ASSERT_TRUE(h.tapNode("ChangeButton"));  // two frames after the press
    ASSERT_EQ(f->ControlledHero(), partner);
    h.advance(1);
    for (Character* c : {hero, partner}) {
        EXPECT_NE(c->getheroActionState(), StateGrab) << c->GetHeroName();
        EXPECT_NE(c->HeroSkeleton->getCurrentAnimation(), c->GetHeroName() + "_Grab") << c->GetHeroName();
    }
    EXPECT_LE(partner->getheroActionState(), StateMoving);
    // The partner, now controlled, walks where the pad points.
    const float x = partner->getPositionX();
    const eng::Vec2 pad = f->MovePadBase->getPosition();
    h.down(7, pad.x + 30, pad.y);
    h.move(7, pad.x + 40, pad.y);
    h.advance(0.5);
    h.up(7, pad.x + 40, pad.y);
    EXPECT_GT(partner->getPositionX(), x + 20);
}

TEST_F(SwitchAfterGrabTest, AGrabHitWithoutASwitchGoesBackToTheHold) {
    ASSERT_TRUE(Grabbing());
    ASSERT_TRUE(h.tapNode("AttackButton"));
    ASSERT_EQ(hero->getheroActionState(), StateAttack);
    h.advance(0.45);
    EXPECT_EQ(hero->getheroActionState(), StateGrab);
    EXPECT_EQ(hero->HeroSkeleton->getCurrentAnimation(), "Stone_Grab");
    EXPECT_EQ(held->getheroActionState(), StateGrab);
}

TEST_F(SwitchAfterGrabTest, AThrowOverTheShoulderTurnsTheThrowerNotTheHeroSwitchedTo) {
    ASSERT_TRUE(Grabbing());
    h.advance(0.35);  // a hold of more than 0.3 s takes the swipe
    const eng::Vec2 pad = f->MovePadBase->getPosition();
    h.down(7, pad.x, pad.y);
    h.move(7, pad.x - 60, pad.y);
    h.up(7, pad.x - 60, pad.y);
    ASSERT_EQ(hero->getTimeGrab(), 0) << "no throw";
    ASSERT_TRUE(h.tapNode("ChangeButton"));
    ASSERT_EQ(f->ControlledHero(), partner);
    ASSERT_EQ(partner->getHuongHero(), 1);
    h.advance(0.5);
    EXPECT_EQ(hero->getHuongHero(), -1);  // the thrower faces where the body flew
    EXPECT_EQ(partner->getHuongHero(), 1);
}

}  // namespace
