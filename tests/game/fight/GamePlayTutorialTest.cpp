// The two fight tutorials as a player meets them: the first, a demonstration of the pad, the attack
// and the area skill that hands the fight over 13.5 s after the intro and only then stores its
// step; the second, played through the real controls (the grab, two grab hits, the sweep throw, the
// pick-up and the throw), each hint waiting for its move; the stored steps a restart starts from;
// and the steps that read the first enemy when the list is short or empty.
#include <functional>
#include <memory>
#include <string>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "screens/home/HomeMenu.h"
#include "start/FirstLoad.h"
#include "support/SavedFolder.h"
#include "support/ScriptedPlayer.h"

namespace {

class TutorialTest : public fighttest::FightSceneTest<1334, 768> {
protected:
    double Now() { return h.director().gameTime(); }
    double Until(const std::function<bool()>& done, double seconds = 20) {
        const double end = Now() + seconds;
        while (!done() && Now() < end) h.frame();
        EXPECT_TRUE(done());
        return Now();
    }
    void RunTo(double start, double t) {
        while (Now() - start < t - 1e-6) h.frame();
    }
    bool Says(const std::string& text) { return f->TalkLabel->isVisible() && f->TalkLabel->getString() == text; }
    // A new player's first fight, its intro skipped at once: the time the first hint opens at.
    double FirstHint() {
        f = Open({.tutorial = 1});
        if (!f) return 0;
        Until([this] { return f->SkipButton->isVisible(); });
        EXPECT_TRUE(h.tapNode("SkipButton"));
        return Until([this] { return f->Tutorial == 5; });
    }
    eng::Vec2 Pad() const { return f->MovePadBase->getPosition(); }
    float Radius() const { return f->MovePadBase->getContentSize().width / 2; }

    // Plays the second tutorial through the real controls as its hints ask, a press at most every
    // tenth of a second: the attack while the hero holds an enemy, a sweep away from it once the
    // pad shows, the pick-up button once it shows, the attack once the enemy is lifted. Until the
    // tutorial has ended (or `until` says so) or `seconds` have passed; whether it ended.
    bool PlaySecondTutorial(const std::function<bool()>& until = {}, double seconds = 30) {
        const double end = Now() + seconds;
        double last = -1;
        while (f->Tutorial2 != 0 && !(until && until()) && Now() < end) {
            Character* hero = f->ControlledHero();
            if (hero && Now() - last >= 0.1) {
                const int state = hero->getheroActionState();
                const bool attack = f->AttackButton->isVisible() && f->AttackButton->isEnabled();
                if (state == StateGrab && f->MovePadBase->isVisible() && hero->getTimeGrab() > 0.3f) {
                    const eng::Vec2 pad = Pad();
                    const float away = hero->getHuongHero() >= 1 ? -2 * Radius() : 2 * Radius();
                    h.down(3, pad.x, pad.y);
                    h.move(3, pad.x + away, pad.y);
                    h.up(3, pad.x + away, pad.y);
                    last = Now();
                } else if ((state == StateGrab && attack) ||
                           (hero->getIdLift() >= 1 && state >= StateIdle && state <= StateMoving && attack)) {
                    h.tapNode("AttackButton");
                    last = Now();
                } else if (hero->getIdLift() == 0 && f->PickUpButton->isVisible() && f->PickUpButton->isEnabled()) {
                    h.tapNode("PickUpButton");
                    last = Now();
                }
            }
            h.frame();
        }
        return f->Tutorial2 == 0 && h.store().getInteger(kUserTutorial2) == 0 && !f->IsTutorial2;
    }

    GamePlay* f = nullptr;
};

TEST_F(TutorialTest, TheFirstTutorialShowsItsThreeHintsAndThenHandsTheFightOver) {
    const double start = FirstHint();
    ASSERT_TRUE(f);
    Character* hero = f->Heroes[0].get();
    // The move pad: its copies demonstrate a slide, the real pad stays hidden.
    EXPECT_EQ(f->Tutorial, 5);
    EXPECT_TRUE(f->TutorialOverlay->isVisible());
    EXPECT_TRUE(Says("Tap,Hold And Move Cricle To Run."));
    EXPECT_EQ(f->TalkLabel->getPosition(), At(-260, 80));
    EXPECT_EQ(f->TutorialSprite1->getImage(), "GamePadBt.png");
    EXPECT_EQ(f->TutorialSprite2->getLocalZOrder(), 9990);
    EXPECT_FALSE(f->MovePadBase->isVisible());
    RunTo(start, 0.6);
    EXPECT_GT(f->TutorialSprite1->getPositionX(), At(-420, 0).x);
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_FALSE(f->PauseButton->isVisible());

    // The attack button at 4.5 s.
    RunTo(start, 4.45);
    EXPECT_EQ(f->Tutorial, 5);
    EXPECT_FALSE(f->TutorialSprite1->isVisible());
    RunTo(start, 4.55);
    EXPECT_EQ(f->Tutorial, 7);
    EXPECT_TRUE(Says("Tap Here To Attack."));
    EXPECT_TRUE(f->MovePadBase->isVisible());
    EXPECT_EQ(f->TutorialSprite2->getImage(), "AttackBt.png");
    EXPECT_EQ(f->TutorialSprite2->getPosition(), At(490, -250));
    EXPECT_EQ(f->HandPointer->getLocalZOrder(), 10000);

    // The area skill at 9 s, while the first two enemies close in from both sides.
    RunTo(start, 9.05);
    EXPECT_EQ(f->Tutorial, 9);
    EXPECT_TRUE(Says("Use Special Skill When You're Surrounded."));
    EXPECT_EQ(f->TutorialSprite2->getImage(), hero->GetImageSkillAoe());
    EXPECT_TRUE(f->SpecButton->isVisible());
    RunTo(start, 10.6);
    const float reach = hero->getRangeAtk();
    EXPECT_NEAR(f->Enemies[0]->getPositionX(), hero->getPositionX() - reach, 0.5f);
    EXPECT_NEAR(f->Enemies[1]->getPositionX(), hero->getPositionX() + reach, 0.5f);
    EXPECT_EQ(f->Enemies[0]->getHuongHero(), 1);
    EXPECT_EQ(f->Enemies[1]->getHuongHero(), -1);
    EXPECT_EQ(f->Enemies[1]->getheroActionState(), StateIdle);
    // It fires by itself 2.5 s into its hint.
    EXPECT_EQ(f->TimeSpecSkill, 0);
    RunTo(start, 11.55);
    EXPECT_FLOAT_EQ(f->TimeSpecSkill, 10);
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 1);

    // The fight is the player's 13.5 s after the intro.
    RunTo(start, 13.45);
    EXPECT_TRUE(f->IsTutorial1);
    RunTo(start, 13.55);
    EXPECT_EQ(f->Tutorial, 10);
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 10);
    EXPECT_FALSE(f->IsTutorial1);
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_FALSE(f->TutorialOverlay->isVisible());
    for (eng::MenuItemImage* button : {f->PauseButton.get(), f->AttackButton.get()}) {
        EXPECT_TRUE(button->isVisible()) << button->getName();
        EXPECT_TRUE(button->isEnabled()) << button->getName();
    }
    EXPECT_EQ(hero->getheroActionState(), StateIdle);
}

TEST_F(TutorialTest, TheSecondTutorialWaitsForEachMove) {
    f = Open({.map = 2, .tutorial2 = 1});
    ASSERT_TRUE(f);
    Character* hero = f->Heroes[0].get();
    Character* enemy = f->Enemies[0].get();
    // The fight runs, the first hint opens with it.
    const double start = Until([this] { return f->Tutorial2 == 3; });
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_TRUE(Says("When enemy comes too close."));
    EXPECT_EQ(f->TalkLabel->getPosition(), At(-270, 80));
    // The first enemy comes close; the hero walks into it and grabs it.
    RunTo(start, 1.05);
    EXPECT_NEAR(enemy->getPositionX(), hero->getPositionX() - hero->getRangeAtk() * enemy->getHuongHero(), 1);
    RunTo(start, 1.35);
    EXPECT_TRUE(Says("Controll hero go to grab them."));
    EXPECT_FALSE(f->AttackButton->isEnabled());
    Until([&] { return hero->getheroActionState() == StateGrab; });
    RunTo(start, 1.85);
    EXPECT_TRUE(Says("Tap Attack to make combo grab."));
    ASSERT_TRUE(f->AttackButton->isEnabled());

    // Two grab hits bring the sweep hint; the attack button goes off for it.
    ASSERT_TRUE(h.tapNode("AttackButton"));
    EXPECT_EQ(f->Tutorial2, 4);
    Until([&] { return hero->getheroActionState() == StateGrab; });
    ASSERT_TRUE(h.tapNode("AttackButton"));
    EXPECT_EQ(f->Tutorial2, 5);
    EXPECT_TRUE(Says("Sweep in the opposite direction to throw."));
    EXPECT_FALSE(f->AttackButton->isEnabled());
    h.advance(0.4);
    ASSERT_TRUE(f->MovePadBase->isVisible());
    EXPECT_EQ(h.store().getInteger(kUserTutorial2), 1);

    // The sweep away from the held enemy throws it; the step is stored 1.75 s later.
    Until([&] { return hero->getheroActionState() == StateGrab && hero->getTimeGrab() > 0.3f; });
    const eng::Vec2 pad = Pad();
    h.down(3, pad.x, pad.y);
    h.move(3, pad.x - 2 * Radius(), pad.y);
    h.up(3, pad.x - 2 * Radius(), pad.y);
    const double thrown = Now();
    EXPECT_FALSE(f->TalkBubble->isVisible());
    EXPECT_FALSE(f->MovePadBase->isVisible());
    RunTo(thrown, 1.7);
    EXPECT_EQ(f->Tutorial2, 5);
    RunTo(thrown, 1.8);
    EXPECT_EQ(h.store().getInteger(kUserTutorial2), 6);
    // The pick-up hint follows at once: the hero runs up to the beaten enemy.
    EXPECT_EQ(f->Tutorial2, 7);
    EXPECT_TRUE(Says("When enemy surrender, pick him up."));
    RunTo(thrown, 3.1);
    EXPECT_TRUE(Says("Tap here to pick up enemy."));
    EXPECT_EQ(hero->getHuongHero(), 1);

    // The pick-up press brings the throw hint; the throw ends the tutorial.
    ASSERT_TRUE(h.tapNode("PickUpButton"));
    EXPECT_EQ(f->Tutorial2, 8);
    EXPECT_TRUE(Says("Tap Attack to throw enemy."));
    EXPECT_TRUE(f->AttackButton->isEnabled());
    Until([&] { return hero->getIdLift() >= 1 && hero->getheroActionState() <= StateMoving; });
    ASSERT_TRUE(h.tapNode("AttackButton"));
    EXPECT_EQ(f->Tutorial2, 0);
    EXPECT_EQ(h.store().getInteger(kUserTutorial2), 0);
    EXPECT_FALSE(f->IsTutorial2);
    for (eng::Node* gone : fighttest::Nodes{f->TutorialOverlay.get(), f->TalkBubble.get(), f->TalkLabel.get(),
                                            f->HandPointer.get(), f->TutorialSprite1.get(), f->TutorialSprite2.get()})
        EXPECT_FALSE(gone->isVisible()) << gone->getName();
    for (eng::Node* back : fighttest::Nodes{f->MovePadBase.get(), f->PauseButton.get(), f->SpecButton.get(),
                                            f->SpecRing.get(), f->SpecFrame.get()})
        EXPECT_TRUE(back->isVisible()) << back->getName();
    EXPECT_TRUE(f->PauseButton->isEnabled());
}

TEST_F(TutorialTest, APlainAttackWaitsUntilTheGrabHits) {
    f = Open({.map = 2, .tutorial2 = 1});
    ASSERT_TRUE(f);
    Until([this] { return f->Tutorial2 == 3; });
    Character* hero = f->Heroes[0].get();
    hero->setheroActionState(StateIdle);
    f->AttackButton->setEnabled(true);
    ASSERT_TRUE(h.tapNode("AttackButton"));
    EXPECT_EQ(hero->getheroActionState(), StateIdle);
    EXPECT_EQ(f->Tutorial2, 3);
}

// A new player's game, from its first start, quit in the middle of the first tutorial's hints and
// started again; then quit once the tutorial is done and started again.
TEST(TutorialRestartTest, StoredStepsSurviveARestartInTheMiddle) {
    auto h = std::make_unique<harness::Harness>();
    auto fightOf = [&h](double seconds) {
        h->runScene(FirstLoad::createScene());
        const double end = h->director().gameTime() + seconds;
        while (!fighttest::RunningFight(*h) && h->director().gameTime() < end) h->frame();
        return fighttest::RunningFight(*h);
    };
    auto restart = [&h] {
        harness::SavedFolder saved(*h);
        h.reset();
        h = saved.Start();
    };
    GamePlay* f = fightOf(10);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->IsIntro);
    for (int i = 0; i < 60 * 60 && f->Tutorial != 7; ++i) h->frame();
    ASSERT_EQ(f->Tutorial, 7);
    EXPECT_EQ(h->store().getInteger(kUserTutorial), 1);

    restart();
    f = fightOf(10);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->IsIntro);
    EXPECT_EQ(f->Tutorial, 1);
    EXPECT_NE(f->TutorialGirl, nullptr);
    EXPECT_EQ(h->engine().audio().musicFile(), "SoundTutorial.mp3");
    for (int i = 0; i < 60 * 60 && f->Tutorial != 10; ++i) h->frame();
    ASSERT_EQ(h->store().getInteger(kUserTutorial), 10);

    // Once the tutorial is done, the first fight opens again, but as an ordinary fight.
    restart();
    f = fightOf(10);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->IsIntro);
    EXPECT_FALSE(f->IsTutorial1);
    EXPECT_EQ(f->Tutorial, 10);
    EXPECT_EQ(f->TutorialGirl, nullptr);
    EXPECT_EQ(h->engine().audio().musicFile(), "MapHK.mp3");
}

// The pick-up step needs an enemy the sweep throw has beaten, kneeling by the hero: a new fight has
// none, so a game left there (step 6 stored) plays the tutorial again from its grab.
TEST_F(TutorialTest, TheSecondTutorialLeftAtItsPickUpStepIsPlayedAgainFromTheGrab) {
    f = Open({.map = 2, .tutorial2 = 1});
    ASSERT_TRUE(f);
    PlaySecondTutorial([this] { return h.store().getInteger(kUserTutorial2) == 6; });
    ASSERT_EQ(h.store().getInteger(kUserTutorial2), 6);

    // The game is left there, and map 2 opened again.
    f = Open({.map = 2, .tutorial2 = 6});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->IsTutorial2);
    EXPECT_TRUE(f->IsHoldGame);  // the run-in goes on first, with no hint
    EXPECT_FALSE(f->TalkLabel->isVisible());
    Until([this] { return f->Tutorial2 == 3; });
    EXPECT_TRUE(Says("When enemy comes too close."));
    EXPECT_FALSE(f->MovePadBase->isVisible());
    EXPECT_FALSE(f->PauseButton->isVisible());
    EXPECT_TRUE(PlaySecondTutorial());
    Character* hero = f->Heroes[0].get();
    EXPECT_NEAR(hero->getPositionX(), At(0, 0).x, 667);
}

// Every other step a save can hold: only the first sets its lesson up, so each of the others starts
// the tutorial from there too; a step below 1 is a finished tutorial.
TEST_F(TutorialTest, EveryStoredStepOfTheSecondTutorialIsPlayedToItsEnd) {
    for (const int stored : {2, 3, 4, 5, 7, 8, 9, 1000}) {
        SCOPED_TRACE("stored step " + std::to_string(stored));
        f = Open({.map = 2, .tutorial2 = stored});
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->IsTutorial2);
        EXPECT_EQ(f->Tutorial2, 1);
        EXPECT_FALSE(f->TalkLabel->isVisible());
        Until([this] { return f->Tutorial2 == 3; });
        EXPECT_TRUE(Says("When enemy comes too close."));
        EXPECT_TRUE(PlaySecondTutorial());
    }
    for (const int stored : {0, -1}) {
        SCOPED_TRACE("stored step " + std::to_string(stored));
        f = Open({.map = 2, .tutorial2 = stored});
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->IsTutorial2);
        EXPECT_EQ(f->Tutorial2, stored);
        EXPECT_EQ(f->TutorialOverlay, nullptr);
        h.advance(3);
        EXPECT_TRUE(f->PauseButton->isVisible());
        EXPECT_TRUE(f->MovePadBase->isVisible());
    }
}

// However hard the hero hits, the two grab hits leave the held enemy for the sweep throw.
TEST_F(TutorialTest, TheSecondTutorialEndsWhateverTheHerosStrength) {
    float trained = 1;
    for (const float strength : {1.0f, 3.0f, 4.0f, 40.0f}) {
        SCOPED_TRACE("attack x" + std::to_string(strength));
        ASSERT_TRUE(harness::TrainHero("Lee", strength / trained));
        trained = strength;
        f = Open({.map = 2, .tutorial2 = 1});
        ASSERT_TRUE(f);
        PlaySecondTutorial([this] { return f->Tutorial2 == 5; });
        ASSERT_EQ(f->Tutorial2, 5);
        Character* held = nullptr;
        for (const auto& e : f->Enemies)
            if (e->getheroActionState() == StateGrab) held = e.get();
        ASSERT_NE(held, nullptr);
        EXPECT_GT(held->GetHeroHp(), 0);
        EXPECT_LT(held->GetHeroHp(), held->GetTotalHeroHp());
        EXPECT_TRUE(PlaySecondTutorial());
    }
}

TEST_F(TutorialTest, StepsThatReadTheFirstEnemiesTakeWhatTheListHolds) {
    {
        SCOPED_TRACE("one enemy to close in");
        FirstHint();
        ASSERT_TRUE(f);
        f->Enemies.resize(1);
        Until([this] { return f->Tutorial == 9; });
        h.advance(1.6);
        Character* hero = f->Heroes[0].get();
        EXPECT_NEAR(f->Enemies[0]->getPositionX(), hero->getPositionX() - hero->getRangeAtk(), 0.5f);
    }
    for (int step : {1, 6}) {
        SCOPED_TRACE(step);
        f = Open({.map = 2, .tutorial2 = 1});
        ASSERT_TRUE(f);
        // Step 6 as the sweep throw leaves it: the pick-up hint opens in the next frame.
        if (step == 6) f->Tutorial2 = 6;
        f->Enemies.clear();
        Character* hero = f->Heroes[0].get();
        const int hint = step == 1 ? 3 : 7;
        const double start = Until([&] { return f->Tutorial2 == hint; });
        RunTo(start, 1.6);
        // The hint goes on without the run-up that needed an enemy: the hero stays where the
        // run-in took him.
        EXPECT_TRUE(Says(step == 1 ? "Controll hero go to grab them." : "Tap here to pick up enemy."));
        if (step == 6) {
            EXPECT_EQ(hero->getPosition(), f->GetRunPointHero(0, false));
        }
    }
}

TEST_F(TutorialTest, AnIntroStepFoundInTheSaveReplaysTheIntroInsteadOfHoldingTheFight) {
    for (const int stored : {2, 3, 4}) {
        SCOPED_TRACE("stored step " + std::to_string(stored));
        f = Open({.tutorial = stored});
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->IsIntro);
        EXPECT_EQ(f->Tutorial, 1);
        ASSERT_NE(f->TutorialGirl, nullptr);
        // The intro runs on and hands over to the first tutorial's hints, and they to the fight:
        // the gang has run in, the HUD is in its place.
        Until([this] { return f->IsTutorial1; }, 40);
        Until([this] { return f->Tutorial == 10; }, 20);
        EXPECT_FALSE(f->IsHoldGame);
        Character* hero = f->Heroes[0].get();
        EXPECT_EQ(hero->AvatarBarSprite->getPosition(), f->GetLocalBarMove(0));
        for (const auto& e : f->Enemies) {
            if (e->getIsLive()) {
                EXPECT_NEAR(e->getPositionX(), At(0, 0).x, 667) << e->getName();
            }
        }
        EXPECT_EQ(h.store().getInteger(kUserTutorial), 10);
    }
}

// A new player's first start as the game means it: the title and the first run's set-up, the
// intro, the tutorial, the fight played to its end, the loading screen and the result, whose back
// button leads home with the tutorial's step at 0.

TEST(FirstStartTest, RunsFromTheTitleThroughTheTutorialFightToTheResult) {
    harness::Harness h;
    auto showing = [&h]<class T>(T*) {
        for (eng::Node* child : h.scene()->getChildren())
            if (dynamic_cast<T*>(child)) return true;
        return false;
    };
    h.runScene(FirstLoad::createScene());
    harness::ScriptedPlayer player(h);
    ASSERT_TRUE(player.PlayUntil([&] { return player.Fight() != nullptr; }, 10));
    GamePlay* f = player.Fight();
    EXPECT_TRUE(f->IsIntro);
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 1);
    ASSERT_TRUE(player.PlayUntil([&] { return f->Tutorial == 10; }, 60));
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 10);
    ASSERT_TRUE(player.PlayUntil([&] { return showing(static_cast<ChangeScene*>(nullptr)); }, 240));
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 1);
    h.advance(ChangeScene::kDuration + 0.1);
    ASSERT_TRUE(showing(static_cast<EndGame*>(nullptr)));
    h.advance(15);
    ASSERT_TRUE(h.tapNode("BackButton"));
    h.frame();
    EXPECT_TRUE(showing(static_cast<HomeMenu*>(nullptr)));
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 0);
}

}  // namespace
