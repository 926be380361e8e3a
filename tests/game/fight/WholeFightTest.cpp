// Whole story fights, played through the real controls by the scripted player and checked by what
// they store and show: every story mode from the first wave through the walks on to the third
// wave and the victory, a defeat with the continue offer taken and one with it refused, a time-out
// of the full clock, the traffic running combatants over along the way, and an idle hero knocked
// about by landings that stays on the stage until it falls.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "StageWatch.h"
#include "StoryFightTesting.h"
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "support/ScriptedPlayer.h"

namespace {

class WholeFightTest : public fighttest::StoryFightTest {
protected:
    // What a fight went through, watched frame by frame.
    struct Course {
        std::set<int> rounds;    // the waves fought
        int walks = 0;           // walks on between waves
        int carHits = 0;         // combatants a driving car knocked over
        int offers = 0;          // continue offers opened
        std::string banner;      // the result banner's picture, once it shows
        double gameTime = 0;     // from the opening to the loading screen
        bool ended = false;      // the loading screen took over
        // Where the first hero stood while the fight ran (not held), from its left-most to its
        // right-most x.
        float heroFrom = 1e9f, heroTo = -1e9f;
        // The longest any combatant in play stood off the stage, and who.
        double offStage = 0;
        std::string offStageWho;
    };

    // Plays the running fight with the scripted player (or, `idle`, nobody touching anything) until
    // the loading screen takes over or `seconds` have passed; `atOffer` answers an offer.
    Course Play(harness::ScriptedPlayer& player, double seconds, bool idle = false,
                const std::function<void(GamePlay*)>& atOffer = {}) {
        Course course;
        fighttest::StageWatch watch;
        const double start = h.director().gameTime();
        bool walking = false, offerOpen = false;
        std::vector<int> states;
        while (h.director().gameTime() - start < seconds) {
            GamePlay* f = player.Fight();
            if (!f) {
                course.ended = Showing<ChangeScene>();
                break;
            }
            course.rounds.insert(f->Round);
            const bool walk = f->IsRoundOver && f->IsGoNext;
            if (walk && !walking) ++course.walks;
            walking = walk;
            const bool offer = f->IsShowMessage && f->IsRecoverMessage;
            if (offer && !offerOpen) {
                ++course.offers;
                if (atOffer) atOffer(f);
            }
            offerOpen = offer;
            if (!f->IsHoldGame && !f->Heroes.empty()) {
                const float x = f->Heroes[0]->getPositionX();
                course.heroFrom = std::min(course.heroFrom, x);
                course.heroTo = std::max(course.heroTo, x);
            }
            if (f->IsPauseGame && f->BannerText->isVisible() && f->BannerText->getOpacity() > 0)
                course.banner = f->BannerText->getImage();
            // Who is knocked down in this frame, with a driving car on top of them.
            std::vector<Character*> all;
            for (const auto* list : {&f->Heroes, &f->Enemies})
                for (const auto& c : *list) all.push_back(c.get());
            states.resize(all.size(), -1);
            std::vector<int> before(all.size());
            for (size_t i = 0; i < all.size(); ++i) before[i] = all[i]->getheroActionState();
            if (idle) h.frame();
            else player.Frame();
            if (player.Fight() != f) continue;
            watch.Frame(f, h.director().gameTime() - start);
            for (size_t i = 0; i < all.size() && i < before.size(); ++i) {
                if (before[i] == StateKnockedDown || all[i]->getheroActionState() != StateKnockedDown) continue;
                for (const auto& car : f->ListCars)
                    if (car->GetActiveCar() == CarDriveThrough &&
                        car->getPosition().distance(all[i]->getPosition()) <= car->getContentSize().width / 2 + 10)
                        ++course.carHits;
            }
        }
        course.gameTime = h.director().gameTime() - start;
        course.offStage = watch.Longest();
        course.offStageWho = watch.Worst();
        if (!course.ended) course.ended = Showing<ChangeScene>();
        return course;
    }
    // The fight opened from the hand-off keys, its reward call-backs reaching the store.
    void OpenFight(const Fight& fight) {
        AdmobHelper::InstallRewardHandlers();
        Open(fight);
    }
};

TEST_F(WholeFightTest, EveryStoryModeIsWonThroughItsThreeWaves) {
    struct Case {
        int mode, map;
        const char* partner;
    };
    // A trained team: the timed modes' waves go down within their two minutes, and the enemies,
    // who fight back, never bring it down.
    ASSERT_TRUE(harness::TrainHero("Lee", 3, 20));
    ASSERT_TRUE(harness::TrainHero("Stone", 3, 20));
    // The first saga's streets, whose enemies a new hero can beat (the fourth mode's own maps come
    // later); the first has traffic.
    for (const Case& k : {Case{1, 6, ""}, Case{2, 3, ""}, Case{3, 4, "Stone"}, Case{4, 2, "Stone"}, Case{5, 5, ""}}) {
        SCOPED_TRACE("mode " + std::to_string(k.mode) + " on map " + std::to_string(k.map));
        if (*k.partner) fighttest::SetTeam("Lee", k.partner);
        h.store().setInteger(kUserWinGame, -1);
        OpenFight({.mode = k.mode, .map = k.map});
        harness::ScriptedPlayer player(h);
        const Course course = Play(player, 400);
        EXPECT_TRUE(course.ended);
        EXPECT_EQ(course.banner, "VictoryText.png");
        EXPECT_EQ(course.rounds, (std::set<int>{1, 2, 3}));
        EXPECT_EQ(course.walks, 2);
        EXPECT_EQ(course.offers, 0);
        EXPECT_EQ(h.store().getInteger(kUserWinGame), 1);
        // The traffic of the first street runs combatants over on the way.
        if (k.map == 6) {
            EXPECT_GT(course.carHits, 0);
        }
        EndGame* result = ResultScreen();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->WinGame, 1);
        EXPECT_EQ(result->CoinReward, 0);
    }
}

TEST_F(WholeFightTest, AnIdleHeroRunOverTakesTheOfferOnceAndFallsAgain) {
    OpenFight({.mode = 1, .map = 6});
    harness::ScriptedPlayer player(h);
    const Course course = Play(player, 400, true, [this](GamePlay* f) {
        EXPECT_EQ(f->MessageText2->getString(), "WITH 50% HERO HEATH");
        TakeOffer();
        Character* hero = f->Heroes[0].get();
        EXPECT_FLOAT_EQ(hero->GetHeroHp(), hero->GetTotalHeroHp() * 0.5f);
        EXPECT_TRUE(hero->HeroSkeleton->isVisible());
    });
    EXPECT_EQ(course.offers, 1);
    EXPECT_TRUE(course.ended);
    // Knocked down four times before the fifth hit beats it, twice more before the third after the
    // revival does.
    EXPECT_GE(course.carHits, 6);
    EXPECT_EQ(course.banner, "DefeatText.png");
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
    EndGame* result = ResultScreen();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->WinGame, 0);
}

TEST_F(WholeFightTest, AnIdleHeroRunOverWaitsUnderTheOfferAndRefusingItLoses) {
    OpenFight({.mode = 1, .map = 6});
    harness::ScriptedPlayer player(h);
    const Course course = Play(player, 400, true, [this](GamePlay* f) {
        // Nobody answers: the dialog waits, the fight stands still (once the hero has landed).
        h.advance(1);
        const eng::Vec2 at = f->Heroes[0]->getPosition();
        h.advance(30);
        EXPECT_TRUE(f->MessagePanel->isVisible());
        EXPECT_TRUE(f->IsPauseGame);
        EXPECT_EQ(f->Heroes[0]->getPosition(), at);
        Tap("CancelButton");
    });
    EXPECT_EQ(course.offers, 1);
    EXPECT_TRUE(course.ended);
    EXPECT_EQ(course.banner, "DefeatText.png");
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
}

TEST_F(WholeFightTest, TheTwoMinuteClockRunsOutOnAnIdleHero) {
    // A hero the enemies cannot bring down in two minutes.
    ASSERT_TRUE(harness::TrainHero("Lee", 1, 1000));
    OpenFight({.mode = 2, .map = 3});
    harness::ScriptedPlayer player(h);
    const double start = h.director().gameTime();
    double runOut = 0;
    const Course course = Play(player, 400, true, [&](GamePlay* f) {
        runOut = h.director().gameTime() - start;
        EXPECT_EQ(f->TimeLabel->getString(), "00");
        EXPECT_EQ(f->MessageText2->getString(), "WITH MORE 30 SECOND?");
        h.advance(0.15);
        Tap("CancelButton");
    });
    // Released at 2.5 s; a second of the clock takes 60 or 61 frames.
    EXPECT_GE(runOut, 2.5 + 120);
    EXPECT_LE(runOut, 2.5 + 122.1);
    EXPECT_EQ(course.offers, 1);
    EXPECT_TRUE(course.ended);
    EXPECT_EQ(course.banner, "TimeOutText.png");
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
}

TEST_F(WholeFightTest, AnIdleHeroKnockedAboutStaysOnTheStageUntilItFalls) {
    // A hero the jumpers' landings knock about for minutes, pushed towards the right edge while it
    // faces them: it never leaves the stage, the enemies reach it, and the fight ends. The jumpers
    // keep to the stage too: none walks off it to stand idle out there, where its AI never acts.
    ASSERT_TRUE(harness::TrainHero("Lee", 10, 10));
    h.engine().random().seed(4);
    OpenFight({.mode = 1, .map = 12});
    harness::ScriptedPlayer player(h);
    const Course course = Play(player, 400, true, [this](GamePlay*) {
        h.advance(0.15);
        Tap("CancelButton");
    });
    const DesignLayout stage = Layout();
    EXPECT_GE(course.heroFrom, stage.FromCentre(-600, 0).x);
    EXPECT_LE(course.heroTo, stage.FromCentre(600, 0).x);
    EXPECT_LT(course.offStage, 0.5) << course.offStageWho;
    EXPECT_EQ(course.offers, 1);
    EXPECT_TRUE(course.ended);
    EXPECT_EQ(course.banner, "DefeatText.png");
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
}

}  // namespace
