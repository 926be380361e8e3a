// Whole event fights, seeded and headless, played through the keyboard the way a player would:
// each of the five modes from its release to its end (the 75 s clock run out, or a fall: the hero
// beaten, the hero car wrecked), with the points and the coins it scored handed on to the result
// screen in kUserWinGame and kUserEventCoins.
#include <cmath>
#include <functional>
#include <string>

#include "EventTesting.h"
#include "rules/RoundRules.h"
#include "screens/loading/ChangeScene.h"

namespace {

class EventWholeFightTest : public eventtest::EventFightTest {
protected:
    // A tap of a key bound to a button: pressed in one frame, let go in the next.
    void Tap(const std::string& key) {
        Keys().press(key, Events());
        h.frame();
        Keys().release(key, Events());
    }

    // Runs the fight, `play` choosing the player's keys before every frame, until it has stored its
    // outcome; the counters as they stood then.
    struct Outcome {
        int points = 0;
        int coins = 0;
        int timeLeft = 0;
        bool fell = false;  // the hero beaten, or the hero car wrecked
        bool ended = false;
    };
    Outcome PlayToTheEnd(const std::function<void(int frame)>& play) {
        Outcome out;
        // 75 s of clock at 61 frames a second, and room for the banner.
        for (int frame = 0; frame < 61 * 80; ++frame) {
            if (f->IsRoundOver && h.store().getInteger(kUserWinGame) == f->CountPoints) {
                const bool fell = f->HeroCar ? f->HeroCar->getCarHp() <= 0
                                             : hero && hero->getheroActionState() > StateAreaSkill;
                out = {f->CountPoints, f->CountCoins, f->TimeLeft, fell, true};
                break;
            }
            play(frame);
            h.frame();
        }
        return out;
    }

    // The result screen follows through the loading screen (the fight is gone then). Behind the
    // result banner nothing scores any more: the counters and the HUD end on what is paid.
    void ExpectHandedOn(const Outcome& out) {
        ASSERT_TRUE(out.ended);
        EXPECT_EQ(h.store().getInteger(kUserWinGame), out.points);
        EXPECT_EQ(h.store().getInteger(kUserEventCoins), out.coins);
        for (int i = 0; i < 60 * 5 && !RunningIs<ChangeScene>(); ++i) {
            if (f->PointsLabel) {
                ASSERT_EQ(f->CountPoints, out.points);
                ASSERT_EQ(f->CountCoins, out.coins);
                ASSERT_EQ(f->PointsLabel->getString(), RoundRules::TwoDigits(out.points));
            }
            h.frame();
        }
        EXPECT_TRUE(RunningIs<ChangeScene>());
        EXPECT_EQ(h.store().getInteger(kUserWinGame), out.points);
        EXPECT_EQ(h.store().getInteger(kUserEventCoins), out.coins);
    }

    template <class Screen>
    bool RunningIs() {
        eng::Scene* scene = h.scene();
        if (!scene) return false;
        for (eng::Node* child : scene->getChildren())
            if (dynamic_cast<Screen*>(child)) return true;
        return false;
    }

    void SetUp() override {
        EventFightTest::SetUp();
        // A score left by an earlier fight must not count for this one.
        h.store().setInteger(kUserWinGame, -1);
        h.store().setInteger(kUserEventCoins, -1);
    }
};

TEST_F(EventWholeFightTest, TheRoadRunsToItsEndAndPaysThePassedCarsAndBags) {
    ASSERT_TRUE(Event(11, 1));
    // Up and down the road, running into the traffic and past it.
    Keys().press("Left Shift", Events());
    const Outcome out = PlayToTheEnd([&](int frame) {
        const bool up = (frame / 90) % 2 == 0;
        Keys().press(up ? "Up" : "Down", Events());
        Keys().release(up ? "Down" : "Up", Events());
        if (frame % 240 == 0) Keys().press("Right", Events());
        if (frame % 240 == 120) Keys().release("Right", Events());
    });
    ExpectHandedOn(out);
    // Either the clock ran out or the hero fell under the cars.
    EXPECT_TRUE(out.timeLeft == 0 || out.fell);
    EXPECT_GT(out.points, 0);
    EXPECT_EQ(out.points % 3, 0);  // 3 points a car passed
    EXPECT_EQ(out.coins % 30, 0);  // 30 coins a bag
}

TEST_F(EventWholeFightTest, TheCrateRoadRunsToItsEndAndPaysTheRunnersAndCoins) {
    ASSERT_TRUE(Event(12, 2, 45));
    int aiming = 0;  // frames the crate has been aimed
    const Outcome out = PlayToTheEnd([&](int frame) {
        // Walk on to the next crate, lift it, aim it at the first runner on the stage and throw.
        if (hero->getBeLift()) {
            Keys().release("Right", Events());
            // The aim begins once the crate is up.
            if (hero->getheroActionState() == StatePickUp || f->IdBoxNear != 0) {
                aiming = 0;
                return;
            }
            const Character* runner = nullptr;
            for (const eng::RefPtr<Character>& r : f->Enemies)
                if (r->getheroActionState() == StateMoving && r->getPositionX() < At(500, 0).x &&
                    r->getPositionX() > hero->getPositionX()) {
                    runner = r.get();
                    break;
                }
            const eng::Vec2 marker = hero->TargetBoomSprite->getPosition();
            const eng::Vec2 aim = runner ? eng::Vec2{runner->getPositionX() - 60, runner->getPositionY()}
                                         : At(200, -250);
            // At first the marker always moves (the aim touch begins); once it is over the
            // runner's way nothing is held, the aim touch lifts and the crate flies.
            const bool start = aiming++ < 5;
            const bool right = start || marker.x < aim.x - 10, left = !start && marker.x > aim.x + 10;
            const bool up = !start && marker.y < aim.y - 10, down = !start && marker.y > aim.y + 10;
            for (const auto& [key, held] : {std::pair{"Keypad 6", right}, std::pair{"Keypad 4", left},
                                            std::pair{"Keypad 8", up}, std::pair{"Keypad 2", down}}) {
                if (held) Keys().press(key, Events());
                else Keys().release(key, Events());
            }
            return;
        }
        aiming = 0;
        for (const char* key : {"Keypad 6", "Keypad 4", "Keypad 8", "Keypad 2"}) Keys().release(key, Events());
        if (f->IsBoxNear && frame % 4 == 0) {
            Keys().release("Right", Events());
            Tap("K");
            return;
        }
        if (hero->getheroActionState() <= StateMoving) Keys().press("Right", Events());
    });
    ExpectHandedOn(out);
    EXPECT_EQ(out.timeLeft, 0);
    EXPECT_GT(out.points + out.coins, 0);
}

TEST_F(EventWholeFightTest, TheArenaScrollsOnRunsToItsEndAndPaysItsCratesCoins) {
    ASSERT_TRUE(Event(13, 2, 34));
    int furthest = f->Round;
    const Outcome out = PlayToTheEnd([&](int frame) {
        // Along the arena, punching each crate in the way until it breaks.
        const Boxes* crate = nullptr;
        for (const eng::RefPtr<Boxes>& c : f->ListBoxes)
            if (!c->getIsCrash() && c->getPositionX() > hero->getPositionX() &&
                c->getPositionX() < hero->getPositionX() + 400 &&
                (!crate || c->getPositionX() < crate->getPositionX()))
                crate = c.get();
        // A crate stands higher up the stage than the feet that punch it.
        const float dy = crate ? crate->getPositionY() - hero->getPositionY() - 60 : 0;
        const bool inReach = crate && crate->getPositionX() - hero->getPositionX() < 90 && std::fabs(dy) < 20;
        furthest = std::max(furthest, f->Round);
        if (inReach && hero->getHuongHero() >= 1) {
            // The last key let go is the one that keeps the hero facing the crate.
            for (const char* key : {"Up", "Down", "Right"}) Keys().release(key, Events());
            if (frame % 20 == 0) Tap("J");
            return;
        }
        Keys().press("Right", Events());
        Keys().press(dy > 10 ? "Up" : "Down", Events());
        if (std::fabs(dy) <= 10) {
            Keys().release("Up", Events());
            Keys().release("Down", Events());
        }
    });
    ExpectHandedOn(out);
    EXPECT_GT(furthest, 1);  // the arena scrolled on
    EXPECT_TRUE(out.timeLeft == 0 || out.fell);
    EXPECT_GT(out.points + out.coins, 0);
}

TEST_F(EventWholeFightTest, TheNinjaFightRunsToItsEndAndPaysTheBeatenRunners) {
    ASSERT_TRUE(Event(14, 2, 44));
    const Outcome out = PlayToTheEnd([&](int frame) {
        if (frame % 5 == 0) Tap("J");
        // Up and down the road, where the lanes run.
        const bool up = (frame / 60) % 2 == 0;
        Keys().press(up ? "Up" : "Down", Events());
        Keys().release(up ? "Down" : "Up", Events());
    });
    ExpectHandedOn(out);
    EXPECT_TRUE(out.timeLeft == 0 || out.fell);
    EXPECT_GT(out.points, 0);
    EXPECT_EQ(out.points % 5, 0);  // 5 points a beaten runner
}

TEST_F(EventWholeFightTest, TheCarRunEndsAtTheWreckOrTheClockAndPaysTheOvertakes) {
    ASSERT_TRUE(Event(15, 2, 55));
    ASSERT_TRUE(f->HeroCar);
    const Outcome out = PlayToTheEnd([&](int frame) {
        // Full ahead, weaving across the road.
        Keys().press("Right", Events());
        const bool up = (frame / 75) % 2 == 0;
        Keys().press(up ? "Up" : "Down", Events());
        Keys().release(up ? "Down" : "Up", Events());
    });
    ExpectHandedOn(out);
    EXPECT_TRUE(out.timeLeft == 0 || out.fell);
    EXPECT_GT(out.points, 0);
}

}  // namespace
