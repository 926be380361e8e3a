// The fight's start as the player sees it: both sides run in, the HUD blocks slide into their slots
// by 0.8 s, the banner plays and is gone at 1.8 s, and at 2.5 s the fight is released with its
// controls, clock and counters; the modes' own starts and the second tutorial's first step.
#include <string>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"

namespace {

class FightStartTest : public fighttest::FightSceneWideTest {
protected:
    GamePlay* Start(const Fight& fight) {
        GamePlay* f = Open(fight);
        start_ = h.director().gameTime();
        return f;
    }
    // Frames until `t` seconds after the fight opened.
    void RunTo(double t) {
        while (h.director().gameTime() - start_ < t - 1e-6) h.frame();
    }
    // A design scale as the node's scale on this frame.
    float SX(float s) const { return s * 2001 / 1334; }
    float SY(float s) const { return s * 900 / 768; }

    double start_ = 0;
};

TEST_F(FightStartTest, TheRunInTimeline) {
    fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Start({.mode = 4, .map = 5});
    ASSERT_EQ(f->Heroes.size(), 2u);
    Character* lee = f->Heroes[0].get();
    Character* stone = f->Heroes[1].get();
    // Running in, neither steered nor hit; the fight held.
    EXPECT_EQ(lee->getheroActionState(), StateKnockedDown);
    EXPECT_TRUE(lee->getIsRun());
    EXPECT_TRUE(f->IsHoldGame);

    // Half way through the slide, the HUD blocks are still on their way.
    RunTo(0.4);
    EXPECT_LT(lee->AvatarBarSprite->getPositionX(), f->GetLocalBarMove(0).x);
    EXPECT_GT(lee->AvatarBarSprite->getPositionX(), f->GetLocalBar(0).x);
    RunTo(0.8);
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        Character* c = f->Heroes[static_cast<size_t>(slot)].get();
        EXPECT_EQ(c->FaceSkeleton->getPosition(), f->GetLocalIconMove(slot));
        EXPECT_EQ(c->AvatarBarSprite->getPosition(), f->GetLocalBarMove(slot));
        EXPECT_EQ(c->HpBarBack->getPosition(), f->GetLocalProgressMove(slot));
        EXPECT_EQ(c->HpBar->getPosition(), f->GetLocalProgressMove(slot));
        EXPECT_EQ(c->LostHpBar->getPosition(), f->GetLocalProgressMove(slot));
        EXPECT_EQ(c->HpLabel->getPosition(), f->GetLocalLabelMove(slot));
        EXPECT_EQ(c->ComboBar->getPosition(), f->GetLocalComboProgMove(slot));
        EXPECT_EQ(c->ComboBarBack->getPosition(), f->GetLocalComboProgMove(slot));
    }
    EXPECT_EQ(lee->AvatarEffectSprite->getPosition(), At(-530, 282));
    EXPECT_EQ(stone->AvatarEffectSprite->getPosition(), At(185, 287));

    // The hero arrives after 1.5 s, the partner 0.3 s later, and each is ready again.
    RunTo(1.5);
    EXPECT_EQ(lee->getPosition(), f->GetRunPointHero(0, false));
    EXPECT_EQ(lee->getheroActionState(), StateReady);
    EXPECT_NE(stone->getPosition(), f->GetRunPointHero(1, false));
    RunTo(1.8);
    EXPECT_EQ(stone->getPosition(), f->GetRunPointHero(1, false));
    EXPECT_EQ(stone->getRandomMove(), f->GetRunPointHero(1, false));
    // The banner's text is gone at 1.8 s, zoomed out for its next show.
    EXPECT_FALSE(f->BannerText->isVisible());
    EXPECT_FLOAT_EQ(f->BannerText->getScaleX(), SX(10));

    // Still held just before 2.5 s: no pause button, no pad, the clock unseen.
    RunTo(2.45);
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_FALSE(f->PauseButton->isVisible());
    EXPECT_FALSE(f->MovePadBase->isVisible());
    EXPECT_EQ(f->TimeSpecSkill, 0);
    RunTo(2.5);
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_TRUE(f->PauseButton->isVisible());
    EXPECT_TRUE(f->PauseButton->isEnabled());
    EXPECT_TRUE(f->MovePadBase->isVisible());
    EXPECT_TRUE(f->ChangeButton->isVisible());
    EXPECT_TRUE(f->ChangeButton->isEnabled());
    EXPECT_TRUE(f->MarkerLabel->isVisible());
    EXPECT_EQ(f->MarkerLabel->getPosition(),
              eng::Vec2(lee->getPositionX() + SX(20), lee->getPositionY() + SY(175)));
    // Ready 10 s after the release; the story rule counts it down from that frame on.
    EXPECT_NEAR(f->TimeSpecSkill, 10, 1.5f / 60);
    EXPECT_TRUE(f->SpecButton->isVisible());
    EXPECT_FALSE(f->SpecButton->isEnabled());  // until it has cooled down
    // The controls have grown in by 2.7 s, and the move pad has faded to 200 by 3 s.
    RunTo(3.0);
    EXPECT_FLOAT_EQ(f->AttackButton->getScaleX(), SX(1.25f));
    EXPECT_EQ(f->AttackButton->getOpacity(), 140);
    EXPECT_EQ(f->AttackIcon->getOpacity(), 255);
    EXPECT_EQ(f->SpecButton->getOpacity(), 140);
    EXPECT_FLOAT_EQ(f->SpecRing->getScaleY(), SY(1));
    EXPECT_EQ(f->MovePadBase->getOpacity(), 200);
    EXPECT_FLOAT_EQ(f->MovePadBase->getScaleX(), SX(0.75f));
    EXPECT_EQ(f->MovePadThumb->getOpacity(), 200);
    // Mode 4 has a clock.
    EXPECT_EQ(f->TimeLabel->getOpacity(), 255);
    EXPECT_FLOAT_EQ(f->TimeLabel->getScaleX(), SX(1.15f));
}

TEST_F(FightStartTest, TheBannerPlaysAndEndsZoomedOut) {
    GamePlay* f = Start({.mode = 1, .map = 3});
    // The stroke fills in its first quarter second; the text swells and settles.
    RunTo(0.25);
    EXPECT_FLOAT_EQ(f->BannerBrushBar->getPercentage(), 100);
    EXPECT_EQ(f->BannerBrushBar->getPosition(), At(0, 50));
    RunTo(0.4);
    EXPECT_EQ(f->BannerText->getOpacity(), 255);
    EXPECT_TRUE(f->BannerText->isVisible());
    RunTo(1.2);
    EXPECT_EQ(f->BannerBrush->getOpacity(), 222);
    RunTo(1.75);
    EXPECT_EQ(f->BannerBrushBar->getOpacity(), 0);
    RunTo(1.85);
    EXPECT_EQ(f->BannerBrush->getOpacity(), 0);
    // The banner can be played again, from nothing for the delay.
    f->RunStartGame(2);
    const double again = h.director().gameTime() - start_;
    RunTo(again + 1.9);
    EXPECT_EQ(f->BannerText->getOpacity(), 0);
    RunTo(again + 2.5);
    EXPECT_EQ(f->BannerText->getOpacity(), 255);
    RunTo(again + 3.85);
    EXPECT_FALSE(f->BannerText->isVisible());
}

TEST_F(FightStartTest, TheWaveRunsInButItsWaitingHalf) {
    GamePlay* f = Open({.mode = 1, .map = 11, .level = 3});
    ASSERT_EQ(f->Enemies.size(), 8u);
    std::vector<eng::Vec2> from;
    for (const auto& e : f->Enemies) from.push_back(e->getPosition());
    // The last runs in by 2.4 s; the fight (and with it the enemies' thinking) starts at 2.5 s.
    h.advance(2.45);
    for (size_t i = 0; i < f->Enemies.size(); ++i) {
        SCOPED_TRACE(i);
        Character* e = f->Enemies[i].get();
        if (i < 4) {
            // 1000 units along its facing, staggered by 0.3 s; ready once there (and idle at its
            // next frame of the fight).
            const float facing = static_cast<float>(e->getHuongHero());
            EXPECT_EQ(e->getPosition(), eng::Vec2(from[i].x + SX(1000) * facing, from[i].y));
            EXPECT_LE(e->getheroActionState(), StateIdle);
        } else {
            EXPECT_EQ(e->getPosition(), from[i]);
            EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
        }
    }
}

TEST_F(FightStartTest, EachEventModeStartsItsOwnWay) {
    {
        SCOPED_TRACE("mode 12: the hero runs to the middle, the first lane goes");
        GamePlay* f = Start({.mode = 12, .map = 45});
        Character* hero = f->Heroes[0].get();
        EXPECT_EQ(hero->getLocalZOrder(), 2);  // drawn at depth 1, the body one above
        Character* runner = f->Enemies[0].get();
        EXPECT_EQ(runner->getheroActionState(), StateMoving);
        EXPECT_EQ(runner->getHuongHero(), -1);
        EXPECT_FLOAT_EQ(runner->getMoveX(), SX(-5));
        EXPECT_TRUE(runner->getIsRun());
        RunTo(2.5);
        EXPECT_EQ(hero->getPosition(), At(0, -70));
        EXPECT_TRUE(f->IsRunLane1);
        EXPECT_FALSE(f->IsRunLane2);
        EXPECT_EQ(f->TargetCaption->getString(), "Enemy");
        EXPECT_FLOAT_EQ(f->PickUpButton->getScaleX(), SX(1.2f));
        RunTo(2.8);
        EXPECT_EQ(f->PointsLabel->getOpacity(), 255);
        EXPECT_EQ(f->CounterPanel->getOpacity(), 180);
        EXPECT_TRUE(f->CounterPanel->isVisible());
        EXPECT_EQ(f->TimeLabel->getOpacity(), 255);
    }
    {
        SCOPED_TRACE("mode 14: five points of life, a longer reach");
        GamePlay* f = Start({.mode = 14, .map = 44});
        Character* hero = f->Heroes[0].get();
        EXPECT_FLOAT_EQ(hero->GetHeroHp(), 5);
        EXPECT_FLOAT_EQ(hero->GetTotalHeroHp(), 5);
        EXPECT_EQ(hero->HpLabel->getString(), "5");
        RunTo(2.5);
        EXPECT_FLOAT_EQ(hero->getRangeAtk(), SX(160));
        EXPECT_TRUE(f->SpecButton->isVisible());
        // Ready 10 s after the release; the fight's first frame has begun the count.
        EXPECT_GT(f->TimeSpecSkill, 9.9f);
        EXPECT_LE(f->TimeSpecSkill, 10);
    }
    {
        SCOPED_TRACE("mode 11: traffic starts");
        GamePlay* f = Start({.mode = 11, .map = 12});
        EXPECT_FALSE(f->IsRunCars);
        for (const eng::RefPtr<Cars>& car : f->ListCars) EXPECT_EQ(car->GetActiveCar(), CarParked);
        RunTo(2.5);
        // The release lets the traffic go: every car sets off in the fight's first frame.
        for (const eng::RefPtr<Cars>& car : f->ListCars) EXPECT_EQ(car->GetActiveCar(), CarDriveThrough);
        EXPECT_FALSE(f->IsRunCars);
        EXPECT_EQ(f->TargetCaption->getString(), "Cars");
    }
    {
        SCOPED_TRACE("mode 15: the car drives in and then steers");
        GamePlay* f = Start({.mode = 15, .map = 55});
        ASSERT_NE(f->HeroCar, nullptr);
        RunTo(0.8);
        const eng::Vec2 icon = f->GetLocalIconMove(0);
        EXPECT_EQ(f->HeroCar->AvatarSprite->getPosition(), eng::Vec2(icon.x - SX(10), icon.y + SY(30)));
        EXPECT_EQ(f->HeroCar->HpBar->getPosition(), f->GetLocalProgressMove(0));
        EXPECT_EQ(f->HeroCar->GetActiveCar(), CarParked);
        RunTo(2.5);
        EXPECT_EQ(f->HeroCar->getPosition(), f->GetRunPointHero(0, false));
        EXPECT_EQ(f->HeroCar->GetActiveCar(), CarDriveThrough);
        EXPECT_TRUE(f->IsRunLane1);
    }
}

TEST_F(FightStartTest, TheSecondTutorialsFirstStepLeavesThePadAndPauseToItsHints) {
    GamePlay* f = Start({.mode = 1, .map = 2, .tutorial = 0, .tutorial2 = 1});
    ASSERT_TRUE(f->IsTutorial2);
    RunTo(2.5);
    // The step is taken, and the frame that sees it opens the first hint at once.
    EXPECT_EQ(f->Tutorial2, 3);
    EXPECT_TRUE(f->TutorialOverlay->isVisible());
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_FALSE(f->AttackButton->isEnabled());
    EXPECT_FALSE(f->SpecButton->isVisible());
    EXPECT_FALSE(f->SpecButton->isEnabled());
    EXPECT_FALSE(f->MovePadBase->isVisible());
    EXPECT_FALSE(f->PauseButton->isVisible());
}

}  // namespace
