/*
 * Drives the hero screen's tutorial through simulated taps, swipes and clock advances, then checks
 * both the step on screen and the progress kept in the store. The two differ: TutorialStep moves
 * with each part of the lesson, while kUserTutHero changes only at checkpoints (1, 3, 5, 7, then 0
 * at the end). A checkpoint has to be in the store before the screen opens, since a visit picks up
 * from it. Tests that follow one visit use the fixture; those that repeat a scenario build a new
 * HeroScreen for each run, so no stored state carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Sprite.h"
#include "tests/game/screens/hero/HeroScreen.h"

namespace {

using herotest::HeroScreen;

class SelectMenuTutorialTest : public ::testing::Test, public HeroScreen {
protected:
    // Writes the checkpoint first and opens the screen second; in the other order the screen would
    // open without the tutorial. The step shown can be later than the one stored: 3 opens at step
    // 4.
    SelectMenu* OpenAt(int step) {
        h.store().setInteger(kUserTutHero, step);
        SelectMenu* m = Open("Lee");
        h.advance(0.5);  // the step's bar has popped in
        return m;
    }
    int Stored() { return h.store().getInteger(kUserTutHero); }
};

TEST_F(SelectMenuTutorialTest, TheFirstVisitWalksThroughEveryStepAndGivesTheButtonsBack) {
    SelectMenu* m = OpenAt(1);
    EXPECT_EQ(Text(m->TutorialText), "Sweep left or right to change hero.");
    EXPECT_TRUE(m->TutorialOverlay->isVisible());
    EXPECT_FALSE(m->BackButton->isEnabled());
    EXPECT_FALSE(m->GlovesSlot->isEnabled());
    TapStatPanel();  // touches do nothing at this step
    EXPECT_FALSE(m->IsShowStat);
    Swipe(767, 600);
    h.advance(1.5);
    EXPECT_EQ(m->TutorialStep, 2);
    EXPECT_EQ(Text(m->TutorialText), "Sweep right to previous hero.");
    // Step 2 is not a checkpoint, so a visit broken off here would start again from step 1.
    EXPECT_EQ(Stored(), 1);
    // The second swipe undoes the first and brings Lee back, which is why his level button is live
    // below.
    Swipe(500, 700);
    h.advance(1.5);
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(Text(m->TutorialText), "Tap here to upgrade level and show stat.");
    EXPECT_EQ(m->TutorialStep, 4);
    ASSERT_TRUE(Live(m->LevelButton));
    EXPECT_FALSE(m->BackButton->isEnabled());
    ASSERT_TRUE(Tap("LevelButton", 1.0));
    ASSERT_TRUE(Live(m->UpgradeHeroButton));
    EXPECT_TRUE(m->HandPointer->isVisible());
    ASSERT_TRUE(Tap("UpgradeHeroButton", 1.5));
    EXPECT_EQ(StoredHero("Lee").HeroLv, 2);
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(Text(m->TutorialText), "Tap here to show and upgrade stat.");
    EXPECT_EQ(m->StatPanelBg->getLocalZOrder(), 130);  // lifted over the shade
    TapStatPanel();
    EXPECT_EQ(m->TutorialStep, 6);
    EXPECT_TRUE(Live(m->UpAtkButton));
    EXPECT_FALSE(m->BackButton->isEnabled());
    ASSERT_TRUE(Tap("UpAtkButton"));
    h.advance(2.0);
    EXPECT_EQ(Text(m->TutorialText), "And select SAVE to end add stat.");
    ASSERT_TRUE(Tap("SaveButton", 0.5));
    EXPECT_EQ(Stored(), 7);
    EXPECT_EQ(m->TutorialStep, 8);
    EXPECT_EQ(Text(m->TutorialText), "You can change hero items in here.");
    // From here no tap is needed: the last two texts give way with time alone, and the end sets
    // both the step and the store to 0.
    h.advance(4.0);
    EXPECT_EQ(Text(m->TutorialText), "And upgrade hero skill in here.");
    h.advance(6.0);
    EXPECT_EQ(m->TutorialStep, 0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(m->TutorialOverlay->isVisible());
    EXPECT_TRUE(Live(m->BackButton));
    EXPECT_TRUE(Live(m->GlovesSlot));
}

// The level-up step is also reached by touching the stat panel: it opens on its level-up view,
// so the step always has its way on.
TEST_F(SelectMenuTutorialTest, TheLevelUpStepOpensThePanelOnItsLevelUpView) {
    SelectMenu* m = OpenAt(3);
    EXPECT_EQ(m->TutorialStep, 4);
    TapStatPanel();
    EXPECT_TRUE(m->IsShowStat);
    EXPECT_TRUE(m->IsShowUpgrade);
    ASSERT_TRUE(Live(m->UpgradeHeroButton));
    EXPECT_FALSE(m->UpAtkButton->isVisible());
    ASSERT_TRUE(Tap("UpgradeHeroButton", 1.5));
    // The same level-up ends at step 5 here too, although the panel was already open when it was
    // bought.
    EXPECT_EQ(m->TutorialStep, 5);
    EXPECT_EQ(Stored(), 5);
}

// The step's level-up is Lee's: a hero picked from the list at the first step and swept back to
// gets no level button and no level at the button's place, not for free and not for the price of
// a hero shown before (Stone, who holds his cards, shows 100); Lee, brought back, takes the step.
TEST(SelectMenuTutorial, TheLevelUpStepRaisesLeeAndNoHeroWithoutHisCards) {
    // A failed ASSERT returns from the lambda only, so the other starting hero is still run, and
    // the trace tells which one failed.
    auto run = [](const char* first) {
        SCOPED_TRACE(first);
        HeroScreen s;
        s.SetHero("Stone", "HeroNumber = 3");
        s.h.store().setInteger(kUserTutHero, 1);
        SelectMenu* m = s.Open(first);
        s.h.advance(0.5);
        ASSERT_TRUE(s.Tap("SelectAvatarButton", 0.5));
        ASSERT_TRUE(s.Tap("HeroListButtons[2]", 1.0));
        ASSERT_EQ(m->CurrentHero.HeroName, "Rocky");
        s.Swipe(767, 600);
        s.h.advance(1.5);
        s.Swipe(500, 700);
        s.h.advance(1.5);
        ASSERT_EQ(m->CurrentHero.HeroName, "Rocky");
        ASSERT_EQ(m->TutorialStep, 4);
        EXPECT_FALSE(m->LevelButton->isVisible());
        // The buttons are hidden, so the taps go to the centre of each one's rectangle by
        // coordinates, to prove that nothing reacts at that place.
        for (eng::MenuItemImage* b : {m->LevelButton.get(), m->UpgradeHeroButton.get()}) {
            const eng::Rect r = b->worldRect();
            s.h.tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
            s.h.advance(1.5);
        }
        EXPECT_EQ(s.StoredHero("Rocky").HeroLv, 1);
        EXPECT_EQ(s.StoredHero("Rocky").HeroPoint, 0);
        EXPECT_EQ(s.h.store().getInteger(kUserCoins), 500);
        // The checkpoint stays at 3, so the step is still open for Lee below.
        EXPECT_EQ(s.h.store().getInteger(kUserTutHero), 3);

        ASSERT_TRUE(s.Tap("SelectAvatarButton", 0.5));
        ASSERT_TRUE(s.Tap("HeroListButtons[0]", 1.0));
        ASSERT_TRUE(HeroScreen::Live(m->LevelButton));
        ASSERT_TRUE(s.Tap("LevelButton", 1.0));
        ASSERT_TRUE(s.Tap("UpgradeHeroButton", 1.5));
        EXPECT_EQ(s.StoredHero("Lee").HeroLv, 2);
        EXPECT_EQ(s.h.store().getInteger(kUserTutHero), 5);
    };
    for (const char* first : {"Lee", "Stone"}) run(first);
}

TEST(SelectMenuTutorial, AVisitResumesAtTheLastCheckpoint) {
    // Each checkpoint is paired with the text its visit must open on.
    const struct {
        int stored;
        const char* text;
    } cases[] = {{3, "Tap here to upgrade level and show stat."},
                 {5, "Tap here to show and upgrade stat."},
                 {7, "You can change hero items in here."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HeroScreen s;
        s.h.store().setInteger(kUserTutHero, c.stored);
        SelectMenu* m = s.Open("Lee");
        s.h.advance(0.5);
        EXPECT_EQ(s.Text(m->TutorialText), c.text);
        EXPECT_FALSE(m->BackButton->isEnabled());
    }
}

TEST_F(SelectMenuTutorialTest, WithoutTheTutorialNoneOfItsNodesIsMadeAndTheButtonsAreFree) {
    // Nothing is written to kUserTutHero here, so the panel's pointer stays null and the test must
    // not reach through it.
    SelectMenu* m = Open("Lee");
    EXPECT_EQ(m->TutorialPanel.get(), nullptr);
    EXPECT_TRUE(Live(m->BackButton));
    EXPECT_TRUE(Live(m->Kit.Bar.EnergyButton));
}

}  // namespace
