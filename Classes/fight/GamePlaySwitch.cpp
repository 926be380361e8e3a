// The hero switch of the two-hero fights: the fight holds for 0.3 s while the two HUD blocks trade
// places, the hero leaving control lets go of what it holds, and every combatant still standing
// starts again from idle. A switch costs 7 s before the next.
#include <initializer_list>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "save/AdmobHelper.h"

namespace {

constexpr const char* kClick = "BtClick.wav";
constexpr float kSwitchCoolDown = 7;

}  // namespace

void GamePlay::ChangeClick() {
    if (IsMusicOn) eng::Engine::get().audio().playEffect(kClick);
    if (Heroes.empty() || IsHoldGame || IsPauseGame || IsGoNext || TimeChange != 0) return;
    if (IsMusicOn) eng::Engine::get().audio().playEffect(kClick);
    AdmobHelper::TapTic();
    IsHoldGame = true;
    IsPauseGame = true;
    TimeChange = kSwitchCoolDown;
    if (ChangeButton) {
        ChangeButton->setVisible(false);
        ChangeButton->setEnabled(false);
    }
    auto standing = [this](size_t i) { return i < Heroes.size() && Heroes[i]->GetHeroHp() > 0; };
    int outgoing = 0;
    if (IndexHero == 0 && standing(1)) {
        IndexHero = 1;
        outgoing = 0;
    } else if (IndexHero == 1 && standing(0)) {
        IndexHero = 0;
        outgoing = 1;
    } else {
        outgoing = 1 - IndexHero;  // the partner is down: control stays
    }
    ChangeHeroes(outgoing);
}

void GamePlay::ChangeHeroes(int outgoing) {
    using namespace eng;
    Character* incoming = ControlledHero();
    Character* leaving =
        outgoing >= 0 && static_cast<size_t>(outgoing) < Heroes.size() ? Heroes[static_cast<size_t>(outgoing)].get() : nullptr;
    if (SpecButton) SpecButton->setEnabled(false);
    if (ComboButton) {
        ComboButton->setVisible(false);
        ComboButton->setEnabled(false);
    }
    ResetActionBar();

    if (leaving) {
        if (leaving->getheroActionState() == StateGrab) {
            // A grab ends when everybody idles below; nothing is dropped.
            if (incoming) incoming->setheroActionState(StateReady);
        } else {
            if (leaving->getIdLift() >= 1) {
                DropPickUp(leaving, false);
                leaving->setIdLift(0);
                leaving->setheroActionState(StateReady);
                leaving->IdleAction();
            }
            if (leaving->getIdBoxPick() >= 1) {
                DropPickUp(leaving, true);
                leaving->setIdBoxPick(0);
                leaving->setheroActionState(StateReady);
                leaving->IdleAction();
            }
        }
        if (leaving->getTimeGrab() > 0) leaving->setTimeGrab(0);
    }

    // The HUD blocks trade slots: the incoming hero's to the main one (0), the other's to the small.
    const DesignLayout layout = DesignLayout::Current();
    auto slide = [&layout](Node* node, Vec2 to, float sx, float sy) {
        node->runAction(Spawn::create(MoveTo::create(0.3, to), layout.ScaleAction(0.3, sx, sy)));
    };
    auto swap = [&](Character* c, int slot) {
        if (!c) return;
        const bool main = slot == 0;
        slide(c->FaceSkeleton.get(), GetLocalIconMove(slot), main ? 0.36f : 0.28f, main ? 0.36f : 0.28f);
        const float frame = main ? 1.1f : 0.8f;
        slide(c->AvatarBarSprite.get(), GetLocalBarMove(slot), frame, frame);
        c->AvatarEffectSprite->setPosition(main ? layout.FromCentre(-530, 282) : layout.FromCentre(185, 287));
        layout.SetScale(c->AvatarEffectSprite.get(), frame, frame);
        for (Node* bar : std::initializer_list<Node*>{c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()})
            slide(bar, GetLocalProgressMove(slot), frame, frame);
        if (main) slide(c->HpLabel.get(), GetLocalLabelMove(slot), 1.1f, 0.9f);
        else slide(c->HpLabel.get(), GetLocalLabelMove(slot), 0.75f, 0.7f);
        const float meter = main ? 1.0f : 0.8f;
        for (Node* node : std::initializer_list<Node*>{c->ComboBarBack.get(), c->ComboBar.get()})
            slide(node, GetLocalComboProgMove(slot), meter, meter);
    };
    swap(incoming, 0);
    swap(leaving, 1);

    runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create([this] {
                                   // Everybody standing starts again from idle; an enemy still
                                   // waiting off stage (the next wave, made at once when a wave
                                   // is beaten) is not in play yet and stays waiting, and one
                                   // running off keeps running.
                                   for (const CharacterList* list : {&Enemies, &Heroes}) {
                                       const CharacterList copy = *list;
                                       for (const RefPtr<Character>& c : copy) {
                                           if (StaysAsItIs(c.get()) || c->getheroActionState() == StateIdle) continue;
                                           c->setAIControl(ThinkNone);
                                           c->setTimeFinish(0);
                                           c->setheroActionState(StateIdle);
                                           c->IdleAction();
                                       }
                                   }
                                   if (SpecButton && TimeSpecSkill <= 0) SpecButton->setEnabled(true);
                                   IsHoldGame = false;
                                   IsPauseGame = false;
                               })));
}
