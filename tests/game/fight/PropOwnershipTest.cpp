// Crates and cars taken out of the fight in the middle of every timed action whose call-backs reach
// them from their effect nodes: nothing touches a freed prop (the sanitizer run checks), nothing
// keeps a removed one alive, and the effect nodes left in the layer finish on their own.
#include <functional>
#include <vector>

#include "PropTesting.h"
#include "engine/nodes/Scene.h"

using proptest::PropTest;

namespace {

struct TimedAction {
    const char* what;
    int mode;
    std::function<void(Boxes*)> crate;  // one of the two
    std::function<void(Cars*)> car;
    double middle;  // seconds after the start at which the prop goes
    double rest;    // seconds the action would still take
};

const std::vector<TimedAction>& TimedActions() {
    static const std::vector<TimedAction> actions = {
        {"a hit that breaks it", 1, [](Boxes* b) { b->BoxHitAttack(); }, nullptr, 0.2, 1.0},
        {"a hit flash and a hit", 13, [](Boxes* b) {
             b->CrashNoEffect();
             b->BoxHitAttack();
         }, nullptr, 0.45, 0.5},
        {"a forward throw that breaks it", 12, [](Boxes* b) { b->ThrowBoxPickUp(1); }, nullptr, 0.6, 1.0},
        {"a forward throw, before it lands", 12, [](Boxes* b) { b->ThrowBoxPickUp(-1); }, nullptr, 0.3, 1.0},
        {"an aimed throw", 12, [](Boxes* b) { b->HeroThrowBox(1, b->getPosition() + eng::Vec2(300, -150)); },
         nullptr, 0.6, 1.0},
        {"a drop", 12, [](Boxes* b) { b->DropUpBox(); }, nullptr, 0.1, 0.5},
        {"the coin pop", 12, [](Boxes* b) {
             b->BoxHitAttack();
             b->CollectCoin(20);
         }, nullptr, 0.7, 1.0},
        {"the HP bars", 1, [](Boxes* b) {
             b->BoxHitAttack();
             b->ActionHpEffect();
         }, nullptr, 0.4, 1.0},
        {"a traffic car's explosion", 1, nullptr, [](Cars* c) { c->CarCrashNo(); }, 0.5, 1.0},
        {"the player's car's explosion", 15, nullptr, [](Cars* c) {
             c->setIsEnemy(false);
             c->CarCrashNo();
         }, 0.5, 1.0},
        {"the horn and the exhaust", 1, nullptr, [](Cars* c) {
             c->SetActiveCar(CarDriveThrough);
             c->setCarState(CarDriving);
             c->CarRunAction();
         }, 0.3, 3.5},
        {"a timed drive", 1, nullptr, [](Cars* c) { c->runWithDirection(c->getPosition() + eng::Vec2(-200, 0), 0.3f); },
         1.0, 1.0},
        {"a blink", 15, nullptr, [](Cars* c) { c->CarBlinkAction(); }, 1.0, 2.5},
        {"the HP bars of the player's car", 15, nullptr, [](Cars* c) {
             c->setCarHp(1);
             c->ActionHpEffect();
         }, 0.2, 1.0},
    };
    return actions;
}

class PropOwnershipTest : public PropTest {
protected:
    // The prop of the action, put on the stage as the fight puts it.
    eng::RefPtr<eng::Sprite> Start(const TimedAction& action) {
        SetMode(action.mode);
        if (action.crate) {
            Boxes* crate = Crate(BoxLV, {0, -100}, 1);
            crate->setIsPickUp(true);
            crate->setBoxesState(BoxLifted);
            for (eng::Node* bar : fighttest::Nodes{crate->HpBar.get(), crate->LostHpBar.get()}) stage->addChild(bar);
            action.crate(crate);
            return eng::RefPtr<eng::Sprite>(crate);
        }
        Cars* car = Car({200, -200}, -1);
        for (eng::Node* bar : fighttest::Nodes{car->HpBar.get(), car->LostHpBar.get()}) stage->addChild(bar);
        action.car(car);
        return eng::RefPtr<eng::Sprite>(car);
    }
};

TEST_F(PropOwnershipTest, APropTakenOutInTheMiddleOfATimedActionIsNeverTouchedAgain) {
    for (const TimedAction& action : TimedActions()) {
        SCOPED_TRACE(action.what);
        eng::WeakPtr<eng::Sprite> watch;
        {
            eng::RefPtr<eng::Sprite> prop = Start(action);
            watch = prop.get();
            Seconds(action.middle);
            prop->removeFromParent();
            stage->ListBoxes.clear();
            stage->ListCars.clear();
        }
        h.frame();  // past the frame's pool
        EXPECT_FALSE(watch) << "still alive";
        // What the layer still holds plays on; nothing of it reaches the prop.
        Seconds(action.rest + 0.5);
    }
}

TEST_F(PropOwnershipTest, APropLeftInTheFightsListOutlivesItsScene) {
    for (const TimedAction& action : TimedActions()) {
        SCOPED_TRACE(action.what);
        eng::RefPtr<eng::Sprite> prop = Start(action);
        Seconds(action.middle);
        // The fight is replaced; its lists still hold the props for a moment.
        const std::vector<eng::RefPtr<Boxes>> crates = stage->ListBoxes;
        const std::vector<eng::RefPtr<Cars>> cars = stage->ListCars;
        h.runScene(eng::Scene::create());
        h.frame();
        Seconds(action.rest);
        for (const auto& crate : crates) {
            EXPECT_EQ(crate->getParent(), nullptr);
            crate->update(fighttest::kFrame);
            crate->BoxHitAttack();
            crate->CollectCoin(10);
        }
        for (const auto& car : cars) {
            EXPECT_EQ(car->getParent(), nullptr);
            car->update(fighttest::kFrame);
            car->CarCrashNo();
            car->CarIdleAction();
        }
        h.frame();
        prop = nullptr;
        stage = harness::RunFightStage(h);
    }
}

}  // namespace
