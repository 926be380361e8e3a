// The tutorial overlay of the first fight and of the second tutorial (the shade, the talk bubbles,
// the highlight copies of the controls, the pointing hand and the intro's skip button), the skip,
// and the two fight tutorials: the first a timed demonstration of the pad, the attack and the area
// skill while the fight is on hold; the second a running fight that waits for the player to grab,
// hit, sweep-throw, pick up and throw before each next hint.
#include <initializer_list>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

using namespace fightgeo;

namespace {

// Runs both tutorials as numbered steps kept in Tutorial and Tutorial2. A hint moves its counter
// on as soon as it starts, so asking for the same hint again does nothing, and a timed callback or
// a player action leads to the next step. The first tutorial goes from 4 to 10 on timers; the
// second starts at 2 and ends at 0, with Tutorial2Hook reacting to the player. All hints share one
// bubble, one label, two highlight sprites and a hand, which CreateTutorial must have made first.
// Each hint therefore has to stop old actions before it reuses a node.
constexpr const char* kGrayFont = "fonts/GrayFont.fnt";
constexpr const char* kSkipImage = "SkipBt.png";
// Where the highlight copies and the hand show the move pad.
constexpr eng::Vec2 kPadAt{-420, -165};
constexpr eng::Vec2 kHandAt{-390, -190};

void PlaceAt(eng::Node* node, eng::Vec2 offset) { KitNodes::Place(node, offset, DesignLayout::Current()); }

// A highlight copy or the hand comes in at rest scale `rest` and keeps pulsing up to `peak`.
void PulseButton(eng::Node* node, float rest, float peak) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    node->runAction(Spawn::create(FadeIn::create(0.3), layout.ScaleAction(0.3, rest)));
    // One pulse takes 0.4 seconds, and the loop does not end by itself. Callers stop the node's
    // actions before pulsing it again, or two loops would fight over the scale.
    node->runAction(
        RepeatForever::create(Sequence::create(layout.ScaleAction(0.3, peak), layout.ScaleAction(0.1, rest))));
}

// The pad's demonstration, over and over: the node shows at scale `s`, slides 100 units across
// (`dx`: +1 right, -1 left) from where it stands now, and jumps back to `back`.
void DemonstratePad(eng::Node* node, eng::Vec2 back, float s, float dx) {
    using namespace eng;
    // One lap lasts 1.0 second: 0.1 to appear, 0.2 wait, 0.3 slide, 0.2 wait, the jump back and
    // 0.2 wait. A hint of 3.5 seconds shows three and a half laps.
    const DesignLayout layout = DesignLayout::Current();
    // The start is read once, when the action is built, and the slide goes to a fixed target, so
    // laps do not drift. The node must be in place before this is called.
    const Vec2 from = node->getPosition();
    node->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(FadeTo::create(0.1, 255), layout.ScaleAction(0.1, s)), DelayTime::create(0.2),
        MoveTo::create(0.3, {from.x + layout.ScaleX(100) * dx, from.y}), DelayTime::create(0.2),
        Place::create(layout.FromCentre(back)), DelayTime::create(0.2))));
}

}  // namespace

// ---- the overlay

void GamePlay::CreateTutorial() {
    using namespace eng;
    // Creates the shared nodes hidden or transparent, so nothing shows until a hint opens. The
    // hint methods use these members without null checks, so this has to run before any of them.
    const DesignLayout layout = DesignLayout::Current();
    TutorialMenu = Menu::create();
    TutorialMenu->setName("TutorialMenu");
    TutorialMenu->setPosition(0, 0);
    addChild(TutorialMenu.get(), 9999);

    TutorialOverlay = KitNodes::Shade(this, {"TutorialOverlay", {0, 0}, {1.2f, 1.1f}, 0}, 120, layout);
    TutorialOverlay->setVisible(false);

    // A boss map's HUD has a bubble of its own; the overlay's takes its place.
    for (Node* old : std::initializer_list<Node*>{TalkBubble.get(), TalkLabel.get()})
        if (old) old->removeFromParent();
    auto bubble = [&](const char* name) {
        // The bubble starts with zero height and zero opacity; OpenHint unfolds it by scaling it
        // up while it fades in.
        Sprite* node = KitNodes::Image(this, {name, {0, 55}, {1, 0}, 0}, "BgTalk.png", layout);
        node->setOpacity(0);
        return node;
    };
    auto words = [&](const char* name) {
        // The text is a placeholder that OpenHint replaces.
        Label* label = KitNodes::Text(this, {name, {0, 55}, {0.65f, 0.7f}, 0}, kGrayFont, "Here You Are!",
                                      KitNodes::kMiddleLeft, layout);
        label->setOpacity(0);
        label->setVisible(false);
        return label;
    };
    TalkBubble = bubble("TalkBubble");
    TalkBubble->setVisible(false);
    TalkLabel = words("TalkLabel");
    TalkBubble2 = bubble("TalkBubble2");
    TalkLabel2 = words("TalkLabel2");

    auto copy = [&](const char* name, const char* image, Vec2 at) {
        // The copies start at scale 0 and opacity 0, so making one visible shows nothing until an
        // action scales it up and fades it in.
        Sprite* node = KitNodes::Image(this, {name, at, {0, 0}, 9999}, image, layout);
        node->setOpacity(0);
        node->setSeeThroughStandIn(true);  // over the street, like the controls it copies
        return node;
    };
    // In the pad hints the first sprite is the knob and the second the pad under it. The button
    // hints reuse the same pair for an empty button and its icon.
    TutorialSprite1 = copy("TutorialSprite1", "GamePadBt.png", kPadAt);
    TutorialSprite1->setVisible(false);
    TutorialSprite2 = copy("TutorialSprite2", "GamePad.png", kPadAt);
    HandPointer = copy("HandPointer", "HandTut.png", kHandAt);
    HandPointer->setVisible(false);

    SkipButton = KitNodes::Button(TutorialMenu.get(), {"SkipButton", {580, -280}, {1.4f, 1.3f}, 0}, kSkipImage,
                                  [this] { SkipClick(); }, layout);
    // The button begins both hidden and disabled. The sprite made below has the same picture,
    // place and size, but belongs to the layer instead of the menu.
    SkipButton->setVisible(false);
    SkipButton->setEnabled(false);
    SkipSprite = KitNodes::Image(this, {"SkipSprite", {580, -280}, {1.4f, 1.3f}, 9999}, kSkipImage, layout);
    SkipSprite->setVisible(false);
    SkipSprite->setOpacity(0);
}

// ---- the intro's skip

void GamePlay::SkipClick() {
    using namespace eng;
    // Cuts the intro short in a set order: running actions are stopped, the actors are put away,
    // and then new timed actions bring in the gang, the HUD and the end of the intro. Stopping has
    // to come first, or it would cancel the new actions as well.
    PlayEffect("BtClick.wav");
    TalkLabel->stopAllActions();
    TalkBubble->stopAllActions();
    HideSkipButton();
    AdmobHelper::TapTic();
    RunStartGame(2);

    // Every intro node it touches stops first, so no later step of the scene runs.
    TalkLabel->setVisible(false);
    TalkBubble->setVisible(false);
    for (Character* c : {TutorialGirl.get(), TutorialBoss.get()}) {
        // Either actor may be missing, so each is checked before use.
        if (!c) continue;
        c->SetVisiableHero(false);
        c->StopActionAll();
    }
    if (Character* hero = ControlledHero()) {
        hero->stopAllActions();  // its skeleton goes on into the idle animation
        hero->IdleAction();
    }
    if (Cars* car = TutorialCar.get()) {
        // The car and its shadow carry separate actions, so both are stopped here and both are
        // sent off again at the end of the method.
        car->stopAllActions();
        car->ShadowSprite->stopAllActions();
        // A car still on its first drive ends it here: its stop, and the boss's scene that
        // follows, would otherwise come in the middle of the first tutorial.
        if (car->getCarState() == CarDriving) {
            car->setMoveX(0);
            car->setCarState(CarStopped);
        }
    }

    // The gang runs in at 0.2 s; at 2.0 s the HUD slides in, and 1.5 s later the intro ends.
    TutorialOverlay->runAction(Sequence::create(
        DelayTime::create(0.2), CallFunc::create([this] { RunInGang(); }), DelayTime::create(1.8),
        CallFunc::create([this] {
            SlideInIntroHud();
            // The final wait runs on the boss if there is one, otherwise on the overlay. EndIntro
            // comes 3.5 seconds after the click.
            Node* last = TutorialBoss ? static_cast<Node*>(TutorialBoss.get()) : TutorialOverlay.get();
            last->runAction(Sequence::create(DelayTime::create(1.5), CallFunc::create([this] { EndIntro(); })));
        })));

    if (Cars* car = TutorialCar.get()) {
        // The car drives off to the right.
        car->CarRunAction();
        Node* shadow = car->ShadowSprite.get();
        // Each node gets its own target so that it keeps its own height. The pair is gone after
        // 1.3 seconds, before the HUD slides in at 2.0.
        for (Node* node : {static_cast<Node*>(car), shadow})
            node->runAction(Sequence::create(DelayTime::create(0.3),
                                             MoveTo::create(1.0, {Cx() + Dx(1000), node->getPositionY()})));
    }
}

// ---- hints

void GamePlay::OpenHint(const char* text, eng::Vec2 labelAt, eng::Vec2 bubbleScale) {
    using namespace eng;
    // Sets the text and position at once, but the label stays transparent until the bubble has
    // opened. That takes 0.3 seconds, the longer of the two parallel actions. It relies on the
    // label's opacity being 0 beforehand, which creation and PutAwayHint both ensure.
    TalkLabel->setString(text);
    PlaceAt(TalkLabel.get(), labelAt);
    PlaceAt(TalkBubble.get(), {0, 80});
    TalkBubble->setVisible(true);
    TalkLabel->setVisible(true);
    TalkBubble->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.2), DesignLayout::Current().ScaleAction(0.3, bubbleScale.x, bubbleScale.y)),
        CallFunc::create([this] { TalkLabel->setOpacity(255); })));
}

// Returns the shared nodes to the state the next hint expects: copies stopped and transparent,
// label transparent, bubble flat. It does not stop the bubble's own actions.
void GamePlay::PutAwayHint() {
    for (eng::Node* node : std::initializer_list<eng::Node*>{TutorialSprite1.get(), TutorialSprite2.get(),
                                                             HandPointer.get()}) {
        node->stopAllActions();
        node->setVisible(false);
        node->setOpacity(0);
    }
    TalkLabel->setOpacity(0);
    TalkLabel->setVisible(false);
    TalkBubble->setVisible(false);
    // Height 0 lets the next OpenHint unfold the bubble again instead of starting from full size.
    DesignLayout::Current().SetScale(TalkBubble.get(), 1.5f, 0);
    TalkBubble->setOpacity(0);
}

// Stops old actions and makes the copies visible, but leaves opacity, scale and position alone;
// the caller animates those.
void GamePlay::ShowCopies() {
    for (eng::Node* node : std::initializer_list<eng::Node*>{TutorialSprite1.get(), TutorialSprite2.get(),
                                                             HandPointer.get()}) {
        node->stopAllActions();
        node->setVisible(true);
    }
}

// The old actions are stopped before the nodes are placed, since a move still running would pull
// them away from the new position.
void GamePlay::ShowHighlights(const std::string& image1, const std::string& image2, eng::Vec2 at, eng::Vec2 handAt) {
    ShowCopies();
    TutorialSprite1->setImage(image1);
    TutorialSprite2->setImage(image2);
    PlaceAt(TutorialSprite1.get(), at);
    PlaceAt(TutorialSprite2.get(), at);
    PlaceAt(HandPointer.get(), handAt);
}

// Here the second sprite, with the icon, lies above the first. The pad hints order them the other
// way round, with the knob on top, so the orders are set anew for each hint.
void GamePlay::PulseHighlights(const std::string& image1, const std::string& image2, eng::Vec2 at, eng::Vec2 handAt,
                               int zHand) {
    ShowHighlights(image1, image2, at, handAt);
    TutorialSprite2->setLocalZOrder(9999);
    TutorialSprite1->setLocalZOrder(9995);
    HandPointer->setLocalZOrder(zHand);
    PulseButton(TutorialSprite1.get(), 1.25f, 1.3f);
    PulseButton(TutorialSprite2.get(), 1.0f, 1.1f);
    PulseButton(HandPointer.get(), 1.4f, 1.5f);
}

// ---- the first tutorial

void GamePlay::StartTutorialHint() {
    // Even numbers mean that a hint is due; odd numbers mean one is running. While Tutorial is 5,
    // 7 or 9, a call does nothing.
    switch (Tutorial) {
        case 4: PadHint(); break;
        case 6: AttackHint(); break;
        case 8: SpecialHint(); break;
        default: break;
    }
}

void GamePlay::PadHint() {
    using namespace eng;
    // Moves to 5 at once and to 6 after 4.5 seconds: 3.5 for the demonstration and 1.0 as a pause
    // before the next hint may start.
    Tutorial = 5;
    TutorialOverlay->setVisible(true);
    // The real pad is hidden so that it does not show beneath the moving copies; AttackHint shows
    // it again.
    MovePadBase->setVisible(false);
    MovePadThumb->setVisible(false);
    OpenHint("Tap,Hold And Move Cricle To Run.", {-260, 80}, {1.7f, 1.1f});
    // Must come before DemonstratePad, which takes the sprites' current positions as the start of
    // the slide.
    ShowHighlights("GamePadBt.png", "GamePad.png", kPadAt, kHandAt);
    TutorialSprite2->runAction(
        Spawn::create(FadeTo::create(0.1, 255), DesignLayout::Current().ScaleAction(0.1, 1.2f)));
    TutorialSprite2->setLocalZOrder(9990);
    TutorialSprite1->setLocalZOrder(9995);
    DemonstratePad(TutorialSprite1.get(), kPadAt, 1.0f, +1);
    DemonstratePad(HandPointer.get(), kHandAt, 1.4f, +1);
    // The pad grows in behind the hint, still hidden until the next one.
    runAction(Sequence::create(DelayTime::create(3.5), CallFunc::create([this] {
                                   BringInMovePad();
                                   PutAwayHint();
                               }),
                               DelayTime::create(1.0), CallFunc::create([this] { Tutorial = 6; })));
}

void GamePlay::AttackHint() {
    using namespace eng;
    // Follows the same timing as the pad hint: put away at 3.5 seconds, next step at 4.5. The
    // attack controls appear as the hint closes.
    Tutorial = 7;
    MovePadBase->setVisible(true);
    MovePadThumb->setVisible(true);
    ShowPadMove(false);
    OpenHint("Tap Here To Attack.", {-150, 80}, {1.5f, 1.1f});
    PulseHighlights("EmptyButton.png", "AttackBt.png", {490, -250}, {520, -300}, 10000);
    runAction(Sequence::create(DelayTime::create(3.5), CallFunc::create([this] {
                                   PutAwayHint();
                                   ShowAttackControls();
                               }),
                               DelayTime::create(1.0), CallFunc::create([this] {
                                   Tutorial = 8;
                                   // Brings the enemies next to the hero in time for the area
                                   // skill that the next hint shows.
                                   if (Character* hero = ControlledHero()) CloseInOnHero(hero);
                               })));
}

// Sends up to two enemies to either side of the hero, each stopping at the hero's attack range.
// Taking the facings as 1 and -1, a hero at x 500 with a reach of 80 gets one enemy at 420 and one
// at 580. With fewer than two enemies the loop simply ends early.
void GamePlay::CloseInOnHero(Character* hero) {
    const eng::Vec2 at = hero->getPosition();
    const float reach = hero->getRangeAtk();
    // The first from the left, facing right; the second from the right, facing left.
    for (size_t i = 0; i < Enemies.size() && i < 2; ++i) {
        const int facing = i == 0 ? FacingRight : FacingLeft;
        Character* enemy = Enemies[i].get();
        enemy->setHuongHero(facing);
        RunToPoint(enemy, {at.x - reach * static_cast<float>(facing), at.y}, 1.5, true,
                   [this, facing](Character& e) { FlipXHero(&e, facing); });
    }
}

// Counted from the start, the skill fires at 2.5 seconds, the hint closes at 3.5 and the tutorial
// ends at 4.5. Step 9 lasts for the whole of that time.
void GamePlay::SpecialHint() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    Tutorial = 9;
    OpenHint("Use Special Skill When You're Surrounded.", {-310, 80}, {2.0f, 1.2f});
    Character* hero = ControlledHero();
    // Without a controlled hero there is no skill picture to ask for, so a fixed image stands in.
    PulseHighlights("EmptyButton.png", hero ? hero->GetImageSkillAoe() : std::string("PickUpBt.png"), {350, -125},
                    {375, -160}, 9999);
    // The wait matches the moment the hint is put away, so the real button appears as its copy
    // goes. It fades to 140, not to full opacity, unlike the ring and frame.
    SpecButton->runAction(Sequence::create(DelayTime::create(3.5),
                                           Spawn::create(FadeTo::create(0.1, 140), layout.ScaleAction(0.1, 1))));
    for (Node* node : std::initializer_list<Node*>{SpecRing.get(), SpecFrame.get()})
        node->runAction(
            Sequence::create(DelayTime::create(3.5), Spawn::create(FadeIn::create(0.1), layout.ScaleAction(0.1, 1))));
    SpecButton->setVisible(true);
    SpecFrame->setVisible(true);
    SpecRing->runAction(Spawn::create(FadeIn::create(0.1), layout.ScaleAction(0.1, 1)));
    SpecRing->setVisible(true);
    // The skill fires by itself, then the fight is handed to the player.
    runAction(Sequence::create(DelayTime::create(2.5), CallFunc::create([this] { SpecClick(); }),
                               DelayTime::create(1.0), CallFunc::create([this] {
                                   PutAwayHint();
                                   ShowAttackControls();
                               }),
                               DelayTime::create(1.0), CallFunc::create([this] { EndTutorial1(); })));
}

// Lifts the hold and the pause, gives the buttons back and stores step 10. StartTutorialHint has
// no case for 10, so no further hint starts.
void GamePlay::EndTutorial1() {
    IsIntro = false;
    IsTutorial1 = false;
    TutorialOverlay->setVisible(false);
    IsHoldGame = false;
    IsPauseGame = false;
    for (eng::MenuItemImage* button : {PauseButton.get(), AttackButton.get()}) {
        button->setEnabled(true);
        button->setVisible(true);
    }
    Tutorial = 10;
    eng::Engine::get().store().setInteger(kUserTutorial, 10);
}

// Runs a character to a point with its running animation, then sets it idle and calls arrived,
// which may be null. The function is copied into the action because it is called long after this
// method has returned.
void GamePlay::RunToPoint(Character* c, eng::Vec2 target, double seconds, bool stopFirst,
                          std::function<void(Character&)> arrived) {
    using namespace eng;
    // Has to precede RunAction, or it would stop the animation and the move that are just being
    // started.
    if (stopFirst) c->StopActionAll();
    c->RunAction();
    c->runAction(Sequence::create(MoveTo::create(seconds, target), CallFunc::create([arrived](Node* node) {
                                      // The cast holds because the action is run on c itself, so
                                      // the node passed in is that character.
                                      Character& self = *static_cast<Character*>(node);
                                      self.IdleAction();
                                      self.setheroActionState(StateIdle);
                                      if (arrived) arrived(self);
                                  })));
    // The shadow is a separate node and has to be moved too, over the same time and with its
    // offset of 50 kept.
    c->ShadowSprite->runAction(MoveTo::create(seconds, {target.x, target.y + Dy(50)}));
}

// ---- the second tutorial

void GamePlay::StartTutorial2Hint() {
    // Steps 2 and 6 are the two points where a hint starts from here. The steps between them and
    // after them are reached through Tutorial2Hook, and 6 is also the value SweepThrown stores.
    if (Tutorial2 == 2) GrabHint();
    else if (Tutorial2 == 6) PickUpHint();
}

void GamePlay::Tutorial2Steps(int step, std::vector<std::pair<double, std::function<void()>>> steps) {
    std::vector<eng::Action*> actions;
    for (auto& [delay, fn] : steps) {
        actions.push_back(eng::DelayTime::create(delay));
        // Each later line only while the player has not moved on already.
        actions.push_back(eng::CallFunc::create([this, step, fn = std::move(fn)] {
            if (Tutorial2 == step) fn();
        }));
    }
    // The chain runs on the bubble, so stopping the bubble's actions, as EndTutorial2 does, also
    // cancels the lines still waiting.
    TalkBubble->runAction(eng::Sequence::create(actions));
}

void GamePlay::GrabHint() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // Set before the lines are queued, because each of them checks for step 3.
    Tutorial2 = 3;
    TutorialOverlay->setVisible(true);
    OpenHint("When enemy comes too close.", {-270, 80}, {2.0f, 1.2f});
    Tutorial2Steps(3, {{0.3, [this] {
            // The first enemy comes close to the hero.
            Character* hero = ControlledHero();
            if (!hero || Enemies.empty()) return;
            Character* enemy = Enemies[0].get();
            // The facing puts the enemy on the side it comes from: one facing right stops to the
            // left of the hero, at the hero's attack range. The run takes 0.7 seconds and ends at
            // 1.0, before the next line at 1.3.
            const float facing = static_cast<float>(enemy->getHuongHero());
            RunToPoint(enemy, {hero->getPositionX() - hero->getRangeAtk() * facing, hero->getPositionY() + Dy(5)}, 0.7,
                       true, nullptr);
        }}, {1.0, [this, layout] {
            TalkLabel->setString("Controll hero go to grab them.");
            PlaceAt(TalkLabel.get(), {-230, 80});
            // The pictures are not set here, so the copies keep the pad images they were created
            // with.
            ShowCopies();
            PlaceAt(HandPointer.get(), kHandAt);
            // Both positions are read before any move starts, as the targets are worked out from
            // them.
            const Vec2 knob = TutorialSprite1->getPosition(), hand = HandPointer->getPosition();
            TutorialSprite2->runAction(Sequence::create(
                Spawn::create(FadeTo::create(0.1, 255), layout.ScaleAction(0.1, 1.2f)), DelayTime::create(0.3),
                layout.ScaleAction(0.1, 0.75f)));
            TutorialSprite1->runAction(Spawn::create(
                Spawn::create(FadeTo::create(0.1, 255), layout.ScaleAction(0.1, 1)),
                Sequence::create(MoveTo::create(0.3, {knob.x + layout.ScaleX(100), knob.y}), DelayTime::create(0.3),
                                 MoveTo::create(0.1, layout.FromCentre(kPadAt)))));
            TutorialSprite2->setLocalZOrder(9990);
            TutorialSprite1->setLocalZOrder(9995);
            // Unlike DemonstratePad this plays once: the hand slides for 0.3 seconds and fades out
            // in 0.2, ending about when the next line moves it to the attack button.
            HandPointer->runAction(Spawn::create(
                Spawn::create(FadeTo::create(0.1, 255), layout.ScaleAction(0.1, 1.4f)),
                Sequence::create(MoveTo::create(0.3, {hand.x + layout.ScaleX(100), hand.y}), FadeOut::create(0.2))));
            // The hero walks into the enemy and grabs it on contact.
            if (Character* hero = ControlledHero()) {
                // The tutorial steers the hero itself here by setting the moving state and a
                // purely horizontal step to the right.
                hero->WalkAction();
                hero->setheroActionState(StateMoving);
                hero->setMoveX(Dx(3));
                hero->setMoveY(0);
            }
        }}, {0.5, [this] {
            TalkLabel->setString("Tap Attack to make combo grab.");
            PlaceAt(TalkLabel.get(), {-230, 80});
            AttackButton->setEnabled(true);
            // The hand may still be finishing its slide or fade, so it is stopped before it is
            // moved. PulseButton then fades it in again.
            HandPointer->stopAllActions();
            PlaceAt(HandPointer.get(), {520, -280});
            PulseButton(HandPointer.get(), 1.4f, 1.5f);
        }}});
}

void GamePlay::PickUpHint() {
    using namespace eng;
    // The step changes first, for the same reason as in GrabHint: the queued lines check for 7.
    Tutorial2 = 7;
    TutorialOverlay->setVisible(true);
    OpenHint("When enemy surrender, pick him up.", {-270, 80}, {2.0f, 1.2f});
    Tutorial2Steps(7, {{0.3, [this] {
            // The hero runs up to the beaten enemy, facing it.
            Character* hero = ControlledHero();
            if (!hero || Enemies.empty()) return;
            const Vec2 enemy = Enemies[0]->getPosition();
            // The hero stops 10 units left of the enemy, so turning right on arrival makes it face
            // the enemy. It arrives at 1.0 second, before the pick-up button is enabled at 1.3.
            RunToPoint(hero, {enemy.x - Dx(10), enemy.y + Dy(5)}, 0.7, false,
                       [this](Character& h) { FlipXHero(&h, FacingRight); });
        }}, {1.0, [this] {
            TalkLabel->setString("Tap here to pick up enemy.");
            PlaceAt(TalkLabel.get(), {-230, 80});
            PickUpButton->setEnabled(true);
            HandPointer->stopAllActions();
            // SweepThrown hid the hand at the end of the throw, so it has to be made visible
            // again, not just faded in.
            HandPointer->setVisible(true);
            PlaceAt(HandPointer.get(), {550, -100});
            PulseButton(HandPointer.get(), 1.4f, 1.5f);
        }}});
}

// Reacts to a step only if it is the current one, so an action that comes early, late or out of
// order has no effect. For example, a report of step 7 while Tutorial2 is 5 returns at once.
void GamePlay::Tutorial2Hook(int step) {
    if (step != Tutorial2) return;
    switch (step) {
        case 4: SweepHint(); break;
        case 5: SweepThrown(); break;
        case 7: ThrowHint(); break;
        case 8: EndTutorial2(); break;
        default: break;
    }
}

void GamePlay::SweepHint() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // Attack is switched off while the sweep is taught, and ThrowHint switches it on again.
    AttackButton->setEnabled(false);
    Tutorial2 = 5;
    TalkLabel->setString("Sweep in the opposite direction to throw.");
    PlaceAt(TalkLabel.get(), {-290, 80});
    PlaceAt(HandPointer.get(), kHandAt);
    TalkBubble->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.2), layout.ScaleAction(0.3, 2.0f, 1.2f)), CallFunc::create([this, layout] {
            // The demonstration: a sweep of the pad away from the held enemy.
            TalkLabel->setOpacity(255);
            // The hand is still pulsing from the grab hint. Without this stop the old loop and the
            // new demonstration would both change its scale.
            for (Node* node : std::initializer_list<Node*>{TutorialSprite1.get(), TutorialSprite2.get(),
                                                           HandPointer.get()})
                node->stopAllActions();
            TutorialSprite2->runAction(Spawn::create(FadeTo::create(0.1, 255), layout.ScaleAction(0.1, 1.2f)));
            TutorialSprite2->setLocalZOrder(9990);
            TutorialSprite1->setLocalZOrder(9995);
            // The slide goes left here, the opposite of the pad's other demonstrations.
            DemonstratePad(TutorialSprite1.get(), kPadAt, 1.0f, -1);
            DemonstratePad(HandPointer.get(), kHandAt, 1.4f, -1);
            MovePadBase->setVisible(true);
            MovePadThumb->setVisible(true);
        })));
}

// Clears the hint after the throw and lets the pad copies settle. Tutorial2 stays at 5 for another
// 1.75 seconds (0.15, 0.1 and 1.5), so the pick-up hint cannot start before then.
void GamePlay::SweepThrown() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    MovePadBase->setVisible(false);
    MovePadThumb->setVisible(false);
    HandPointer->stopAllActions();
    HandPointer->setVisible(false);
    TutorialSprite1->stopAllActions();
    TutorialSprite2->stopAllActions();
    TalkBubble->setVisible(false);
    TalkLabel->setVisible(false);
    TalkBubble->setOpacity(0);
    // Puts the knob back at once, wherever the demonstration had left it, before the short
    // settling move starts.
    PlaceAt(TutorialSprite1.get(), kPadAt);
    // The knob settles back on the pad; the step is stored once it has.
    TutorialSprite1->runAction(Sequence::create(MoveTo::create(0.15, TutorialSprite2->getPosition()),
                                                FadeTo::create(0.1, 120), DelayTime::create(1.5),
                                                CallFunc::create([this] {
                                                    Tutorial2 = 6;
                                                    eng::Engine::get().store().setInteger(kUserTutorial2, 6);
                                                })));
    TutorialSprite2->runAction(Spawn::create(FadeTo::create(0.1, 120), layout.ScaleAction(0.1, 0.75f)));
    // The pad now lies above the knob, reversing the order used during the demonstration.
    TutorialSprite2->setLocalZOrder(9999);
    TutorialSprite1->setLocalZOrder(9998);
}

// Changes the text in the bubble that PickUpHint opened, without opening it again, and moves the
// hand from the pick-up button to the attack button.
void GamePlay::ThrowHint() {
    Tutorial2 = 8;
    TalkLabel->setString("Tap Attack to throw enemy.");
    PlaceAt(TalkLabel.get(), {-230, 80});
    AttackButton->setEnabled(true);
    // Ends the pulse started for the pick-up button, since PulseButton adds a new loop and does
    // not replace an old one.
    HandPointer->stopAllActions();
    HandPointer->setVisible(true);
    PlaceAt(HandPointer.get(), {530, -290});
    PulseButton(HandPointer.get(), 1.4f, 1.5f);
}

// Step 0 matches no hint and no hook, so the tutorial stays finished, and the same value is
// stored. Afterwards the shared nodes are hidden and the normal controls are given back.
void GamePlay::EndTutorial2() {
    Tutorial2 = 0;
    eng::Engine::get().store().setInteger(kUserTutorial2, 0);
    for (eng::Node* node : std::initializer_list<eng::Node*>{TalkBubble.get(), TalkLabel.get(), HandPointer.get(),
                                                             TutorialSprite1.get(), TutorialSprite2.get()}) {
        // For the bubble this also drops any queued line that has not run yet.
        node->stopAllActions();
        node->setVisible(false);
    }
    TutorialOverlay->setVisible(false);
    IsTutorial2 = false;
    MovePadBase->setVisible(true);
    MovePadThumb->setVisible(true);
    // The pause button never showed during this tutorial: it comes back with the pad.
    PauseButton->setEnabled(true);
    PauseButton->setVisible(true);
    SpecButton->setVisible(true);
    SpecButton->setEnabled(true);
    SpecRing->setVisible(true);
    SpecFrame->setVisible(true);
}
