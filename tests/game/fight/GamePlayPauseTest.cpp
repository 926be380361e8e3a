// The overlays that stop the fight, played through taps and the scripted host: the pause menu
// freezing and thawing the combatants, cars and scene (also from the pause key), Replay with its
// video, countdown and fresh fight, Home, "End", the reward watch when no video is ready, when one
// ends without a reward and when the host's word is an earlier video's, and the revival.
#include <string>

#include "FightTesting.h"
#include "kit/DesignLayout.h"
#include "engine/actions/Actions.h"
#include "engine/input/InputMap.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/loading/ChangeScene.h"
#include "screens/home/HomeMenu.h"
#include "save/AdmobHelper.h"

namespace {

class PauseMenuTest : public fighttest::FightSceneWideTest {
protected:
    // The pause menu opened and unfolded.
    void Pause() {
        Tap("PauseButton");
        h.advance(0.25);
    }
    // The replay offer up, from the pause menu.
    void OfferReplay() {
        Pause();
        Tap("ReplayButton");
        h.advance(0.15);
    }
    int VideosShown(const std::string& video) const {
        int n = 0;
        for (const eng::Host::Call& call : h.hostCalls())
            if (call.op == "showVideo" && call.video == video) ++n;
        return n;
    }
    // Frames until the countdown's "3" shows; false when it never does.
    bool UntilCountdown() {
        for (int i = 0; i < 10; ++i) {
            if (Layer() && Layer()->CountdownLabel->isVisible()) return true;
            h.frame();
        }
        return false;
    }
};

TEST_F(PauseMenuTest, ThePauseMenuFreezesEveryCombatantCarAndTheSceneAndResumeThawsThem) {
    GamePlay* f = Released({.mode = 1, .map = 11, .level = 3});
    ASSERT_FALSE(f->Enemies.empty());
    ASSERT_EQ(f->CountCars, 1);
    ASSERT_EQ(f->ListCars.size(), 1u);
    Character* hero = f->Heroes[0].get();
    Cars* car = f->ListCars[0].get();
    // Things in motion: the hero, the car, and a step of the scene's own.
    hero->runAction(eng::MoveBy::create(2, {200, 0}));
    car->runAction(eng::MoveBy::create(2, {-200, 0}));
    bool sceneStep = false;
    f->runAction(eng::Sequence::create(eng::DelayTime::create(0.6), eng::CallFunc::create([&] { sceneStep = true; })));

    Pause();
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_TRUE(f->isPaused());
    for (const auto* list : {&f->Heroes, &f->Enemies})
        for (const auto& c : *list) EXPECT_TRUE(c->isPaused()) << c->getName();
    EXPECT_TRUE(car->isPaused());
    EXPECT_TRUE(f->Dimmer->isVisible());
    EXPECT_EQ(f->Dimmer->getOpacity(), 100);
    EXPECT_TRUE(f->PauseTitle->isVisible());
    EXPECT_FALSE(f->PauseButton->isVisible());
    for (eng::MenuItemImage* b : {f->ResumeButton.get(), f->ReplayButton.get(), f->HomeButton.get()}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isEnabled());
    }
    EXPECT_EQ(h.engine().audio().musicState(), eng::Audio::MusicState::Paused);
    const eng::Vec2 heroAt = hero->getPosition();
    const eng::Vec2 carAt = car->getPosition();
    h.advance(1);
    EXPECT_EQ(hero->getPosition(), heroAt);
    EXPECT_EQ(car->getPosition(), carAt);
    EXPECT_FALSE(sceneStep);

    Tap("ResumeButton");
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_FALSE(f->isPaused());
    for (const auto* list : {&f->Heroes, &f->Enemies})
        for (const auto& c : *list) EXPECT_FALSE(c->isPaused()) << c->getName();
    EXPECT_FALSE(car->isPaused());
    EXPECT_TRUE(f->PauseButton->isVisible());
    EXPECT_TRUE(f->PauseButton->isEnabled());
    EXPECT_FALSE(f->ResumeButton->isEnabled());
    EXPECT_EQ(h.engine().audio().musicState(), eng::Audio::MusicState::Playing);
    h.advance(0.2);
    EXPECT_FALSE(f->Dimmer->isVisible());
    EXPECT_FALSE(f->PausePanel->isVisible());
    h.advance(0.3);
    EXPECT_TRUE(sceneStep);
    EXPECT_NE(hero->getPosition(), heroAt);
    EXPECT_NE(car->getPosition(), carAt);
}

TEST_F(PauseMenuTest, ThePauseKeyOpensTheMenuAndResumes) {
    eng::InputMap& map = eng::InputMap::instance();
    map.clear();
    map.setBindings(eng::InputMap::defaultBindings());
    GamePlay* f = Released({.mode = 1, .map = 3});
    auto pressP = [&] {
        map.press("P", h.engine().events());
        h.frame();
        map.release("P", h.engine().events());
        h.frame();
    };
    pressP();
    h.advance(0.25);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_TRUE(f->isPaused());
    pressP();
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_FALSE(f->isPaused());
    EXPECT_TRUE(f->PauseButton->isVisible());
    // And it pauses again.
    pressP();
    h.advance(0.25);
    EXPECT_TRUE(f->IsPauseGame);
    map.clear();
}

TEST_F(PauseMenuTest, ReplayWatchesAVideoCountsDownAndOpensTheSameFightAgain) {
    h.store().setString(kUserEnergy, "4;120");
    GamePlay* f = Released({.mode = 2, .map = 7, .level = 2, .hero = "Lee"});
    OfferReplay();
    // The dialog holds the replay offer over a stopped fight; the scene runs for its animation.
    EXPECT_TRUE(f->IsReplayMessage);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_FALSE(f->isPaused());
    EXPECT_TRUE(f->Heroes[0]->isPaused());
    EXPECT_FALSE(f->Dimmer->isVisible());
    EXPECT_FALSE(f->PausePanel->isVisible());
    EXPECT_TRUE(f->PauseButton->isVisible());
    EXPECT_FALSE(f->PauseButton->isEnabled());
    EXPECT_FALSE(f->AttackButton->isEnabled());
    EXPECT_EQ(f->MessageText1->getString(), "Watch Video to replay game.");
    EXPECT_EQ(f->MessageText2->getString(), "Or end this game now.");
    EXPECT_EQ(f->OkLabel->getString(), "Watch");
    EXPECT_EQ(f->CancelLabel->getString(), "End");
    EXPECT_EQ(f->MessageTitle->getString(), "MESSAGE");
    EXPECT_TRUE(f->OkButton->isVisible());
    EXPECT_TRUE(f->OkButton->isEnabled());

    Tap("OkButton");
    EXPECT_EQ(VideosShown("replay"), 1);
    EXPECT_FALSE(f->OkButton->isEnabled());
    h.advance(0.5);  // the video plays
    DeliverNextFrame("replay");
    ASSERT_TRUE(UntilCountdown());
    EXPECT_EQ(h.store().getInteger(kUserReplayReward), 0);  // taken up
    EXPECT_EQ(f->CountdownLabel->getString(), "3");
    h.advance(0.05);
    EXPECT_FALSE(f->MessagePanel->isVisible());
    EXPECT_TRUE(f->IsPauseGame);  // the offer still stands until the countdown ends
    h.advance(1.0);
    EXPECT_EQ(f->CountdownLabel->getString(), "2");
    h.advance(1.0);
    EXPECT_EQ(f->CountdownLabel->getString(), "1");
    h.advance(0.8);
    EXPECT_EQ(Layer(), f);
    h.advance(0.2);
    GamePlay* again = Layer();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, f);
    EXPECT_EQ(again->ModeGame, 2);
    EXPECT_EQ(again->LastMap, 7);
    EXPECT_EQ(again->GameLevel, 2);
    EXPECT_EQ(again->Heroes[0]->GetHeroName(), "Lee");
    EXPECT_TRUE(again->IsHoldGame);  // from its own start
    EXPECT_EQ(h.store().getString(kUserEnergy), "4;120");  // nothing charged
    EXPECT_EQ(VideosShown("replay"), 1);
}

TEST_F(PauseMenuTest, HomeLeavesForTheHomeScreenAndEndsTheFirstFightsTutorial) {
    GamePlay* f = Released({.mode = 1, .map = 1, .tutorial = 10});
    ASSERT_EQ(f->Tutorial, 10);
    Pause();
    Tap("HomeButton");
    EXPECT_TRUE(Showing<GamePlay>());
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 10);
    h.advance(0.1);
    EXPECT_TRUE(Showing<HomeMenu>());
    EXPECT_EQ(h.store().getInteger(kUserTutorial), 0);
    EXPECT_EQ(h.engine().audio().musicFile(), "BgSound.mp3");
    EXPECT_TRUE(h.engine().audio().musicLoops());
}

TEST_F(PauseMenuTest, EndOnTheReplayOfferStoresTheOutcomeAndLeavesForTheResult) {
    {
        SCOPED_TRACE("a story fight: a defeat");
        h.store().setInteger(kUserWinGame, 7);
        Released({.mode = 1, .map = 3});
        OfferReplay();
        Tap("CancelButton");
        EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
        // The result banner, then the loading screen.
        h.advance(3.5);
        EXPECT_TRUE(Showing<ChangeScene>());
    }
    {
        SCOPED_TRACE("an event fight: its score so far");
        GamePlay* f = Released({.mode = 11, .map = 12});
        f->CountPoints = 40;
        f->CountCoins = 60;
        OfferReplay();
        Tap("CancelButton");  // the fight's layer is gone with its scene from here on
        h.advance(3.5);
        EXPECT_EQ(h.store().getInteger(kUserWinGame), 40);
        EXPECT_EQ(h.store().getInteger(kUserEventCoins), 60);
        EXPECT_TRUE(Showing<ChangeScene>());
    }
}

TEST_F(PauseMenuTest, WithNoVideoReadyTheDialogStaysUpAndSaysSo) {
    GamePlay* f = Released({.mode = 1, .map = 3});
    OfferReplay();
    h.host().setReady(false);
    Tap("OkButton");
    h.advance(0.5);
    EXPECT_EQ(VideosShown("replay"), 0);
    EXPECT_TRUE(f->NoVideoLabel->isVisible());
    EXPECT_EQ(f->NoVideoLabel->getString(), "No video is ready now. Try again later.");
    EXPECT_EQ(f->NoVideoLabel->getBMFontFilePath(), f->MessageText1->getBMFontFilePath());
    // The fight stays stopped under the open dialog.
    EXPECT_TRUE(f->MessagePanel->isVisible());
    EXPECT_TRUE(f->IsShowMessage);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_TRUE(f->Heroes[0]->isPaused());
    EXPECT_TRUE(f->Enemies[0]->isPaused());
    // Trying again once a video is ready shows it.
    EXPECT_TRUE(f->OkButton->isEnabled());
    h.host().setReady(true);
    Tap("OkButton");
    EXPECT_EQ(VideosShown("replay"), 1);
    EXPECT_FALSE(f->NoVideoLabel->isVisible());
}

// A replay or continue whose video's reward could not be kept is not shown: the dialog says why,
// the fight stays stopped, and once the store saves again the video is shown.
TEST_F(PauseMenuTest, AVideoWhoseRewardCannotBeKeptIsRefusedAndTheDialogSaysWhy) {
    GamePlay* f = Released({.mode = 1, .map = 3});
    OfferReplay();
    h.host().setReady(true);
    h.store().close();
    Tap("OkButton");
    h.advance(0.5);
    EXPECT_EQ(VideosShown("replay"), 0);
    EXPECT_TRUE(f->NoVideoLabel->isVisible());
    EXPECT_EQ(f->NoVideoLabel->getString(),
              "The reward cannot be kept now:\nthe settings cannot be saved: the settings file is not open.");
    // It stays inside the dialog's panel (540 design units of its 590), on two lines.
    EXPECT_LE(f->NoVideoLabel->getContentSize().width * f->NoVideoLabel->getScaleX(),
              540 * DesignLayout::Current().UnitX() + 0.01f);
    EXPECT_FALSE(f->IsWatchVideo);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_TRUE(f->OkButton->isEnabled());
    ASSERT_TRUE(h.store().open(h.prefsPath()));
    Tap("OkButton");
    EXPECT_EQ(VideosShown("replay"), 1);
    EXPECT_FALSE(f->NoVideoLabel->isVisible());
}

TEST_F(PauseMenuTest, WithNoVideoReadyEndStillEndsTheFight) {
    h.store().setInteger(kUserWinGame, 1);  // an earlier fight's victory
    GamePlay* f = Released({.mode = 1, .map = 3});
    OfferReplay();
    h.host().setReady(false);
    Tap("OkButton");
    ASSERT_TRUE(f->NoVideoLabel->isVisible());
    Tap("CancelButton");
    // The defeat is stored and shown, then the loading screen leads to the result.
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
    EXPECT_EQ(f->BannerText->getImage(), "DefeatText.png");
    EXPECT_EQ(VideosShown("replay"), 0);
    h.advance(3.5);
    EXPECT_TRUE(Showing<ChangeScene>());
    EXPECT_TRUE(ENDGAME);
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
}

TEST_F(PauseMenuTest, AVideoOverWithoutItsRewardLetsThePlayerTryAgain) {
    GamePlay* f = Released({.mode = 1, .map = 3});
    OfferReplay();
    h.host().setComplete(false);
    Tap("OkButton");
    h.advance(1);
    EXPECT_FALSE(f->OkButton->isEnabled());
    h.host().setComplete(true);  // watched to its end, but it paid nothing
    h.frame();
    EXPECT_TRUE(f->OkButton->isEnabled());
    EXPECT_TRUE(f->MessagePanel->isVisible());
    EXPECT_FALSE(f->CountdownLabel->isVisible());
    EXPECT_TRUE(f->IsReplayMessage);
    Tap("OkButton");
    EXPECT_EQ(VideosShown("replay"), 2);
}

TEST_F(PauseMenuTest, AnEarlierVideosCompletionNeverReenablesOk) {
    GamePlay* f = Released({.mode = 1, .map = 3});
    OfferReplay();
    h.host().setComplete(true);  // what the host says of the video before
    Tap("OkButton");
    h.advance(1);
    EXPECT_FALSE(f->OkButton->isEnabled());
    // A second press starts no second video.
    Tap("OkButton");
    EXPECT_EQ(VideosShown("replay"), 1);
    // This video's own end does.
    h.host().setComplete(false);
    h.frame();
    EXPECT_FALSE(f->OkButton->isEnabled());
    h.host().setComplete(true);
    h.frame();
    EXPECT_TRUE(f->OkButton->isEnabled());
}

TEST_F(PauseMenuTest, TheContinueOfferRevivesTheFallenWithHalfTheirHitPoints) {
    fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Released({.mode = 3, .map = 5});
    ASSERT_EQ(f->Heroes.size(), 2u);
    // The enemies only guard, so no blow changes the bars watched below.
    for (const auto& e : f->Enemies) e->InitThink(100, 0, 0, 0);
    // Both heroes are out; the offer is made as the end of a fight makes it.
    for (const auto& hero : f->Heroes) {
        hero->SetHeroHp(0);
        hero->setheroActionState(StateBeaten);
    }
    f->MessageText1->setString("CONTINUE PLAY");
    f->OkLabel->setString("Yes");
    f->IsRecoverMessage = true;
    f->PauseButton->setEnabled(false);
    f->ShowMessage(true);
    h.advance(0.15);
    Tap("OkButton");
    EXPECT_EQ(VideosShown("recover"), 1);
    DeliverNextFrame("recover");
    ASSERT_TRUE(UntilCountdown());
    EXPECT_EQ(h.store().getInteger(kUserRecoverReward), 0);
    h.advance(2.9);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_FLOAT_EQ(f->Heroes[0]->GetHeroHp(), 0);
    h.advance(0.2);
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_FALSE(f->IsShowMessage);
    EXPECT_FALSE(f->IsRecoverMessage);
    EXPECT_TRUE(f->PauseButton->isEnabled());
    for (const auto& hero : f->Heroes) {
        SCOPED_TRACE(hero->GetHeroName());
        const float total = hero->GetTotalHeroHp();
        EXPECT_FLOAT_EQ(hero->GetHeroHp(), total * 0.5f);
        EXPECT_EQ(hero->HpLabel->getString(), std::to_string(static_cast<int>(total * 0.5f)));
        EXPECT_EQ(hero->getheroActionState(), StateGettingUp);
    }
    h.advance(0.5);
    // Up again: the controlled hero ready (and idle at the next frame of the fight), the partner
    // thinking again (it may already be on its way).
    EXPECT_LE(f->Heroes[0]->getheroActionState(), StateIdle);
    EXPECT_LE(f->Heroes[1]->getheroActionState(), StateMoving);
    // The bars run up to half: the HP bar in 1 s, the lost part after 0.8 s more.
    h.advance(1.5);
    for (const auto& hero : f->Heroes) {
        EXPECT_FLOAT_EQ(hero->HpBar->getPercentage(), 50);
        EXPECT_FLOAT_EQ(hero->LostHpBar->getPercentage(), 50);
        EXPECT_EQ(hero->HpBar->getOpacity(), 170);
    }
}

TEST_F(PauseMenuTest, AContinueOfferedForATimeOutAddsThirtySeconds) {
    GamePlay* f = Released({.mode = 2, .map = 5});
    const float hp = f->Heroes[0]->GetHeroHp();
    f->TimeLeft = 0;
    f->IsRecoverMessage = true;
    f->ShowMessage(true);
    h.advance(0.15);
    Tap("OkButton");
    DeliverNextFrame("recover");
    ASSERT_TRUE(UntilCountdown());
    h.advance(3.1);
    EXPECT_EQ(f->TimeLeft, 30);
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_FLOAT_EQ(f->Heroes[0]->GetHeroHp(), hp);  // nobody was out
}

}  // namespace
