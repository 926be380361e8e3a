// The two road events as the player meets them: mode 11's traffic coming at the hero (the road
// scrolling, cars counted once as the hero passes them, sent again in fresh patterns, coin bags
// riding along and collected), and mode 15's hero car (steering with the pad and the keys, the
// pad's middle gearing it up, crashes with their blinking, the wreck, overtaking, at most two cars
// on the road).
#include <cmath>
#include <functional>
#include <vector>

#include "EventTesting.h"

namespace {

using eventtest::EventFightTest;

class RoadTest : public EventFightTest {};

// ---- mode 11

TEST_F(RoadTest, TheRoadScrollsAndEachCarPassedCountsOnce) {
    ASSERT_TRUE(Event(11));
    ASSERT_TRUE(hero);
    f->TimeCarHit = 1000;  // the traffic passes through: this is about counting
    const float b1 = X(f->BgMap1.get());
    h.frame();
    // The road runs at a fifth of the hero's speed and 7 units a frame (the multiplier is 1 at the
    // middle difficulty); the cars come 2 units faster.
    const float road = hero->getMoveX() / 5 + 7;
    EXPECT_FLOAT_EQ(X(f->BgMap1.get()), b1 - road);
    for (const eng::RefPtr<Cars>& car : f->ListCars) EXPECT_FLOAT_EQ(car->getMoveX(), -(road + 2));
    hero->setMoveX(0);
    h.frame();
    EXPECT_FLOAT_EQ(f->ListCars[0]->getMoveX(), -9);

    int sentAgain = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        const std::vector<bool> parked = [&] {
            std::vector<bool> p;
            for (const eng::RefPtr<Cars>& car : f->ListCars) p.push_back(car->GetActiveCar() == CarParked);
            return p;
        }();
        h.frame();
        for (size_t c = 0; c < f->ListCars.size(); ++c)
            if (parked[c] && f->ListCars[c]->GetActiveCar() == CarDriveThrough) ++sentAgain;
    }
    // Every pass counts 1 target and 3 points, and every car sent again counts again.
    EXPECT_GT(f->CountTarget, 10);
    EXPECT_EQ(f->CountPoints, 3 * f->CountTarget);
    EXPECT_GT(sentAgain, 0);
    EXPECT_EQ(f->TargetLabel->getString(), std::to_string(f->CountTarget));
    int passed = 0;
    for (const eng::RefPtr<Cars>& car : f->ListCars) passed += car->getCarPassOut() ? 1 : 0;
    EXPECT_LE(passed, f->CountTarget);
}

TEST_F(RoadTest, AHeroOnTheGroundStopsTheRoadButNotTheCars) {
    ASSERT_TRUE(Event(11, 3));
    f->TimeCarHit = 1000;
    h.frame();
    EXPECT_FLOAT_EQ(f->ListCars[0]->getMoveX(), -(hero->getMoveX() * 1.25f / 5 + (7 + 2) * 1.25f));
    hero->setheroActionState(StateKnockedDown);
    f->ListCars[0]->setMoveX(-20);  // whatever they had, they keep
    const float b1 = X(f->BgMap1.get()), x = X(f->ListCars[0].get());
    h.frame();
    EXPECT_FLOAT_EQ(X(f->BgMap1.get()), b1);
    EXPECT_FLOAT_EQ(f->ListCars[0]->getMoveX(), -20);
    EXPECT_FLOAT_EQ(X(f->ListCars[0].get()), x - 20);
}

TEST_F(RoadTest, CoinBagsRideWithTheTrafficAndPayOnce) {
    ASSERT_TRUE(Event(11));
    f->TimeCarHit = 1000;
    ASSERT_EQ(f->CoinBags.size(), 4u);
    Cars* first = f->ListCars[0].get();
    // The bags wait until the first car comes within 500 units of the middle.
    while (first->getPositionX() > At(500, 0).x) {
        for (const eng::RefPtr<eng::Sprite>& bag : f->CoinBags) ASSERT_FALSE(bag->isVisible());
        h.frame();
    }
    h.frame();  // the bags look at the car before it moves on in a frame
    eng::Sprite* bag = f->CoinBags[1].get();
    eng::Label* text = f->CoinBagTexts[1].get();
    ASSERT_TRUE(bag->isVisible());
    const eng::Vec2 pattern = f->GetPostionBag(f->IndexLayout, 1);
    // Placed beside the car in this frame, it has not ridden yet.
    EXPECT_FLOAT_EQ(bag->getPositionY(), pattern.y);
    const float x = bag->getPositionX();
    h.frame();
    EXPECT_FLOAT_EQ(bag->getPositionX(), x + first->getMoveX());

    // The hero walks into it: 30 coins, once.
    hero->SetPostions(bag->getPosition());
    h.frame();
    EXPECT_EQ(f->CountCoins, 30);
    EXPECT_EQ(f->CoinsLabel->getString(), "30");
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getString(), "+30");
    hero->SetPostions(bag->getPosition());
    h.advance(0.5);
    EXPECT_EQ(f->CountCoins, 30);
    EXPECT_EQ(bag->getOpacity(), 0);
    // Its label rides along with the traffic too.
    const float tx = text->getPositionX();
    h.frame();
    EXPECT_FLOAT_EQ(text->getPositionX(), tx + first->getMoveX());

    // Far past the left edge the bag waits again, its label back to its size and hidden; once the
    // first car is near again it comes out again.
    bag->setPositionX(At(-1767, 0).x);  // scene x -1100
    h.frame();
    EXPECT_FALSE(bag->isVisible());
    EXPECT_EQ(bag->getOpacity(), 0);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FLOAT_EQ(text->getScaleX(), 7);
    first->setPositionX(At(0, 0).x);
    hero->SetPostions(At(-600, -385));
    h.frame();
    EXPECT_TRUE(bag->isVisible());
}

TEST_F(RoadTest, WithoutTrafficTheCoinBagsWait) {
    ASSERT_TRUE(Event(11));
    f->ListCars.clear();
    h.advance(2);
    for (const eng::RefPtr<eng::Sprite>& bag : f->CoinBags) {
        EXPECT_FALSE(bag->isVisible());
        EXPECT_EQ(bag->getOpacity(), 0);
    }
    EXPECT_EQ(f->CountCoins, 0);
}

// ---- mode 15

class CarRunTest : public EventFightTest {
protected:
    GamePlay* Run(int level = 2) {
        if (!Event(15, level, 55)) return nullptr;
        car = f->HeroCar.get();
        return car ? f : nullptr;
    }
    // The traffic cars on the road.
    int Driving() const {
        int n = 0;
        for (const eng::RefPtr<Cars>& c : f->ListCars) n += c->GetActiveCar() == CarDriveThrough ? 1 : 0;
        return n;
    }
    // A traffic car put on the road right where the hero car is.
    Cars* OnTheHeroCar(size_t i) {
        Cars* c = f->ListCars[i].get();
        c->SetActiveCar(CarDriveThrough);
        c->setCarState(CarDriving);
        c->setVisible(true);
        c->SetPostions(car->getPosition());
        return c;
    }
    Cars* car = nullptr;
};

TEST_F(CarRunTest, ThePadSteersTheCarAndItsMiddleGearsItUp) {
    ASSERT_TRUE(Run());
    const eng::Vec2 pad = Pad();
    h.down(1, pad.x + Radius() / 2, pad.y);
    EXPECT_EQ(car->getCarState(), CarDriving);
    EXPECT_FLOAT_EQ(car->getMoveX(), 3);
    const float x = car->getPositionX();
    h.frame();
    EXPECT_FLOAT_EQ(car->getPositionX(), x + 3);
    EXPECT_EQ(f->MovePadBase->getLocalZOrder(), 9998);
    // Through the middle of the pad: no steering there, but the car is geared up for good.
    h.move(1, pad.x + 5, pad.y - 5);
    EXPECT_FLOAT_EQ(car->getCarSpeed(), 6);
    EXPECT_FLOAT_EQ(car->getMoveX(), 3);
    h.move(1, pad.x + 2 * Radius(), pad.y);
    EXPECT_FLOAT_EQ(car->getMoveX(), 12);
    // Every way the steering touch ends, the car waits where it is.
    const eng::Vec2 right = At(300, -200);
    const std::vector<std::function<void(int)>> ends = {
        [&](int id) { h.up(id, pad.x, pad.y); },
        [&](int id) {
            h.move(id, right.x, right.y);
            h.up(id, right.x, right.y);
        },
        [&](int id) { h.cancel(id, pad.x, pad.y); },
        [&](int id) {
            f->IsHoldGame = true;
            h.up(id, right.x, right.y);
            f->IsHoldGame = false;
        },
        [&](int id) {
            f->pause();
            h.up(id, right.x, right.y);
            f->resume();
            h.frame();
        },
    };
    h.up(1, pad.x, pad.y);
    int id = 2;
    for (const auto& end : ends) {
        SCOPED_TRACE(id);
        h.down(id, pad.x + Radius() / 2, pad.y + Radius() / 4);
        ASSERT_EQ(car->getCarState(), CarDriving);
        end(id);
        EXPECT_EQ(car->getCarState(), CarWaiting);
        EXPECT_FLOAT_EQ(car->getMoveX(), 0);
        EXPECT_EQ(f->MovePadBase->getLocalZOrder(), 9999);
        const eng::Vec2 at = car->getPosition();
        h.advance(0.2);
        EXPECT_EQ(car->getPosition(), at);
        ++id;
    }
}

TEST_F(CarRunTest, TheKeysDriveTheCarAndTheCentreKeyGearsItUp) {
    ASSERT_TRUE(Run());
    Keys().press("Right", Events());
    h.frame();
    EXPECT_EQ(car->getCarState(), CarDriving);
    EXPECT_FLOAT_EQ(car->getMoveX(), 3);
    Keys().press("E", Events());
    h.frame();
    EXPECT_FLOAT_EQ(car->getCarSpeed(), 6);
    Keys().release("E", Events());
    h.frame();
    EXPECT_FLOAT_EQ(car->getMoveX(), 6);
    Keys().release("Right", Events());
    h.frame();
    EXPECT_EQ(car->getCarState(), CarWaiting);
    EXPECT_FLOAT_EQ(car->getMoveX(), 0);
}

TEST_F(CarRunTest, AtMostTwoCarsDriveAndEachOnlyOnce) {
    ASSERT_TRUE(Run(3));
    EXPECT_EQ(Driving(), 2);
    EXPECT_EQ(f->ListCars[0]->GetActiveCar(), CarDriveThrough);
    EXPECT_EQ(f->ListCars[1]->GetActiveCar(), CarDriveThrough);
    f->TimeCarHit = 1000;  // nothing crashes: this is about the traffic
    std::vector<int> sent(f->ListCars.size(), 0);
    for (int i = 0; i < 60 * 60; ++i) {
        std::vector<int> before;
        for (const eng::RefPtr<Cars>& c : f->ListCars) before.push_back(c->GetActiveCar());
        h.frame();
        ASSERT_LE(Driving(), 2);
        for (size_t c = 0; c < f->ListCars.size(); ++c)
            if (before[c] == CarParked && f->ListCars[c]->GetActiveCar() == CarDriveThrough) ++sent[c];
    }
    for (size_t c = 2; c < sent.size(); ++c) EXPECT_LE(sent[c], 1) << c;
    // Oncoming cars come at 15 units a frame times the multiplier, the others at 5, the hero car
    // standing.
    for (const eng::RefPtr<Cars>& c : f->ListCars) {
        if (c->GetActiveCar() == CarDriveThrough) {
            EXPECT_FLOAT_EQ(c->getMoveX(), c->getCarHuong() < 1 ? -15 * 1.25f : -5 * 1.25f);
        }
    }
}

TEST_F(CarRunTest, CrashesBlinkThenTheThirdWrecksTheCar) {
    ASSERT_TRUE(Run());
    Cars* first = OnTheHeroCar(0);
    h.frame();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getCarState(), CarWrecked);
    EXPECT_FLOAT_EQ(car->getCarHp(), 2);
    EXPECT_FLOAT_EQ(f->TimeCarHit, 3.0f);
    // It blinks: hidden for a part of each of its ten blinks.
    bool hidden = false;
    for (int i = 0; i < 20; ++i) {
        h.frame();
        hidden = hidden || !car->isVisible();
    }
    EXPECT_TRUE(hidden);
    // Meanwhile cars pass through it.
    Cars* second = OnTheHeroCar(1);
    h.frame();
    EXPECT_TRUE(second->isVisible());
    EXPECT_FLOAT_EQ(car->getCarHp(), 2);
    h.advance(3);
    EXPECT_LE(f->TimeCarHit, 0);
    EXPECT_TRUE(car->isVisible());
    EXPECT_EQ(car->getOpacity(), 255);

    OnTheHeroCar(2);
    h.frame();
    EXPECT_FLOAT_EQ(car->getCarHp(), 1);
    h.advance(3.1);
    // The last hit point: wrecked at once, no blink, and the pad fades out.
    OnTheHeroCar(3);
    h.frame();
    EXPECT_FLOAT_EQ(car->getCarHp(), 0);
    EXPECT_EQ(car->getCarState(), CarWrecked);
    EXPECT_FLOAT_EQ(car->getMoveX(), 0);
    EXPECT_LE(f->TimeCarHit, 0);
    h.advance(0.15);
    EXPECT_EQ(f->MovePadBase->getOpacity(), 0);
    EXPECT_EQ(f->MovePadThumb->getOpacity(), 0);
    // The road stands; what still drives keeps 7.5 units a frame its own way; the pad steers nothing.
    const float b1 = X(f->BgMap1.get());
    h.frame();
    EXPECT_FLOAT_EQ(X(f->BgMap1.get()), b1);
    for (const eng::RefPtr<Cars>& c : f->ListCars) {
        if (c->GetActiveCar() == CarDriveThrough) {
            EXPECT_FLOAT_EQ(std::fabs(c->getMoveX()), 7.5f);
        }
    }
    h.down(9, Pad().x + Radius() / 2, Pad().y);
    EXPECT_EQ(car->getCarState(), CarWrecked);
}

TEST_F(CarRunTest, OvertakingACarScores) {
    ASSERT_TRUE(Run());
    Cars* c = f->ListCars[0].get();
    EXPECT_FALSE(c->getCarPassOut());
    c->SetPostions({car->getPositionX() - 80, At(0, -390).y});
    h.frame();
    EXPECT_TRUE(c->getCarPassOut());
    EXPECT_EQ(f->CountTarget, 1);
    EXPECT_EQ(f->CountPoints, 5);
    EXPECT_EQ(f->CountCoins, 10);
    EXPECT_EQ(f->PointsLabel->getString(), "05");
    EXPECT_EQ(f->CoinsLabel->getString(), "10");
    EXPECT_EQ(f->TargetLabel->getString(), "0");  // it lags until a runner is beaten
    h.frame();
    EXPECT_EQ(f->CountTarget, 1);
}

// ---- both roads

TEST_F(RoadTest, OnceTheClockHasRunOutNothingScoresAndTheHudShowsWhatIsPaid) {
    for (const int mode : {11, 15}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        h.store().setInteger(kUserWinGame, -1);
        ASSERT_TRUE(Event(mode, 2, mode == 15 ? 55 : 12));
        f->TimeCarHit = 1000;  // nothing crashes: this is about counting
        f->CountPoints = 125;
        f->CountCoins = 40;
        f->ShowCounterLabels();
        f->TimeLeft = 1;
        for (int i = 0; i < 120 && h.store().getInteger(kUserWinGame) < 0; ++i) h.frame();
        ASSERT_EQ(h.store().getInteger(kUserWinGame), 125);
        ASSERT_EQ(h.store().getInteger(kUserEventCoins), 40);
        // Behind the result banner a car goes by the hero, and the hero car drives on.
        Cars* c = f->ListCars[0].get();
        const eng::Vec2 by = mode == 15 ? f->HeroCar->getPosition() : hero->getPosition();
        c->SetActiveCar(CarDriveThrough);
        c->setCarState(CarDriving);
        c->setVisible(true);
        c->setCarPassOut(false);
        c->SetPostions({by.x - 80, At(0, -390).y});
        Frames(60);
        EXPECT_EQ(f->CountPoints, 125);
        EXPECT_EQ(f->CountCoins, 40);
        EXPECT_EQ(f->PointsLabel->getString(), "125");
        EXPECT_EQ(f->CoinsLabel->getString(), "40");
        EXPECT_EQ(h.store().getInteger(kUserWinGame), 125);
    }
}

}  // namespace
