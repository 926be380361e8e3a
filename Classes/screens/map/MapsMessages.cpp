// What the map screen tells the player: its message box in three kinds (the energy question, an
// information, the energy reward), the notify banner, and the event tutorial.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "screens/map/Maps.h"
#include "save/StoredKeys.h"

// ---------------------------------------------------------------- the message box

void Maps::CreateMessage() {
    Kit.CreateMessage(MenuClose, {[this] { OkMessClick(); }, [this] { CancelMessClick(); },
                                  [this] { CloseMessClick(); }});
}

// The opener has set the texts and the kind flags.
void Maps::ShowMessage(bool show) {
    if (!show) {
        Kit.ShowMessage(false);
        return;
    }
    using Kind = MessageBox::Kind;
    const Kind kind = IsRewardMessage ? Kind::Reward : IsInfoMessage ? Kind::Info : Kind::Question;
    if (kind != Kind::Reward) Kit.Message.Title->setString(MessageBox::kTitle);
    Kit.ShowMessage(true, kind);
}

void Maps::OkMessClick() {
    EffectBtClick(Kit.Message.Ok, false);
    const bool question = !IsRewardMessage && !IsInfoMessage;
    ShowMessage(false);
    if (question) Kit.OpenShopPage(3);  // the shop's energy offer
    Kit.PlayEffect(ScreenKit::kClickSound);
}

// ---------------------------------------------------------------- the event tutorial

void Maps::CreateTutorial() {
    const DesignLayout& d = Kit.Design();
    TutorialShade = KitNodes::Shade(this, {"TutorialShade", {0, 0}, {1, 1.1f}, 999}, 120, d);
    TutorialShade->setVisible(false);
    TutorialBox = KitNodes::Image(this, {"TutorialBox", {0, 55}, {1, 0}, 9999}, "BgTutorial.png", d);
    TutorialText = KitNodes::Text(this, {"TutorialText", {0, 55}, {0.65f, 0.7f}, 9999}, "fonts/GrayFont.fnt",
                                  "Play Event games to get more Rewards.", KitNodes::kMiddle, d);
    TutorialEvent = KitNodes::Image(this, {"TutorialEvent", {-340, -230}, {0.55f, 0.55f}, 9996}, "BeatMap.png", d);
    TutorialEventPulse =
        KitNodes::Image(this, {"TutorialEventPulse", {-340, -230}, {0.55f, 0.55f}, 9996}, "BeatMap.png", d);
    TutorialHand = KitNodes::Image(this, {"TutorialHand", {-300, -270}, {0, 0}, 9999}, "HandTut.png", d);
    TutorialHand->setSeeThroughStandIn(true);  // it points at what lies under it
    for (eng::Node* n : Nodes{TutorialBox, TutorialText, TutorialEvent, TutorialEventPulse, TutorialHand}) {
        n->setOpacity(0);
        n->setVisible(false);
    }
}

// Shown 0.3 s after the map nodes began to come in, while the tutorial is pending and map 4 is
// open: the box and its line, the event node lit and a hand beating on it; 3 s later it is over.
void Maps::EntranceTutorial() {
    using namespace eng;
    if (!TutorialBox || TutEvent <= 0 || !MapRules::IsMapOpen(ListDataMap, kTutorialMap)) return;
    const DesignLayout& d = Kit.Design();
    TutorialShade->setVisible(true);
    TutorialBox->setVisible(true);
    TutorialText->setVisible(true);
    Place(TutorialBox, 0, 150);
    Place(TutorialText, 0, 150);
    Kit.Lock.Take(kTutorialHold);
    const Vec2 event = MapButtons[kEventNode]->getPosition();
    TutorialEvent->setImage(MapRules::SagaAt(SagaIndex).EventPicture);
    TutorialEventPulse->setImage(MapRules::SagaAt(SagaIndex).EventPicture);
    for (Sprite* s : {TutorialEvent.get(), TutorialEventPulse.get()}) {
        s->setPosition(event);
        s->setVisible(true);
    }
    TutorialEvent->setOpacity(255);
    TutorialEventPulse->runAction(Pulse(0.55f, 0.65f, 0.65f, 1.2));
    TutorialHand->setPosition(event + Vec2{20 * d.UnitX(), -45 * d.UnitY()});
    CallFunc* hand = CallFunc::create([this] {
        TutorialText->setOpacity(255);
        TutorialHand->setVisible(true);
        TutorialHand->runAction(Sequence::create(Spawn::create(FadeIn::create(0.2), ScaleTo(0.2, 1.4f)),
                                                 CallFunc::create([this] {
                                                     TutorialHand->runAction(RepeatForever::create(Sequence::create(
                                                         ScaleTo(0.3, 1.5f), ScaleTo(0.1, 1.4f))));
                                                 })));
    });
    TutorialBox->runAction(Sequence::create(Spawn::create(FadeIn::create(0.3), ScaleTo(0.3, 1.1f)), hand,
                                            DelayTime::create(3.0), CallFunc::create([this] { EndTutorial(); }),
                                            ScaleTo(0.1, 1.1f, 0)));
}

void Maps::EndTutorial() {
    TutorialText->setVisible(false);
    for (eng::Sprite* s : {TutorialEventPulse.get(), TutorialHand.get()}) s->stopAllActions();
    for (eng::Sprite* s : {TutorialHand.get(), TutorialEvent.get(), TutorialEventPulse.get(), TutorialShade.get()})
        s->setVisible(false);
    Kit.Lock.Release(kTutorialHold);
    TutEvent = 0;
    eng::Engine::get().store().setInteger(kUserTutEvent, 0);
}
