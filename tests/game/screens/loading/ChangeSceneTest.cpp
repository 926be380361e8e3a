#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "fight/GamePlay.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "save/StoredKeys.h"
#include "support/Harness.h"

namespace {

class ChangeSceneTest : public ::testing::Test {
protected:
    explicit ChangeSceneTest(uint32_t seed = 12345) : h([seed] {
        harness::Harness::Options o;
        o.seed = seed;
        return o;
    }()) {}

    // The loading screen with the fight tutorials finished, a first hero at level 1.
    ChangeScene* Open(bool endGame, int tutorial = 0, int tutorial2 = 0) {
        h.store().setInteger(kUserTutorial, tutorial);
        h.store().setInteger(kUserTutorial2, tutorial2);
        h.store().setString(kUserLastHero, "Lee");
        h.runScene(ChangeScene::createScene(endGame));
        return Screen();
    }
    template <class T>
    T* Running() {
        eng::Scene* s = h.scene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* l = dynamic_cast<T*>(child)) return l;
        return nullptr;
    }
    ChangeScene* Screen() { return Running<ChangeScene>(); }
    // Game time at which a T first runs, checked frame by frame.
    template <class T>
    std::optional<double> WhenRunning(double limit) {
        while (h.director().gameTime() < limit) {
            h.frame();
            if (Running<T>()) return h.director().gameTime();
        }
        return std::nullopt;
    }

    harness::Harness h;
};

TEST_F(ChangeSceneTest, OpensTheFightAfterItsTime) {
    h.store().setBool(kUserMusic, true);
    h.engine().audio().playMusic("BgSound.mp3", true);
    ChangeScene* s = Open(false);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(ENDGAME);
    EXPECT_EQ(h.engine().audio().musicState(), eng::Audio::MusicState::Stopped);  // it plays nothing
    // A first hero at level 1 and no points waiting: the skill tip.
    EXPECT_EQ(s->TipLabel->getString(), "Tips : Upgrade heroes to Lv5-10-15 to get new skill!");
    EXPECT_EQ(s->PlayerLevel, 1);
    const auto opened = WhenRunning<GamePlay>(9);
    ASSERT_TRUE(opened);
    EXPECT_NEAR(*opened, ChangeScene::kDuration, 2.0 / 60);
}

TEST_F(ChangeSceneTest, OpensTheResultScreenWithItsFlag) {
    Open(true);
    EXPECT_TRUE(ENDGAME);
    const auto opened = WhenRunning<EndGame>(9);
    ASSERT_TRUE(opened);
    EXPECT_NEAR(*opened, ChangeScene::kDuration, 2.0 / 60);
}

TEST_F(ChangeSceneTest, TipLineAndLoadingWordTimeline) {
    ChangeScene* s = Open(false);
    h.frame();  // the screen's first frame
    EXPECT_EQ(s->Background->getOpacity(), 0);
    EXPECT_FALSE(s->LoadingLabel->isVisible());
    h.advance(0.65);
    EXPECT_EQ(s->TipShade->getOpacity(), 200);
    EXPECT_EQ(s->TipLabel->getOpacity(), 255);
    EXPECT_TRUE(s->LoadingLabel->isVisible());
    h.advance(0.5);
    EXPECT_EQ(s->Background->getOpacity(), 150);  // it stays dimmed
    EXPECT_TRUE(s->Background->getImage() == "BgGame1.png" || s->Background->getImage() == "BgGame2.png");
    h.advance(6.4);  // 7.55 s: the tip line is going
    EXPECT_LT(s->Background->getOpacity(), 150);
    EXPECT_EQ(s->LoadingLabel->getNumberOfRunningActions(), 1u);  // the blinks stopped, one fade left
}

TEST_F(ChangeSceneTest, ControlLessonAtTheLastStepOfTheFirstTutorial) {
    ChangeScene* s = Open(false, 10, 1);
    ASSERT_TRUE(s->PadHand);
    EXPECT_FALSE(s->ComboTitles[0]);
    EXPECT_EQ(s->TipLabel->getString(), "Tips : Do You Know How To Controll Hero?");
    // The pad stands 300 units from the left edge, 80 below the centre.
    EXPECT_EQ(s->PadBase->getPosition(), eng::Vec2(300, 384 - 80));
    const eng::Vec2 handStart = s->PadHand->getPosition();
    h.frame();
    h.advance(0.65);  // the buttons are still to come
    EXPECT_EQ(s->AttackFrame->getScaleX(), 0);
    float furthest = handStart.x;
    while (h.director().gameTime() < 6.45) {
        h.frame();
        furthest = std::max(furthest, s->PadHand->getPositionX());
    }
    EXPECT_FLOAT_EQ(furthest, handStart.x + 100);  // each swipe ends at the same point
    EXPECT_EQ(s->PadHand->getPosition(), handStart);
    EXPECT_EQ(s->PadHand->getOpacity(), 255);
    EXPECT_FLOAT_EQ(s->AttackFrame->getScaleX(), 1.25f);  // a larger ring for the attack button
    EXPECT_FLOAT_EQ(s->KickFrame->getScaleX(), 1.0f);
    EXPECT_EQ(s->ButtonHand->getOpacity(), 255);
    h.advance(0.55);  // 7.0 s: the hide has ended
    for (eng::Node* n : {static_cast<eng::Node*>(s->PadBase), static_cast<eng::Node*>(s->PadHand),
                         static_cast<eng::Node*>(s->AttackIcon), static_cast<eng::Node*>(s->ComboCaption),
                         static_cast<eng::Node*>(s->MoveHintBottom)})
        EXPECT_EQ(n->getOpacity(), 0) << n->getName();
    EXPECT_FLOAT_EQ(s->AttackFrame->getScaleX(), 1.25f);  // only faded
}

// The second tutorial always shows one of the two lessons; the seed decides which (seed 1 draws
// the combo lesson, seed 2 the control lesson).
class ComboLessonTest : public ChangeSceneTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    ComboLessonTest() : ChangeSceneTest(GetParam()) {}
};

TEST_P(ComboLessonTest, SecondTutorialShowsALesson) {
    ChangeScene* s = Open(false, 0, 1);
    ASSERT_NE(s->Tip.Shows(), TipRule::Lesson::None);
    if (s->Tip.Shows() == TipRule::Lesson::Control) {
        EXPECT_TRUE(s->PadHand);
        return;
    }
    EXPECT_EQ(s->TipLabel->getString(), "Tips : Do You Know Unlock Combo?");
    ASSERT_EQ(s->ComboKeys.size(), 12u);  // two, three and four attacks, each with its skill
    EXPECT_EQ(s->ComboKeys[2]->getImage(), "QuickKick.png");
    EXPECT_EQ(s->ComboKeys[6]->getImage(), "TigerPunch.png");
    EXPECT_EQ(s->ComboKeys[11]->getImage(), "DragonKick.png");
    EXPECT_EQ(s->ComboTitles[1]->getString(), "Skill Combo II");
    EXPECT_EQ(s->ComboTitles[0]->getPosition(), eng::Vec2(140, 384 + 150));
    h.frame();
    h.advance(0.85);
    EXPECT_EQ(s->ComboTitles[2]->getOpacity(), 255);
    EXPECT_EQ(s->ComboKeys[11]->getOpacity(), 255);
    h.advance(6.0);  // 6.85 s
    EXPECT_EQ(s->ComboRequirements[0]->getOpacity(), 0);
    EXPECT_EQ(s->ComboKeys[0]->getOpacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ComboLessonTest, ::testing::Values(1u, 2u));

}  // namespace
