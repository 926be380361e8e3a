// Crates and cars against the combatants, case by case: the blow on the crates in front of the
// hero with the special meter it earns, the crushing finisher of the crate arena, the reach test,
// and what a car does in the event modes (all that is left or a third in mode 11, the harmless
// cars after getting up; the scores of the car run).
#include <string>

#include "StoryFightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

namespace {

using fighttest::kFrame;

class PropHitsTest : public fighttest::StoryFightTest {
protected:
    // The fight with `crates` crates made for it; the hero at the centre's foot, facing right.
    GamePlay* WithCrates(const Fight& fight, int crates) {
        f = Released(fight);
        hero = f->Heroes[0].get();
        hero->SetPostions(At(0, -250));
        f->FlipXHero(hero, 1);
        f->ListBoxes.clear();
        f->CountBoxes = 3 * crates;
        if (fight.mode == 13) f->CountBoxes = crates;  // the arena makes them all
        f->InitBoxes();
        return f;
    }
    // A crate at a design offset from the hero.
    Boxes* Crate(size_t i, float dx, float dy, float hp = 2) {
        Boxes* crate = f->ListBoxes[i].get();
        crate->setPosition(hero->getPositionX() + dx, hero->getPositionY() + dy);
        crate->setBoxesHp(hp);
        return crate;
    }
    // A car of the fight standing over `c`.
    Cars* CarAt(Character* c) {
        Cars* car = f->ListCars[0].get();
        car->SetPostions({c->getPositionX() + 20, c->getPositionY() - 10});
        return car;
    }

    GamePlay* f = nullptr;
    Character* hero = nullptr;
};

TEST_F(PropHitsTest, ABlowHitsTheCratesInFrontWithinItsBandAndEachEarnsTheMeter) {
    WithCrates({.mode = 1, .map = 2}, 6);
    ASSERT_EQ(f->ListBoxes.size(), 6u);
    const float range = hero->getRangeAtk();
    Boxes* near = Crate(0, 20, 60);
    Boxes* farEdge = Crate(1, range, 105);
    Boxes* behind = Crate(2, -20, 60);
    Boxes* low = Crate(3, 20, 34);
    Boxes* carried = Crate(4, 20, 60);
    carried->setIsPickUp(true);
    Boxes* broken = Crate(5, 20, 60);
    broken->setIsCrash(true);
    hero->ComboBar->setPercentage(10);
    EXPECT_TRUE(f->BoxGetHit(range, 0));
    EXPECT_EQ(near->getBoxesHp(), 1);
    EXPECT_EQ(farEdge->getBoxesHp(), 1);
    for (Boxes* missed : {behind, low, carried, broken}) EXPECT_EQ(missed->getBoxesHp(), 2) << missed->getName();
    // A fifth of the meter for each crate hit.
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->ComboBar->getPercentage(), 50);
    // A band widened both ways reaches the low one.
    EXPECT_TRUE(f->BoxGetHit(range, 2));
    EXPECT_EQ(low->getBoxesHp(), 1);
    // Facing left, the one behind is in front.
    f->FlipXHero(hero, -1);
    EXPECT_TRUE(f->BoxGetHit(range, 0));
    EXPECT_EQ(behind->getBoxesHp(), 1);
}

TEST_F(PropHitsTest, UnderACutInACrateHitEarnsNoMeterAndWithoutCratesNothingIsHit) {
    WithCrates({.mode = 1, .map = 2}, 1);
    Crate(0, 20, 60);
    hero->ComboBar->setPercentage(0);
    f->IsHoldGame = true;
    EXPECT_TRUE(f->BoxGetHit(hero->getRangeAtk(), 0));
    h.frame();
    f->IsHoldGame = false;
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->ComboBar->getPercentage(), 0);
    f->ListBoxes.clear();
    EXPECT_FALSE(f->BoxGetHit(1000, 1000));
}

TEST_F(PropHitsTest, TheCrushingFinisherBreaksTheFarCratesLaterAndCountsOnlyThoseBrokenAtOnce) {
    WithCrates({.mode = 13, .map = 34}, 3);
    ASSERT_EQ(f->ListBoxes.size(), 3u);
    hero->setheroActionState(StateCombo4);
    Boxes* last = Crate(0, 30, 60, 1);
    Boxes* near = Crate(1, 40, 60, 3);
    Boxes* far = Crate(2, 600, 60, 3);
    f->CountTarget = 0;
    EXPECT_TRUE(f->BoxGetHit(1000, 45));
    EXPECT_EQ(last->getBoxesHp(), 0);
    EXPECT_EQ(f->CountTarget, 1);
    EXPECT_EQ(f->TargetLabel->getString(), "01");
    EXPECT_EQ(near->getBoxesHp(), 3);
    // 72 units away: 0.45 s; 603 away: 1 s.
    h.advance(0.4);
    EXPECT_EQ(near->getBoxesHp(), 3);
    h.advance(0.1);
    EXPECT_EQ(near->getBoxesHp(), 2);
    EXPECT_EQ(far->getBoxesHp(), 3);
    h.advance(0.55);
    EXPECT_EQ(far->getBoxesHp(), 2);
    EXPECT_EQ(f->CountTarget, 1);
}

TEST_F(PropHitsTest, TheReachTestOfACrate) {
    WithCrates({.mode = 1, .map = 2}, 1);
    const float range = hero->getRangeAtk();
    Boxes* crate = Crate(0, range / 2, 0);
    EXPECT_TRUE(f->BoxInRangeAction(hero, crate));
    Crate(0, 20, 0);
    EXPECT_FALSE(f->BoxInRangeAction(hero, crate));  // nearer than 40
    Crate(0, range / 2, 25);
    EXPECT_FALSE(f->BoxInRangeAction(hero, crate));  // off its line
    Crate(0, -range / 2, 0);
    EXPECT_FALSE(f->BoxInRangeAction(hero, crate));  // behind
    Crate(0, range / 2, 0, 0);
    EXPECT_FALSE(f->BoxInRangeAction(hero, crate));  // broken down
}

TEST_F(PropHitsTest, DodgingCarsAHitTakesAThirdOrAllThatIsLeftAndTheCarsAreHarmlessAfterward) {
    f = Released({.mode = 11, .map = 12});
    hero = f->Heroes[0].get();
    hero->SetPostions(At(0, -250));
    const float total = hero->GetTotalHeroHp();
    hero->SetHeroHp(total / 2);
    hero->setheroActionState(StateMoving);
    f->CarHitContact(hero, CarAt(hero));
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), total / 2 - total / 3);
    EXPECT_EQ(hero->getheroActionState(), StateKnockedDown);
    // Up after 2.2 s, running again 0.5 s later, and every car harmless for 3.2 s.
    h.advance(2.75);
    EXPECT_EQ(hero->getheroActionState(), StateReady);
    // 3.2 s as the hero got up, counted down by the event rule in the frames since.
    EXPECT_GT(f->TimeCarHit, 3.1f);
    EXPECT_LE(f->TimeCarHit, 3.2f);
    EXPECT_EQ(hero->getHuongHero(), 1);
    EXPECT_TRUE(hero->getIsRun());
    f->CarHitContact(hero, CarAt(hero));
    EXPECT_EQ(hero->getheroActionState(), StateReady);
    // Just below half, a car takes all that is left: the hero is out.
    f->TimeCarHit = 0;
    hero->SetHeroHp(total / 2 - 1);
    f->CarHitContact(hero, CarAt(hero));
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), 0);
    EXPECT_EQ(hero->getheroActionState(), StateBeaten);
}

TEST_F(PropHitsTest, TheCarRunScoresTheRunnersItBeats) {
    f = Released({.mode = 15, .map = 55});
    ASSERT_FALSE(f->Enemies.empty());
    ASSERT_FALSE(f->ListCars.empty());
    Character* runner = f->Enemies[0].get();
    runner->SetPostions(At(0, -250));
    runner->setheroActionState(StateMoving);
    runner->SetHeroHp(1);
    f->CountTarget = 3;
    f->CountPoints = 5;
    f->CountCoins = 0;
    f->CarHitContact(runner, CarAt(runner));
    EXPECT_EQ(f->CountTarget, 4);
    EXPECT_EQ(f->CountPoints, 10);
    EXPECT_EQ(f->CountCoins, 20);
    EXPECT_EQ(f->TargetLabel->getString(), "04");
    EXPECT_EQ(f->PointsLabel->getString(), "10");
    EXPECT_EQ(f->CoinsLabel->getString(), "20");
    h.advance(0.3);
    EXPECT_EQ(runner->getheroActionState(), StateBeaten);

    // A kneeling runner knocked out pays 20 coins and nothing else; one sent running, nothing.
    Character* kneeling = f->Enemies[1].get();
    for (int i = 0; i < 8; ++i) {
        kneeling->StopActionAll();
        kneeling->SetPostions(At(0, -250));
        kneeling->setheroActionState(StateBeaten);
        const int coins = f->CountCoins;
        f->CarHitContact(kneeling, CarAt(kneeling));
        if (kneeling->getheroActionState() == StateKnockedDown) {
            EXPECT_EQ(f->CountCoins, coins + 20);
        } else {
            EXPECT_EQ(kneeling->getheroActionState(), StateRunningOff);
            EXPECT_EQ(f->CountCoins, coins);
        }
    }
    EXPECT_EQ(f->CountTarget, 4);
}

}  // namespace
