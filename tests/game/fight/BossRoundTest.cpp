// The boss round of each saga's boss map: the boss walks in and talks, runs off, his escort (traffic
// on the HK and CC maps, jumpers on LV, bomb throwers on NY, ninjas on NV) takes the 42 s clock,
// then he walks back in with a taunt and is fought; beaten, he says his parting lines and leaves,
// and the fight is won. A jumper stood still by the continue offer on its way off runs on, so the
// escort still ends; a hero beaten as the escort's clock runs out brings the offer.
#include <cmath>
#include <string>

#include "AITesting.h"
#include "support/ScriptedPlayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"

namespace {

struct Saga {
    int map;
    size_t escorts;  // special enemies
    size_t cars;
    const char* opening1;
    const char* opening2;
    float x2;
    const char* opening3;
    float x3;
    const char* comeback;
    const char* parting;
    const char* hint;
};

const Saga kSagas[] = {
    {11, 0, 10, "Oh! Here you are!", "I will beat you down.", 120, "Everyone! Crash him down.", 90, "Hmm... Now my turn!",
     "Ok! You defeated me.", "You must go to Lasvergas."},
    {22, 12, 0, "Do you want see me?", "Do you want a party?", 90, "Let's make some noise!", 90, "I'm waiting for you!",
     "Ah! Music is too noisy.", "You must go to NewYork."},
    {33, 7, 0, "Have you lost your way?", "Do you need time to relax?", 80, "It is funny time!", 120,
     "Let party now...?", "Are you having enough fun?", "You must go to Ninja Village."},
    {44, 11, 0, "I'm waiting for you!", "Did you really have a fight?", 70, "I want to break your neck.", 70,
     "Are you still alive?", "Ack! Your neck is too hard!", "You must go to Center City."},
    {55, 0, 10, "This is the end.", "I want beat you down.", 90, "It's show time.", 120, "Are you still alive?",
     "You are really too strong!", "You must go to find her."},
};

class BossRoundTest : public fighttest::AIFightTest, public ::testing::WithParamInterface<Saga> {
protected:
    Character* Boss() const {
        for (const eng::RefPtr<Character>& e : f->Enemies)
            if (e->getIsBoss()) return e.get();
        return nullptr;
    }
    // Frames until `t` seconds after `start`.
    void RunTo(double start, double t) {
        while (Now() - start < t - 1e-6) h.frame();
    }
    std::string Said() const { return f->TalkLabel->getString(); }
    float SaidAtX() const { return f->TalkLabel->getPositionX(); }
};

TEST_P(BossRoundTest, FromTheOpeningTalkThroughTheEscortToTheVictory) {
    const Saga& saga = GetParam();
    ASSERT_TRUE(Started({.mode = 1, .map = saga.map}, 0));
    Tough(hero);
    // The third wave beaten and gone, its traffic too: the fight turns to the boss round.
    f->Round = 3;
    for (const eng::RefPtr<Cars>& car : f->ListCars) car->SetActiveCar(CarRetired);
    for (const eng::RefPtr<Character>& e : f->Enemies) {
        e->StopActionAll();
        e->SetHeroHp(0);
        e->setheroActionState(StateGone);
    }
    ASSERT_TRUE(Until([&] { return f->IsBossRound; }, 1));
    const double start = Now();

    // The round is set up: the boss off stage with no hit points, his escort, the clock.
    EXPECT_EQ(f->Round, 4);
    EXPECT_TRUE(f->IsBossRound);
    EXPECT_TRUE(f->IsLockTouch);
    EXPECT_EQ(f->TimeLeft, 42);
    EXPECT_EQ(f->TimeLabel->getString(), "42");
    Character* boss = Boss();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->GetHeroHp(), 0);
    EXPECT_EQ(f->Enemies.size(), saga.escorts + 1);
    if (saga.cars > 0) {
        EXPECT_EQ(f->ListCars.size(), saga.cars);
    }
    EXPECT_FALSE(f->AttackButton->isVisible());
    EXPECT_FALSE(f->SpecButton->isVisible());

    // His opening lines.
    RunTo(start, 2.1);
    EXPECT_TRUE(f->TalkBubble->isVisible());
    EXPECT_EQ(Said(), saga.opening1);
    EXPECT_FLOAT_EQ(boss->getPositionX(), At(550, 0).x);
    RunTo(start, 4.3);
    EXPECT_EQ(Said(), saga.opening2);
    EXPECT_FLOAT_EQ(SaidAtX(), At(saga.x2, 0).x);
    RunTo(start, 6.3);
    EXPECT_EQ(Said(), saga.opening3);
    EXPECT_FLOAT_EQ(SaidAtX(), At(saga.x3, 0).x);
    RunTo(start, 8.5);
    EXPECT_FALSE(f->TalkBubble->isVisible());
    EXPECT_FALSE(f->TalkLabel->isVisible());
    // He runs off the right edge; the escort takes over and the clock starts.
    EXPECT_FALSE(boss->getIsLive());
    EXPECT_EQ(boss->getHuongHero(), 1);
    ASSERT_TRUE(Until([&] { return f->IsBossClock; }, 4));
    EXPECT_FALSE(f->IsLockTouch);
    const double clock = Now();
    ASSERT_TRUE(Until([&] { return f->TimeLeft == 41; }, 1.1));
    EXPECT_EQ(f->TimeLabel->getString(), "41");

    // The escort phase: the clock runs out (the LV and NV escorts then finish), the boss comes back.
    // The escort hits hard (a car takes a fifth of the hero): the hero is healed between hits.
    bool attacked = false;
    const float hp = hero->GetHeroHp();
    ASSERT_TRUE(Until(
        [&] {
            attacked = attacked || hero->GetHeroHp() < hp;
            if (hero->GetHeroHp() < hp) hero->SetHeroHp(hp);
            return !f->IsBossClock;
        },
        80));
    EXPECT_GE(Now() - clock, 42 - 1 - 0.1);
    EXPECT_LE(f->TimeLeft, 0);
    EXPECT_TRUE(attacked) << "the escort never reached the hero";
    EXPECT_EQ(f->TimeLabel->getString(), "0");
    EXPECT_TRUE(f->ListCars.empty());
    EXPECT_TRUE(f->IsPauseGame);
    EXPECT_TRUE(boss->getIsLive());
    EXPECT_EQ(boss->GetHeroHp(), boss->GetTotalHeroHp());
    EXPECT_EQ(boss->getIdEnemy(), hero->GetHeroId());
    EXPECT_EQ(boss->getIndexAttack(), AttackMain);
    const double back = Now();
    RunTo(back, 2.1);
    EXPECT_TRUE(f->TalkLabel->isVisible());
    EXPECT_EQ(Said(), saga.comeback);
    // 4.4 s later the boss is fought as a wave.
    RunTo(back, 4.5);
    EXPECT_FALSE(f->IsBossRound);
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_FALSE(f->IsLockTouch);
    EXPECT_TRUE(f->AttackButton->isVisible());
    EXPECT_TRUE(f->AttackButton->isEnabled());
    ASSERT_TRUE(Until([&] { return hero->GetHeroHp() < hero->GetTotalHeroHp() && boss->getheroActionState() >= 6; }, 20))
        << "the boss never fought";

    // Beaten, he gets up, says his parting lines and leaves; the fight is won.
    boss->SetHeroHp(1);
    f->FallDownHit(hero, boss, hero->getPosition(), 0);
    ASSERT_EQ(boss->GetHeroHp(), 0);
    ASSERT_TRUE(Until([&] { return f->IsLockTouch; }, 5));
    const double outro = Now() - fighttest::kFrame;
    EXPECT_TRUE(f->IsLockTouch);
    EXPECT_FALSE(f->AttackButton->isVisible());
    RunTo(outro, 4.1);
    EXPECT_EQ(Said(), saga.parting);
    RunTo(outro, 4.3);
    EXPECT_EQ(Said(), "You want meet that girl.");
    EXPECT_FLOAT_EQ(SaidAtX(), At(90, 0).x);
    RunTo(outro, 6.3);
    EXPECT_EQ(Said(), saga.hint);
    RunTo(outro, 9.8);
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 0);
    RunTo(outro, 10.0);
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 1);
}

INSTANTIATE_TEST_SUITE_P(EachSaga, BossRoundTest, ::testing::ValuesIn(kSagas),
                         [](const ::testing::TestParamInfo<Saga>& info) { return "Map" + std::to_string(info.param.map); });

}  // namespace

namespace {

class BossMapFightTest : public fighttest::AIFightTest, public ::testing::WithParamInterface<int> {};

TEST_P(BossMapFightTest, AScriptedPlayerWinsTheBossMapThroughItsBossRound) {
    // A hero trained for the map (the later the saga, the more), played through the real controls
    // only: three waves, the boss round with its escort, the boss fight and his outro.
    ASSERT_TRUE(harness::TrainHero("Lee", 8 * static_cast<float>(GetParam()), 20 * static_cast<float>(GetParam())));
    h.store().setInteger(kUserWinGame, -1);
    GamePlay* fight = Open({.mode = 1, .map = GetParam()});
    ASSERT_TRUE(fight);
    harness::ScriptedPlayer player(h);
    bool bossRound = false, escort = false, outro = false;
    const bool ended = player.PlayUntil(
        [&] {
            GamePlay* f = player.Fight();
            if (!f) return true;
            bossRound = bossRound || f->IsBossRound;
            escort = escort || f->IsBossClock;
            outro = outro || (f->Round == 4 && !f->IsBossRound && f->IsLockTouch);
            return false;
        },
        600);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(bossRound);
    EXPECT_TRUE(escort);
    EXPECT_TRUE(outro);
    EXPECT_EQ(h.store().getInteger(kUserWinGame), 1);
}

INSTANTIATE_TEST_SUITE_P(EachSaga, BossMapFightTest, ::testing::Values(11, 22, 33, 44, 55),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

}  // namespace

namespace {

class BossEscortOfferTest : public fighttest::AIFightTest {
protected:
    // The boss round of `map` from its third wave, cleared, to the escort's clock; the hero cannot
    // be beaten unless a test lets it.
    bool OnTheEscortClock(int map) {
        AdmobHelper::InstallRewardHandlers();
        if (!Started({.mode = 1, .map = map}, 0)) return false;
        Tough(hero);
        f->Round = 3;
        for (const eng::RefPtr<Cars>& car : f->ListCars) car->SetActiveCar(CarRetired);
        return Until([&] { return f->IsBossRound; }, 1) && Until([&] { return f->IsBossClock; }, 15);
    }
};

TEST_F(BossEscortOfferTest, AJumperLeavingAfterItsLeapRunsOnOffAfterTheContinueOfferAndTheEscortEnds) {
    ASSERT_TRUE(OnTheEscortClock(22));
    // A jumper that has leapt at the hero runs off across the stage.
    const float cx = At(0, 0).x;
    Character* leaving = nullptr;
    ASSERT_TRUE(Until(
        [&] {
            hero->SetHeroHp(hero->GetTotalHeroHp());
            for (const eng::RefPtr<Character>& e : f->Enemies)
                if (!e->getIsBoss() && e->getheroActionState() == StateRunningOff && e->GetHeroHp() > 0 &&
                    std::fabs(e->getPositionX() - cx) < 500)
                    leaving = e.get();
            return leaving != nullptr;
        },
        30));
    // Then the hero falls: the continue offer stands everyone still, but for the jumper on its way
    // off the stage.
    hero->SetHeroHp(0);
    hero->setheroActionState(StateBeaten);
    ASSERT_TRUE(Until([&] { return f->IsShowMessage && f->IsRecoverMessage; }, 1));
    EXPECT_EQ(leaving->getheroActionState(), StateRunningOff);
    TakeOffer();
    ASSERT_FALSE(f->IsShowMessage);
    // Brought back, the hero sees the leaving jumper go on off the stage, and the escort's clock ends
    // with the boss walking back in.
    ASSERT_TRUE(Until(
        [&] {
            hero->SetHeroHp(hero->GetTotalHeroHp());
            return !f->IsBossClock;
        },
        60));
    EXPECT_TRUE(f->IsLockTouch);
    EXPECT_NE(leaving->getheroActionState(), StateIdle);
}

TEST_F(BossEscortOfferTest, AHeroBeatenAsTheEscortsClockRunsOutBringsTheOffer) {
    // The hero knocked out in the last seconds of the escort, its give-up still to come when the
    // clock's end stands the hero idle for the boss's return: once stood up with no hit points, no
    // offer and no defeat ever came.
    ASSERT_TRUE(OnTheEscortClock(11));
    ASSERT_TRUE(Until(
        [&] {
            hero->SetHeroHp(hero->GetTotalHeroHp());
            return f->TimeLeft <= 1;
        },
        50));
    Character* boss = nullptr;
    for (const eng::RefPtr<Character>& e : f->Enemies)
        if (e->getIsBoss()) boss = e.get();
    ASSERT_TRUE(boss);
    hero->SetHeroHp(1);
    f->FallDownHit(boss, hero, At(-100, -200), 1);
    ASSERT_EQ(hero->GetHeroHp(), 0);
    const double hit = Now();
    // The clock runs out and the traffic is through at once: the escort ends, the hero still down.
    ASSERT_TRUE(Until(
        [&] {
            if (f->TimeLeft <= 0)
                for (const eng::RefPtr<Cars>& car : f->ListCars) car->SetActiveCar(CarParked);
            return !f->IsBossClock;
        },
        2));
    ASSERT_LT(Now() - hit, 2.4);
    ASSERT_TRUE(Until([&] { return f->IsShowMessage && f->IsRecoverMessage; }, 15)) << "no continue offer";
    EXPECT_FALSE(f->IsBossRound);
    // Taken, it brings the hero back to fight the boss.
    TakeOffer();
    EXPECT_FALSE(f->IsShowMessage);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), hero->GetTotalHeroHp() * 0.5f);
    EXPECT_TRUE(Until([&] { return hero->getheroActionState() == StateIdle; }, 1));
}

}  // namespace
