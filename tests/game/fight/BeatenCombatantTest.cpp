// A beaten combatant in a running fight stays beaten, whatever later step of the fight would stand
// it up: a beaten enemy leaves the fight, a beaten hero brings the continue offer. The paths that
// once stood one up again with no hit points, each a fight that never ended.
#include <cmath>

#include "AITesting.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"

namespace {

class BeatenCombatantTest : public fighttest::AIFightTest {
protected:
    // Keeps, of the wave, only the first enemy that `wanted` picks and the first `others` of the
    // rest; nullptr when none is wanted.
    template <class Wanted>
    Character* KeepOnly(Wanted wanted, size_t others) {
        Character* kept = nullptr;
        GamePlay::CharacterList keep;
        for (const eng::RefPtr<Character>& e : f->Enemies) {
            if (!kept && wanted(e.get())) {
                kept = e.get();
                keep.push_back(e);
            } else if (others > 0 && !wanted(e.get())) {
                --others;
                keep.push_back(e);
            } else {
                e->DeleteHero();
            }
        }
        f->Enemies = keep;
        return kept;
    }
    // Frames while `c` stays out of the fight (lying, beaten, carried, running off or gone), until
    // it is gone for good or `seconds` have passed; whether it got there without standing up.
    bool LeavesWithoutStanding(const Character* c, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const int state = c->getheroActionState();
            if (state == StateGone) return true;
            if (state != StateKnockedDown && state < StateBeaten) {
                ADD_FAILURE() << "stood up in state " << state << " with " << c->GetHeroHp() << " hit points";
                return false;
            }
            h.frame();
        }
        return c->getheroActionState() == StateGone;
    }
};

TEST_F(BeatenCombatantTest, AnEnemyBeatenInTheHerosHoldLeavesWhenTheHeroLetsGo) {
    // The held enemy's grab timer runs on when a throw's lane knocks it out of the hold; the hero,
    // hit, lets go of a hold it no longer has, and the fight once stood the beaten enemy up.
    ASSERT_TRUE(Started({.mode = 1, .map = 6}, 2));
    Character* held = Only(Enemy(0, 30, -200, -1), ThinkWait);
    Character* other = Only(Enemy(1, -400, -200, 1), ThinkWait);
    ASSERT_TRUE(Until([&] { return hero->getheroActionState() == StateGrab; }, 1)) << "no grab on contact";
    ASSERT_TRUE(h.tapNode("AttackButton"));  // a grab hit
    h.advance(0.5);
    ASSERT_GT(held->getTimeGrab(), 0);
    held->SetHeroHp(1);
    f->FallDownHit(hero, held, hero->getPosition(), 0.5f);
    ASSERT_EQ(held->GetHeroHp(), 0);
    h.frame();
    f->HeroGetHit(1, other, hero, false);
    h.frame();
    // Beaten, it never stands again: it gives up and runs off the stage.
    EXPECT_TRUE(LeavesWithoutStanding(held, 6));
    EXPECT_EQ(held->GetHeroHp(), 0);
}

TEST_F(BeatenCombatantTest, AThrowerBeatenByTheAreaSkillAsTheHeroFallsStaysBeatenAfterTheOffer) {
    // The area skill's wave beats a bomb thrower in the middle of a thought; the hero falls to a
    // blow as the skill ends, and the continue offer is taken. The thrower kneels while the offer
    // is open, and the rest of its thought once stood it up with no hit points, for good.
    AdmobHelper::InstallRewardHandlers();
    ASSERT_TRUE(Started({.mode = 1, .map = 25}, 100));
    Character* thrower = KeepOnly([](const Character* e) { return e->getIsThrower(); }, 1);
    ASSERT_TRUE(thrower) << "no thrower in the wave";
    Character* puncher = f->Enemies[1].get();
    Put(thrower, 120, -200, -1);
    Only(Put(puncher, -90, -200, 1), ThinkWait);
    // Half a second into a bomb's thought, which lasts 2 s of fight.
    thrower->setAIControl(ThinkJump);
    thrower->setTimeFinish(0.5f);
    thrower->SetHeroHp(1);
    hero->SetHeroHp(1);
    f->TimeSpecSkill = 0;
    f->SpecButton->setEnabled(true);
    f->SpecClick();
    ASSERT_EQ(hero->getheroActionState(), StateAreaSkill);
    ASSERT_TRUE(Until([&] { return !f->IsHoldGame; }, 2));
    ASSERT_EQ(thrower->GetHeroHp(), 0);
    f->HeroGetHit(2, puncher, hero, false);
    ASSERT_EQ(hero->GetHeroHp(), 0);
    ASSERT_TRUE(Until([&] { return f->IsShowMessage && f->IsRecoverMessage; }, 5)) << "no continue offer";
    TakeOffer();
    ASSERT_FALSE(f->IsShowMessage);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), hero->GetTotalHeroHp() * 0.5f);
    Tough(hero);
    // Beaten, the thrower kneels until the wave is down, and then runs off.
    EXPECT_EQ(thrower->GetHeroHp(), 0);
    EXPECT_FALSE(LeavesWithoutStanding(thrower, 5));
    EXPECT_EQ(thrower->getheroActionState(), StateBeaten);
    puncher->StopActionAll();
    puncher->SetHeroHp(0);
    puncher->setheroActionState(StateGone);
    EXPECT_TRUE(LeavesWithoutStanding(thrower, 5));
}

TEST_F(BeatenCombatantTest, AJumperKnockedOutOfThePictureLeavesTheWaveForGood) {
    // A ninja of the jump cycle that has lost its thrower mark is knocked out by a defeating blow
    // (the crash flight). The cycle once ran it out with its hit points back while it flew, and
    // the flight's end left it gone with them: the wave never ended.
    ASSERT_TRUE(Started({.mode = 1, .map = 38}, 100));
    Character* ninja = KeepOnly([](const Character* e) { return e->getIsThrower() && e->getIsJumper(); }, 0);
    ASSERT_TRUE(ninja) << "no jumper in the wave";
    Put(ninja, 200, -100, -1);
    ninja->setIsThrower(false);
    ninja->setheroActionState(StateKnockedDown);
    ninja->ActionHpEffect(ninja->GetHeroHp(), false);
    ninja->CrashAction();
    ASSERT_TRUE(Until([&] { return ninja->getheroActionState() == StateGone; }, 3));
    EXPECT_EQ(ninja->GetHeroHp(), 0);
    // With it the wave is over, and the next one comes.
    EXPECT_TRUE(Until([&] { return f->Round == 2; }, 5));
}

}  // namespace
