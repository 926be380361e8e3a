// Between the waves of a story fight: the checks of a wave's end, the next wave made out of sight,
// the "go" sign a second later, the hero walking on with the background scrolling under it, the
// partner following, the end of the walk and the next wave's entry 1.2 s later.
#include <algorithm>
#include <cmath>
#include <string>

#include "StoryFightTesting.h"
#include "engine/actions/Actions.h"
#include "engine/ui/MenuItemImage.h"

namespace {

class WalkOnTest : public fighttest::StoryFightTest {
protected:
    // The first wave cleared and the next one made; `walkable` waits the second for the sign.
    GamePlay* Cleared(const Fight& fight, bool walkable = true) {
        GamePlay* f = Released(fight);
        ClearWave(f);
        for (const auto& car : f->ListCars) car->SetActiveCar(CarRetired);
        h.frame();
        if (walkable) h.advance(1.05);
        return f;
    }
    // The hero walks along `dx` (design units a frame) from now on.
    static void Walk(Character* hero, float dx) {
        hero->setheroActionState(StateMoving);
        hero->setVelocity({dx > 0 ? 1.0f : -1.0f, 0});
        hero->setMoveX(dx);
        hero->setMoveY(0);
    }
    // Frames until the walk ends (at most `seconds`).
    void UntilWalked(GamePlay* f, double seconds) {
        const double end = h.director().gameTime() + seconds;
        while (f->IsGoNext && h.director().gameTime() < end) h.frame();
    }
};

TEST_F(WalkOnTest, TheWavesEndChecks) {
    GamePlay* f = Released({.mode = 1, .map = 11, .level = 3});
    EXPECT_FALSE(f->CheckHeroDie());
    f->Heroes[0]->setheroActionState(StateAreaSkill);
    EXPECT_FALSE(f->CheckHeroDie());
    f->Heroes[0]->setheroActionState(StateBeaten);
    EXPECT_TRUE(f->CheckHeroDie());
    f->Heroes[0]->setheroActionState(StateIdle);

    // Jumpers may be left standing for the one check, not for the other.
    for (const auto& e : f->Enemies) e->SetHeroHp(0);
    EXPECT_TRUE(f->CheckAllEnemyDie(false));
    f->Enemies[1]->SetHeroHp(5);
    EXPECT_FALSE(f->CheckAllEnemyDie(false));
    EXPECT_FALSE(f->CheckAllEnemyDie(true));
    f->Enemies[1]->setIsJumper(true);
    EXPECT_TRUE(f->CheckAllEnemyDie(true));
    EXPECT_FALSE(f->CheckAllEnemyDie(false));

    ASSERT_FALSE(f->ListCars.empty());
    f->ListCars[0]->SetActiveCar(CarDriveThrough);
    EXPECT_FALSE(f->CheckAllCarOut());
    f->ListCars[0]->SetActiveCar(CarRetired);
    EXPECT_TRUE(f->CheckAllCarOut());

    EXPECT_TRUE(f->CheckAllEnemyOut({}));
    EXPECT_FALSE(f->CheckAllEnemyOut(f->Enemies));
    for (const auto& e : f->Enemies) e->setheroActionState(StateGone);
    EXPECT_TRUE(f->CheckAllEnemyOut(f->Enemies));
    f->Enemies.clear();
    EXPECT_TRUE(f->CheckAllEnemyDie(false));
}

TEST_F(WalkOnTest, AClearedWaveBringsTheNextOutOfSightAndTheSignASecondLater) {
    fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Cleared({.mode = 3, .map = 9}, false);
    EXPECT_EQ(f->Round, 2);
    EXPECT_TRUE(f->IsRoundOver);
    EXPECT_FALSE(f->IsGoNext);
    EXPECT_EQ(f->CountSurrender, 0);
    ASSERT_FALSE(f->Enemies.empty());
    size_t live = 0;
    for (const auto& e : f->Enemies) {
        EXPECT_FALSE(e->isVisible()) << e->getName();
        EXPECT_GT(std::fabs(e->getPositionX() - X(0)), 667) << e->getName();
        if (e->getIsLive()) ++live;
    }
    EXPECT_GT(live, 0u);
    EXPECT_LT(live, f->Enemies.size() + 1);
    // A second call changes nothing.
    const size_t wave = f->Enemies.size();
    f->GoNextRound();
    EXPECT_EQ(f->Round, 2);
    EXPECT_EQ(f->Enemies.size(), wave);

    h.advance(0.9);
    EXPECT_FALSE(f->IsGoNext);
    EXPECT_FALSE(f->GoSign->isVisible());
    h.advance(0.15);
    EXPECT_TRUE(f->IsGoNext);
    EXPECT_TRUE(f->GoSign->isVisible());
    EXPECT_FALSE(f->ChangeButton->isVisible());
    EXPECT_FALSE(f->ChangeButton->isEnabled());
    // It blinks: in 0.2 s, out 0.2 s, for as long as the walk lasts.
    for (int blink = 0; blink < 3; ++blink) {
        int lowest = 255, highest = 0;
        for (int i = 0; i < 24; ++i) {
            h.frame();
            lowest = std::min(lowest, f->GoSign->getOpacity());
            highest = std::max(highest, f->GoSign->getOpacity());
        }
        EXPECT_LE(lowest, 15);
        EXPECT_GE(highest, 240);
    }
}

TEST_F(WalkOnTest, NothingOfTheNextWaveActsBeforeTheGoSign) {
    // The street with traffic: the next wave's cars wait for it, and so do its enemies, even with
    // few of them in play (which would send a car) and clocks of their own to run.
    GamePlay* f = Cleared({.mode = 1, .map = 6}, false);
    ASSERT_TRUE(f->IsRoundOver);
    ASSERT_FALSE(f->ListCars.empty());
    ASSERT_GE(f->Enemies.size(), 2u);
    for (size_t i = 1; i < f->Enemies.size(); ++i) f->Enemies[i]->setIsLive(false);
    Character* e = f->Enemies[0].get();
    e->setIsLive(true);
    e->setTimeNextAttack(5);
    const eng::Vec2 at = e->getPosition();
    for (const auto& car : f->ListCars) car->setTimeActive(0);
    h.advance(0.9);
    EXPECT_FALSE(f->IsGoNext);
    for (const auto& car : f->ListCars) EXPECT_EQ(car->GetActiveCar(), CarParked) << car->getName();
    EXPECT_FLOAT_EQ(e->getTimeNextAttack(), 5);
    EXPECT_EQ(e->getPosition(), at);
    for (const auto& waiting : f->Enemies) {
        EXPECT_EQ(waiting->getheroActionState(), StateBeaten) << waiting->getName();  // still waiting
        EXPECT_FALSE(waiting->isVisible()) << waiting->getName();
    }
    // The heroes go on meanwhile.
    Character* hero = f->Heroes[0].get();
    const float x = hero->getPositionX();
    hero->setheroActionState(StateMoving);
    hero->setMoveX(-4);
    hero->setMoveY(0);
    h.frame();
    EXPECT_FLOAT_EQ(hero->getPositionX(), x - 4);
}

TEST_F(WalkOnTest, TheStageScrollsUnderAHeroWalkingRightAndTheNextWaveComesIn) {
    GamePlay* f = Cleared({.mode = 1, .map = 2});
    Character* hero = f->Heroes[0].get();
    hero->SetPostions({X(100), Y(-250)});
    Walk(hero, 4);
    const float heroX = hero->getPositionX();
    const float bg2 = f->BgMap2->getPositionX();
    h.advance(1);
    // The hero stays where it is on screen; the background moves under it.
    EXPECT_FLOAT_EQ(hero->getPositionX(), heroX);
    EXPECT_NEAR(f->SceneMoveX, 60 * 4, 8);
    EXPECT_FLOAT_EQ(f->BgMap2->getPositionX(), bg2 - f->SceneMoveX);
    UntilWalked(f, 10);
    EXPECT_FALSE(f->IsGoNext);
    EXPECT_FALSE(f->IsRoundOver);
    // 1000.5 units on, to the frame's step.
    EXPECT_LE(f->BgMap1->getPositionX(), -667);
    EXPECT_GT(f->BgMap1->getPositionX(), -667 - 4.01f);
    EXPECT_FLOAT_EQ(f->BgMap2->getPositionX() - f->BgMap1->getPositionX(), 2668);

    // The sign fades, and 1.2 s after the walk the wave comes in.
    hero->setheroActionState(StateIdle);
    hero->setMoveX(0);
    const double walked = h.director().gameTime();
    h.advance(1.1);
    for (const auto& e : f->Enemies) EXPECT_FALSE(e->isVisible()) << e->getName();
    while (!f->Enemies[0]->isVisible() && h.director().gameTime() - walked < 2) h.frame();
    EXPECT_NEAR(h.director().gameTime() - walked, 1.2, 0.02);
    EXPECT_FALSE(f->GoSign->isVisible());
    EXPECT_EQ(f->SceneMoveX, 0);
    std::vector<eng::Vec2> from;
    for (const auto& e : f->Enemies) {
        EXPECT_TRUE(e->isVisible()) << e->getName();
        EXPECT_EQ(e->getheroActionState(), StateKnockedDown) << e->getName();
        from.push_back(e->getPosition());
        e->InitThink(100, 0, 0, 0);  // once in, they only guard: they stand where their run ends
    }
    // Those in play run 900 units in, one after another, from where they stood; the others wait.
    h.advance(0.2 * static_cast<double>(f->Enemies.size()) + 1.6);
    for (size_t i = 0; i < f->Enemies.size(); ++i) {
        Character* e = f->Enemies[i].get();
        if (!e->getIsLive()) {
            EXPECT_EQ(e->getPosition(), from[i]) << e->getName();
            continue;
        }
        EXPECT_EQ(e->getPosition(), e->getRandomMove()) << e->getName();
        EXPECT_FLOAT_EQ(e->getRandomMove().x - from[i].x, 900 * static_cast<float>(e->getHuongHero())) << e->getName();
    }
}

TEST_F(WalkOnTest, ASwitchInTheSecondAfterAWaveLeavesTheNextWaveWaitingOffStage) {
    fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Released({.mode = 3, .map = 2, .level = 3});
    // The switch is offered once its first cool-down has run out; then the wave is beaten.
    for (int i = 0; i < 60 * 10 && !f->ChangeButton->isVisible(); ++i) h.frame();
    ASSERT_TRUE(f->ChangeButton->isVisible());
    ClearWave(f);
    for (const auto& car : f->ListCars) car->SetActiveCar(CarRetired);
    h.frame();
    ASSERT_TRUE(f->IsRoundOver);
    std::vector<eng::Vec2> waiting;
    for (const auto& e : f->Enemies) waiting.push_back(e->getPosition());
    // The button still shows for a second: the press is taken.
    Tap("ChangeButton");
    EXPECT_EQ(f->IndexHero, 1);
    h.advance(0.95);
    ASSERT_FALSE(f->IsHoldGame);
    for (size_t i = 0; i < f->Enemies.size(); ++i) {
        Character* e = f->Enemies[i].get();
        EXPECT_EQ(e->getheroActionState(), StateBeaten) << e->getName();
        EXPECT_EQ(e->getPosition(), waiting[i]) << e->getName();
        EXPECT_FALSE(e->isVisible()) << e->getName();
    }
}

TEST_F(WalkOnTest, AnEnemyBeatenBeforeItsWaveCameInIsSentOffAndTheWaveStillEnds) {
    GamePlay* f = Cleared({.mode = 1, .map = 2});
    ASSERT_GE(f->Enemies.size(), 2u);
    // Beaten off stage, as a partner woken too early once could: no hit points, kneeling.
    Character* beaten = f->Enemies[0].get();
    beaten->SetHeroHp(0);
    Character* hero = f->Heroes[0].get();
    hero->SetPostions({X(100), Y(-250)});
    Walk(hero, 4);
    UntilWalked(f, 10);
    hero->setheroActionState(StateIdle);
    hero->setMoveX(0);
    h.advance(1.25);
    // Sent off: beyond the stage's edge already, it is gone at once.
    EXPECT_GE(beaten->getheroActionState(), StateGone);
    // The rest of the wave beaten too: the next one follows.
    for (size_t i = 1; i < f->Enemies.size(); ++i) {
        Character* e = f->Enemies[i].get();
        e->StopActionAll();
        e->SetHeroHp(0);
        e->setheroActionState(StateGone);
    }
    for (const auto& car : f->ListCars) car->SetActiveCar(CarRetired);
    for (int i = 0; i < 60 * 6 && f->Round == 2; ++i) h.frame();
    EXPECT_EQ(beaten->getheroActionState(), StateGone);
    EXPECT_EQ(f->Round, 3);
}

TEST_F(WalkOnTest, NoScrollWithoutAHeroWalkingRightInTheMiddleAndNoMoreThan1005Units) {
    GamePlay* f = Cleared({.mode = 1, .map = 2});
    Character* hero = f->Heroes[0].get();
    const float bg1 = f->BgMap1->getPositionX();
    {
        SCOPED_TRACE("standing");
        hero->setheroActionState(StateIdle);
        h.advance(1);
        EXPECT_EQ(f->BgMap1->getPositionX(), bg1);
    }
    {
        SCOPED_TRACE("walking left");
        hero->SetPostions({X(300), Y(-250)});
        Walk(hero, -4);
        h.advance(0.5);
        EXPECT_EQ(f->BgMap1->getPositionX(), bg1);
    }
    {
        SCOPED_TRACE("walking right, left of the middle, then past it");
        hero->SetPostions({X(-200), Y(-250)});
        Walk(hero, 4);
        h.advance(0.5);
        EXPECT_EQ(f->BgMap1->getPositionX(), bg1);
        EXPECT_GT(hero->getPositionX(), X(-200));
    }
    {
        SCOPED_TRACE("past 1005 units the scroll stops for the rest of the walk");
        f->SceneMoveX = 1005.5f;
        hero->SetPostions({X(100), Y(-250)});
        const float bg = f->BgMap1->getPositionX();
        h.advance(0.5);
        EXPECT_EQ(f->BgMap1->getPositionX(), bg);
        EXPECT_TRUE(f->IsGoNext);  // the walk never ends: the fight waits
    }
}

TEST_F(WalkOnTest, TheWalksEndIsIgnoredWhileTheSignIsNotShown) {
    GamePlay* f = Cleared({.mode = 1, .map = 2});
    f->GoSign->stopAllActions();
    f->GoSign->setVisible(false);
    f->BgMap1->setPositionX(-700);
    f->BgMap2->setPositionX(1968);
    h.advance(0.5);
    EXPECT_TRUE(f->IsGoNext);
    f->GoSign->setVisible(true);
    h.frame();
    EXPECT_FALSE(f->IsGoNext);
}

TEST_F(WalkOnTest, AfterTheSecondWaveTheWalkGoesAnother1000UnitsAndTheBackCopyGoesRound) {
    GamePlay* f = Cleared({.mode = 1, .map = 2});
    // Where the first walk ended.
    f->BgMap1->setPositionX(-667);
    f->BgMap2->setPositionX(2001);
    f->Round = 3;
    Character* hero = f->Heroes[0].get();
    hero->SetPostions({X(100), Y(-250)});
    Walk(hero, 4);
    UntilWalked(f, 10);
    ASSERT_FALSE(f->IsGoNext);
    // BgMap1 went a whole screen past the left edge: it stands behind BgMap2 now.
    EXPECT_LE(f->BgMap2->getPositionX(), 1000.5f);
    EXPECT_FLOAT_EQ(f->BgMap1->getPositionX(), f->BgMap2->getPositionX() + 2668);
}

TEST_F(WalkOnTest, APartnerLeftBehindWalksOrRunsUpAndStopsAtTheHero) {
    fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Cleared({.mode = 3, .map = 9});
    Character* hero = f->Heroes[0].get();
    Character* partner = f->Heroes[1].get();
    hero->SetPostions({X(400), Y(-250)});
    hero->setheroActionState(StateIdle);
    hero->setMoveX(0);
    {
        SCOPED_TRACE("near: it sets off walking, at one chance in six a frame");
        partner->SetPostions({X(300), Y(-250)});
        partner->setheroActionState(StateIdle);
        partner->setVelocity({0, 0});
        int frames = 0;
        while (partner->getheroActionState() != StateMoving && frames < 120) {
            h.frame();
            ++frames;
        }
        EXPECT_LT(frames, 60);
        EXPECT_FLOAT_EQ(partner->getVelocity().x, 0.75f);
        EXPECT_FALSE(partner->getIsRun());
        EXPECT_EQ(partner->getHuongHero(), 1);
    }
    {
        SCOPED_TRACE("caught up: it stops");
        h.advance(2);
        EXPECT_EQ(partner->getheroActionState(), StateIdle);
        EXPECT_EQ(partner->getMoveX(), 0);
        EXPECT_GE(partner->getPositionX(), hero->getPositionX());
    }
    {
        SCOPED_TRACE("far behind: it runs");
        partner->SetPostions({X(400) - 2.6f * hero->getRangeAtk(), Y(-250)});
        partner->setheroActionState(StateKnockedDown);
        partner->setVelocity({0, 0});
        h.frame();
        EXPECT_EQ(partner->getheroActionState(), StateMoving);
        EXPECT_FLOAT_EQ(partner->getVelocity().x, 1.5f);
        EXPECT_TRUE(partner->getIsRun());
    }
}

TEST_F(WalkOnTest, TheNextWaveTurnsTheFollowerToItAndTheThrowersOfTheLvSagaWalkIn) {
    fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Cleared({.mode = 3, .map = 20, .level = 3});
    Character* partner = f->Heroes[1].get();
    f->FlipXHero(partner, -1);
    partner->setAIControl(ThinkCombo);
    f->TimeChange = 0;
    f->IsRoundOver = false;
    f->IsGoNext = false;
    f->EnterNextWave();
    EXPECT_EQ(partner->getHuongHero(), 1);
    EXPECT_EQ(partner->getheroActionState(), StateIdle);
    EXPECT_EQ(partner->getAIControl(), ThinkNone);
    EXPECT_FALSE(f->ChangeButton->isVisible());
    int throwers = 0;
    for (size_t i = 0; i < f->Enemies.size(); ++i) {
        Character* e = f->Enemies[i].get();
        if (!e->getIsThrower() || !e->getIsLive()) continue;
        ++throwers;
        EXPECT_EQ(e->getheroActionState(), StateMoving) << e->getName();
        EXPECT_FLOAT_EQ(e->getPositionX(), X(e->getHuongHero() < 1 ? 850 : -850)) << e->getName();
        EXPECT_FLOAT_EQ(e->getPositionY(), Y(-60)) << e->getName();
        EXPECT_FLOAT_EQ(e->getMoveX(), 5 * static_cast<float>(e->getHuongHero())) << e->getName();
        EXPECT_EQ(e->getLocalZOrder(), static_cast<int>(i) + 1) << e->getName();
    }
    EXPECT_GT(throwers, 0);
}

}  // namespace
