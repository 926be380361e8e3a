// What enemies, bosses and the partner think: an enemy engaging the hero and striking its combo,
// cooling down, walking round to the hero's free side, giving its slot back, going for the last
// hero, the bosses' and the partner's finishers, the thoughts' timers and the AI's steps.
#include <cmath>

#include "AITesting.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

namespace {

class AIDecisionsTest : public fighttest::AIFightTest {};

TEST_F(AIDecisionsTest, AnEnemyInReachEngagesStrikesItsComboAndCoolsDown) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
    Tough(hero);
    Character* e = Only(Enemy(0, 100, -200), ThinkCombo);
    const float hp = hero->GetHeroHp();
    // It takes the hero as its target, marks itself on the controlled hero and strikes.
    ASSERT_TRUE(Until([&] { return hero->GetHeroHp() < hp; }, 3));
    EXPECT_EQ(e->getIdEnemy(), hero->GetHeroId());
    EXPECT_GE(e->getIndexAttack(), AttackSecond);
    EXPECT_EQ(hero->getIdEnemy(), e->GetHeroId());
    // Step by step to its finisher; then a cool-down of its AI level and 2 s.
    ASSERT_TRUE(Until([&] { return e->getcomboState() == ComboFinished; }, 10));
    EXPECT_NEAR(e->getTimeNextAttack(), static_cast<float>(e->getAIMode()) + 2, 0.02f);
    // While it cools down within reach it never strikes: it guards, turned to its target.
    // (The finisher knocks the hero away: it is put back within reach.)
    ASSERT_TRUE(Until([&] { return hero->getheroActionState() <= StateMoving; }, 5));
    Put(hero, 0, -200, 1);
    hero->SetPostions({e->getPositionX() - 0.8f * e->getRangeAtk(), e->getPositionY()});
    const float after = hero->GetHeroHp();
    f->FlipXHero(e, 1);  // turned away
    Frames(40);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), after);
    EXPECT_EQ(e->getHuongHero(), -1);
    EXPECT_NE(e->getAIControl(), ThinkCombo);
}

TEST_F(AIDecisionsTest, ACoolDownRunOutStillStartsTheThoughtAndEndsIt) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
    Character* e = Only(Enemy(0, 100, -200), ThinkCombo);
    e->setIndexAttack(AttackMain);
    e->setIdEnemy(hero->GetHeroId());
    // The hero lies down: a combo thought cannot strike it, and the cool-down is (just) over.
    hero->setheroActionState(StateKnockedDown);
    e->setTimeNextAttack(-0.004f);
    f->AIntelligence(e, f->Heroes, true);
    ASSERT_EQ(e->getAIControl(), ThinkCombo);
    EXPECT_GE(e->getTimeFinish(), 0.01f);  // the thought's timer runs
    // It ends after 0.45 s and a new thought follows: the enemy never freezes beside the hero.
    int ends = 0;
    for (int i = 0; i < 90; ++i) {
        h.frame();
        hero->setheroActionState(StateKnockedDown);
        if (e->getAIControl() == ThinkNone && e->getTimeFinish() == 0) ++ends;
    }
    EXPECT_GE(ends, 2);
}

TEST_F(AIDecisionsTest, TheSecondAttackerWalksRoundToTheHerosFreeSide) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 2));
    Tough(hero);
    Character* main = Only(Enemy(0, 100, -200), ThinkWait);
    Character* second = Only(Enemy(1, 200, -130), ThinkWait);
    main->setIndexAttack(AttackMain);
    main->setIdEnemy(hero->GetHeroId());
    second->setIndexAttack(AttackSecond);
    second->setIdEnemy(hero->GetHeroId());
    ASSERT_TRUE(f->CheckSameSide(second, hero));
    ASSERT_TRUE(Until([&] { return second->getPositionX() < hero->getPositionX(); }, 4));
    // On the free side it walks round no more.
    EXPECT_FALSE(f->CheckSameSide(second, hero));
    EXPECT_EQ(main->getPositionX(), At(100, 0).x);
}

TEST_F(AIDecisionsTest, SlotsGoBackWhenTheTargetIsFarOrDown) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 2));
    Character* e = Only(Enemy(0, 0, -200), ThinkMove);
    Only(Enemy(1, 500, -100), ThinkWait);
    e->setIndexAttack(AttackMain);
    e->setIdEnemy(hero->GetHeroId());
    // Two reaches and 6 units away: the slot goes back, the target is kept.
    e->SetPostions({hero->getPositionX() + 2 * e->getRangeAtk() + 6, hero->getPositionY()});
    f->AIntelligence(e, f->Heroes, true);
    EXPECT_EQ(e->getIndexAttack(), AttackFree);
    EXPECT_EQ(e->getIdEnemy(), hero->GetHeroId());
    // Its target down for good: no slot, no target, no thought.
    e->setIndexAttack(AttackMain);
    e->setAIControl(ThinkCombo);
    e->setTimeFinish(0.2f);
    hero->SetHeroHp(0);
    f->AIntelligence(e, f->Heroes, true);
    EXPECT_EQ(e->getIndexAttack(), AttackFree);
    EXPECT_EQ(e->getIdEnemy(), 0);
    EXPECT_EQ(e->getAIControl(), ThinkNone);
    EXPECT_EQ(e->getTimeFinish(), 0);
}

TEST_F(AIDecisionsTest, TheLastEnemyGoesForTheLastHeroInTheFight) {
    fighttest::SetTeam("Lee", "Stone");
    ASSERT_TRUE(Started({.mode = 3, .map = 3}, 2));
    Character* partner = Put(f->Heroes[1].get(), -300, -200, 1);
    Character* e = Only(Enemy(0, 500, -100), ThinkMove);
    f->Enemies[1]->setheroActionState(StateBeaten);
    f->AIntelligence(e, f->Heroes, true);
    EXPECT_EQ(e->getIndexAttack(), AttackMain);
    EXPECT_EQ(e->getIdEnemy(), partner->GetHeroId());
    partner->setheroActionState(StateBeaten);  // out: the hero is the last
    e->setIndexAttack(AttackFree);
    e->setIdEnemy(0);
    f->AIntelligence(e, f->Heroes, true);
    EXPECT_EQ(e->getIdEnemy(), hero->GetHeroId());
    EXPECT_EQ(e->getheroActionState(), StateMoving);  // on its way from afar
}

TEST_F(AIDecisionsTest, NobodyOutOfTheFightIsTakenForAnOpponentInReach) {
    // An opponent lying beaten, gone or waiting off the stage within reach is no target: taken, it
    // was dropped at the next decision and taken again at the one after, for good, and the partner
    // stood beside a beaten enemy while the last one pressed an idle hero.
    struct Case {
        const char* what;
        int state;
        float hp;
        bool partnerDecides;  // the partner beside a beaten enemy, or an enemy beside the partner
    };
    for (const Case& k : {Case{"a gone enemy", StateGone, 0, true}, Case{"a beaten enemy", StateBeaten, 0, true},
                          Case{"an enemy waiting off stage", StateBeaten, 500, true},
                          Case{"a beaten partner", StateBeaten, 0, false}}) {
        SCOPED_TRACE(k.what);
        fighttest::SetTeam("Lee", "Stone");
        ASSERT_TRUE(Started({.mode = 3, .map = 3}, 2));
        // The hero and the one enemy standing are far off, on the other side.
        Put(hero, -560, -300, 1);
        Only(Enemy(1, -480, -300, -1), ThinkWait);
        Character* partner = Put(f->Heroes[1].get(), 0, -150, 1);
        Character* deciding = k.partnerDecides ? partner : Only(Enemy(0, 60, -150), ThinkWait);
        Character* out = k.partnerDecides ? Enemy(0, 60, -150) : partner;
        out->SetHeroHp(k.hp);
        out->setheroActionState(k.state);
        deciding->setIdEnemy(0);  // no target yet
        deciding->setIndexAttack(AttackFree);
        ASSERT_TRUE(f->CheckInRange(deciding->getPosition(), out->getPosition(), deciding->getRangeAtk(), 20));
        for (int i = 0; i < 3; ++i) {
            f->AIntelligence(deciding, k.partnerDecides ? f->Enemies : f->Heroes, !k.partnerDecides);
            EXPECT_NE(deciding->getIdEnemy(), out->GetHeroId()) << "decision " << i;
            EXPECT_LT(deciding->getIndexAttack(), AttackSecond) << "decision " << i;
        }
    }
}

TEST_F(AIDecisionsTest, ThePartnerTakesAFreeEnemyInItsReachElseTheHerosOwn) {
    // The partner takes the nearest enemy the controlled hero is not fighting; a bomb thrower on
    // its line is out of its reach (it comes down once the others are beaten), and with no other
    // enemy free the partner takes the hero's own. Fixed on a thrower while the last plain enemy
    // pressed a hero who did not fight, the partner stood under it for good.
    struct Case {
        const char* what;
        bool throwerNearest, secondFree;
        bool takesOwn;  // the hero's own, else the other
    };
    for (const Case& k : {Case{"a thrower nearest, the hero's own left", true, false, true},
                          Case{"the hero's own the only enemy", false, false, true},
                          Case{"a thrower nearest, another free", true, true, false}}) {
        SCOPED_TRACE(k.what);
        fighttest::SetTeam("Lee", "Stone");
        ASSERT_TRUE(Started({.mode = 3, .map = 25}, 3));
        Put(hero, -500, -200, 1);
        Character* partner = Put(f->Heroes[1].get(), 300, -90, -1);
        Character* own = Only(Enemy(0, k.throwerNearest ? -420 : 250, -200), ThinkWait);
        hero->setIdEnemy(own->GetHeroId());
        Character* other = Only(Enemy(1, 500, -150), ThinkWait);
        if (!k.secondFree) other->setheroActionState(StateGone), other->SetHeroHp(0);
        Character* thrower = Only(Enemy(2, 320, -60), ThinkWait);  // on its line, beside the partner
        thrower->setIsThrower(true);
        if (!k.throwerNearest) thrower->setheroActionState(StateGone), thrower->SetHeroHp(0);
        if (k.throwerNearest) {
            partner->setIdEnemy(thrower->GetHeroId());  // taken as the nearest
            partner->setIndexAttack(AttackMain);
        }
        h.frame();
        EXPECT_EQ(partner->getIdEnemy(), (k.takesOwn ? own : other)->GetHeroId());
    }
}

TEST_F(AIDecisionsTest, OnlyBossesAndThePartnerPlayFinishers) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
    Tough(hero);
    Character* e = Enemy(0, 100, -200);
    e->setIndexAttack(AttackMain);
    e->setIdEnemy(hero->GetHeroId());
    // A plain enemy's finisher thought that would strike ends instead.
    e->setAIControl(ThinkSpecialCombo);
    const float hp = hero->GetHeroHp();
    f->AIActionInRange(e, f->Heroes, hero, true);
    EXPECT_EQ(e->getAIControl(), ThinkNone);
    EXPECT_EQ(e->getheroActionState(), StateReady);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), hp);
    // A boss at step 9 of its combo plays its special with the cut-in; only it moves on.
    e->setIsBoss(true);
    e->setheroActionState(StateIdle);
    e->setAIControl(ThinkSpecialCombo);
    e->setcomboState(9);
    f->AIActionInRange(e, f->Heroes, hero, true);
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_TRUE(f->SpecBg1->isVisible());
    EXPECT_FALSE(e->HeroSkeleton->isPaused());
    EXPECT_TRUE(hero->HeroSkeleton->isPaused());
    EXPECT_EQ(e->getheroActionState(), 10);  // the boss's special
    ASSERT_TRUE(Until([&] { return !f->IsHoldGame; }, 3));
    EXPECT_FALSE(hero->HeroSkeleton->isPaused());
}

TEST_F(AIDecisionsTest, ThePartnersFinisherNeedsItsMeterAndNeverMarksTheHero) {
    fighttest::SetTeam("Lee", "Stone");
    ASSERT_TRUE(Started({.mode = 3, .map = 3}, 1));
    Character* partner = Put(f->Heroes[1].get(), -100, -100, 1);
    Character* e = Tough(Only(Enemy(0, 0, -100), ThinkWait));
    hero->setIdEnemy(0);
    partner->setAIControl(ThinkSpecialCombo);
    partner->setcomboState(9);
    f->SpecialMeters[partner].value = 30;  // not yet a third
    f->AIAttack(partner, f->Enemies, e, false);
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_EQ(partner->getAIControl(), ThinkCombo);  // a plain step instead
    EXPECT_EQ(hero->getIdEnemy(), 0);
    partner->setAIControl(ThinkSpecialCombo);
    partner->setcomboState(9);
    f->SpecialMeters[partner].value = 34;
    f->AIAttack(partner, f->Enemies, e, false);
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_EQ(partner->getheroActionState(), 8);  // its first special
    EXPECT_FALSE(partner->HeroSkeleton->isPaused());
    EXPECT_FALSE(e->HeroSkeleton->isPaused());
    EXPECT_TRUE(hero->HeroSkeleton->isPaused());
}

TEST_F(AIDecisionsTest, EachThoughtEndsOnItsTimer) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
    Character* e = Enemy(0, 500, -100);
    struct Case {
        int thought;
        double lasts;
    };
    for (const Case& k : {Case{ThinkWait, 0.6}, Case{ThinkMove, 0.45}, Case{ThinkCombo, 0.45},
                          Case{ThinkSpecialCombo, 0.45}, Case{ThinkJump, 2.0}}) {
        SCOPED_TRACE(k.thought);
        e->setheroActionState(StateIdle);
        e->setAIControl(k.thought);
        e->setTimeFinish(0.01f);
        double t = 0;
        while (e->getAIControl() != ThinkNone && t < 5) {
            f->AIFinishThink(e, fighttest::kFrame);
            t += fighttest::kFrame;
        }
        EXPECT_NEAR(t, k.lasts - 0.01, 1.5 * fighttest::kFrame);
        EXPECT_EQ(e->getheroActionState(), StateReady);
    }
    // A thought whose timer has not started is not timed.
    e->setAIControl(ThinkCombo);
    e->setTimeFinish(0);
    for (int i = 0; i < 60; ++i) f->AIFinishThink(e, fighttest::kFrame);
    EXPECT_EQ(e->getAIControl(), ThinkCombo);
    // No thought and ready: idle at once.
    e->setAIControl(ThinkNone);
    f->AIFinishThink(e, fighttest::kFrame);
    EXPECT_EQ(e->getheroActionState(), StateIdle);
}

TEST_F(AIDecisionsTest, AStepTowardAPointTurnsWalksArrivesOrIsRefused) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 1));
    Character* e = Enemy(0, 0, -200, 1);
    const float step = e->getSpeed();  // design units are pixels here
    // Far and mostly sideways: faster than the unit direction close by.
    e->setAIControl(ThinkMove);
    f->AIMove(e, At(-500, -190));
    EXPECT_EQ(e->getHuongHero(), -1);
    EXPECT_EQ(e->getheroActionState(), StateMoving);
    EXPECT_FLOAT_EQ(e->getMoveX(), -1.2f * step);
    // Exactly a step away: it stands on the point and the thought ends.
    const eng::Vec2 p{e->getPositionX() + step, e->getPositionY()};
    f->AIMove(e, p);
    EXPECT_EQ(e->getPosition(), p);
    EXPECT_EQ(e->getRandomMove(), p);
    EXPECT_EQ(e->getAIControl(), ThinkNone);
    EXPECT_EQ(e->getheroActionState(), StateReady);
    // 3 units inside the band's top with a step of 4: refused for a walker, taken by a thrower.
    e->setSpeed(4);
    e->setheroActionState(StateIdle);
    e->setAIControl(ThinkMove);
    e->setPChangeSide({1, 1});
    f->AIMove(e, At(100, -93));
    EXPECT_EQ(e->getAIControl(), ThinkNone);
    EXPECT_EQ(e->getPChangeSide(), eng::Vec2(0, 0));
    EXPECT_EQ(e->getRandomMove(), e->getPosition());
    e->setIsThrower(true);
    e->setheroActionState(StateIdle);
    e->setAIControl(ThinkMove);
    f->AIMove(e, At(100, -93));
    EXPECT_EQ(e->getheroActionState(), StateMoving);
    EXPECT_EQ(e->getAIControl(), ThinkMove);
}

TEST_F(AIDecisionsTest, ThePartnerDodgesTheCarThatThreatensIt) {
    fighttest::SetTeam("Lee", "Stone");
    ASSERT_TRUE(Started({.mode = 3, .map = 7}, 0));  // map 7's waves have a car
    ASSERT_FALSE(f->ListCars.empty());
    Character* partner = Put(f->Heroes[1].get(), 0, -250, 1);
    // One car on the road, another parked far away: the driving one decides, its own height the
    // side of the dodge.
    Cars* car = f->ListCars[0].get();
    car->SetActiveCar(CarDriveThrough);
    car->SetPostions(At(100, -240));
    if (f->ListCars.size() < 2) {
        f->CountCars = 2;
        f->InitCar();
        car = f->ListCars[0].get();
        car->SetActiveCar(CarDriveThrough);
        car->SetPostions(At(100, -240));
    }
    Cars* parked = f->ListCars[1].get();
    parked->SetActiveCar(CarParked);
    parked->SetPostions(At(1200, 0));
    const eng::Vec2 dodge = f->AICrossCar(partner);
    ASSERT_NE(dodge, eng::Vec2(0, 0));
    EXPECT_EQ(dodge.x, partner->getPositionX());
    const float top = car->getPositionY() + car->getContentSize().height / 2 - 18;
    EXPECT_TRUE(dodge.y >= top + 10 || dodge.y < car->getPositionY() - 15 - 5) << dodge.y;
    // The second car threatening instead: its own band.
    car->SetActiveCar(CarParked);
    parked->SetActiveCar(CarDriveThrough);
    parked->SetPostions(At(-50, -150));
    const eng::Vec2 other = f->AICrossCar(partner);
    ASSERT_NE(other, eng::Vec2(0, 0));
    EXPECT_TRUE(other.y >= parked->getPositionY() + parked->getContentSize().height / 2 - 8 ||
                other.y < parked->getPositionY() - 20)
        << other.y;
    // Nobody near the road: no dodge.
    parked->SetPostions(At(600, -150));
    EXPECT_EQ(f->AICrossCar(partner), eng::Vec2(0, 0));
}

}  // namespace
