// Combatants deleted or left behind in the middle of every timed action: nothing touches a freed
// combatant (the sanitizer run checks), and nothing keeps a deleted one alive.
#include <functional>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

using fighttest::FightTest;

namespace {

// Runs a table of timed actions on four kinds of combatant and ends each one partway, to check who
// holds a combatant and for how long. The first test deletes the cast in mid-action and watches it
// through weak pointers; the second keeps strong references while the scene is replaced. The last
// two look at DeleteHero alone: the hold it keeps on its own combatant, and the nodes it leaves in
// the layer. In the table-driven tests the order is start, run to the middle, then remove, and
// afterwards the clock runs on so that a late call-back would show itself.
struct TimedAction {
    const char* what;
    std::function<void(Character*)> start;
    double middle;  // seconds after the start at which the combatant goes
    double rest;    // seconds the action would still take
};

// The table is built on the first call and shared by both table-driven tests. Its functions
// capture nothing, so an entry can be started on one cast after another.
const std::vector<TimedAction>& TimedActions() {
    static const std::vector<TimedAction> actions = {
        {"run to a point", [](Character* c) { c->runWithDirection(c->getPosition() + eng::Vec2(200, 0), 0.5f); },
         1.0, 1.5},
        {"timed shift", [](Character* c) { c->MoveEffectHero(1.0f, 100, 10); }, 0.5, 1.0},
        {"knock-back", [](Character* c) { c->MoveAfterHit(100, 1, 0.1f, c->getPositionY()); }, 0.2, 0.5},
        {"dust",
         [](Character* c) {
             // Only state is set here and no action method is called, so the dust has to come from
             // what is made of these values once the clock runs.
             c->setVelocity({2, 0});
             c->setMoveX(4);
             c->setheroActionState(3);
         },
         0.3, 1.0},
        {"give up", [](Character* c) { c->GiveUpAction(); }, 0.2, 1.0},
        {"give up, at its call-back", [](Character* c) { c->GiveUpAction(); }, 0.4, 1.0},
        {"surrender", [](Character* c) { c->SurrenderAction(); }, 1.0, 1.0},
        {"blink", [](Character* c) { c->BlinkAction(); }, 1.5, 2.0},
        {"hurt", [](Character* c) { c->HurtAction(); }, 0.2, 0.6},
        {"knock-down", [](Character* c) { c->FallDownAction(); }, 1.0, 2.0},
        {"stun", [](Character* c) {
             // The stun time goes in before StunAction so that the action starts with it.
             c->setTimeStun(2);
             c->StunAction();
         }, 1.0, 1.5},
        {"run off", [](Character* c) { c->RunOutAction(); }, 0.3, 2.0},
        {"hit", [](Character* c) { c->ActionHpEffect(100, false); }, 0.2, 0.6},
        {"big hit", [](Character* c) { c->ActionHpEffect(100, true); }, 1.0, 1.5},
        {"delayed hit", [](Character* c) { c->ActionHpEffects(100, 0.3f); }, 0.5, 1.0},
        {"hit number", [](Character* c) {
             c->SetHitText(57, Character::kCriticalHitFont);
             c->RunHitText(0.1f);
         }, 0.5, 1.0},
        {"hit spark", [](Character* c) { c->FightEffectAction(0, -1); }, 0.1, 0.3},
        {"hero combo step", [](Character* c) {
             // Each entry is started on the whole cast, so the boss, thrower and ninja take this
             // hero step too, and the hero takes the enemy step below.
             c->setcomboState(6);
             c->ActionHeroCombo();
         }, 0.2, 0.3},
        {"enemy combo step", [](Character* c) {
             c->setcomboState(11);
             c->ActionEnemyCombo();
         }, 0.2, 0.4},
        {"crash", [](Character* c) { c->CrashAction(); }, 1.0, 2.0},
        {"crash, at its end", [](Character* c) { c->CrashAction(); }, 2.55, 0.5},
        {"bomb in flight", [](Character* c) {
             // The target is relative to the combatant's own position, so the throw is the same
             // wherever a cast member stands. This entry and the next start alike and differ only
             // in the moment of removal, 1.0 s against 2.0 s.
             c->setBoomTarget(c->getPosition() + eng::Vec2(-200, -60));
             c->ThrowBoomAction();
         }, 1.0, 2.0},
        {"bomb blast", [](Character* c) {
             c->setBoomTarget(c->getPosition() + eng::Vec2(-200, -60));
             c->ThrowBoomAction();
         }, 2.0, 1.0},
        {"flash strike", [](Character* c) {
             c->setBoomTarget(c->getPosition() + eng::Vec2(-200, 60));
             c->FlashMoveAction(false);
         }, 1.5, 1.5},
        {"flash in the boss round", [](Character* c) {
             c->setBoomTarget(c->getPosition() + eng::Vec2(-200, 60));
             c->FlashMoveAction(true);
         }, 0.5, 2.5},
        {"jump", [](Character* c) {
             c->setBoomTarget(c->getPosition() + eng::Vec2(150, -60));
             c->JumpTargetAction(false);
         }, 0.6, 1.0},
        {"death", [](Character* c) { c->DieAction(); }, 1.0, 1.0},
        {"area skill", [](Character* c) {
             // The meter must be full: below 100 the area skill plays without draining it, and the
             // drain would be missing from the actions that get interrupted.
             c->ComboBar->setPercentage(100);
             c->AoeSkillAction(0.3f);
         }, 0.5, 1.0},
        {"special 1", [](Character* c) { c->ActionSpecial1(); }, 0.6, 1.0},
        {"special 2", [](Character* c) { c->ActionSpecial2(); }, 0.2, 0.8},
        {"special 3", [](Character* c) {
             c->ComboBar->setPercentage(100);
             c->ActionSpecial3();
         }, 0.8, 1.0},
        {"boss special", [](Character* c) { c->EnemySkill(); }, 0.5, 1.0},
    };
    return actions;
}

class OwnershipTest : public FightTest {
protected:
    // A combatant of each kind with every look, on the stage and in its update list.
    std::vector<eng::RefPtr<Character>> Cast() {
        // These references come on top of those of the stage. Both sets must go before a weak
        // pointer can turn empty.
        std::vector<eng::RefPtr<Character>> cast;
        cast.emplace_back(Hero("Lee"));
        Character* boss = Make("Boss_HK", {300, -200}, false);
        // The kind is set between Make and Place, so the combatant already has its role when it
        // enters the stage.
        boss->setIsBoss(true);
        cast.emplace_back(Place(boss));
        Character* thrower = Make("Enemy1_NV", {-300, -200}, false);
        thrower->setIsThrower(true);
        thrower->InitCrash();
        thrower->InitThrow("NV");
        cast.emplace_back(Place(thrower));
        Character* ninja = Make("Enemy3_NV", {200, -250}, false);
        ninja->setIsNinja(true);
        ninja->setIsJumper(true);
        ninja->InitCrash();
        ninja->InitFlash();
        cast.emplace_back(Place(ninja));
        return cast;
    }
};

TEST_F(OwnershipTest, ACombatantDeletedInTheMiddleOfATimedActionIsNeverTouchedAgain) {
    for (const TimedAction& action : TimedActions()) {
        SCOPED_TRACE(action.what);
        // Declared outside the inner block, so the weak pointers are still there to be asked after
        // the cast's strong references have ended with it.
        std::vector<eng::WeakPtr<Character>> watch;
        {
            std::vector<eng::RefPtr<Character>> cast = Cast();
            for (auto& c : cast) {
                watch.emplace_back(c.get());
                action.start(c.get());
            }
            Seconds(action.middle);
            // Three holds go in turn: DeleteHero takes the combatant off the stage, the next line
            // empties the update list, and the end of the block drops the cast.
            for (auto& c : cast) c->DeleteHero();
            stage->Combatants.clear();
        }
        // A reference still waiting in the frame's pool would make a freed combatant look alive,
        // so one frame passes before the check.
        h.frame();  // past the frame's pool
        for (auto& w : watch) EXPECT_FALSE(w) << "still alive";
        // What the layer still holds plays on; nothing of it reaches the combatants.
        Seconds(action.rest + 0.5);
    }
}

TEST_F(OwnershipTest, ACombatantLeftInTheFightsListOutlivesItsScene) {
    for (const TimedAction& action : TimedActions()) {
        SCOPED_TRACE(action.what);
        std::vector<eng::RefPtr<Character>> cast = Cast();
        for (auto& c : cast) action.start(c.get());
        Seconds(action.middle);
        // The fight is replaced; its lists still hold the combatants for a moment.
        stage->Combatants.clear();
        // An empty scene takes over, while the cast's references keep the combatants alive without
        // a stage.
        h.runScene(eng::Scene::create());
        h.frame();
        // Runs through the time the action had left, so a call-back that survived the change of
        // scene would fire now.
        Seconds(action.rest);
        for (auto& c : cast) {
            EXPECT_EQ(c->getParent(), nullptr);
            EXPECT_EQ(c->getChildrenCount(), 0u);  // the body went with the scene
            // These four calls have no expectation of their own. They must simply get through with
            // no parent and no children, and the sanitizer run judges them.
            c->update(fighttest::kFrame);
            c->IdleAction();
            c->StopActionAll();
            c->DeleteHero();
        }
        cast.clear();
        h.frame();
        // The old stage went with its scene, so the next action needs a new one before Cast can
        // place anybody.
        stage = harness::RunFightStage(h);
    }
}

TEST_F(FightTest, DeleteHeroHoldsTheCombatantUntilItReturns) {
    eng::WeakPtr<Character> watch;
    {
        Character* c = Make("Enemy1_HK", {200, -200}, false);
        stage->AddCombatant(c);  // only the layer holds it
        // The frame empties the pool, which leaves the layer's reference as the last. The
        // assertion below shows that this one is enough to keep the combatant alive.
        h.frame();
        watch = c;
        ASSERT_TRUE(watch);
        c->GiveUpAction();
        c->DeleteHero();
    }
    // No frame passes between DeleteHero and this check, so the combatant must be freed on return
    // and not merely handed to the pool. The second that follows runs past the give-up's
    // call-back.
    EXPECT_FALSE(watch);
    Seconds(1);
}

TEST_F(FightTest, ADeletedCombatantsNodesLeftInTheLayerStillShowTheirLastLook) {
    Character* hero = Hero("Lee");
    // Starting from zero gives the flash a known value to come back to, which is checked 0.7 s
    // later.
    hero->AvatarEffectSprite->setOpacity(0);
    hero->HurtAction();
    Frames(2);
    hero->DeleteHero();
    stage->Combatants.clear();
    // The portrait flash and the HUD bars belong to the layer and finish there.
    eng::Node* flash = h.find("AvatarEffectSprite");
    // The node is found by name in the layer because the hero pointer can no longer be used after
    // the deletion above.
    ASSERT_NE(flash, nullptr);
    Seconds(0.7);
    EXPECT_EQ(flash->getOpacity(), 0);
    EXPECT_NE(h.find("HpBar"), nullptr);
    EXPECT_EQ(h.find("ShadowSprite"), nullptr);
}

}  // namespace
