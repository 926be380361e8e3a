/*
 * Builds and plays the two lessons that can accompany the tip line. Each lesson is a pair: a
 * Create method puts its nodes on the layer fully transparent, and a Show method fades them in or
 * out. Create has to run first, because Show uses the nodes and, in the control lesson, takes
 * their built positions as the start of the swipes. Positions are written in design units and
 * converted through DesignLayout, some measured from the left edge and others from the centre.
 */
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "kit/DesignLayout.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "screens/loading/ChangeScene.h"

namespace {

constexpr int kLessonZ = 2;
// One above the rest of the lesson, so the hands draw over the buttons and the pad.
constexpr int kHandZ = 3;
constexpr float kSwipe = 100;  // design units the pad's knob is dragged to the right

// A point whose x is measured from the screen's left edge and whose y from the visible centre.
eng::Vec2 FromLeft(const DesignLayout& layout, float x, float dy) {
    // Only x starts at the edge: (300, -80) is 300 units in from the left and 80 below the centre.
    return {x * layout.UnitX(), layout.Centre().y + dy * layout.UnitY()};
}

// A template, so that a Sprite or Label comes back with its own type and the call can wrap the
// making of the node.
template <class T>
T* Transparent(T* node) {
    node->setOpacity(0);
    return node;
}

}  // namespace

// ---------------------------------------------------------------- the control lesson

void ChangeScene::CreateTipsControl() {
    using eng::Vec2;
    const DesignLayout layout = DesignLayout::Current();
    auto image = [&](const char* name, const char* picture, float scale, Vec2 at, int z = kLessonZ) {
        return Transparent(KitNodes::Image(this, {name, at, {scale, scale}, z}, picture, layout));
    };
    // The x of 0 given to image is only a placeholder; setPosition replaces the whole position at
    // once. Measured from the edge, the pad keeps its distance from it whatever the screen's
    // width.
    auto leftImage = [&](const char* name, const char* picture, float scale, float x, float dy, int z) {
        eng::Sprite* s = image(name, picture, scale, {0, dy}, z);
        s->setPosition(FromLeft(layout, x, dy));
        return s;
    };
    auto caption = [&](const char* name, const char* text, float scale, Vec2 at) {
        return Transparent(KitNodes::Text(this, {name, at, {scale, scale}, kLessonZ}, "fonts/YellowFont.fnt", text,
                                          KitNodes::kMiddle, layout));
    };
    auto leftCaption = [&](const char* name, const char* text, float scale, float x, float dy) {
        eng::Label* l = caption(name, text, scale, {0, dy});
        l->setPosition(FromLeft(layout, x, dy));
        return l;
    };

    // Each icon is made after its frame, so it draws above it; the buttons start at scale 0.
    PadBase = leftImage("PadBase", "GamePad.png", 0.8f, 300, -80, kLessonZ);
    PadKnob = leftImage("PadKnob", "GamePadBt.png", 0.8f, 300, -80, kLessonZ);
    // A frame and its icon share one position, so they read as one button and have to be moved
    // together. ShowTipsControl grows them from 0 to full size, while the pad and the hands, which
    // only fade, are built at their final scale.
    AttackFrame = image("AttackFrame", "EmptyButton.png", 0, {490, -120});
    AttackIcon = image("AttackIcon", "AttackBt.png", 0, {490, -120});
    KickFrame = image("KickFrame", "EmptyButton.png", 0, {320, -150});
    KickIcon = image("KickIcon", "QuickKick.png", 0, {320, -150});
    RoarFrame = image("RoarFrame", "EmptyButton.png", 0, {360, 10});
    RoarIcon = image("RoarIcon", "AoeRoar.png", 0, {360, 10});
    PickUpFrame = image("PickUpFrame", "EmptyButton.png", 0, {520, 70});
    PickUpIcon = image("PickUpIcon", "PickUpBt.png", 0, {520, 70});

    MoveHintTop = leftCaption("MoveHintTop", "Tap,Hold And Move Button", 0.65f, 300, 75);
    MoveHintBottom = leftCaption("MoveHintBottom", "And Move Far Away Cricle To Run.", 0.65f, 300, -245);
    SpecialCaption = caption("SpecialCaption", "Special Skill", 0.55f, {360, 80});
    AttackCaption = caption("AttackCaption", "Hero Attack", 0.65f, {490, -220});
    PickUpCaption = caption("PickUpCaption", "Pick Up", 0.65f, {520, 150});
    ComboCaption = caption("ComboCaption", "Combo Skill", 0.55f, {320, -240});

    // The hand stands 20 units right of the knob and 30 below it. Both are moved by the same
    // swipe, so this offset holds during the drag.
    PadHand = leftImage("PadHand", "HandTut.png", 1.4f, 320, -110, kHandZ);
    ButtonHand = image("ButtonHand", "HandTut.png", 1.4f, {510, -170}, kHandZ);
    for (eng::Node* hand : {PadHand.get(), ButtonHand.get()}) hand->setSeeThroughStandIn(true);  // over what they show
}

// All 18 nodes of the lesson, for the common fade-out. A node added to the lesson but not to this
// list would stay on screen after the lesson ends.
std::vector<eng::Node*> ChangeScene::ControlNodes() const {
    return {PadBase,        PadKnob,     AttackFrame,   AttackIcon,     KickFrame,     KickIcon,
            RoarFrame,      RoarIcon,    PickUpFrame,   PickUpIcon,     MoveHintTop,   MoveHintBottom,
            SpecialCaption, AttackCaption, PickUpCaption, ComboCaption, PadHand,       ButtonHand};
}

void ChangeScene::ShowTipsControl(bool show) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    if (!show) {
        // The longest sequence below lasts 5.8 s and StartLesson hides the lesson 6.0 s after
        // showing it, so normally these have finished. With an earlier hide, a fade-in still
        // running would work against the fade-out.
        for (Node* n : {static_cast<Node*>(PadHand), static_cast<Node*>(PadKnob), static_cast<Node*>(KickFrame),
                        static_cast<Node*>(AttackIcon), static_cast<Node*>(ButtonHand),
                        static_cast<Node*>(AttackFrame), static_cast<Node*>(RoarFrame),
                        static_cast<Node*>(SpecialCaption), static_cast<Node*>(MoveHintTop),
                        static_cast<Node*>(KickIcon), static_cast<Node*>(MoveHintBottom),
                        static_cast<Node*>(AttackCaption)})
            n->stopAllActions();
        // The nodes stay on the layer, transparent, until the screen is left.
        for (Node* n : ControlNodes()) n->runAction(FadeOut::create(0.4));
        return;
    }

    // The swipes end where they were built to end: 100 units right of the start, back at once.
    const Vec2 swipe{kSwipe * layout.UnitX(), 0};
    // Read when the lesson is shown, so a call in the middle of a swipe would take the moved
    // position as the new start.
    const Vec2 handStart = PadHand->getPosition();
    // The hand blinks twice (0.6 s), makes four swipes of 0.15 + 1.0 + 0.1 = 1.25 s each and fades
    // in once more: 0.6 + 5.0 + 0.2 = 5.8 s.
    std::vector<Action*> hand{FadeIn::create(0.2), FadeOut::create(0.1), FadeIn::create(0.2), FadeOut::create(0.1)};
    for (int i = 0; i < 4; ++i) {
        hand.push_back(FadeIn::create(0.15));
        hand.push_back(MoveTo::create(1.0, handStart + swipe));
        hand.push_back(FadeOut::create(0.1));
        // The jump back comes after the fade-out, so it is not seen.
        hand.push_back(Place::create(handStart));
    }
    // The last round ended with a fade-out; this leaves the hand visible at its start until the
    // lesson is hidden.
    hand.push_back(FadeIn::create(0.2));
    PadHand->runAction(Sequence::create(hand));

    const Vec2 knobStart = PadKnob->getPosition();
    // The knob first moves at 0.35 + 0.15 + 0.2 = 0.7 s and the hand at 0.6 + 0.15 = 0.75 s. Both
    // rounds last 1.25 s, so the knob stays 0.05 s ahead through all four; changing a time in one
    // loop alone would make them drift apart.
    std::vector<Action*> knob{DelayTime::create(0.35), FadeIn::create(0.15), DelayTime::create(0.2)};
    for (int i = 0; i < 4; ++i) {
        knob.push_back(MoveTo::create(1.0, knobStart + swipe));
        knob.push_back(FadeOut::create(0.1));
        knob.push_back(Place::create(knobStart));
        // Placed at the end of the round, where the hand has it at the start, so the knob finishes
        // visible without an extra step.
        knob.push_back(FadeIn::create(0.15));
    }
    PadKnob->runAction(Sequence::create(knob));

    // The attack button sits in a larger ring.
    for (Sprite* b : {AttackFrame.get(), AttackIcon.get(), KickFrame.get(), KickIcon.get(), RoarFrame.get(),
                      RoarIcon.get(), PickUpFrame.get(), PickUpIcon.get()}) {
        const float scale = b == AttackFrame.get() ? 1.25f : 1.0f;
        // Growth and fade run together after the delay, so the buttons are complete at 0.4 s.
        b->runAction(Sequence::create(
            DelayTime::create(0.2),
            Spawn::create(ScaleTo::create(0.2, layout.ScaleX(scale), layout.ScaleY(scale)), FadeIn::create(0.2))));
    }

    // Six pulses of 0.5 + 0.2 + 0.2 = 0.9 s after the first fade-in end at 5.6 s, with the hand
    // visible.
    std::vector<Action*> pointer{FadeIn::create(0.2)};
    for (int i = 0; i < 6; ++i) {
        pointer.push_back(DelayTime::create(0.5));
        pointer.push_back(FadeOut::create(0.2));
        pointer.push_back(FadeIn::create(0.2));
    }
    ButtonHand->runAction(Sequence::create(pointer));

    PadBase->runAction(Sequence::create(DelayTime::create(0.2), FadeIn::create(0.2)));
    for (Label* c : {MoveHintTop.get(), MoveHintBottom.get(), SpecialCaption.get(), AttackCaption.get(),
                     PickUpCaption.get(), ComboCaption.get()})
        c->runAction(FadeIn::create(0.2));
}

// ---------------------------------------------------------------- the combo lesson

void ChangeScene::CreateTipsCombo() {
    const DesignLayout layout = DesignLayout::Current();
    struct Combo {
        const char* title;
        const char* requirement;
        // Heights from the screen's centre. The keys sit between the two texts of their combo: 125
        // lies between 150 and 105.
        float titleY, requirementY, keysY;
        // The number of attack keys drawn before the skill key, so a row has attacks + 1 keys.
        int attacks;
        const char* skill;
    };
    static constexpr Combo kCombos[] = {
        {"Skill Combo I", "Req: Need Hero Lv.5", 150, 105, 125, 2, "QuickKick.png"},
        {"Skill Combo II", "Req: Need Hero Lv.10", 30, -25, 5, 3, "TigerPunch.png"},
        {"Skill Combo III", "Req: Need Hero Lv.15", -90, -135, -115, 4, "DragonKick.png"},
    };
    // The labels stand 140 units from the screen's left edge, the keys about the centre.
    auto label = [&](const std::string& name, const char* font, const char* text, float scale, float dy) {
        eng::Label* l = Transparent(KitNodes::Text(this, {name.c_str(), {0, dy}, {scale, scale}, kLessonZ}, font,
                                                   text, KitNodes::kMiddleLeft, layout));
        l->setPosition(FromLeft(layout, 140, dy));
        return l;
    };
    for (int i = 0; i < 3; ++i) {
        const Combo& c = kCombos[i];
        const std::string index = "[" + std::to_string(i) + "]";
        ComboTitles[i] = label("ComboTitles" + index, "fonts/ComboFont.fnt", c.title, 0.9f, c.titleY);
        ComboRequirements[i] =
            label("ComboRequirements" + index, "fonts/GrayFont.fnt", c.requirement, 0.75f, c.requirementY);
    }
    // Emptied first because the names below take their index from its size, starting at
    // ComboKeys[0].
    ComboKeys.clear();
    for (const Combo& c : kCombos) {
        // The bound is inclusive, the extra turn being the skill key. With attacks = 2, turns 0
        // and 1 draw attack keys at x -10 and 90, and turn 2 draws the larger skill key at 190.
        // The three rows make 3 + 4 + 5 = 12 keys.
        for (int k = 0; k <= c.attacks; ++k) {
            const bool skill = k == c.attacks;
            const float scale = skill ? 0.65f : 0.5f;
            const std::string name = "ComboKeys[" + std::to_string(ComboKeys.size()) + "]";
            ComboKeys.push_back(Transparent(KitNodes::Image(this, {name.c_str(), {-10.0f + 100 * k, c.keysY},
                                                                   {scale, scale}, kLessonZ},
                                                            skill ? c.skill : "AttackBt.png", layout)));
        }
    }
}

void ChangeScene::ShowTipsCombo(bool show) {
    // Gathers the 3 titles, 3 requirements and 12 keys, so both directions of the fade treat the
    // same nodes.
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(ComboTitles[i]);
        nodes.push_back(ComboRequirements[i]);
    }
    for (const auto& key : ComboKeys) nodes.push_back(key);
    // Only the opacity changes: nothing moves or scales.
    for (eng::Node* n : nodes)
        n->runAction(show ? static_cast<eng::Action*>(eng::FadeIn::create(0.3)) : eng::FadeOut::create(0.3));
}
