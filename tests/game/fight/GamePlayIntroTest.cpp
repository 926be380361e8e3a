// The first fight's intro as a new player sees it: the walk, the car's start, its hit on the hero
// and its stop past the boss, the skip button from 0.5 s after the hit, the talks, the gang's
// run-in with their HP bars over them, the HUD sliding in and the hand-over to the first tutorial
// 14.1 s after the boss begins to talk; and the skip, which ends it all 3.5 s after the press.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"

namespace {

class IntroTest : public fighttest::FightSceneWideTest {
protected:
    GamePlay* Intro(bool music = true) {
        f = Open({.tutorial = 1, .tutorial2 = 1, .music = music});
        if (f) hero = f->Heroes[0].get();
        return f;
    }
    double Now() { return h.director().gameTime(); }
    // One frame; the game time of the car's stop is kept.
    void Step() {
        h.frame();
        if (f->Tutorial == 3 && stop < 0) stop = Now();
    }
    // Frames until `done` holds (at most `seconds`); the game time it first held at.
    double Until(const std::function<bool()>& done, double seconds = 30) {
        const double end = Now() + seconds;
        while (!done() && Now() < end) Step();
        EXPECT_TRUE(done());
        return Now();
    }
    // Frames until `t` seconds after `start`.
    void RunTo(double start, double t) {
        while (Now() - start < t - 1e-6) Step();
    }
    double HitTime() {
        return Until([this] { return hero->getheroActionState() == StateKnockedDown; });
    }
    int Effects(const std::string& file) {
        int n = 0;
        for (const eng::Audio::Call& call : h.sounds())
            if (call.op == "playEffect" && call.file == file) ++n;
        return n;
    }
    bool Says(eng::Label* label, const std::string& text) { return label->isVisible() && label->getString() == text; }

    GamePlay* f = nullptr;
    Character* hero = nullptr;
    double stop = -1;
};

TEST_F(IntroTest, TheCarStartsHitsTheHeroAndStopsPastTheBoss) {
    ASSERT_TRUE(Intro());
    Cars* car = f->TutorialCar.get();
    EXPECT_EQ(f->Tutorial, 1);
    EXPECT_TRUE(f->IsHoldGame);
    // The car waits until the hero has walked to -300, then drives off with its horn.
    Until([this] { return f->Tutorial == 2; });
    EXPECT_GE(hero->getPositionX(), At(-300, 0).x);
    EXPECT_LT(hero->getPositionX(), At(-296, 0).x);
    EXPECT_EQ(car->getCarState(), CarDriving);
    EXPECT_TRUE(car->getIsRun());
    EXPECT_EQ(car->GetActiveCar(), CarDriveThrough);
    EXPECT_FLOAT_EQ(car->getMoveX(), 10.0f * 2001 / 1334);
    EXPECT_EQ(Effects("CarBeap.mp3"), 1);
    EXPECT_FALSE(f->SkipButton->isVisible());

    // It runs the hero down: he falls in front of everybody, and the boss stands by the hostage.
    HitTime();
    EXPECT_EQ(hero->getLocalZOrder(), 101);  // its body one above the depth it is given
    EXPECT_EQ(f->TutorialGirl->getheroActionState(), StateHeld);
    EXPECT_FLOAT_EQ(f->TutorialBoss->getPositionX(), f->TutorialGirl->getPositionX() + 150.0f * 2001 / 1334);

    // It stops once past the boss, only while it drives.
    Until([this] { return f->Tutorial == 3; });
    EXPECT_GE(car->getPositionX(), f->TutorialBoss->getPositionX() + 150.0f * 2001 / 1334);
    EXPECT_EQ(car->getCarState(), CarStopped);
    EXPECT_FALSE(car->getIsRun());
    EXPECT_FALSE(car->getIsEnemy());
    EXPECT_EQ(car->GetActiveCar(), CarParked);
    EXPECT_EQ(car->getMoveX(), 0);
    EXPECT_EQ(Effects("CarBeap.mp3"), 1);
}

TEST_F(IntroTest, TheSceneFromTheHitToTheFirstTutorial) {
    ASSERT_TRUE(Intro());
    // The waiting half of the wave stays where the set-up put it.
    std::vector<std::pair<Character*, eng::Vec2>> waiting;
    for (const auto& e : f->Enemies)
        if (!e->getIsLive()) waiting.emplace_back(e.get(), e->getPosition());
    ASSERT_FALSE(waiting.empty());
    const double hit = HitTime();
    // The skip button comes 0.5 s after the hit, with the hostage's cry.
    RunTo(hit, 0.45);
    EXPECT_FALSE(f->SkipButton->isVisible());
    EXPECT_FALSE(f->SkipButton->isEnabled());
    RunTo(hit, 0.55);
    EXPECT_TRUE(f->SkipButton->isVisible());
    EXPECT_TRUE(f->SkipButton->isEnabled());
    EXPECT_TRUE(f->SkipSprite->isVisible());
    EXPECT_TRUE(Says(f->TalkLabel.get(), "Ahhh....!"));
    EXPECT_EQ(f->TalkBubble->getPosition(), At(-290, 90));
    RunTo(hit, 1.9);
    EXPECT_TRUE(Says(f->TalkLabel.get(), "Help Me....!"));
    EXPECT_EQ(f->TalkLabel->getPosition(), At(-370, 90));
    // She is taken into the car; the hero gets up at 5.5 s, runs at the car and is knocked down
    // again at 7.2 s.
    RunTo(hit, 4.55);
    EXPECT_FALSE(f->TutorialGirl->isVisible());
    EXPECT_TRUE(f->TutorialBoss->isVisible());
    RunTo(hit, 4.75);
    EXPECT_FALSE(f->TutorialBoss->isVisible());
    RunTo(hit, 5.45);
    EXPECT_EQ(hero->getheroActionState(), StateKnockedDown);
    RunTo(hit, 5.55);
    EXPECT_EQ(hero->getheroActionState(), StateGettingUp);
    RunTo(hit, 7.22);
    EXPECT_NEAR(hero->getPositionX(), At(300, 0).x, 1);
    RunTo(hit, 10.6);
    EXPECT_TRUE(Says(f->TalkLabel2.get(), "Let Her Go!"));
    EXPECT_EQ(f->TalkBubble2->getPosition(), At(-130, 0));

    // The boss's talk begins 8.6 s after the car's stop; his call sends the gang in at 9.8 s.
    ASSERT_GT(stop, hit);
    RunTo(stop, 8.65);
    EXPECT_TRUE(Says(f->TalkLabel.get(), "You Wanna Die Now?"));
    EXPECT_EQ(f->TalkBubble->getPosition(), At(320, 80));
    RunTo(stop, 8.6 + 7.35);
    EXPECT_TRUE(Says(f->TalkLabel.get(), "Not Easy To Fight With Me."));
    RunTo(stop, 8.6 + 9.85);
    EXPECT_TRUE(Says(f->TalkLabel.get(), "Every One! Beat Him Down! Go!"));
    EXPECT_FALSE(f->SkipButton->isVisible());
    EXPECT_FALSE(f->SkipButton->isEnabled());
    Character* first = f->Enemies[0].get();
    EXPECT_EQ(first->getheroActionState(), StateKnockedDown);
    EXPECT_TRUE(first->getIsRun());

    // The HUD slides in, the bars leave; the intro ends 14.1 s into the talk.
    RunTo(stop, 8.6 + 14.05);
    EXPECT_TRUE(f->IsIntro);
    EXPECT_EQ(hero->AvatarBarSprite->getPosition(), f->GetLocalBarMove(0));
    EXPECT_EQ(hero->AvatarEffectSprite->getPosition(), At(-530, 282));
    EXPECT_EQ(f->BlackBarTop->getOpacity(), 0);
    EXPECT_EQ(f->BlackBarTop->getPosition(), At(0, 500));
    EXPECT_EQ(f->BlackBarBottom->getPosition(), At(0, -500));
    EXPECT_EQ(h.engine().audio().musicFile(), "SoundTutorial.mp3");
    RunTo(stop, 8.6 + 14.15);
    EXPECT_FALSE(f->IsIntro);
    EXPECT_TRUE(f->IsTutorial1);
    EXPECT_GE(f->Tutorial, 4);
    EXPECT_EQ(h.engine().audio().musicFile(), "MapHK.mp3");
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 1);

    for (const auto& [e, at] : waiting) {
        EXPECT_EQ(e->getPosition(), at);
        EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    }
    // The gang stands where it ran to, each enemy's HP bars over its head.
    for (size_t i = 0; i < f->Enemies.size(); ++i) {
        Character* e = f->Enemies[i].get();
        if (!e->getIsLive()) continue;
        SCOPED_TRACE(i);
        const float facing = static_cast<float>(e->getHuongHero());
        EXPECT_NEAR(e->HpBarBack->getPositionX(), e->getPositionX() + 10.0f * 2001 / 1334 * facing, 0.5f);
        EXPECT_NEAR(e->HpBarBack->getPositionY(), e->getPositionY() + 180.0f * 900 / 768, 0.5f);
        EXPECT_EQ(e->HpBar->getPosition(), e->HpBarBack->getPosition());
    }
}

TEST_F(IntroTest, TheSkipEndsTheIntroThreeAndAHalfSecondsLater) {
    // The earliest press (as soon as the button shows) and one in the middle of the car's scene.
    for (double after : {0.52, 9.0}) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(Intro());
        stop = -1;
        const double hit = HitTime();
        RunTo(hit, after);
        const int clicks = Effects("BtClick.wav");
        ASSERT_TRUE(h.tapNode("SkipButton"));
        const double skip = Now();
        EXPECT_FALSE(f->SkipButton->isVisible());
        EXPECT_FALSE(f->SkipButton->isEnabled());
        EXPECT_FALSE(f->SkipSprite->isVisible());
        EXPECT_FALSE(f->TalkBubble->isVisible());
        EXPECT_FALSE(f->TutorialGirl->isVisible());
        EXPECT_FALSE(f->TutorialBoss->isVisible());
        EXPECT_EQ(hero->HeroSkeleton->getCurrentAnimation(), "Lee_Idle");
        EXPECT_EQ(Effects("BtClick.wav"), clicks + 1);

        // The gang runs in at 0.2 s, the car is off the screen by 1.3 s.
        RunTo(skip, 0.15);
        EXPECT_NE(f->Enemies[0]->getheroActionState(), StateKnockedDown);
        RunTo(skip, 0.25);
        EXPECT_EQ(f->Enemies[0]->getheroActionState(), StateKnockedDown);
        RunTo(skip, 1.35);
        EXPECT_EQ(f->TutorialCar->getPositionX(), At(1000, 0).x);
        // The HUD slides in from 2.0 s; the intro still runs until 3.5 s.
        RunTo(skip, 2.85);
        EXPECT_EQ(hero->AvatarBarSprite->getPosition(), f->GetLocalBarMove(0));
        RunTo(skip, 3.45);
        EXPECT_TRUE(f->IsIntro);
        // The car caught on its drive never stops there.
        EXPECT_EQ(f->Tutorial, after < 1 ? 2 : 3);
        RunTo(skip, 3.55);
        EXPECT_FALSE(f->IsIntro);
        EXPECT_TRUE(f->IsTutorial1);
        EXPECT_EQ(f->Tutorial, 5);  // the first hint opened in the frame the intro ended

        // No step of the scene comes back later: no talk, no second hand-over.
        for (int i = 0; i < 60 * 20; ++i) {
            h.frame();
            ASSERT_FALSE(Says(f->TalkLabel.get(), "Every One! Beat Him Down! Go!"));
            ASSERT_FALSE(f->TutorialBoss->isVisible());
            ASSERT_FALSE(Says(f->TalkLabel2.get(), "Let Her Go!"));
        }
        EXPECT_EQ(f->Tutorial, 10);
    }
}

TEST_F(IntroTest, WithTheSoundOffNoHornAndNoMusic) {
    ASSERT_TRUE(Intro(false));
    HitTime();
    EXPECT_EQ(Effects("CarBeap.mp3"), 0);
    RunTo(Now(), 1);
    ASSERT_TRUE(h.tapNode("SkipButton"));
    Until([this] { return !f->IsIntro; });
    EXPECT_EQ(h.engine().audio().musicFile(), "");
    EXPECT_EQ(Effects("BtClick.wav"), 0);
}

}  // namespace
