// How a story fight ends, played through frames, taps and the scripted host: the clock of the timed
// modes and its time-out, a fall and the continue offer (once a fight, never in the first
// tutorial), the beaten running off and the next wave, a carried enemy put down, the victory, the
// banner with the interstitial's chance, the loading screen and the result screen that reads the
// stored outcome; the end of an event fight; a revived hero standing whole on the stage.
#include <string>

#include "StoryFightTesting.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/FightRewards.h"
#include "screens/home/HomeMenu.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "save/StoredTimers.h"

namespace {

class FightOutcomeTest : public fighttest::StoryFightTest {
protected:
    // Frames until the fight stops for its ending or its offer (at most `seconds`).
    void UntilStopped(GamePlay* f, double seconds) {
        const double end = h.director().gameTime() + seconds;
        while (!f->IsPauseGame && h.director().gameTime() < end) h.frame();
    }
};

TEST_F(FightOutcomeTest, TheClockRunsOutOnceForThirtyMoreSecondsAndThenEndsTheFight) {
    GamePlay* f = Released({.mode = 2, .map = 3});
    f->TimeLeft = 2;
    f->TimeSecond = 0;
    h.advance(1.05);
    EXPECT_EQ(f->TimeLabel->getString(), "01");
    EXPECT_FALSE(f->IsShowMessage);
    h.advance(1.05);
    // The next whole second shows "00" and opens the offer.
    EXPECT_EQ(f->TimeLeft, 0);
    EXPECT_EQ(f->TimeLabel->getString(), "00");
    EXPECT_TRUE(f->IsShowMessage);
    EXPECT_TRUE(f->IsRecoverMessage);
    EXPECT_TRUE(f->IsContinued);
    EXPECT_EQ(f->MessageText1->getString(), "CONTINUE PLAY");
    EXPECT_EQ(f->MessageText2->getString(), "WITH MORE 30 SECOND?");
    EXPECT_EQ(f->OkLabel->getString(), "Yes");
    EXPECT_EQ(f->CancelLabel->getString(), "No");
    EXPECT_FALSE(f->PauseButton->isEnabled());
    // The fight waits under the dialog.
    h.advance(3);
    EXPECT_EQ(f->TimeLeft, 0);
    EXPECT_TRUE(f->MessagePanel->isVisible());

    TakeOffer();
    EXPECT_EQ(f->TimeLeft, 30);
    EXPECT_FALSE(f->IsPauseGame);
    h.advance(1.05);
    EXPECT_EQ(f->TimeLabel->getString(), "29");
    // The next time-out ends the fight: no second offer.
    UntilStopped(f, 31);
    EXPECT_EQ(f->TimeLeft, 0);
    EXPECT_FALSE(f->IsShowMessage);
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
    EXPECT_EQ(Banner(f), "TimeOutText.png");
    h.advance(3.5);
    EXPECT_TRUE(Showing<ChangeScene>());
    EndGame* result = ResultScreen();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->WinGame, 0);
}

TEST_F(FightOutcomeTest, WithoutAClockAFallIsTheOnlyLossAndRefusingTheOfferIsADefeat) {
    h.store().setInteger(kUserEventCoins, 55);  // left from an event fight played before
    GamePlay* f = Released({.mode = 1, .map = 2});
    const int clock = f->TimeLeft;
    h.advance(5);
    EXPECT_EQ(f->TimeLeft, clock);
    EXPECT_FALSE(f->IsShowMessage);

    Character* hero = f->Heroes[0].get();
    Fell(hero);
    h.frame();
    ASSERT_TRUE(f->IsShowMessage);
    EXPECT_EQ(f->MessageText2->getString(), "WITH 50% HERO HEATH");
    // Everybody still standing rests while the offer is open.
    for (const auto& e : f->Enemies) {
        if (e->GetHeroHp() > 0) {
            EXPECT_EQ(e->getheroActionState(), StateIdle) << e->getName();
        }
    }
    h.advance(0.15);
    Tap("CancelButton");
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
    h.frame();
    EXPECT_EQ(Banner(f), "DefeatText.png");
    h.advance(3.5);
    ASSERT_TRUE(Showing<ChangeScene>());
    EndGame* result = ResultScreen();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->WinGame, 0);
    // A story fight leaves no coins for the result screen to pay.
    EXPECT_EQ(result->CoinReward, 0);
}

TEST_F(FightOutcomeTest, EitherHeroOfAPairFallingOpensTheOfferAndASecondFallEndsTheFight) {
    fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Released({.mode = 3, .map = 9});
    ASSERT_EQ(f->Heroes.size(), 2u);
    Fell(f->Heroes[1].get());
    h.frame();
    ASSERT_TRUE(f->IsShowMessage);
    TakeOffer();
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_FLOAT_EQ(f->Heroes[1]->GetHeroHp(), f->Heroes[1]->GetTotalHeroHp() * 0.5f);
    h.advance(1);
    Fell(f->Heroes[0].get());
    h.frame();
    EXPECT_FALSE(f->IsShowMessage);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
    EXPECT_EQ(Banner(f), "DefeatText.png");
}

TEST_F(FightOutcomeTest, TheEscortedPersonFallingOpensTheOffer) {
    GamePlay* f = Released({.mode = 5, .map = 5});
    ASSERT_EQ(f->Heroes.size(), 2u);
    ASSERT_TRUE(f->Heroes[1]->getIsVip());
    Fell(f->Heroes[1].get());
    h.frame();
    EXPECT_TRUE(f->IsShowMessage);
    EXPECT_TRUE(f->IsRecoverMessage);
}

TEST_F(FightOutcomeTest, WhileAFightTutorialCountsAFallEndsTheFightWithoutOfferOrInterstitial) {
    h.store().setBool(kUserShowAd, true);
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        h.engine().random().seed(seed);
        GamePlay* f = Released({.mode = 1, .map = 2, .tutorial = 10});
        Fell(f->Heroes[0].get());
        h.frame();
        EXPECT_FALSE(f->IsShowMessage);
        EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
        h.advance(3.5);
        EXPECT_TRUE(Showing<ChangeScene>());
    }
    EXPECT_EQ(HostCalls("showInterstitial"), 0);
}

TEST_F(FightOutcomeTest, TheBeatenRunOffAndWhenAllAreGoneTheNextWaveIsMade) {
    GamePlay* f = Released({.mode = 1, .map = 2});
    for (const auto& e : f->Enemies) {
        e->SetHeroHp(0);
        e->setheroActionState(StateBeaten);
        e->setIsLive(false);
    }
    h.frame();
    for (const auto& e : f->Enemies) {
        EXPECT_EQ(e->getheroActionState(), StateRunningOff) << e->getName();
        EXPECT_EQ(e->HpBarBack->getNumberOfRunningActions(), 1u) << e->getName();
    }
    h.advance(0.1);
    EXPECT_EQ(f->Enemies[0]->HpBar->getOpacity(), 0);
    EXPECT_EQ(f->Round, 1);
    // They run off the stage; once the last is gone the next wave is made, out of sight.
    const auto beaten = f->Enemies;
    h.advance(4);
    for (const auto& e : beaten) EXPECT_EQ(e->getheroActionState(), StateGone) << e->getName();
    EXPECT_EQ(f->Round, 2);
    EXPECT_TRUE(f->IsRoundOver);
    ASSERT_FALSE(f->Enemies.empty());
    for (const auto& e : f->Enemies) {
        EXPECT_NE(e, beaten[0]);
        EXPECT_GT(e->GetHeroHp(), 0);
    }
}

TEST_F(FightOutcomeTest, AHeroFightingAlonePutsDownTheEnemyItCarriesAndItRunsOffToo) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        GamePlay* f = Released({.mode = mode, .map = 3});
        Character* hero = f->Heroes[0].get();
        Character* carried = f->Enemies[0].get();
        hero->setIdLift(carried->GetHeroId());
        hero->setheroActionState(StateMoving);
        hero->setTimeGrab(0.5f);
        carried->setBeLift(true);
        carried->setheroActionState(StateLifted);
        carried->SetPostions({hero->getPositionX(), hero->getPositionY() + 132});
        for (const auto& e : f->Enemies) e->SetHeroHp(0);
        for (size_t i = 1; i < f->Enemies.size(); ++i) f->Enemies[i]->setheroActionState(StateGone);
        h.frame();
        if (mode == 2) {
            // Only the hero of mode 1 (or the pair of mode 3) puts it down: here the wave waits.
            EXPECT_EQ(carried->getheroActionState(), StateLifted);
            h.advance(2);
            EXPECT_EQ(f->Round, 1);
            continue;
        }
        EXPECT_FALSE(carried->getBeLift());
        EXPECT_EQ(carried->getheroActionState(), StateKnockedDown);
        EXPECT_EQ(hero->getIdLift(), 0);
        EXPECT_EQ(hero->getheroActionState(), StateReady);
        EXPECT_EQ(hero->getTimeGrab(), 0);
        h.advance(0.35);
        EXPECT_FLOAT_EQ(carried->getPositionY(), hero->getPositionY());
        h.advance(0.35);
        EXPECT_TRUE(carried->ShadowSprite->isVisible());
        h.advance(0.3);
        EXPECT_EQ(carried->getheroActionState(), StateRunningOff);
        h.advance(3);
        EXPECT_EQ(f->Round, 2);
    }
}

TEST_F(FightOutcomeTest, TheThirdWaveWonShowsTheVictoryAndLeavesForTheResultScreen) {
    GamePlay* f = Released({.mode = 1, .map = 2});
    f->Round = 3;
    ClearWave(f);
    h.frame();
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 1);
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_FALSE(f->PauseButton->isEnabled());
    EXPECT_EQ(f->Heroes[0]->getheroActionState(), StateIdle);
    EXPECT_EQ(Banner(f), "VictoryText.png");
    EXPECT_TRUE(f->BannerText->isVisible());
    EXPECT_EQ(f->BannerText->getLocalZOrder(), 3);
    EXPECT_EQ(f->BannerBrush->getLocalZOrder(), 1);
    EXPECT_EQ(f->BannerBrushBar->getLocalZOrder(), 2);
    h.advance(0.25);
    EXPECT_EQ(f->MovePadBase->getOpacity(), 0);
    EXPECT_EQ(f->MovePadThumb->getOpacity(), 0);
    EXPECT_FLOAT_EQ(f->BannerBrushBar->getPercentage(), 100);
    EXPECT_EQ(f->BannerBrush->getOpacity(), 222);
    h.advance(1.9);
    EXPECT_FLOAT_EQ(f->BannerText->getScaleX(), 1.6f);
    EXPECT_TRUE(Showing<GamePlay>());
    EXPECT_EQ(h.engine().audio().musicState(), eng::Audio::MusicState::Playing);
    h.advance(1.4);
    EXPECT_TRUE(Showing<ChangeScene>());
    EXPECT_EQ(h.engine().audio().musicState(), eng::Audio::MusicState::Stopped);
    EXPECT_TRUE(ENDGAME);
    EndGame* result = ResultScreen();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->WinGame, 1);
}

TEST_F(FightOutcomeTest, OnABossMapTheTimedModesWinAfterTheThirdWave) {
    GamePlay* f = Released({.mode = 4, .map = 11});
    ASSERT_TRUE(f->IsBossMap);
    f->Round = 3;
    ClearWave(f);
    for (const auto& car : f->ListCars) car->SetActiveCar(CarRetired);
    h.frame();
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 1);
    EXPECT_FALSE(f->IsBossRound);
}

TEST_F(FightOutcomeTest, HalfTheEndingsAfterTheFirstTutorialAskForAnInterstitial) {
    auto endings = [this](bool showAd) {
        h.store().setBool(kUserShowAd, showAd);
        const int before = HostCalls("showInterstitial");
        for (int i = 0; i < 12; ++i) {
            GamePlay* f = Released({.mode = 1, .map = 2});
            f->Round = 3;
            ClearWave(f);
            h.advance(3.6);
        }
        return HostCalls("showInterstitial") - before;
    };
    EXPECT_EQ(endings(false), 0);
    const int asked = endings(true);
    EXPECT_GE(asked, 2);
    EXPECT_LE(asked, 10);
}

TEST_F(FightOutcomeTest, AnEventFightEndsWithItsScore) {
    {
        SCOPED_TRACE("mode 14: the hero out");
        GamePlay* f = Released({.mode = 14, .map = 44});
        f->CountPoints = 35;
        f->CountCoins = 120;
        Fell(f->Heroes[0].get());
        f->CheckWinGame(fighttest::kFrame);
        EXPECT_EQ(h.store().getInteger(kUserWinGame), 35);
        EXPECT_EQ(h.store().getInteger(kUserEventCoins), 120);
        EXPECT_TRUE(f->IsRoundOver);
        EXPECT_TRUE(f->IsPauseGame);
        EXPECT_TRUE(f->IsEndRun);  // its runners keep running behind the banner
        EXPECT_EQ(Banner(f), "DefeatText.png");
        h.advance(3.5);
        EXPECT_TRUE(Showing<ChangeScene>());
    }
    {
        SCOPED_TRACE("mode 11: the clock at 0");
        GamePlay* f = Released({.mode = 11, .map = 12});
        f->TimeLeft = 0;
        f->CheckWinGame(fighttest::kFrame);
        EXPECT_EQ(Banner(f), "TimeOutText.png");
        EXPECT_TRUE(f->IsRoundOver);
        EXPECT_FALSE(f->IsPauseGame);
    }
    {
        SCOPED_TRACE("mode 15: the hero's car drives off");
        GamePlay* f = Released({.mode = 15, .map = 55});
        ASSERT_TRUE(f->HeroCar);
        f->HeroCar->SetActiveCar(CarParked);
        f->CheckWinGame(fighttest::kFrame);
        EXPECT_EQ(f->HeroCar->getCarState(), CarDriving);
        EXPECT_TRUE(f->HeroCar->getIsEnemy());
        h.advance(0.75);
        EXPECT_FLOAT_EQ(f->HeroCar->getMoveX(), 6);
    }
}

// A coin video's 150 coins that wait for the home screen (after a reward taken there in the same
// visit, or paid late by the host) wait through any fight: the result screen pays the fight's own
// coins, as its card and its plus say, and the next home visit pays the video's and says "+150".
// Before, the end of an event fight wrote its coins over the video's (150 lost), and a video paid
// behind its banner was paid as the fight's and doubled with them.
TEST_F(FightOutcomeTest, ACoinVideoWaitingThroughAFightIsPaidOnceAtHome) {
    enum class Video { None, BeforeTheEnd, BehindTheBanner };
    struct Case {
        const char* what;
        int mode, map;
        int points, coins;  // an event fight's score
        Video video;
        std::string card;  // the coins card's caption
        std::string plus;  // the double paid at the end of the reveal ("" for none)
        int paid;          // all the result screen pays
    };
    // Map 2 won for the first time: its coins and the first-clear bonus.
    const int story = FightRewards::Coins(0, 1, 1) + FightRewards::FirstClearBonus(0, 1);
    // An event fight pays points plus coins, and its double points plus twice the coins.
    const Case cases[] = {
        {"an event fight, the video waiting", 14, 44, 35, 120, Video::BeforeTheEnd, "x155", "+275", 430},
        {"an event fight, the video paid behind its banner", 14, 44, 35, 120, Video::BehindTheBanner, "x155", "+275",
         430},
        {"an event fight, no video", 14, 44, 35, 120, Video::None, "x155", "+275", 430},
        {"an event fight of no points, the video waiting", 14, 44, 0, 120, Video::BeforeTheEnd, "x0", "+120", 120},
        {"an event fight of no points, the video paid behind its banner", 14, 44, 0, 120, Video::BehindTheBanner,
         "x0", "+120", 120},
        {"a story victory, the video waiting", 1, 2, 0, 0, Video::BeforeTheEnd, "x" + std::to_string(story), "",
         story},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Store& store = h.store();
        store.setInteger(kUserCoins, 500);
        store.setInteger(kUserCoinReward, 0);
        store.setInteger(kMissionVideo, 0);
        Database::sharedDB()->OpenDBWithFileName("db.db");
        Database::sharedDB()->Execute("UPDATE DataMaps SET MapStar = 0");
        Database::sharedDB()->CloseDB();
        GamePlay* f = Released({.mode = c.mode, .map = c.map});
        ASSERT_NE(f, nullptr);
        if (c.video == Video::BeforeTheEnd) {
            h.host().deliverOnFrame(h.director().frameNumber() + 1, AdmobHelper::kVideoCoins, 150);
            h.advance(0.2);
            ASSERT_EQ(store.getInteger(kUserCoinReward), 150);
        }
        if (c.mode > 10) {
            f->CountPoints = c.points;
            f->CountCoins = c.coins;
            Fell(f->Heroes[0].get());
            f->CheckWinGame(fighttest::kFrame);
        } else {
            f->Round = 3;
            ClearWave(f);
            h.frame();
        }
        if (c.video == Video::BehindTheBanner)
            h.host().deliverOnFrame(h.director().frameNumber() + 60, AdmobHelper::kVideoCoins, 150);
        h.advance(3.5);
        EndGame* result = ResultScreen();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->RewardLabels[0]->getString(), c.card);
        for (int i = 0; i < 60 * 12 && !result->BackButton->isVisible(); ++i) h.frame();
        ASSERT_TRUE(result->BackButton->isVisible());
        h.advance(1);
        EXPECT_EQ(result->PlusLabel->isVisible() ? result->PlusLabel->getString() : "", c.plus);
        EXPECT_EQ(store.getInteger(kUserCoins), 500 + c.paid);
        EXPECT_EQ(store.getInteger(kUserCoinReward), c.video == Video::None ? 0 : 150);

        // The next home visit.
        store.setString(kUserChest,
                        "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
        store.setString(kUserFreeChest, "7200;0");
        store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        h.runScene(HomeMenu::createScene());
        h.frame();
        h.advance(1.3);
        auto* home = dynamic_cast<HomeMenu*>(h.scene()->getChildren().front());
        ASSERT_NE(home, nullptr);
        const int video = c.video == Video::None ? 0 : 150;
        EXPECT_EQ(home->Kit.Message.IsOpen(), video > 0);
        if (video > 0) {
            EXPECT_EQ(home->Kit.Message.Amount->getString(), "+150");
        }
        EXPECT_EQ(store.getInteger(kUserCoins), 500 + c.paid + video);
        EXPECT_EQ(store.getInteger(kUserCoinReward), 0);
        EXPECT_EQ(store.getInteger(kMissionVideo), video > 0 ? 1 : 0);
    }
}

// A hero beaten while the offer was open (or before) still stands up: visible, whole and on the
// stage, whatever its fall went on to do.
TEST_F(FightOutcomeTest, ARevivedHeroStandsVisibleOpaqueAndOnStage) {
    struct Case {
        const char* what;
        void (*beat)(Character*);
    };
    const Case cases[] = {
        {"blinking", [](Character* c) { c->BlinkAction(); }},
        {"giving up", [](Character* c) { c->GiveUpAction(); }},
        {"dying away", [](Character* c) { c->DieAction(); }},
        {"flung off the stage", [](Character* c) {
             c->CrashAction();
             c->SetPostions(DesignLayout::Current().FromCentre(900, -500));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GamePlay* f = Released({.mode = 1, .map = 2});
        Character* hero = f->Heroes[0].get();
        Fell(hero);
        k.beat(hero);
        h.frame();
        ASSERT_TRUE(f->IsShowMessage);
        h.advance(1);  // the beat goes on under the dialog
        TakeOffer();
        EXPECT_FALSE(f->IsPauseGame);
        h.advance(3);
        EXPECT_LE(hero->getheroActionState(), StateIdle);
        EXPECT_TRUE(hero->isVisible());
        EXPECT_TRUE(hero->HeroSkeleton->isVisible());
        EXPECT_EQ(hero->HeroSkeleton->getOpacity(), 255);
        EXPECT_TRUE(hero->ShadowSprite->isVisible());
        EXPECT_EQ(hero->ShadowSprite->getOpacity(), 80);
        const eng::Vec2 at = hero->getPosition();
        EXPECT_GE(at.x, X(-600));
        EXPECT_LE(at.x, X(600));
        EXPECT_GE(at.y, Y(-385));
        EXPECT_LE(at.y, Y(-90));
        EXPECT_FLOAT_EQ(hero->ShadowSprite->getPositionY(), at.y + 45);
    }
}

}  // namespace
