// The attack slots several enemies share: each hero's main and second attacker, who is chosen,
// kept and released, and the active thrower among the bomb throwers.
#include <vector>

#include "AITesting.h"

namespace {

class AttackSlotsTest : public fighttest::AIFightTest {
protected:
    int Slot(size_t i) const { return f->Enemies[i]->getIndexAttack(); }
    int Target(size_t i) const { return f->Enemies[i]->getIdEnemy(); }
    void Holds(size_t i, const Character* h, int slot) {
        f->Enemies[i]->setIndexAttack(slot);
        f->Enemies[i]->setIdEnemy(h->GetHeroId());
    }
};

TEST_F(AttackSlotsTest, TheNearestFreeEnemiesTakeTheSlotsAndTiesGoToTheEarlierOne) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 3));
    Enemy(0, 200, -200);
    Enemy(1, -200, -200, 1);  // exactly as far on the other side
    Enemy(2, 100, -100);      // nearer, but no thrower may hold a slot
    f->Enemies[2]->setIsThrower(true);
    f->CheckIndexActtack();
    EXPECT_EQ(Slot(0), AttackMain);
    EXPECT_EQ(Target(0), hero->GetHeroId());
    EXPECT_EQ(Slot(1), AttackSecond);
    EXPECT_EQ(Target(1), hero->GetHeroId());
    EXPECT_EQ(Slot(2), AttackFree);
    EXPECT_EQ(f->FindIndexActtack(hero->GetHeroId(), AttackMain), 1);
    // Settled, the pass changes nothing; a thrower marked active keeps its mark.
    f->Enemies[2]->setIndexAttack(AttackMain);
    f->CheckIndexActtack();
    EXPECT_EQ(Slot(0), AttackMain);
    EXPECT_EQ(Slot(1), AttackSecond);
    EXPECT_EQ(Slot(2), AttackMain);
}

TEST_F(AttackSlotsTest, TwoMainAttackersAreReleasedAndTheNearestTakesTheSlotAgain) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 3));
    Enemy(0, 300, -200);
    Enemy(1, 150, -200);
    Enemy(2, 500, -200);
    Holds(0, hero, AttackMain);
    Holds(1, hero, AttackMain);
    f->CheckIndexActtack();
    EXPECT_EQ(Slot(1), AttackMain);
    EXPECT_EQ(Slot(0), AttackSecond);  // freed, then the nearest free one for the second slot
    EXPECT_EQ(Slot(2), AttackFree);
    EXPECT_EQ(Target(2), 0);
}

TEST_F(AttackSlotsTest, ALiftedMainAttackerStopsCountingAndTwoHeroesReleaseIt) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 2));
    Enemy(0, 100, -200);
    Enemy(1, 300, -200);
    Holds(0, hero, AttackMain);
    f->Enemies[0]->setheroActionState(StateLifted);
    f->CheckIndexActtack();
    EXPECT_EQ(Slot(1), AttackMain);  // a new main attacker...
    EXPECT_EQ(Slot(0), AttackMain);  // ...while the lifted one keeps its mark
    EXPECT_EQ(f->FindIndexActtack(hero->GetHeroId(), AttackMain), 1);

    fighttest::SetTeam("Lee", "Stone");
    ASSERT_TRUE(Started({.mode = 3, .map = 3}, 2));
    Put(f->Heroes[1].get(), -500, -200, 1);
    Enemy(0, 300, -200);
    Enemy(1, 100, -200);
    Holds(0, hero, AttackMain);
    f->Enemies[0]->setheroActionState(StateLifted);
    f->CheckIndexActtack();
    // Released in the pass, the nearer one is the hero's main attacker.
    EXPECT_EQ(Slot(1), AttackMain);
    EXPECT_EQ(Target(1), hero->GetHeroId());
    EXPECT_FALSE(Slot(0) == AttackMain && Target(0) == hero->GetHeroId());
}

TEST_F(AttackSlotsTest, AHeroGettingUpGetsNoNewAttackerAndFarEnemiesNone) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 3));
    Enemy(0, 100, -200);
    Enemy(1, 150, -200);
    Enemy(2, -160, -200, 1);
    Holds(0, hero, AttackMain);
    hero->setheroActionState(StateGettingUp);
    f->CheckIndexActtack();
    EXPECT_EQ(Slot(0), AttackMain);  // a holder that counts keeps its slot
    EXPECT_EQ(Slot(1), AttackFree);
    EXPECT_EQ(Slot(2), AttackFree);
    EXPECT_EQ(f->SetIndexActtack(hero, AttackSecond, 0, 0), 1000);

    // Standing again: an enemy a screen's width away is never chosen, one just nearer is.
    hero->setheroActionState(StateIdle);
    f->Enemies[0]->setIndexAttack(AttackFree);
    Enemy(0, 1334, -200);
    Enemy(1, 1400, -200);
    Enemy(2, -1333, -200, 1);
    EXPECT_EQ(f->SetIndexActtack(hero, AttackMain, 0, 0), 2);
    f->Enemies[2]->setIsLive(false);
    EXPECT_EQ(f->SetIndexActtack(hero, AttackMain, 0, 0), 1000);
}

TEST_F(AttackSlotsTest, TheEscortedPersonsAttackersAreChosenFirst) {
    ASSERT_TRUE(Started({.mode = 5, .map = 3}, 3));
    ASSERT_EQ(f->Heroes.size(), 2u);
    Character* vip = Put(f->Heroes[1].get(), -300, -200, 1);
    Enemy(0, -150, -200);  // between them, a little nearer the hero
    Enemy(1, 200, -200);
    Enemy(2, 600, -200);
    f->CheckIndexActtack();
    EXPECT_EQ(Target(0), vip->GetHeroId());
    EXPECT_EQ(Slot(0), AttackMain);
    // The escorted person's second attacker (the next nearest to it) is then promoted to the
    // hero's main attacker, and the last free one is the hero's second; the escorted person's
    // second slot is filled on the next pass.
    EXPECT_EQ(Target(1), hero->GetHeroId());
    EXPECT_EQ(Slot(1), AttackMain);
    EXPECT_EQ(Target(2), hero->GetHeroId());
    EXPECT_EQ(Slot(2), AttackSecond);
    f->CheckIndexActtack();
    EXPECT_EQ(f->FindIndexActtack(vip->GetHeroId(), AttackSecond), 0);  // nobody is left free
}

TEST_F(AttackSlotsTest, TheActiveThrowerIsTheOneNearestTheHero) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 3));
    for (size_t i = 0; i < 3; ++i) f->Enemies[i]->setIsThrower(true);
    Enemy(0, 500, -100);
    Enemy(1, 200, -100);
    Enemy(2, -400, -100, 1);
    f->Enemies[0]->setIndexAttack(AttackMain);
    f->CheckIndexBoomer(f->Enemies);
    EXPECT_EQ(Slot(0), AttackFree);
    EXPECT_EQ(Slot(1), AttackMain);
    EXPECT_EQ(Slot(2), AttackFree);

    // In the ninja event the marks age: twice in one frame with the same nearest one leaves it
    // at 4, the one active before at 2 and the one before that at 1.
    f->ModeGame = ModeNinja;
    f->Enemies[0]->setIndexAttack(AttackSecond);
    f->Enemies[1]->setIndexAttack(AttackFree);
    f->Enemies[2]->setIndexAttack(AttackMain);
    f->CheckIndexBoomer(f->Enemies);
    f->CheckIndexBoomer(f->Enemies);
    EXPECT_EQ(Slot(1), AttackMain);
    EXPECT_EQ(Slot(2), AttackNever);
    EXPECT_EQ(Slot(0), AttackFree);

    // No thrower in the list, or the hero knocked out: nothing changes.
    f->ModeGame = ModeQuest1;
    const std::vector<int> before{Slot(0), Slot(1), Slot(2)};
    hero->setheroActionState(StateBeaten);
    f->CheckIndexBoomer(f->Enemies);
    hero->setheroActionState(StateIdle);
    for (size_t i = 0; i < 3; ++i) f->Enemies[i]->setIsThrower(false);
    f->CheckIndexBoomer(f->Enemies);
    EXPECT_EQ((std::vector<int>{Slot(0), Slot(1), Slot(2)}), before);
}

TEST_F(AttackSlotsTest, InRangeIncludesBothEdges) {
    ASSERT_TRUE(Started({.mode = 1, .map = 3}, 0));
    struct Case {
        eng::Vec2 a;
        bool in;
    };
    const eng::Vec2 b{500, 300};
    for (const Case& k : {Case{{600, 300}, true}, Case{{500, 320}, true}, Case{{500, 280}, true},
                          Case{{500, 320.5f}, false}, Case{{600.5f, 300}, false}, Case{{600, 310}, false}}) {
        SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y);
        EXPECT_EQ(f->CheckInRange(k.a, b, 100, 20), k.in);
    }
}

}  // namespace
