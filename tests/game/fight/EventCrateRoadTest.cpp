// Mode 12 as the player meets it: the hero walks a road of crates that moves past it, picks up
// the crate in reach, aims the landing marker with the aim pad (by touch and by keys) and throws
// the crate at the runners; every way the aiming touch ends leaves no aim behind. A crate's coin
// bag (here and in mode 13's arena) pays nothing once the fight's outcome is stored.
#include <functional>
#include <string>
#include <vector>

#include "EventTesting.h"

namespace {

class CrateRoadTest : public eventtest::EventFightTest {
protected:
    GamePlay* Road() { return Event(12, 2, 45); }

    // Crate j put down at a design offset from the hero's feet.
    Boxes* CrateAt(size_t j, float dx, float dy) {
        Boxes* c = f->ListBoxes[j].get();
        c->setPosition(hero->getPositionX() + dx, hero->getPositionY() + dy);
        return c;
    }

    // The hero picks up crate j, which reaches its head.
    Boxes* Carry(size_t j) {
        Boxes* c = CrateAt(j, 0, 60);
        h.frame();
        if (!f->IsBoxNear || !h.tapNode("PickUpButton")) return nullptr;
        h.advance(0.5);
        return c;
    }

    // The aim pad's centre.
    eng::Vec2 Aim() const { return f->AimPadBase->getPosition(); }
    eng::Sprite* Marker() const { return hero->TargetBoomSprite.get(); }
};

TEST_F(CrateRoadTest, TheCrateInReachIsOffered) {
    ASSERT_TRUE(Road());
    struct Case {
        const char* name;
        float dx, dy;
        bool offered;
    };
    const Case cases[] = {
        {"straight above at 105 (45 from the point)", 0, 105, true},
        {"at the point itself", 0, 60, true},
        {"a little to the side", -30, 80, true},
        {"80 to the side at 60 (80 from the point)", 80, 60, false},
        {"below the band", 0, 34, false},
        {"above the band", 0, 106, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CrateAt(0, k.dx, k.dy);
        h.frame();
        EXPECT_EQ(f->IsBoxNear, k.offered);
        EXPECT_EQ(f->PickUpButton->isVisible(), k.offered);
        EXPECT_EQ(f->PickUpButton->isEnabled(), k.offered);
        EXPECT_EQ(f->PickUpIcon->isVisible(), k.offered);
        if (k.offered) {
            EXPECT_EQ(f->IdBoxNear, f->ListBoxes[0]->GetBoxId());
        }
    }
    // Of two the nearer; at equal distance the first in the list.
    CrateAt(0, 0, 100);
    CrateAt(1, 0, 70);
    h.frame();
    EXPECT_EQ(f->IdBoxNear, f->ListBoxes[1]->GetBoxId());
    CrateAt(0, -10, 60);
    CrateAt(1, 10, 60);
    h.frame();
    EXPECT_EQ(f->IdBoxNear, f->ListBoxes[0]->GetBoxId());
    // Nothing is offered to a hero whose hands are full, who is down or hurt.
    for (const std::function<void()>& busy :
         std::vector<std::function<void()>>{[&] { hero->setIdBoxPick(40); }, [&] { hero->setIdLift(3); },
                                            [&] { hero->setheroActionState(StateKnockedDown); },
                                            [&] { hero->setheroActionState(StateHurt); }}) {
        busy();
        h.frame();
        EXPECT_FALSE(f->IsBoxNear);
        EXPECT_FALSE(f->PickUpButton->isVisible());
        hero->setIdBoxPick(0);
        hero->setIdLift(0);
        hero->setheroActionState(StateIdle);
        h.frame();
        EXPECT_TRUE(f->IsBoxNear);
    }
}

TEST_F(CrateRoadTest, ACrateAimedAtARunnerKnocksItDown) {
    ASSERT_TRUE(Road());
    Boxes* crate = Carry(0);
    ASSERT_TRUE(crate);
    EXPECT_EQ(hero->getIdBoxPick(), crate->GetBoxId());
    EXPECT_TRUE(crate->getIsPickUp());
    EXPECT_TRUE(hero->getBeLift());
    // The aim pad and the marker come up; the crate rides on the hero's head.
    EXPECT_TRUE(f->AimPadBase->isVisible());
    EXPECT_TRUE(Marker()->isVisible());
    EXPECT_EQ(Marker()->getPosition(), At(0, -200));
    EXPECT_GT(crate->getPositionY(), hero->getPositionY() + 100);

    // A touch inside the aim pad aims: the marker steps 7.5 units toward the touch.
    h.down(2, Aim().x + 20, Aim().y);
    EXPECT_TRUE(hero->getIsThrower());
    EXPECT_EQ(f->AimPadBase->getLocalZOrder(), 9998);
    EXPECT_EQ(Marker()->getPosition(), At(7.5f, -200));
    EXPECT_EQ(hero->getBoomTarget(), Marker()->getPosition());
    // Sliding moves it on; the same point twice moves it once.
    h.move(2, Aim().x + 20, Aim().y + 20);
    const eng::Vec2 once = Marker()->getPosition();
    EXPECT_GT(once.y, At(0, -200).y);
    h.move(2, Aim().x + 20, Aim().y + 20);
    EXPECT_EQ(Marker()->getPosition(), once);
    // Dragged far left of the pad the marker passes behind the hero, who turns to face it.
    ASSERT_EQ(hero->getHuongHero(), 1);
    h.move(2, Aim().x - 200, Aim().y);
    EXPECT_LT(Marker()->getPositionX(), hero->getPositionX());
    EXPECT_EQ(hero->getHuongHero(), -1);

    // A runner coming under the marker as the crate flies.
    Character* runner = f->Enemies[0].get();
    runner->SetPostions({Marker()->getPositionX() + 60, Marker()->getPositionY()});
    runner->setheroActionState(StateMoving);
    h.up(2, Aim().x - 200, Aim().y);
    EXPECT_EQ(hero->getIdBoxPick(), 0);
    EXPECT_FALSE(hero->getBeLift());
    EXPECT_FALSE(hero->getIsThrower());
    EXPECT_FALSE(f->AimPadBase->isVisible());
    EXPECT_EQ(hero->getheroActionState(), StateAttack);
    h.advance(0.55);
    EXPECT_TRUE(crate->getIsCrash());
    EXPECT_EQ(runner->getheroActionState(), StateKnockedDown);
    EXPECT_EQ(f->CountTarget, 1);
    EXPECT_EQ(f->CountPoints, 1);
    EXPECT_EQ(f->CountCoins, 12);
    EXPECT_EQ(f->TargetLabel->getString(), "01");
    EXPECT_EQ(f->CoinsLabel->getString(), "12");
    EXPECT_FALSE(Marker()->isVisible());
    EXPECT_LE(hero->getheroActionState(), StateIdle);
    // Empty-handed, a touch on the right aims nothing.
    h.down(3, Aim().x, Aim().y);
    EXPECT_FALSE(hero->getIsThrower());
    h.up(3, Aim().x, Aim().y);
}

TEST_F(CrateRoadTest, EveryWayTheAimingTouchEndsEndsTheAim) {
    struct Case {
        const char* name;
        bool throws;
        std::function<void(int)> end;
    };
    const std::vector<Case> cases = {
        {"lifted on the left", true,
         [&](int id) {
             const eng::Vec2 left = At(-300, -200);
             h.move(id, left.x, left.y);
             h.up(id, left.x, left.y);
         }},
        {"cancelled by the system", true, [&](int id) { h.cancel(id, Aim().x, Aim().y); }},
        {"lifted while the fight is held", false,
         [&](int id) {
             f->IsHoldGame = true;
             h.up(id, Aim().x, Aim().y);
             f->IsHoldGame = false;
         }},
        {"lifted while the fight is stopped", false,
         [&](int id) {
             f->IsPauseGame = true;
             h.up(id, Aim().x, Aim().y);
             f->IsPauseGame = false;
         }},
        {"lifted while the fight's layer is paused", false,
         [&](int id) {
             f->pause();
             h.up(id, Aim().x, Aim().y);
             f->resume();
             h.frame();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(Road());
        ASSERT_TRUE(Carry(0));
        h.down(5, Aim().x + 10, Aim().y);
        ASSERT_TRUE(hero->getIsThrower());
        k.end(5);
        EXPECT_FALSE(hero->getIsThrower());
        EXPECT_EQ(f->AimPadBase->getLocalZOrder(), 9999);  // the pad's resting look
        EXPECT_EQ(hero->getIdBoxPick() == 0, k.throws);
        // The hero turns freely again (once a throw is over).
        h.advance(0.5);
        const eng::Vec2 pad = Pad();
        h.down(6, pad.x - Radius() / 2, pad.y);
        EXPECT_EQ(hero->getHuongHero(), -1);
        h.up(6, pad.x - Radius() / 2, pad.y);
    }
}

TEST_F(CrateRoadTest, AKeyHeldOnTheAimPadKeepsTheMarkerMovingAndItsReleaseThrows) {
    ASSERT_TRUE(Road());
    ASSERT_TRUE(Carry(0));
    Keys().press("Keypad 6", Events());
    h.frame();
    EXPECT_TRUE(hero->getIsThrower());
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        xs.push_back(Marker()->getPositionX());
        h.frame();
    }
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], 7.5f);
    Keys().release("Keypad 6", Events());
    h.frame();
    EXPECT_EQ(hero->getIdBoxPick(), 0);
    EXPECT_FALSE(hero->getIsThrower());
}

TEST_F(CrateRoadTest, TheRoadMovesPastAWalkingHeroAndTheRunnersWithIt) {
    ASSERT_TRUE(Road());
    Character* runner = f->Enemies[0].get();
    Character* lying = f->Enemies[1].get();
    lying->StopActionAll();
    lying->setheroActionState(StateKnockedDown);
    Boxes* broken = f->ListBoxes[5].get();
    broken->setIsCrash(true);
    // Standing: the runners cross at 4 units a frame (the multiplier 1), the lying one stays.
    float rx = X(runner), lx = X(lying);
    h.frame();
    EXPECT_FLOAT_EQ(X(runner), rx - 4);
    EXPECT_FLOAT_EQ(X(lying), lx);
    // Walking right, the hero stays where it is and everything else moves left by its step.
    const eng::Vec2 pad = Pad();
    h.down(1, pad.x + Radius() / 2, pad.y);
    const float step = hero->getMoveX();
    ASSERT_GT(step, 0);
    const float hx = X(hero), b1 = X(f->BgMap1.get()), c0 = X(f->ListBoxes[0].get()), cb = X(broken);
    rx = X(runner);
    lx = X(lying);
    h.frame();
    EXPECT_FLOAT_EQ(X(hero), hx);
    EXPECT_FLOAT_EQ(X(f->BgMap1.get()), b1 - step);
    EXPECT_FLOAT_EQ(X(f->ListBoxes[0].get()), c0 - step);
    EXPECT_FLOAT_EQ(X(broken), cb);
    EXPECT_FLOAT_EQ(X(runner), rx - 4 - step);
    EXPECT_FLOAT_EQ(X(lying), lx - step);
    h.up(1, pad.x + Radius() / 2, pad.y);
}

// ---- the crates' coin bags of modes 12 and 13

TEST_F(CrateRoadTest, ACoinBagReachedAfterTheClockHasRunOutPaysNothing) {
    for (const int mode : {12, 13}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        h.store().setInteger(kUserWinGame, -1);
        h.store().setInteger(kUserEventCoins, -1);
        ASSERT_TRUE(Event(mode, 2, mode == 12 ? 45 : 12));
        f->CountCoins = 40;
        f->ShowCounterLabels();
        // The pause menu opens in the clock's last tenth of a second, which runs out behind it.
        f->TimeLeft = 1;
        f->TimeSecond = 0.9f;
        ASSERT_TRUE(h.tapNode("PauseButton"));
        h.advance(0.25);
        ASSERT_TRUE(f->IsRoundOver);
        ASSERT_EQ(h.store().getInteger(kUserEventCoins), 40);
        const int points = h.store().getInteger(kUserWinGame);
        // Resumed, the fight's frame runs on behind the result banner, and a broken crate's coin
        // bag lies at the hero's head.
        ASSERT_TRUE(h.tapNode("ResumeButton"));
        ASSERT_FALSE(f->IsPauseGame);
        Boxes* crate = f->ListBoxes[0].get();
        crate->setIsCrash(true);
        crate->CoinBagSprite->setVisible(true);
        crate->CoinLabel->setVisible(false);
        crate->CoinBagSprite->setPosition(hero->getPositionX() + 40, hero->getPositionY() + 60);
        h.advance(1.5);  // past the arena's late refresh of the coins label
        EXPECT_EQ(f->CountCoins, 40);
        EXPECT_EQ(f->CoinsLabel->getString(), "40");
        EXPECT_FALSE(crate->CoinLabel->isVisible());
        EXPECT_EQ(h.store().getInteger(kUserEventCoins), 40);
        EXPECT_EQ(h.store().getInteger(kUserWinGame), points);
    }
}

}  // namespace
