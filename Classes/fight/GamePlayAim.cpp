// The aim pad of mode 12: while the hero carries a crate, a touch on the right half aims the
// crate's landing marker (each slide of the finger moves it, the hero turning to face it), and
// lifting that touch throws the crate at the marker; runners under the marker half a second later
// are knocked down. The touch that aims is remembered, so however it ends (lifted on either half,
// cancelled, while the fight is held or stopped, or unseen while the layer was paused) the aim
// ends and leaves no aim flag set. A key or stick holding the aim pad moves the marker each frame.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputMap.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "fight/PadReading.h"
#include "kit/DesignLayout.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

// The aim pad has its active look (a touch on it) while its base is drawn at 9998.
bool AimPadActive(const eng::Sprite* base) { return base && base->getLocalZOrder() == 9998; }

}  // namespace

void GamePlay::AimTouchBegan(eng::Touch* touch) {
    Character* hero = ControlledHero();
    const eng::Vec2 p = touch->getLocation();
    if (!hero || !AimPadBase || !(p.x > PadSplitX()) || hero->GetHeroHp() <= 0 || !hero->getBeLift()) return;
    const PadReading pad = ReadPad(AimPadBase.get(), p, false);
    // Aiming starts even off the pad: the hero keeps facing its marker until the touch ends.
    hero->setIsThrower(true);
    AimTouchId = touch->id;
    if (!AimPadBase->getBoundingBox().contains(p)) return;
    AimTouchPoint = p;
    ShowPadTarget(true);
    if (pad.inside) AimPadThumb->setPosition(p);
    GetTarget(hero, pad.dir * 1.5f);
}

void GamePlay::AimTouchMoved(eng::Touch* touch) {
    Character* hero = ControlledHero();
    const eng::Vec2 p = touch->getLocation();
    if (!hero || touch->id != AimTouchId || !(p.x > PadSplitX()) || hero->GetHeroHp() <= 0 ||
        !AimPadActive(AimPadBase.get()) || p == AimTouchPoint || !hero->getIsThrower())
        return;
    AimStep(hero, p);
}

void GamePlay::AimTouchEnded(eng::Touch* touch) {
    if (touch->id == AimTouchId) EndAim(true);
}

void GamePlay::AimStep(Character* hero, eng::Vec2 p, float steps) {
    AimTouchPoint = p;
    const PadReading pad = ReadPad(AimPadBase.get(), p, false);
    AimPadThumb->setPosition(pad.knob);
    GetTarget(hero, pad.dir * 1.5f * steps);
    const float target = hero->getBoomTarget().x;
    if (hero->getPositionX() <= target && hero->getHuongHero() < 0) FlipXHero(hero, 1);
    if (hero->getPositionX() > target && hero->getHuongHero() >= 1) FlipXHero(hero, -1);
}

void GamePlay::GetTarget(Character* hero, eng::Vec2 step) {
    if (!hero || !hero->TargetBoomSprite) return;
    eng::Sprite* marker = hero->TargetBoomSprite.get();
    const float cx = fightgeo::Cx(), cy = fightgeo::Cy(), quarter = hero->getRangeAtk() / 4;
    float x = marker->getPositionX() + step.x * 5 * fightgeo::UnitX();
    float y = marker->getPositionY() + step.y * 5 * fightgeo::UnitY();
    // Never nearer than a quarter of the reach to the side limits, and inside the walkable band.
    const float xmax = cx + Dx(600) - quarter, xmin = cx - Dx(600) + quarter;
    if (x >= xmax) x = xmax;
    else if (x <= xmin) x = xmin;
    const float ymax = cy - Dy(90) - quarter, ymin = cy - Dy(385) + quarter;
    if (y >= ymax) y = ymax;
    else if (y <= ymin) y = ymin;
    marker->setPosition(x, y);
    marker->setLocalZOrder(Character::MarkerOrder(y));
    hero->setBoomTarget(marker->getPosition());
}

void GamePlay::EndAim(bool mayThrow) {
    AimTouchId = -1;
    const bool active = AimPadActive(AimPadBase.get());
    if (active) ShowPadTarget(false);
    Character* hero = ControlledHero();
    if (!hero) return;
    const int state = hero->getheroActionState();
    if (mayThrow && active && hero->getIsThrower() && hero->getIdBoxPick() >= 1 && state >= StateIdle &&
        state <= StateMoving)
        AimThrow(hero);
    else
        hero->setIsThrower(false);
}

void GamePlay::AimThrow(Character* hero) {
    using namespace eng;
    AimTouchPoint = {0, 0};
    ThrowMotion(hero);
    for (Sprite* pad : {AimPadBase.get(), AimPadThumb.get()})
        if (pad) pad->setVisible(false);
    hero->setIsThrower(false);
    Sprite* marker = hero->TargetBoomSprite.get();
    if (marker) {
        marker->stopAllActions();
        marker->setOpacity(255);
    }
    for (const RefPtr<Boxes>& crate : std::vector<RefPtr<Boxes>>(ListBoxes)) {
        if (crate->GetBoxId() != hero->getIdBoxPick() || !crate->getIsPickUp()) continue;
        const float target = hero->getBoomTarget().x;
        if (hero->getPositionX() <= target && hero->getHuongHero() < 0) FlipXHero(hero, 1);
        if (hero->getPositionX() > target && hero->getHuongHero() >= 1) FlipXHero(hero, -1);
        crate->HeroThrowBox(hero->getHuongHero(), hero->getBoomTarget());
        hero->setIdBoxPick(0);
        // Empty-handed again: a later touch on the right half aims nothing.
        hero->setBeLift(false);
        IdBoxNear = 0;
        runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this, thrower = WeakPtr<Character>(hero)] {
                                       Character* by = thrower.get();
                                       if (!by || !by->TargetBoomSprite) return;
                                       // Whoever stands under the marker as the crate lands.
                                       const Rect area = by->TargetBoomSprite->getBoundingBox();
                                       for (const CharacterList* lane : {&Enemies, &EnemiesLane2, &EnemiesLane3})
                                           for (const RefPtr<Character>& r : CharacterList(*lane))
                                               if (area.contains(r->getPosition()) &&
                                                   r->getheroActionState() <= StateMoving)
                                                   FallDownHit(by, r.get(), by->getBoomTarget(), 0);
                                   })));
    }
    if (marker) marker->runAction(Sequence::create(DelayTime::create(0.5), Hide::create()));
}

void GamePlay::ShowAimPad(Character* hero) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    if (AimPadBase && AimPadThumb) {
        AimPadBase->runAction(Spawn::create(FadeTo::create(0.5, 200), layout.ScaleAction(0.2, 0.7f)));
        AimPadThumb->runAction(Spawn::create(FadeTo::create(0.2, 200), layout.ScaleAction(0.2, 1)));
        AimPadBase->setVisible(true);
        AimPadThumb->setVisible(true);
    }
    Sprite* marker = hero->TargetBoomSprite.get();
    if (!marker) return;
    // An earlier throw's hiding step would otherwise put the new marker away.
    marker->stopAllActions();
    marker->setVisible(true);
    marker->setPosition(layout.FromCentre(0, -200));
    marker->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(FadeIn::create(0.07), layout.ScaleAction(0.07, 0.9f)), DelayTime::create(0.15),
                         Spawn::create(FadeOut::create(0.12), layout.ScaleAction(0.12, 1)))));
}

void GamePlay::AimFrame() {
    if (AimTouchId < 0) return;
    // A touch that ended while the fight's layer was paused never reached it.
    if (!eng::Engine::get().events().isTouchActive(AimTouchId)) {
        EndAim(false);
        return;
    }
    eng::InputMap& map = eng::InputMap::instance();
    const std::optional<int> id = map.touchId(kAimPadName);
    const std::optional<eng::Vec2> held = map.heldPoint(kAimPadName);
    if (!id || *id != AimTouchId || !held) return;
    Character* hero = ControlledHero();
    if (hero && hero->GetHeroHp() > 0 && AimPadActive(AimPadBase.get()) && hero->getIsThrower() && held->x > PadSplitX())
        AimStep(hero, *held, FrameSteps);
}
