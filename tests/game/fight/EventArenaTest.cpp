// Mode 13's arena of four screens: walking into an edge scrolls it one screen on or back (the
// hero drifting back towards the middle, everything else moving with the panel), a turn about
// reverses the scroll, an enemy left behind runs to the moved edge of the field, a broken crate's
// coin pays by difficulty, and the combo button comes up at 60 % of the special meter.
#include "EventTesting.h"
#include "engine/nodes/ProgressBar.h"

namespace {

class ArenaTest : public eventtest::EventFightTest {
protected:
    GamePlay* Arena(int level = 1) { return Event(13, level, 12); }

    float PanelX() const { return f->ScrollPanel->getPositionX(); }

    // The hero walking (by the pad) at the arena's edge on side `side` (+1 right, -1 left).
    void WalkAtEdge(int side) {
        hero->SetPostions(At(600.0f * static_cast<float>(side), -200));
        const eng::Vec2 pad = Pad();
        h.down(1, pad.x + static_cast<float>(side) * Radius() / 2, pad.y);
    }
};

TEST_F(ArenaTest, WalkingIntoTheRightEdgeScrollsOneScreenOn) {
    ASSERT_TRUE(Arena());
    ASSERT_EQ(f->Round, 1);
    const int clock = f->TimeLeft;
    const float b1 = X(f->BgMap1.get()), crate = X(f->ListBoxes[0].get());
    WalkAtEdge(1);
    EXPECT_TRUE(f->IsRoundOver);
    EXPECT_EQ(f->Round, 2);
    const float step = hero->getMoveX() + 12;
    EXPECT_FLOAT_EQ(PanelX(), -step);
    int frames = 1;
    while (f->IsRoundOver && frames < 600) {
        h.frame();
        ++frames;
        EXPECT_EQ(f->TimeLeft, clock);  // the clock stands while the arena scrolls on
    }
    EXPECT_FALSE(f->IsRoundOver);
    EXPECT_FALSE(f->IsScrollBack);
    EXPECT_EQ(f->Round, 2);
    // It stops where the step took it, at or a little beyond the second screen's place.
    EXPECT_LE(PanelX(), -1250);
    EXPECT_GT(PanelX(), -1250 - step);
    EXPECT_FLOAT_EQ(f->SceneMoveX, -PanelX());
    EXPECT_FLOAT_EQ(f->ScrollPanelTop->getPositionX(), PanelX());
    EXPECT_NEAR(X(f->BgMap1.get()), b1 + PanelX(), 0.01f);
    EXPECT_NEAR(X(f->ListBoxes[0].get()), crate + PanelX(), 0.01f);
    // The hero drifted back towards the middle as it walked on.
    EXPECT_LT(hero->getPositionX(), At(0, 0).x);
    h.up(1, Pad().x, Pad().y);
    // Resting on screen 2, the clock runs again.
    h.advance(1.05);
    EXPECT_EQ(f->TimeLeft, clock - 1);
}

TEST_F(ArenaTest, EdgesWithoutAScreenBeyondAndAStandingHeroDoNotScroll) {
    ASSERT_TRUE(Arena());
    // Screen 1 has nothing to its left.
    WalkAtEdge(-1);
    h.advance(0.2);
    EXPECT_FALSE(f->IsScrollBack);
    EXPECT_FLOAT_EQ(PanelX(), 0);
    h.up(1, Pad().x, Pad().y);
    // Standing at the right edge with no speed.
    hero->SetPostions(At(600, -200));
    hero->setMoveX(0);
    h.advance(0.2);
    EXPECT_FALSE(f->IsRoundOver);
    EXPECT_EQ(f->Round, 1);
}

TEST_F(ArenaTest, TurningAboutReversesTheScroll) {
    ASSERT_TRUE(Arena());
    WalkAtEdge(1);
    h.advance(0.2);
    ASSERT_TRUE(f->IsRoundOver);
    ASSERT_LT(PanelX(), 0);
    // The pad to the left: the step turns negative, the arena scrolls back to screen 1.
    h.move(1, Pad().x - Radius() / 2, Pad().y);
    EXPECT_FALSE(f->IsRoundOver);
    EXPECT_TRUE(f->IsScrollBack);
    EXPECT_EQ(f->Round, 1);
    for (int i = 0; i < 600 && f->IsScrollBack; ++i) h.frame();
    EXPECT_FALSE(f->IsScrollBack);
    EXPECT_GE(PanelX(), 0);
    h.up(1, Pad().x, Pad().y);
}

TEST_F(ArenaTest, AnEnemyLeftBehindRunsToTheMovedEdgeOfTheField) {
    ASSERT_TRUE(Arena());
    ASSERT_GE(f->Enemies.size(), 2u);
    // One enemy far left; the others out of the way on the right.
    for (const eng::RefPtr<Character>& e : f->Enemies) {
        e->StopActionAll();
        e->SetPostions(At(400, -250));
        e->setheroActionState(StateIdle);
    }
    Character* behind = f->Enemies[0].get();
    behind->SetPostions(At(-700, -250));
    f->FlipXHero(behind, -1);
    const float left = f->BoundLeft, right = f->BoundRight;
    WalkAtEdge(1);
    EXPECT_FLOAT_EQ(f->BoundLeft, left + 180);
    EXPECT_FLOAT_EQ(f->BoundRight, right + 180);
    EXPECT_EQ(behind->getheroActionState(), StateMoving);
    EXPECT_EQ(behind->getHuongHero(), 1);
    // On its way it is left alone (not counted again); it arrives 1.5 s later.
    h.frame();
    EXPECT_FLOAT_EQ(f->BoundLeft, left + 180);
    h.advance(1.6);
    EXPECT_NEAR(behind->getPositionX(), left + 180, 0.01f);
    h.up(1, Pad().x, Pad().y);
}

TEST_F(ArenaTest, ABrokenCratesCoinPaysByDifficulty) {
    const int pays[] = {20, 28, 40};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Arena(level));
        Boxes* crate = f->ListBoxes[0].get();
        crate->setIsCrash(true);
        crate->CoinBagSprite->setVisible(true);
        crate->CoinLabel->setVisible(false);
        crate->CoinBagSprite->setPosition(hero->getPositionX() + 40, hero->getPositionY() + 60);
        h.frame();
        EXPECT_EQ(f->CountCoins, pays[level - 1]);
        EXPECT_TRUE(crate->CoinLabel->isVisible());
        // Collected once; the total shows once the label's pulse has come round.
        h.advance(0.9);
        EXPECT_EQ(f->CountCoins, pays[level - 1]);
        EXPECT_EQ(f->CoinsLabel->getString(), "0");
        h.advance(0.3);
        EXPECT_EQ(f->CoinsLabel->getString(), std::to_string(pays[level - 1]));
    }
}

TEST_F(ArenaTest, TheComboButtonComesUpAtSixtyPercent) {
    ASSERT_TRUE(Arena());
    hero->ComboBar->setPercentage(59);
    h.frame();
    EXPECT_FALSE(f->ComboButton->isVisible());
    hero->ComboBar->setPercentage(60);
    h.frame();
    EXPECT_TRUE(f->ComboButton->isVisible());
    EXPECT_TRUE(f->ComboButton->isEnabled());
    EXPECT_EQ(f->ComboButton->getOpacity(), 255);
    EXPECT_TRUE(f->ComboFrame->isVisible());
}

TEST_F(ArenaTest, TheCrushingFinisherTakesSixtyPercentAndHoldsTheFightForItsCutIn) {
    ASSERT_TRUE(Arena());
    f->AddSpecialMeter(hero, 80);
    h.advance(0.3);
    ASSERT_TRUE(f->ComboButton->isVisible());
    ASSERT_TRUE(h.tapNode("ComboButton"));
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_EQ(f->SkillNameLabel->getString(), hero->GetSkill3Name());
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->ComboBar->getPercentage(), 20);
    // The cut-in ends 1.25 s after the press: the fight runs again and the hero is free.
    h.advance(0.85);
    EXPECT_TRUE(f->IsHoldGame);
    h.advance(0.15);
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_LE(hero->getheroActionState(), StateIdle);
    EXPECT_EQ(hero->getcomboState(), 0);
}

}  // namespace
