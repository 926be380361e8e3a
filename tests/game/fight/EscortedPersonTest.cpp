// The escorted person of mode 5: it never attacks, flees an enemy that has come within that
// enemy's reach (behind the hero, or away on its own side), and otherwise follows the hero.
#include <cmath>

#include "AITesting.h"

namespace {

class EscortedPersonTest : public fighttest::AIFightTest {
protected:
    GamePlay* Escort(size_t enemies) {
        if (!Started({.mode = 5, .map = 3}, enemies)) return nullptr;
        if (f->Heroes.size() < 2) return nullptr;
        vip = Put(f->Heroes[1].get(), -350, -300, 1);
        return f;
    }
    Character* vip = nullptr;
};

TEST_F(EscortedPersonTest, ItFollowsTheHeroAndTurnsToIt) {
    ASSERT_TRUE(Escort(1));
    Only(Put(f->Enemies[0].get(), 550, -100, -1), ThinkWait);  // far off, only guarding
    ASSERT_TRUE(vip->getIsVip());
    Only(vip, ThinkMove);
    const float reach = hero->getRangeAtk();
    // It walks up beside the hero on its own side, a hero's reach up or down.
    ASSERT_TRUE(Until([&] { return std::fabs(vip->getPositionX() - (hero->getPositionX() - reach)) < 1; }, 6));
    EXPECT_EQ(vip->getIdEnemy(), 100);
    // A guard thought then leaves it turned to the hero.
    Rethink(vip, ThinkWait);
    f->FlipXHero(vip, -1);
    ASSERT_TRUE(Until([&] { return vip->getAIControl() == ThinkWait; }, 1));
    ASSERT_TRUE(Until([&] { return vip->getAIControl() == ThinkNone; }, 1));
    EXPECT_EQ(vip->getHuongHero(), 1);
}

TEST_F(EscortedPersonTest, ItFleesAnEnemyInReachBehindTheHeroOrAwayOnItsSide) {
    ASSERT_TRUE(Escort(1));
    Character* e = Only(f->Enemies[0].get(), ThinkWait);
    const float er = e->getRangeAtk();
    struct Case {
        float vipX, heroX;
        float fleeX;  // in enemy reaches from the enemy, or (behind) from the hero
        bool behindHero;
    };
    // The enemy at +100: the hero on the escorted person's side, it goes behind the hero; the hero
    // on the other side, it steps an enemy reach away on its own side.
    for (const Case& k : {Case{150, 300, 1, true}, Case{50, 300, -1, false}, Case{50, -200, -1, true}}) {
        SCOPED_TRACE(testing::Message() << k.vipX << " " << k.heroX);
        Put(e, 100, -250, -1);
        Put(hero, k.heroX, -250, 1);
        Only(Put(vip, k.vipX, -250, 1), ThinkMove);
        vip->setIdEnemy(0);
        ASSERT_LE(vip->getPosition().distance(e->getPosition()), er);
        f->AIVipAction(vip, f->Enemies);
        EXPECT_EQ(vip->getIdEnemy(), e->GetHeroId());
        const float from = k.behindHero ? hero->getPositionX() : e->getPositionX();
        EXPECT_FLOAT_EQ(vip->getRandomMove().x, from + k.fleeX * er);
        EXPECT_EQ(vip->getheroActionState(), StateMoving);
    }
}

TEST_F(EscortedPersonTest, ItNeverAttacksAComboThoughtIsAGuard) {
    ASSERT_TRUE(Escort(1));
    Character* e = Only(Put(f->Enemies[0].get(), -300, -300, -1), ThinkWait);
    Tough(e);
    const float hp = e->GetHeroHp();
    Only(vip, ThinkCombo);
    ASSERT_TRUE(Until([&] { return vip->getAIControl() == ThinkWait; }, 1));
    const double start = Now();
    ASSERT_TRUE(Until([&] { return vip->getAIControl() != ThinkWait; }, 1));
    EXPECT_NEAR(Now() - start, 0.6, 0.05);
    Frames(120);
    EXPECT_FLOAT_EQ(e->GetHeroHp(), hp);
    EXPECT_NE(vip->getheroActionState(), StateAttack);
}

}  // namespace
