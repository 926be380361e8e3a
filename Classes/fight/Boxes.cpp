/*
 * Plays a crate's life as timed action sequences: it is built from a record, carried, dropped,
 * thrown, hit and broken. BoxesHp goes down with a hit and with the landing of a forward throw,
 * and both paths end in Break() once it reaches zero; the aimed throw skips the count and wrecks
 * the crate outright. Smoke, blast, bag and label share the crate's coordinates without following
 * it, so they are placed and given a depth before they play. What a throw does to the crate
 * happens in the call-back at its landing, so stopping the crate's actions in flight cancels that
 * too.
 */
#include "fight/Boxes.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "rules/CharacterRules.h"
#include "rules/PropRules.h"

Box BoxesData;

namespace {

// The crate running one of its own call-backs (the engine keeps it alive meanwhile).
Boxes* Self(eng::Node* node) { return static_cast<Boxes*>(node); }

}  // namespace

// ---- creation

Boxes* Boxes::CreateCars(const Box& record) {
    // Written before create(), because init() takes no argument and reads the record from here. A
    // bare create() later repeats the last record.
    BoxesData = record;
    return create();
}

Boxes* Boxes::create() { return eng::makeAutoreleased<Boxes>(); }

bool Boxes::init() {
    if (!Prop::init()) return false;
    setName("Boxes");
    // Copied before the first Look(), which builds the file name from DataBoxes.Name: "Box_HK"
    // gives "Box_HK_00.png".
    setDataBoxes(BoxesData);
    setImage(Look("_00.png"));
    setAnchorPoint({0.5f, 0.5f});
    // From here BoxesHp is the running count, while DataBoxes.Hp stays at the starting value as
    // the full length of the HP bars.
    BoxesHp = DataBoxes.Hp;
    HuongBox = DataBoxes.Huong;
    BoxType = DataBoxes.Type;

    const DesignLayout layout = Layout();
    // Used as a factor of the effects' widths: -1 mirrors them, and 0 would flatten them to
    // nothing.
    const float facing = static_cast<float>(DataBoxes.Huong);
    InitHpBars();
    SmokeSprite = HiddenSprite("KhoiBoc00.png", "SmokeSprite");
    SmokeSprite->setScale(layout.ScaleX(0.9f) * facing, layout.ScaleY(1.0f));
    ExplosionSprite = HiddenSprite("NoBox00.png", "ExplosionSprite");
    ExplosionSprite->setScale(layout.ScaleX(2.7f) * facing, layout.ScaleY(2.7f));
    CoinBagSprite = HiddenSprite("CoinBag.png", "CoinBagSprite");
    CoinBagSprite->setAnchorPoint({0.5f, 0.5f});
    layout.SetScale(CoinBagSprite.get(), 0.95f, 0.95f);
    CoinLabel = eng::Label::createWithBMFont("fonts/YellowFont.fnt", "+10");
    CoinLabel->setName("CoinLabel");
    CoinLabel->setAnchorPoint({0.5f, 0.5f});
    layout.SetScale(CoinLabel.get(), 2.0f, 1.8f);
    CoinLabel->setVisible(false);
    // Starts at opacity 0 so that CollectCoin() can fade the label in; the "+10" is replaced there
    // too.
    CoinLabel->setOpacity(0);
    setKhoiBocAnimate(FrameAnimate("KhoiBoc", 0, 4, 0.09f));
    setCrashNoAnimate(FrameAnimate("NoBox", 0, 4, 0.09f));
    return true;
}

void Boxes::update(float dt) {
    // The last step may overshoot, for example 0.01 - 0.016 = -0.006, so "run out" means zero or
    // less, not exactly zero.
    if (TimeActive > 0) TimeActive -= dt;
}

// ---- look and place

void Boxes::SetAllScales() {
    const DesignLayout layout = Layout();
    // Uses the live facing HuongBox, not the record's. init() does not set the crate's own scale,
    // so this has to run after Scales is set and after each change of HuongBox.
    setScale(layout.ScaleX(Scales) * static_cast<float>(HuongBox), layout.ScaleY(Scales));
}

void Boxes::SetAllOrder(int z) { setLocalZOrder(z); }

void Boxes::BoxesBlinkAction() { runAction(eng::Blink::create(3.0, 10)); }

void Boxes::HideBoxes() {
    // Ends a fall or throw before its landing call-back, so a hidden crate does not land, lose a
    // point or break. Effects already playing on the other nodes go on.
    stopAllActions();
    setVisible(false);
}

int Boxes::GroundDepth(float y) const {
    const DesignLayout layout = Layout();
    // A lower y gives a larger depth, so crates nearer the viewer cover those behind. If centre
    // minus the scaled offset is 300, a crate at y 280.5 gets 300 - 280.5 + 7 = 26.5, cut to 26.
    return static_cast<int>(layout.Centre().y - layout.ScaleY(PropRules::GroundOffset(BoxType)) - y + 7);
}

int Boxes::GroundOrder(float y) const {
    const int v = GroundDepth(y);
    // Steps of ten leave room for nodes drawn just above, such as order + 1. Depth 26 gives 260;
    // depth 0 or below falls back to 7, still under the 10 of depth 1.
    return v < 1 ? 7 : 10 * v;
}

int Boxes::EffectDepth(float y) {
    const DesignLayout layout = Layout();
    // Has no crate type to go by, being static, so it uses fixed offsets. With centre minus the
    // scaled 90 at 300, an effect at y 340 gets 300 - 340 + 75 = 35.
    return static_cast<int>(layout.Centre().y - layout.ScaleY(90) - y + 75);
}

int Boxes::EffectOrder(float y) {
    const int u = EffectDepth(y);
    return u < 1 ? 7 : 10 * u;
}

// ---- carried, dropped, thrown

void Boxes::DropUpBox() {
    stopAllActions();
    // Cleared at once, while BoxesState stays as it was until the crate touches the ground 0.3 s
    // later.
    IsPickUp = false;
    const float fall = Layout().ScaleY(PropRules::DropHeight(BoxType));
    runAction(eng::Sequence::create(eng::MoveBy::create(0.3, {0, -fall}), eng::CallFunc::create([](eng::Node* node) {
                                        Boxes* self = Self(node);
                                        // The depth depends on y, so it is worked out after the
                                        // fall, not before.
                                        self->setLocalZOrder(self->GroundOrder(self->getPositionY()));
                                        self->BoxesState = BoxLying;
                                    })));
}

void Boxes::MoveBoxPickUp(Character* carrier) {
    // Without a carrier the crate keeps its place and depth.
    if (!carrier) return;
    const DesignLayout layout = Layout();
    const PropRules::Offset offset = PropRules::CarryOffset(BoxType, carrier->getHuongHero());
    setPosition(carrier->getPositionX() + layout.ScaleX(offset.x), carrier->getPositionY() + layout.ScaleY(offset.y));
    // Raises the depth but does not lower it: with the carrier at 260, a crate at 200 goes to 261
    // and one at 300 stays at 300.
    if (getLocalZOrder() <= carrier->getLocalZOrder()) setLocalZOrder(carrier->getLocalZOrder() + 1);
}

void Boxes::ThrowBoxPickUp(int dir) {
    stopAllActions();
    const DesignLayout layout = Layout();
    // The start point is fixed here and the hops are absolute moves from it, so their errors do
    // not add up.
    const eng::Vec2 from = getPosition();
    const float d = static_cast<float>(dir);
    const float drop = PropRules::ThrowDrop(BoxType);
    auto hop = [&](float ahead, float up) {
        return eng::MoveTo::create(0.1, {from.x + layout.ScaleX(ahead) * d, from.y + layout.ScaleY(up)});
    };
    // With dir 1, drop 90 and a scale of 1, the crate passes (+100, +30), (+200, -30) and (+300,
    // -90) from its start. It lands 0.5 s after the call, and until then IsPickUp and BoxesState
    // keep their old values.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2), hop(100, drop / 3), hop(200, -drop / 3), hop(300, -drop),
        eng::CallFunc::create([](eng::Node* node) {
            Boxes* self = Self(node);
            const DesignLayout at = Layout();
            const eng::Vec2 p = self->getPosition();
            self->IsPickUp = false;
            self->BoxesState = BoxLying;
            self->setLocalZOrder(10 * self->GroundDepth(p.y));
            const PropRules::Landing landing = PropRules::ThrowLanding(self->BoxType);
            // The effects can be placed only now, when the landing point is reached; Break() below
            // relies on the blast and bag being there.
            self->SmokeSprite->setPosition(p.x, p.y + at.ScaleY(landing.smoke));
            self->ExplosionSprite->setPosition(p.x, p.y + at.ScaleY(landing.explosion));
            self->CoinBagSprite->setPosition(p.x, p.y + at.ScaleY(landing.coinBag));
            const int bagOrder = 10 * EffectDepth(self->CoinBagSprite->getPositionY());
            self->CoinBagSprite->setLocalZOrder(bagOrder);
            self->CoinLabel->setLocalZOrder(bagOrder + 1);
            self->ExplosionSprite->setLocalZOrder(bagOrder + 1);
            self->SmokeSprite->setVisible(true);
            // Taken off before the choice of look: 2 points become 1 and show the damaged image, 1
            // becomes 0 and breaks.
            self->BoxesHp -= 1;
            if (self->BoxesHp > 0) self->setImage(self->Look("_01.png"));
            else self->Break();
            // The landing raises a puff, and plays no sound.
            self->SmokeSprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.05), self->KhoiBocAnimate.get(),
                                                               eng::FadeOut::create(0.1), eng::Hide::create()));
        })));
}

void Boxes::HeroThrowBox(int dir, eng::Vec2 target) {
    stopAllActions();
    const DesignLayout layout = Layout();
    const eng::Vec2 from = getPosition();
    const float d = static_cast<float>(dir);
    // Distances without sign: the side comes from dir alone, so a dir pointing away from the
    // target sends the crate the same distance the other way.
    const float dx = std::fabs(from.x - target.x);
    const float dy = std::fabs(from.y - target.y);
    // The crate comes down by this much, whichever side the target lies on.
    const float fall = dy - layout.ScaleY(70);
    // At a scale of 1, from (100, 300) to target (400, 200) with dir 1: dx is 300, dy 100 and fall
    // 30. The crate passes (190, 340) and (295, 265) and ends at (400, 270), 70 above the target.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2), eng::MoveTo::create(0.1, {from.x + 0.3f * dx * d, from.y + layout.ScaleY(40)}),
        eng::MoveTo::create(0.1, {from.x + 0.65f * dx * d, from.y - (fall + layout.ScaleY(40)) / 2}),
        eng::MoveTo::create(0.1, {from.x + dx * d, from.y - fall}), eng::CallFunc::create([](eng::Node* node) {
            Boxes* self = Self(node);
            const eng::Vec2 p = self->getPosition();
            self->ExplosionSprite->setPosition(p.x, p.y + Layout().ScaleY(PropRules::BlastOffset(self->BoxType)));
            self->ExplosionSprite->setLocalZOrder(EffectOrder(self->ExplosionSprite->getPositionY()));
            self->setLocalZOrder(self->GroundOrder(p.y));
            // BoxesHp is not touched here, so a crate thrown this way is known to be gone by
            // IsCrash, not by its hit points.
            self->IsCrash = true;
            self->ExplosionSprite->setVisible(true);
            self->PlaySound("Woodcrack.mp3");
            // The blast runs on its own node and may outlast the crate; the weak pointer then
            // gives null and the crate is skipped.
            self->RunBlast([crate = eng::WeakPtr<Boxes>(self)](eng::Node* blast) {
                if (Boxes* c = crate.get()) c->setVisible(false);
                blast->setVisible(false);
            });
            self->runAction(eng::FadeOut::create(0.2));
        })));
}

// ---- hit

void Boxes::RunBlast(std::function<void(eng::Node*)> atFade) {
    // Callers place the blast, set its depth and make it visible first. The call-backs passed in
    // hide it, yet the fade-out still runs and leaves the opacity at 0, ready for the next
    // fade-in.
    ExplosionSprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.05), CrashNoAnimate.get(),
                                                     eng::CallFunc::create(std::move(atFade)),
                                                     eng::FadeOut::create(0.1)));
}

void Boxes::Break() {
    // Set at once, before the blast has played, so the fight can stop treating the crate as whole
    // straight away.
    IsCrash = true;
    ExplosionSprite->setVisible(true);
    CoinBagSprite->setVisible(true);
    RunBlast([crate = eng::WeakPtr<Boxes>(this), bag = eng::WeakPtr<eng::Sprite>(CoinBagSprite.get())](eng::Node* blast) {
        if (Boxes* c = crate.get()) c->setVisible(false);
        // The bag gets its full opacity when the blast frames end, just as the blast itself is
        // hidden.
        if (eng::Sprite* b = bag.get()) b->setOpacity(255);
        blast->setVisible(false);
    });
    runAction(eng::FadeOut::create(0.3));
}

void Boxes::CrashNoEffect() {
    const DesignLayout layout = Layout();
    ExplosionSprite->setPosition(getPositionX(), getPositionY() + layout.ScaleY(PropRules::BlastOffset(BoxType)));
    const int u = EffectDepth(CoinBagSprite->getPositionY());
    // One above the order EffectOrder() gives for the bag's height: depth 35 gives 351, and the
    // floor 7 becomes 8.
    ExplosionSprite->setLocalZOrder(u < 1 ? 8 : 10 * u + 1);
    ExplosionSprite->setVisible(true);
    RunBlast([](eng::Node* blast) { blast->setVisible(false); });
    PlaySound("Boom.mp3");
}

void Boxes::PlaceHitEffects() {
    const DesignLayout layout = Layout();
    const eng::Vec2 p = getPosition();
    CoinBagSprite->setPosition(p.x, p.y + layout.ScaleY(PropRules::kHitCoinBag));
    ExplosionSprite->setPosition(p.x, p.y + layout.ScaleY(PropRules::BlastOffset(BoxType)));
    const int bagOrder = EffectOrder(CoinBagSprite->getPositionY());
    CoinBagSprite->setLocalZOrder(bagOrder);
    CoinLabel->setLocalZOrder(bagOrder + 1);
    ExplosionSprite->setLocalZOrder(bagOrder + 1);
    const int v = GroundDepth(p.y);
    // Mode 13 multiplies before cutting the fraction, giving finer depths than steps of ten: a
    // centre of 360 and y 300.5 give 595. The floor of 7 is tested first and holds in that mode
    // too.
    if (v < 1) setLocalZOrder(7);
    else if (ModeGame == 13) setLocalZOrder(static_cast<int>(10 * (layout.Centre().y - p.y)));
    else setLocalZOrder(10 * v);
}

void Boxes::BoxHitAttack() {
    stopAllActions();
    BoxesHp -= 1;
    const DesignLayout layout = Layout();
    const float r = getRotation();
    // Worked out from Scales rather than read from the node, so a hit that interrupts an earlier
    // shake does not build on a half-changed size.
    const float sx = layout.ScaleX(Scales) * static_cast<float>(HuongBox), sy = layout.ScaleY(Scales);
    auto shake = [](float degrees, float scaleX, float scaleY) {
        return eng::Spawn::create(eng::RotateTo::create(0.05, degrees), eng::ScaleTo::create(0.1, scaleX, scaleY));
    };
    runAction(eng::Sequence::create(shake(r - 3, 1.07f * sx, 1.05f * sy), shake(r + 10, 1.03f * sx, 1.01f * sy),
                                    shake(r, sx, sy)));
    // Comes before Break(), which shows the bag and blast wherever they stand.
    PlaceHitEffects();
    PlaySound("Woodcrack.mp3");
    if (BoxesHp > 0) setImage(Look("_01.png"));
    else Break();
}

// Hits do not move the bars by themselves; this has to be called after BoxesHp has changed.
void Boxes::ActionHpEffect() { RunHpBars(CharacterRules::HpPercent(BoxesHp, DataBoxes.Hp)); }

void Boxes::CollectCoin(int amount) {
    const DesignLayout layout = Layout();
    // Both nodes are stopped first, so a repeated collect restarts the pop instead of mixing two
    // sets of scales and fades.
    CoinBagSprite->stopAllActions();
    CoinLabel->stopAllActions();
    CoinLabel->setPosition(CoinBagSprite->getPosition());
    CoinBagSprite->setVisible(true);
    CoinLabel->setVisible(true);
    CoinBagSprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.2, layout.ScaleX(1.5f), layout.ScaleY(1.5f)), eng::FadeOut::create(0.2)),
        eng::Hide::create()));
    // Large enough for any 32-bit int: the plus sign, up to 11 characters and the closing zero
    // need 13.
    char text[24];
    std::snprintf(text, sizeof text, "+%d", amount);
    CoinLabel->setString(text);
    // Runs for 0.1 + 0.3 + 0.5 + 0.4 = 1.3 s. The label ends at opacity 0 but still marked
    // visible, so the next collect can fade it in again.
    CoinLabel->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeTo::create(0.1, 200), eng::ScaleTo::create(0.1, layout.ScaleX(1.9f), layout.ScaleY(1.65f))),
        eng::ScaleTo::create(0.3, layout.ScaleX(2.0f), layout.ScaleY(1.75f)), eng::DelayTime::create(0.5),
        eng::Spawn::create(eng::ScaleTo::create(0.4, layout.ScaleX(0.9f), layout.ScaleY(0.65f)), eng::FadeOut::create(0.4))));
}
