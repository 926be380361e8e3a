// Stand-ins for the fight rules that the hits, controls and story rule call but that have rules of
// their own still to come: the HUD animations, the hit counter's pulse and the freezing services
// in their plainest working form, and the AI, crate hits, clock and story phases doing nothing
// (enemies stand where they are, a wave never ends).
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"

// ---- HUD looks

void GamePlay::ShowPadMove(bool active) {
    if (!MovePadBase || !MovePadThumb) return;
    const DesignLayout layout = DesignLayout::Current();
    MovePadBase->stopAllActions();
    MovePadThumb->stopAllActions();
    if (active) {
        MovePadBase->setLocalZOrder(9998);
        MovePadThumb->setLocalZOrder(9999);
        layout.SetScale(MovePadBase.get(), 1.2f, 1.2f);
        layout.SetScale(MovePadThumb.get(), 1, 1);
        MovePadBase->setOpacity(255);
        MovePadThumb->setOpacity(255);
    } else {
        MovePadBase->setLocalZOrder(9999);
        MovePadThumb->setLocalZOrder(9998);
        layout.SetScale(MovePadBase.get(), 0.75f, 0.75f);
        MovePadThumb->setPosition(MovePadBase->getPosition());
        MovePadBase->setOpacity(120);
        MovePadThumb->setOpacity(120);
    }
}

void GamePlay::ShowPadTarget(bool active) {
    if (!AimPadBase || !AimPadThumb) return;
    AimPadBase->setLocalZOrder(active ? 9998 : 9999);
    AimPadThumb->setLocalZOrder(active ? 9999 : 9998);
}

void GamePlay::ShowComboBt(bool show, float opacity) {
    if (!ComboButton || !ComboFrame) return;
    ComboButton->stopAllActions();
    ComboFrame->stopAllActions();
    if (!show) {
        if (ComboButton->isVisible()) {
            ComboButton->setVisible(false);
            ComboButton->setEnabled(false);
            ComboButton->setOpacity(0);
        }
        if (ComboFrame->isVisible()) {
            ComboFrame->setVisible(false);
            ComboFrame->setOpacity(0);
        }
        return;
    }
    ComboButton->setVisible(true);
    ComboButton->setEnabled(true);
    ComboFrame->setVisible(true);
    const int to = static_cast<int>(opacity);
    ComboButton->runAction(eng::Sequence::create(eng::FadeTo::create(0.05, to), eng::DelayTime::create(2),
                                                 eng::FadeTo::create(0.5, 0), eng::CallFunc::create([this] {
                                                     ComboButton->setVisible(false);
                                                     ComboButton->setEnabled(false);
                                                     ComboFrame->setVisible(false);
                                                 })));
    ComboFrame->runAction(
        eng::Sequence::create(eng::FadeTo::create(0.05, to), eng::DelayTime::create(2), eng::FadeTo::create(0.5, 0)));
}

void GamePlay::ShowEffectSkill(bool show, float, int) {
    for (eng::Node* node : {static_cast<eng::Node*>(SpecBg1.get()), static_cast<eng::Node*>(SpecBg2.get()),
                            static_cast<eng::Node*>(SkillNameLabel.get())}) {
        if (!node) continue;
        node->setVisible(show);
        node->setOpacity(show ? 255 : 0);
    }
}

void GamePlay::ShowActionBt(bool enabled) {
    if (SpecButton && TimeSpecSkill == 0) SpecButton->setEnabled(enabled);
    if (ComboButton && ComboButton->isVisible()) ComboButton->setEnabled(enabled);
    if (PickUpButton && PickUpButton->isVisible()) PickUpButton->setEnabled(enabled);
}

// ---- hit counter, slot lights, facing, freezing

void GamePlay::CountComboEffect() {
    if (HitCountLabel) HitCountLabel->setString(std::to_string(CountCombo));
}

void GamePlay::ResetActionBar() {
    IndexActionBar = 0;
    for (size_t i = 0; i < ActionBar.size(); ++i) {
        ActionBar[i]->setVisible(false);
        if (i >= 3) {
            ActionBar[i]->setImage("AttackBt.png");
            DesignLayout::Current().SetScale(ActionBar[i].get(), 0.45f, 0.45f);
        }
    }
}

void GamePlay::FlipXHero(Character* c, int dir) {
    if (!c) return;
    c->setHuongHero(dir);
    c->SetALLScale();
    if (c->getIdLift() >= 1)
        for (const eng::RefPtr<Character>& e : Enemies)
            if (e->GetHeroId() == c->getIdLift()) {
                e->setHuongHero(dir);
                e->SetALLScale();
            }
}

void GamePlay::PauseAllAction() {
    for (const eng::RefPtr<Character>& e : Enemies) e->PauseHero();
    for (const eng::RefPtr<Character>& h : Heroes) h->PauseHero();
}

void GamePlay::ResumeAllAction() {
    for (const eng::RefPtr<Character>& e : Enemies) e->ResumeHero();
    for (const eng::RefPtr<Character>& h : Heroes) h->ResumeHero();
}

// ---- rules of their own, still to come

bool GamePlay::BoxGetHit(float, float) { return false; }
void GamePlay::CheckWinGame(float) {}
void GamePlay::AIntelligence(Character*, CharacterList, bool) {}
void GamePlay::AIFinishThink(Character*, float) {}
void GamePlay::CheckIndexActtack() {}
void GamePlay::AIVipAction(Character*, CharacterList) {}
void GamePlay::StoryWalkOn(float) {}
void GamePlay::StoryBossEscort(float) {}
void GamePlay::StorySpecialEnemy(Character*, size_t, float) {}
void GamePlay::StoryTraffic(float, int) {}
void GamePlay::Tutorial2Hook(int) {}
