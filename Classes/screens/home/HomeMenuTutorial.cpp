// The home tutorial, three steps over a darkened screen: the first chest (open its slot, start
// the unlock, skip it with gems for free, open it), then the free and victory chests and the
// Heroes button, and on the next visit the mission board. Each step takes the tutorial's hold on
// the screen's buttons and leaves one live; the step reached is stored, so a later visit starts
// it again. Places here are design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "rules/ChestRules.h"
#include "screens/home/HomeMenu.h"
#include "save/StoredKeys.h"

namespace {

// Both tutorial copies stand at this place over the slot. The chest step puts them back here when
// it starts again, since later hints move the second one away.
constexpr eng::Vec2 kFirstSlot{-340, -230};
constexpr eng::Vec2 kHandStart{-300, -270};
// Drawing order of the tutorial: the dark overlay lies at 999, the copies at 9996, the lifted
// chest picture and time at 9997, and the panel, text and hand at 9999. A node that should show
// through the darkness needs an order above 999.
constexpr int kTopZ = 9999;
constexpr int kCopyZ = 9996;

// Writes the stored step and leaves TutChest alone, so a caller that moves the tutorial on sets
// both.
void StoreStep(int step) { eng::Engine::get().store().setInteger(kUserTutChest, step); }

}  // namespace

// Builds the nodes once, hidden, for the steps to reuse. The panel starts with no height and the
// hand with no size, so that the first scale action makes them grow from nothing.
void HomeMenu::CreateTutorial() {
    using namespace eng;
    const DesignLayout& d = design_;
    TutorialOverlay = KitNodes::Shade(this, {"TutorialOverlay", {0, 0}, {1.2f, 1.1f}, 999}, 120, d);
    TutorialPanel = KitNodes::Image(this, {"TutorialPanel", {0, 55}, {1, 0}, kTopZ}, "BgTutorial.png", d);
    TutorialText = KitNodes::Text(this, {"TutorialText", {0, 55}, {0.65f, 0.7f}, kTopZ}, "fonts/GrayFont.fnt",
                                  "First,you have one Chest when you win!", KitNodes::kMiddle, d);
    TutorialSprite1 = KitNodes::Image(this, {"TutorialSprite1", kFirstSlot, {1, 1}, kCopyZ}, "BoxEmptyChest.png", d);
    TutorialSprite2 = KitNodes::Image(this, {"TutorialSprite2", kFirstSlot, {1, 1}, kCopyZ}, "BoxEmptyChest.png", d);
    HandPointer = KitNodes::Image(this, {"HandPointer", kHandStart, {0, 0}, kTopZ}, "HandTut.png", d);
    HandPointer->setSeeThroughStandIn(true);  // it points at what lies under it
    // The overlay is hidden but keeps its opacity, so showing it is enough. The nodes in the loop
    // below also lose theirs and need a fade or setOpacity before they are seen.
    TutorialOverlay->setVisible(false);
    for (Node* n : {static_cast<Node*>(TutorialPanel), static_cast<Node*>(TutorialText),
                    static_cast<Node*>(TutorialSprite1), static_cast<Node*>(TutorialSprite2),
                    static_cast<Node*>(HandPointer)}) {
        n->setVisible(false);
        n->setOpacity(0);
    }
}

void HomeMenu::SetTutorial() {
    // The steps use the tutorial nodes without null checks, so nothing may start before they are
    // built.
    if (!TutorialBuilt()) return;
    switch (TutChest) {
        case 1: TutorialChestStep(); break;
        case 2: TutorialHeroesStep(); break;
        case 3: TutorialMissionStep(); break;
        // Step 0, which the last step stores when it ends, lands here and starts nothing.
        default: break;
    }
}

// ---------------------------------------------------------------- shared pieces

void HomeMenu::HoldForTutorial() {
    // The hold comes first and the three buttons join it without a rule of their own. A step then
    // frees its one button with OnlyLive.
    Kit.Lock.Take(kTutorialHold);
    for (eng::MenuItemImage* b : {ChestSlotButtons[0].get(), HeroesButton.get(), MissionButton.get()}) Kit.Lock.Add(b);
}

void HomeMenu::OnlyLive(eng::MenuItemImage* button) {
    // A rule with no answer takes the button out of the lock's hands, so the hold no longer
    // decides its state and the next line can enable it. Adding the button again without a rule,
    // as TutorialSlotTapped does, puts it back under the hold.
    Kit.Lock.Add(button, [] { return std::optional<bool>(); });
    button->setEnabled(true);
}

eng::Action* HomeMenu::PanelOpen() {
    using namespace eng;
    // Fade and growth run together, so the whole takes 0.3 s, the longer of the two.
    return Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.3, design_.ScaleX(1.1f), design_.ScaleY(1.1f)));
}

// Only the height goes to zero; the panel stays visible and can unfold again. The text is a node
// of its own and does not fold along, so the sequences hide it first.
eng::Action* HomeMenu::PanelFold() { return eng::ScaleTo::create(0.1, design_.ScaleX(1.1f), 0.0f); }

// The width is chosen per message: 0.7 for the short hints, 0.9 for the longer one about the
// victory chest. Coming from the fold's 1.1, width and height change in the same 0.1 s.
eng::Action* HomeMenu::PanelUnfold(float width) {
    return eng::ScaleTo::create(0.1, design_.ScaleX(width), design_.ScaleY(1.1f));
}

// The hand shows up where it stands and bounces for ever.
void HomeMenu::HandAppears(float dx, float dy) {
    using namespace eng;
    // The bounce below never ends by itself. Without this stop, a second call would leave two
    // bounces running on the hand.
    HandPointer->stopAllActions();
    Place(HandPointer, dx, dy);
    HandPointer->setVisible(true);
    HandPointer->runAction(
        Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(1.4f), design_.ScaleY(1.4f))));
    // One round takes 0.4 s: up from 1.4 to 1.5 in 0.3 s and back in 0.1 s.
    HandPointer->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3, design_.ScaleX(1.5f), design_.ScaleY(1.5f)),
                         ScaleTo::create(0.1, design_.ScaleX(1.4f), design_.ScaleY(1.4f)))));
}

// The move runs beside the bounce and does not stop it, so the hand glides to the new place while
// still bouncing.
void HomeMenu::HandMoves(float dx, float dy) {
    HandPointer->runAction(eng::MoveTo::create(0.3, design_.FromCentre(dx, dy)));
}

// Each round jumps back to the base size at full opacity within 0.001 s, then grows to the peak
// while fading out over 1.2 s. That first jump also makes a copy with opacity 0 appear. The pulse
// is endless, so callers stop the node's earlier actions before they start another.
void HomeMenu::GlowPulse(eng::Node* node, eng::Vec2 base, eng::Vec2 peak) {
    using namespace eng;
    node->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(ScaleTo::create(0.001, design_.ScaleX(base.x), design_.ScaleY(base.y)), FadeIn::create(0.001)),
        Spawn::create(ScaleTo::create(1.2, design_.ScaleX(peak.x), design_.ScaleY(peak.y)), FadeOut::create(1.2)))));
}

// The pulsing copy moves over a button of the chest detail popup.
void HomeMenu::PointSprite2At(float dx, float dy, eng::Vec2 scale, eng::Vec2 peak) {
    // Ends the pulse from the previous place, which would otherwise keep scaling the copy to its
    // old size. The image is not touched here; the caller sets it beforehand if it should change.
    TutorialSprite2->stopAllActions();
    DesignScale(TutorialSprite2, scale.x, scale.y);
    // 1111 is above the overlay at 999 and far below the hand at 9999.
    TutorialSprite2->setLocalZOrder(1111);
    Place(TutorialSprite2, dx, dy);
    GlowPulse(TutorialSprite2, scale, peak);
}

// Raises the real slot's parts above the overlay, or gives them back their normal order: picture
// 11, title bar 12, time 13. TutorialChestStep lifts them and TutorialChestOpens puts them back,
// so a new way out of this step must lower them too.
void HomeMenu::LiftFirstSlot(bool lift) {
    ChestTitleBars[0]->setLocalZOrder(lift ? kCopyZ : 12);
    ChestSprites[0]->setLocalZOrder(lift ? 9997 : 11);
    ChestTimeLabels[0]->setLocalZOrder(lift ? 9997 : 13);
}

// ---------------------------------------------------------------- step 1: the first chest

void HomeMenu::TutorialChestStep() {
    using namespace eng;
    // The game closed while the tutorial's chest was being revealed: it was paid, the step is over.
    if (Timers.ChestNames[0] == ChestRules::kNoChest) {
        // The step moves on both in memory and in the store. The return comes before this step
        // takes the hold or lifts the slot, as TutorialHeroesStep does its own set-up.
        TutChest = 2;
        StoreStep(2);
        TutorialHeroesStep();
        return;
    }
    // Visible is not yet seen: panel and text may still have opacity 0. PanelOpen fades in the
    // panel, and the callback after it gives the text its opacity.
    TutorialPanel->setVisible(true);
    TutorialText->setVisible(true);
    TutorialOverlay->setVisible(true);
    Place(TutorialPanel, 0, 150);
    HoldForTutorial();
    Place(TutorialText, 0, 150);
    // The first copy stays still at full opacity while the second pulses over the same place.
    TutorialSprite1->setOpacity(255);
    TutorialText->setString("First,you have one Chest when you win!");
    LiftFirstSlot(true);
    // The slot is live from the start, not just when the hint asks for the tap. TutorialSlotTapped
    // therefore has to cope with a tap while the panel is still talking.
    OnlyLive(ChestSlotButtons[0]);
    // From the beginning, also when the step starts again on this screen.
    HandPointer->stopAllActions();
    // Hidden matters as much as small here, since TutorialSlotTapped looks at visibility to know
    // whether the hand has come in yet.
    HandPointer->setVisible(false);
    HandPointer->setOpacity(0);
    HandPointer->setScale(0);
    Place(HandPointer, kHandStart.x, kHandStart.y);
    for (Sprite* copy : {TutorialSprite1.get(), TutorialSprite2.get()}) {
        copy->stopAllActions();
        copy->setImage("BoxEmptyChest.png");
        copy->setLocalZOrder(kCopyZ);
        DesignScale(copy, 1, 1);
        Place(copy, kFirstSlot.x, kFirstSlot.y);
        copy->setVisible(true);
    }
    GlowPulse(TutorialSprite2, {1, 1}, {1.2f, 1.2f});
    TutorialPanel->stopAllActions();
    // The second hint and the hand come after about 4 s: 0.3 open, 3.0 reading, 0.1 fold, 0.5
    // pause, 0.1 unfold.
    TutorialPanel->runAction(Sequence::create(
        PanelOpen(), CallFunc::create([this] { TutorialText->setOpacity(255); }), DelayTime::create(3.0),
        CallFunc::create([this] { TutorialText->setVisible(false); }), PanelFold(), DelayTime::create(0.5),
        PanelUnfold(0.7f), CallFunc::create([this] {
            TutorialText->setString("Now,tap here to unlock Chest");
            TutorialText->setVisible(true);
            HandAppears(kHandStart.x, kHandStart.y);
        })));
}

// The first slot was tapped: the hints end, and the hand and the pulsing copy point at the
// popup's button that comes next (the skip when the chest already unlocks).
void HomeMenu::TutorialSlotTapped(bool unlocking) {
    // Cancels the hints still to come. Otherwise their last callback could bring the text back and
    // send the hand to the slot again.
    TutorialPanel->stopAllActions();
    TutorialPanel->setVisible(false);
    TutorialText->setVisible(false);
    TutorialPanel->setOpacity(0);
    TutorialText->setOpacity(0);
    // The slot is held with the others from now on.
    Kit.Lock.Add(ChestSlotButtons[0]);
    // An early tap, within the first 4 s or so, finds the hand not yet shown. It then appears at
    // the slot first, so that the move below has a place to start from.
    if (!HandPointer->isVisible()) HandAppears(kHandStart.x, kHandStart.y);
    TutorialSprite2->setImage("SpeedBt.png");
    // In both cases the hand ends 20 to the right of the copy and 40 below it, for example -240,
    // -105 against -260, -65. The pulse grows the copy by a tenth in width and a quarter in
    // height: 0.75 to 0.825 and 1 to 1.25.
    if (unlocking) {
        HandMoves(-240, -105);
        PointSprite2At(-260, -65, {0.75f, 1}, {0.825f, 1.25f});
    } else {
        HandMoves(-100, -105);
        PointSprite2At(-120, -65, {1, 1}, {1.1f, 1.25f});
    }
}

void HomeMenu::TutorialUnlockStarted() {
    // The same places as in TutorialSlotTapped for a chest that already unlocks; change them
    // together.
    HandMoves(-240, -105);
    PointSprite2At(-260, -65, {0.75f, 1}, {0.825f, 1.25f});
    // Turned off so that the tutorial goes on by the gem skip the hand now points at.
    SpeedWatchButton->setEnabled(false);
}

// Points back to the place used before the unlock started, where the chest is now to be opened.
// The copy also returns from 0.75 to its full width.
void HomeMenu::TutorialSkipped() {
    HandMoves(-100, -105);
    PointSprite2At(-120, -65, {1, 1}, {1.1f, 1.25f});
}

// Clears the hints from the screen and lowers the slot. The tutorial's hold is not released here
// and the step is not changed.
void HomeMenu::TutorialChestOpens() {
    for (eng::Sprite* n : {TutorialSprite1.get(), TutorialSprite2.get(), HandPointer.get()}) {
        n->stopAllActions();
        n->setVisible(false);
        n->setOpacity(0);
    }
    LiftFirstSlot(false);
    TutorialOverlay->setVisible(false);
    Kit.Lock.Add(ChestSlotButtons[0]);
}

// ---------------------------------------------------------------- step 2: the boxes and the heroes

void HomeMenu::TutorialHeroesStep() {
    using namespace eng;
    TutorialPanel->setVisible(true);
    TutorialText->setVisible(true);
    TutorialOverlay->setVisible(true);
    HoldForTutorial();
    TutorialSprite1->stopAllActions();
    TutorialSprite1->setLocalZOrder(9990);
    TutorialText->setString("You have free one chest in each 2 hour!");
    TutorialSprite2->setLocalZOrder(9990);
    // The free chest's own sprites rise above the overlay as well, so the real chest is lit and
    // not just its copy. The last hint of this step lowers them again.
    FreeChestSprite->setLocalZOrder(9990);
    FreeChestSprite2->setLocalZOrder(9991);
    TutorialSprite1->setImage("BoxDaily.png");
    TutorialSprite1->setVisible(true);
    DesignScale(TutorialSprite1, 1, 1);
    Place(TutorialSprite1, 540, -230);
    GlowPulse(TutorialSprite1, {1, 1}, {1.2f, 1.2f});
    TutorialPanel->stopAllActions();
    // Three messages in one sequence: the first at 0.3 s, the second at about 4.0 s and the third
    // at about 7.7 s, each change taking 3.0 reading, 0.1 fold, 0.5 pause and 0.1 unfold.
    TutorialPanel->runAction(Sequence::create(
        PanelOpen(), CallFunc::create([this] {
            TutorialText->setOpacity(255);
            HandAppears(540, -260);
            // The Heroes button is live from the first message on, so the player need not wait for
            // the hint that names it.
            OnlyLive(HeroesButton);
        }),
        DelayTime::create(3.0), CallFunc::create([this] { TutorialText->setVisible(false); }), PanelFold(),
        DelayTime::create(0.5), PanelUnfold(0.9f), CallFunc::create([this] {
            TutorialText->setString("And one Chest with every 5 games win.");
            TutorialText->setVisible(true);
            HandAppears(-510, -260);
            OnlyLive(HeroesButton);
            TutorialSprite2->stopAllActions();
            TutorialSprite2->setImage("BoxMission.png");
            TutorialSprite2->setVisible(true);
            Place(TutorialSprite2, -540, -230);
            HandPointer->setLocalZOrder(kTopZ);
            DesignScale(TutorialSprite2, 1, 1);
            TutorialSprite1->setVisible(true);
            // 9995 puts the real chest in front of its pulsing copy at 9990, so the glow spreads
            // out from behind it.
            VictoryChestSprite->setLocalZOrder(9995);
            GlowPulse(TutorialSprite2, {1, 1}, {1.2f, 1.2f});
        }),
        DelayTime::create(3.0), CallFunc::create([this] { TutorialText->setVisible(false); }), PanelFold(),
        DelayTime::create(0.5), PanelUnfold(0.7f), CallFunc::create([this] {
            TutorialText->setString("Tap here to upgrade heroes");
            TutorialText->setVisible(true);
            // Back to their normal order, under the overlay at 999, so that the Heroes button's
            // copies are what stands out.
            FreeChestSprite->setLocalZOrder(12);
            FreeChestSprite2->setLocalZOrder(11);
            VictoryChestSprite->setLocalZOrder(11);
            for (Sprite* copy : {TutorialSprite2.get(), TutorialSprite1.get()}) {
                copy->stopAllActions();
                copy->setImage("HeroesBt.png");
                DesignScale(copy, 1, 1);
                Place(copy, 590, 240);
            }
            GlowPulse(TutorialSprite1, {1, 1}, {1.2f, 1.2f});
            HandAppears(620, 200);
            OnlyLive(HeroesButton);
        })));
}

// ---------------------------------------------------------------- step 3: the mission board

void HomeMenu::TutorialMissionStep() {
    using namespace eng;
    TutorialPanel->setVisible(true);
    TutorialText->setVisible(true);
    TutorialOverlay->setVisible(true);
    MissionButton->setEnabled(false);
    HoldForTutorial();
    TutorialSprite1->stopAllActions();
    TutorialSprite1->setLocalZOrder(9991);
    TutorialText->setString("Get more Rewards when complete Mission everyday.");
    TutorialSprite2->setLocalZOrder(9990);
    for (Sprite* copy : {TutorialSprite1.get(), TutorialSprite2.get()}) {
        copy->setImage("MissionBt.png");
        DesignScale(copy, 1, 1);
        Place(copy, 120, -60);
    }
    TutorialPanel->stopAllActions();
    // Both messages use the panel at the same width, so it does not fold between them; just the
    // text changes, after 0.3 + 2.0 + 0.2 = 2.5 s.
    TutorialPanel->runAction(Sequence::create(
        PanelOpen(), CallFunc::create([this] { TutorialText->setOpacity(255); }), DelayTime::create(2.0),
        CallFunc::create([this] { TutorialText->setVisible(false); }), DelayTime::create(0.2),
        CallFunc::create([this] {
            TutorialText->setString("Tap here to show your mission broad.");
            TutorialText->setVisible(true);
            HandAppears(150, -120);
            // Unlike the Heroes button in step 2, this one goes live only with the second message.
            OnlyLive(MissionButton);
            TutorialSprite1->setVisible(true);
            TutorialSprite2->setVisible(true);
            GlowPulse(TutorialSprite1, {1, 1}, {1.2f, 1.2f});
        })));
}

// The mission board is open: a last word over it, and the tutorial is over for good.
void HomeMenu::TutorialMissionOpened() {
    using namespace eng;
    Kit.Lock.Add(MissionButton);  // held again, with the others, until the tutorial and the board let go
    for (Sprite* copy : {TutorialSprite1.get(), TutorialSprite2.get()}) {
        copy->stopAllActions();
        copy->setVisible(false);
    }
    TutorialText->setVisible(false);
    HandPointer->stopAllActions();
    HandPointer->setVisible(false);
    TutorialPanel->stopAllActions();
    // The last message is up from 0.2 s to 3.2 s, and the closing callback follows once the panel
    // has folded.
    TutorialPanel->runAction(Sequence::create(
        DelayTime::create(0.2), CallFunc::create([this] {
            TutorialText->setString("Your Mission will change everyday.");
            TutorialText->setVisible(true);
        }),
        DelayTime::create(3.0), CallFunc::create([this] { TutorialText->setVisible(false); }), PanelFold(),
        CallFunc::create([this] {
            // The end is recorded here and not when the board opens, so this method stores nothing
            // until the message has been shown in full. The release comes last, after the overlay
            // is gone and the step is 0.
            TutorialOverlay->setVisible(false);
            TutChest = 0;
            StoreStep(0);
            Kit.Lock.Release(kTutorialHold);
        })));
}
