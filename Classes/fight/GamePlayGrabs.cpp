// Bodies and crates in the hero's hands: dropping what is carried when the carrier is interrupted,
// throwing it (the throw knocks down the enemies in its lane), the hits on an enemy held in a grab
// with the grab finisher, the throw over the shoulder, and the held enemy breaking free.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "save/AdmobHelper.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

int Draw(int m, int n) { return eng::Engine::get().random().rangeInt(m, n); }

// The damage of a throw or a grab hit: the hero's attack (times `atkFactor`) less the victim's
// defence (times `defFactor`), critical once in DefRate + 6; 1 when below 0.
float HoldDamage(const Character* h, const Character* e, float atkFactor, float defFactor) {
    const float atk = h->GetHeroAtk() * atkFactor, def = e->GetHeroDef() * defFactor;
    float normal = atk - def;
    float critical = atk + h->GetHeroAtk() * h->GetHeroCrit() / 100 - def;
    if (normal < 0) normal = 1;
    if (critical < 0) critical = 1;
    return Draw(0, h->getDefRate() + 5) == 1 ? critical : normal;
}

// The grab hit's sound by the hero's name.
const char* GrabSound(const std::string& name) {
    if (name == "Lee" || name == "Lady" || name == "Stone") return "Punch01.mp3";
    if (name == "Rocky") return "BoxingFirst.mp3";
    if (name == "Benny") return "DapChay01.mp3";
    if (name == "Fuji") return "NinjaSwing01.mp3";
    return nullptr;
}

}  // namespace

// ---- carrying

void GamePlay::DropPickUp(Character* carrier, bool crate) {
    if (!carrier) return;
    if (crate) {
        for (const eng::RefPtr<Boxes>& box : std::vector<eng::RefPtr<Boxes>>(ListBoxes)) {
            if (box->GetBoxId() != carrier->getIdBoxPick() || !box->getIsPickUp() ||
                box->getBoxesState() != BoxLifted)
                continue;
            carrier->setIdBoxPick(0);
            IdBoxNear = 0;
            box->DropUpBox();
        }
        return;
    }
    const int carrierOrder = carrier->getLocalZOrder();
    const float carrierY = carrier->getPositionY();
    for (const eng::RefPtr<Character>& e : CharacterList(Enemies)) {
        if (e->GetHeroId() != carrier->getIdLift() || !e->getBeLift() || e->getheroActionState() != StateLifted)
            continue;
        e->StopActionAll();
        IdBoxNear = 0;
        e->setBeLift(false);
        e->runAction(eng::MoveTo::create(0.3, {e->getPositionX(), carrierY}));
        e->FallDownAction();
        Schedule(e.get(), {{0.3, [carrierOrder](Character& c) {
                                c.ShadowSprite->setVisible(true);
                                c.ShadowSprite->setPosition(c.getPositionX(), c.getPositionY() + Dy(45));
                                if (c.getLocalZOrder() <= carrierOrder) c.SetAllOrder(carrierOrder + 1);
                            }},
                           {0.3, [](Character& c) { c.SurrenderAction(); }}});
    }
}

void GamePlay::ThrowPickUp(Character* carrier, bool crate) {
    if (!carrier) return;
    if (crate) {
        for (const eng::RefPtr<Boxes>& box : std::vector<eng::RefPtr<Boxes>>(ListBoxes)) {
            if (box->GetBoxId() != carrier->getIdBoxPick() || !box->getIsPickUp()) continue;
            box->ThrowBoxPickUp(carrier->getHuongHero());
            carrier->setBeLift(false);
            carrier->setIdBoxPick(0);
            IdBoxNear = 0;
            carrier->setIsThrower(false);
        }
    } else {
        for (const eng::RefPtr<Character>& e : CharacterList(Enemies)) {
            if (e->GetHeroId() != carrier->getIdLift() || !e->getBeLift()) continue;
            e->StopActionAll();
            if (CountSurrender >= 1) CountSurrender -= 1;
            IdBoxNear = 0;
            e->setBeLift(false);
            e->BeThrowAction();
            e->MoveAfterHit(Dx(280), carrier->getHuongHero(), 0.12f, carrier->getPositionY());
            // A thrown enemy is beaten for good.
            Schedule(e.get(), {{0.42, [](Character& c) {
                                    c.ShadowSprite->setVisible(true);
                                    c.ShadowSprite->setPosition(c.getPositionX(), c.getPositionY() + Dy(45));
                                    c.GiveUpAction();
                                }}});
        }
    }
    // The throw's lane knocks down the enemies in front, before what was thrown lands.
    const eng::Vec2 cp = carrier->getPosition();
    const int facing = carrier->getHuongHero();
    if (facing == 0) return;
    for (const eng::RefPtr<Character>& e : CharacterList(Enemies)) {
        if (e->GetHeroHp() <= 0 || e->getheroActionState() > StateHeld) continue;
        const float x = e->getPositionX(), y = e->getPositionY();
        const bool inX = facing >= 1 ? (cp.x + Dx(40) <= x && x <= cp.x + Dx(280))
                                     : (cp.x - Dx(280) <= x && x <= cp.x - Dx(40));
        const bool inY = (cp.y - Dy(25) <= y && y <= cp.y + Dy(25)) ||
                         (e->getIsThrower() && cp.y <= y && y <= cp.y + Dy(85));
        if (!inX || !inY) continue;
        const int state = e->getheroActionState();
        if (state > StateComboDone || state == StateSpecialMove) continue;
        PlayEffect("CritPunch.mp3");
        FallDownHit(carrier, e.get(), cp, 0.5f);
    }
}

// ---- grabs

void GamePlay::ReadyWithoutCombo(Character& c) {
    c.setheroActionState(StateReady);
    c.setcomboState(ComboNone);
    c.setcomboType(ComboSetNone);
}

void GamePlay::ComboGrab(Character* e) {
    Character* h = ControlledHero();
    if (!h || !e) return;
    h->StopActionAll();
    e->StopActionAll();
    AdmobHelper::TapTic();
    const int state = h->getcomboState();
    if (state != ComboNone && state != ComboRequested && state != ComboStep1Done) {
        // The fourth press: the grab finisher, a heavy hit that ends the hold.
        h->SetAllOrder(e->getLocalZOrder() + 1);
        h->FinishGrabAction();
        // Its step stops on the stage's edge.
        const float step = h->HeldShift(Dx(100) * static_cast<float>(h->getHuongHero()));
        h->runAction(eng::Sequence::create(eng::MoveTo::create(0.3, {h->getPositionX() + step, h->getPositionY()}),
                                           eng::DelayTime::create(0.1), eng::CallFunc::create([](eng::Node* node) {
                                               ReadyWithoutCombo(*static_cast<Character*>(node));
                                           })));
        h->ShadowSprite->runAction(eng::MoveBy::create(0.3, {step, 0}));
        HeroGetHit(2, h, e, false);
        e->setTimeGrab(0);
        h->setTimeGrab(0);
        return;
    }

    AddSpecialMeter(h, 8);
    float damage = HoldDamage(h, e, 1.15f, 1.0f);
    // The second tutorial's grab hits leave the held enemy standing for the sweep throw it
    // teaches next, however hard the hero hits.
    if (IsTutorial2) damage = std::min(damage, std::max(0.0f, e->GetHeroHp() - 1));
    e->HitTextLabel->setBMFontFilePath(Character::kCriticalHitFont);
    h->SetAllOrder(e->getLocalZOrder() + 1);
    h->setcomboState(state == ComboNone ? ComboRequested : state == ComboRequested ? ComboStep1Done : ComboStep5Done);
    h->GrabComboAction();
    if (e->getIsJumper()) {
        e->setAIControl(ThinkNone);
        e->setTimeFinish(0);
        e->setcomboState(h->getcomboState());
        e->setTimeNextAttack(0.7f);
    }
    PlayEffect(GrabSound(h->GetHeroName()));
    e->SetHitText(damage, Character::kCriticalHitFont);
    e->ActionHpEffect(damage, false);
    e->FightEffectAction(0, e->getHuongHero());
    // What follows the hit is the grabber's, whoever is controlled by then (a hero switch may come
    // in between): it runs on the grabber and acts on it.
    if (e->GetHeroHp() > 0) {
        // Back to holding 0.4 s later, while the hold stands; a hold ended meanwhile (the switch,
        // the area skill's wave) leaves the grabber free.
        h->runAction(eng::Sequence::create(eng::DelayTime::create(0.4), eng::CallFunc::create([held = eng::WeakPtr<Character>(e)](eng::Node* node) {
                                               Character& grabber = *static_cast<Character*>(node);
                                               Character* c = held.get();
                                               const bool holding = c && grabber.getTimeGrab() > 0 && c->getTimeGrab() > 0 &&
                                                                    c->getheroActionState() == StateGrab;
                                               if (!holding) {
                                                   if (grabber.getheroActionState() == StateAttack) ReadyWithoutCombo(grabber);
                                                   return;
                                               }
                                               c->SetAllOrder(grabber.getLocalZOrder() + 1);
                                               grabber.setheroActionState(StateGrab);
                                               grabber.GrabAction();
                                           })));
        e->BeGrabAction();
        e->setTimeGrab(0.7f);
        PlayEffect((e->GetHeroName() + "_Hit.wav").c_str());
    } else {
        // The hit beat it: the grab is over at once.
        h->runAction(eng::Sequence::create(eng::DelayTime::create(0.4), eng::CallFunc::create([held = eng::WeakPtr<Character>(e)](eng::Node* node) {
                                               Character& grabber = *static_cast<Character*>(node);
                                               if (Character* c = held.get()) c->SetAllOrder(grabber.getLocalZOrder() + 1);
                                               ReadyWithoutCombo(grabber);
                                           })));
        e->setTimeGrab(0);
        e->setAIControl(ThinkNone);
        e->setTimeFinish(0);
        e->setcomboState(ComboNone);
        e->setheroActionState(StateKnockedDown);
        e->FallDownAction();
        e->setIndexAttack(AttackOut);
        e->MoveAfterHit(Dx(200), h->getHuongHero(), 0.1f, e->getPositionY());
        h->setTimeGrab(0);
        Schedule(e, {{1.0, [this](Character& c) {
                          if (c.getIsThrower() && c.getIsJumper())
                              c.setIsThrower(false);
                          else
                              SurrenderOrRunOff(&c);
                      }}});
    }
    e->RunHitText(0.1f);
}

void GamePlay::GrabThrow() {
    Character* h = ControlledHero();
    if (!h) return;
    const int d = h->getHuongHero();
    const eng::Vec2 hp = h->getPosition();
    for (const eng::RefPtr<Character>& e : CharacterList(Enemies)) {
        if (e->getTimeGrab() > 0 && e->getheroActionState() == StateGrab && h->getIdBoxPick() == 0 &&
            h->getTimeGrab() > 0 && h->getIdLift() == 0) {
            h->StopActionAll();
            e->StopActionAll();
            h->setTimeGrab(0);
            e->setTimeGrab(0);
            e->setheroActionState(StateKnockedDown);
            Schedule(e.get(), {{0.1, [](Character& c) { c.BeGrabThrowAction(); }}});
            // The second tutorial's throw always beats the enemy.
            const float damage = Tutorial2 == 5 ? e->GetHeroHp() : HoldDamage(h, e.get(), 1.0f, 0.5f);
            e->SetHitText(damage, Character::kCriticalHitFont);
            e->ActionHpEffect(damage, false);
            PlayEffect((e->GetHeroName() + "_Die.wav").c_str());
            h->GrabThrowAction();
            // The thrower turns to where the body flew, whoever is controlled by then.
            h->runAction(eng::Sequence::create(eng::DelayTime::create(0.4), eng::CallFunc::create([this](eng::Node* node) {
                                                   Character* thrower = static_cast<Character*>(node);
                                                   FlipXHero(thrower, thrower->getHuongHero() >= 1 ? -1 : 1);
                                                   thrower->setheroActionState(StateReady);
                                               })));
            // Held facing the hero, it flies over the hero to the other side.
            e->MoveAfterHit(Dx(350), e->getHuongHero(), 0.12f, hp.y);
            if (e->GetHeroHp() > 0) {
                Schedule(e.get(), {{0.35, [](Character& c) { c.RunHitText(0); }},
                                   {1.85, [](Character& c) { c.GetUpAction(); }},
                                   {0.5, [](Character& c) {
                                        c.setheroActionState(StateReady);
                                        if (c.getIsThrower() && c.getIsJumper()) c.setIsThrower(false);
                                    }}});
            } else {
                Schedule(e.get(), {{0.35, [](Character& c) { c.RunHitText(0); }},
                                   {2.15, [this](Character& c) {
                                        if (c.getIsThrower() && c.getIsJumper())
                                            c.setIsThrower(false);
                                        else
                                            SurrenderOrRunOff(&c);
                                    }}});
            }
            continue;
        }
        if (e->GetHeroHp() <= 0 || e->getheroActionState() > StateComboDone || d == 0) continue;
        // The flying body knocks down whoever stands behind the hero.
        const eng::Vec2 ep = e->getPosition();
        const bool behind = d >= 1 ? (hp.x - Dx(260) <= ep.x && ep.x <= hp.x - Dx(40))
                                   : (hp.x + Dx(40) <= ep.x && ep.x <= hp.x + Dx(260));
        if (!behind || !(hp.y - Dy(25) <= ep.y && ep.y <= hp.y + Dy(25))) continue;
        const float dist = hp.distance(ep);
        const float t = dist <= Dx(30) ? 0.25f : dist <= Dx(90) ? 0.3f : dist <= Dx(150) ? 0.35f : 0.4f;
        const float damage = HoldDamage(h, e.get(), 1.0f, 0.5f);
        e->SetHitText(damage, Character::kCriticalHitFont);
        e->ActionHpEffect(damage, false);
        e->RunHitText(t);
        e->FightEffectAction(0, -h->getHuongHero());
        e->setheroActionState(StateKnockedDown);
        e->FallDownAction();
        e->MoveAfterHit(-Dx(100), d, 0.12f, ep.y);
        PlayEffect("CritPunch.mp3");
        if (e->GetHeroHp() <= 0) {
            e->setIndexAttack(AttackOut);
            Schedule(e.get(), {{2.5, [this](Character& c) {
                                    if (c.getIsBoss())
                                        c.GiveUpAction();
                                    else
                                        SurrenderOrRunOff(&c);
                                }}});
        } else {
            Schedule(e.get(), {{2.2, [](Character& c) { c.GetUpAction(); }},
                               {0.5, [](Character& c) { c.setheroActionState(StateReady); }}});
        }
    }
}

void GamePlay::BreakGrab(Character* e) {
    Character* h = ControlledHero();
    if (!e) return;
    e->setTimeGrab(0);
    if (h) h->setTimeGrab(0);
    e->StopActionAll();
    e->BreakGrabAction();
    Schedule(e, {{0.4, [](Character& c) {
                      c.setheroActionState(StateReady);
                      c.setAIControl(ThinkNone);
                      c.setTimeFinish(0);
                  }}});
    if (!h) return;
    h->StopActionAll();
    h->setheroActionState(StateKnockedDown);
    h->HurtAction();
    h->FightEffectAction(0, h->getHuongHero());
    h->MoveAfterHit(Dx(150), e->getHuongHero(), 0, h->getPositionY());
    // The hero's recovery runs on the hero: a car or a blow that stops the freed enemy's actions
    // meanwhile must not leave the hero on the ground for good.
    Schedule(h, {{0.4, [](Character& c) { c.setheroActionState(StateReady); }}});
}
