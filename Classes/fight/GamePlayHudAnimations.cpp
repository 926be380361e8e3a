// The HUD's animated shows and hides that the fight calls while it runs: the special move's cut-in,
// the boss warning, the combo skill button's offer, the pads' two looks and the action buttons'
// enabling.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"

namespace {

// A bar's fill runs empty in a moment, after the fade that hides it.
eng::Action* FadeAndEmpty(double wait, double fade) {
    // Emptying comes last so that the bar is not seen draining: with 0.15 and 0.1 it is invisible
    // after 0.25 s and empty a moment later. The result uses ProgressTo, so run it on a progress
    // bar only.
    return eng::Sequence::create(eng::DelayTime::create(wait), eng::FadeOut::create(fade),
                                 eng::ProgressTo::create(0.001, 0));
}

// The pad's two looks: pressed (the base swells, in front) and resting (the knob back on the base,
// both dimmed, the base shrunk to `restScale`).
void ShowPad(eng::Sprite* base, eng::Sprite* knob, bool active, float restScale) {
    using namespace eng;
    // The aim pad is made only in ModeBeatRun, so a call in another mode ends here.
    if (!base || !knob) return;
    const DesignLayout layout = DesignLayout::Current();
    // A quick press and release would otherwise leave two fades and two scalings pulling at the
    // same node.
    base->stopAllActions();
    knob->stopAllActions();
    if (active) {
        base->runAction(Spawn::create(FadeTo::create(0.1, 255), layout.ScaleAction(0.1, 1.2f)));
        knob->runAction(Spawn::create(FadeTo::create(0.1, 255), layout.ScaleAction(0.1, 1)));
        // While pressed the knob lies over the base; at rest the two depths are swapped and the
        // base covers the knob.
        base->setLocalZOrder(9998);
        knob->setLocalZOrder(9999);
    } else {
        // The knob glides home first and dims after, 0.25 s in all, while the base is done in 0.1
        // s. The target is the base's place at this moment, so move the base before calling.
        knob->runAction(Sequence::create(MoveTo::create(0.15, base->getPosition()), FadeTo::create(0.1, 120)));
        base->runAction(Spawn::create(FadeTo::create(0.1, 120), layout.ScaleAction(0.1, restScale)));
        base->setLocalZOrder(9999);
        knob->setLocalZOrder(9998);
    }
}

}  // namespace

// ---- the special move's cut-in

void GamePlay::ShowEffectSkill(bool show, float y, int z) {
    using namespace eng;
    // For a show, y is a screen height and z the depth the cut-in stays under: with z 100 the
    // brush goes to 95, the name's bar to 98 and the name to 99. A hide uses neither.
    const DesignLayout layout = DesignLayout::Current();
    if (show) {
        SpecBg1->setPositionY(y + layout.ScaleY(60));
        SpecBg2->setPositionY(SpecBg1->getPositionY());
        for (Sprite* strip : {SpecBg1.get(), SpecBg2.get()}) strip->setVisible(true);
        // The dimmer comes on only when the strip has finished its 0.15 s. The callback holds its
        // own reference, so the dimmer lives as long as the waiting action.
        SpecBg1->runAction(Sequence::create(Spawn::create(FadeIn::create(0.15), layout.ScaleAction(0.15, 1.014f, 0.95f)),
                                            CallFunc::create([dimmer = RefPtr<Sprite>(Dimmer)] {
                                                dimmer->setVisible(true);
                                                dimmer->setOpacity(150);
                                            })));
        SpecBg2->runAction(Spawn::create(FadeIn::create(0.15), layout.ScaleAction(0.15, 1.014f, 0.95f)));

        // A hide still under way would end by blowing the label up to scale 10 and hiding it, in
        // the middle of this show.
        SkillNameLabel->stopAllActions();
        SkillNameLabel->setVisible(true);
        BannerBrushBar->stopAllActions();
        BannerBrushBar->setLocalZOrder(z - 5);
        SkillNameBar->setLocalZOrder(z - 2);
        SkillNameLabel->setLocalZOrder(z - 1);
        // The name shrinks in, bounces from 1.25 to 1.4 to 1.3 across, then settles to 1.15 over a
        // full second: 1.35 s altogether.
        SkillNameLabel->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.2), layout.ScaleAction(0.2, 1.25f, 1.1f), layout.MoveAction(0.2, {0, 120})),
            DelayTime::create(0.05), layout.ScaleAction(0.05, 1.4f, 1.25f), layout.ScaleAction(0.05, 1.3f, 1.15f),
            layout.ScaleAction(1, 1.15f, 1.0f)));
        // Starts 0.1 s late, and the fade is shorter than the fill, so the bar is already opaque
        // while it is still growing.
        SkillNameBar->runAction(Sequence::create(
            DelayTime::create(0.1), Spawn::create(ProgressFromTo::create(0.2, 0, 100), FadeIn::create(0.05))));
        BannerBrushBar->setPosition(layout.FromCentre(0, 125));
        layout.SetScale(BannerBrushBar.get(), 1, 1);
        BannerBrushBar->runAction(Spawn::create(FadeIn::create(0.15), ProgressFromTo::create(0.2, 0, 100)));
        return;
    }

    BannerBrushBar->stopAllActions();
    // Drops from 150 to 100 at once, but the dimmer stays visible until the first strip's callback
    // takes it away.
    Dimmer->setOpacity(100);
    // The scale goes back only after the bar has faded and emptied, so the jump from 1 to 1.5 is
    // not seen.
    BannerBrushBar->runAction(Sequence::create(FadeAndEmpty(0.15, 0.1), CallFunc::create([](Node* bar) {
                                                   // Ready for the start banner again.
                                                   DesignLayout::Current().SetScale(bar, 1.5f, 1.5f);
                                               })));
    // The fade takes 0.07 s but the scaling 0.2 s, and the callback waits for the longer one. By
    // then the strip is back at its starting scale of 1 by 3, ready for the next show.
    SpecBg1->runAction(Sequence::create(Spawn::create(FadeOut::create(0.07), layout.ScaleAction(0.2, 1, 3)),
                                        CallFunc::create([dimmer = RefPtr<Sprite>(Dimmer)](Node* strip) {
                                            dimmer->setVisible(false);
                                            strip->setVisible(false);
                                        })));
    SpecBg2->runAction(
        Sequence::create(Spawn::create(FadeOut::create(0.07), layout.ScaleAction(0.2, 1, 3)), Hide::create()));
    // Ends the long settling of the name, which would otherwise go on scaling against the hide.
    SkillNameLabel->stopAllActions();
    SkillNameBar->stopAllActions();
    SkillNameLabel->runAction(Sequence::create(Spawn::create(layout.ScaleAction(0.3, 1), FadeOut::create(0.3)),
                                               CallFunc::create([](Node* label) {
                                                   // It zooms in from 10 the next time.
                                                   DesignLayout::Current().SetScale(label, 10, 10);
                                                   label->setVisible(false);
                                               })));
    SkillNameBar->runAction(FadeAndEmpty(0.15, 0.1));
}

// ---- the boss warning

void GamePlay::ShowWarningBoss(bool show) {
    using namespace eng;
    if (!SkullWarn1) return;  // only a boss map has it
    const DesignLayout layout = DesignLayout::Current();
    // All four strips are made in the same branch of CreateText, so the test of SkullWarn1 above
    // covers the others.
    const std::initializer_list<Sprite*> strips{SkullWarn1.get(), SkullWarn2.get(), WarnStrip1.get(), WarnStrip2.get()};
    if (show) {
        for (Sprite* strip : strips) {
            strip->setVisible(true);
            strip->runAction(Spawn::create(FadeIn::create(0.15), layout.ScaleAction(0.15, 1.011125f, 1.0f)));
        }
        // The depth, picture and place given here stay after the hide, so any other use of the
        // banner must set its own first.
        BannerText->setLocalZOrder(3);
        BannerText->setImage("BossText.png");
        BannerText->setVisible(true);
        BannerText->setPosition(layout.FromCentre(0, 70));
        // Its steps add up to 0.1 + 0.3 + 0.05 + 0.05 + 0.05 + 0.7 = 1.25 s; in the paired step
        // the 0.3 s fade outlasts the 0.2 s scaling.
        BannerText->runAction(Sequence::create(
            DelayTime::create(0.1), Spawn::create(FadeIn::create(0.3), layout.ScaleAction(0.2, 0.95f)),
            DelayTime::create(0.05), layout.ScaleAction(0.05, 1.2f), layout.ScaleAction(0.05, 1),
            layout.ScaleAction(0.7, 1.1f)));
        WarnBrushBar->runAction(Spawn::create(FadeIn::create(0.25), ProgressFromTo::create(0.25, 0, 100)));
        WarnBrush->runAction(Sequence::create(
            DelayTime::create(0.1), Spawn::create(FadeTo::create(0.2, 222), layout.ScaleAction(0.15, 1))));
        return;
    }
    for (Sprite* strip : strips) strip->runAction(Sequence::create(FadeOut::create(0.2), Hide::create()));
    // The bar stays visible but clear and empty, so the next show needs only a fade and a fill.
    WarnBrushBar->runAction(FadeAndEmpty(0.15, 0.1));
    WarnBrush->runAction(Sequence::create(DelayTime::create(0.15), FadeOut::create(0.2)));
    BannerText->runAction(Sequence::create(FadeOut::create(0.2), Hide::create()));
}

// ---- the combo skill button

void GamePlay::ShowComboBt(bool show, float opacity) {
    using namespace eng;
    if (!show) {
        // Stopping comes first so that the offer's own ending cannot fire later. The button goes
        // at once, without a fade.
        ComboButton->stopAllActions();
        ComboFrame->stopAllActions();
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
    // The controlled hero's special of the combo step it stands on; mode 13's button keeps its own.
    if (ModeGame != ModeBeatBox && static_cast<size_t>(IndexHero) < Heroes.size()) {
        // A negative IndexHero turns into a huge number in the cast and fails the size test, so no
        // hero is looked up. The slot itself must hold a hero, as it is used without a test.
        const Character* hero = Heroes[static_cast<size_t>(IndexHero)].get();
        // Step 9 takes the second skill's picture, step 10 the third's, and any other step the
        // first's.
        const int step = hero->getcomboState();
        const std::string image = step == 9    ? hero->GetImageSkill2()
                                  : step == 10 ? hero->GetImageSkill3()
                                               : hero->GetImageSkill1();
        // All three looks change together, or the button would show an old skill while pressed or
        // disabled.
        ComboButton->setNormalImage(image);
        ComboButton->setSelectedImage(image);
        ComboButton->setDisabledImage(image);
    }
    // This is what renews an offer: the old countdown is dropped along with its ending, which
    // would otherwise hide the button during the new one.
    ComboButton->stopAllActions();
    ComboFrame->stopAllActions();
    ComboButton->setVisible(true);
    ComboButton->setEnabled(true);
    ComboFrame->setVisible(true);
    // The fraction is cut off, so 140.7 becomes 140.
    const int shown = static_cast<int>(opacity);
    // The offer lasts 2.55 s unless it is renewed or withdrawn.
    auto offer = [shown](std::function<void(Node*)> end) {
        // The button stays enabled through the last half second of fading and is switched off only
        // by the ending callback.
        return Sequence::create(FadeTo::create(0.05, shown), DelayTime::create(2), FadeTo::create(0.5, 0),
                                CallFunc::create(std::move(end)));
    };
    // This action runs on ComboButton alone, which is what makes the cast to MenuItemImage hold.
    ComboButton->runAction(offer([](Node* button) {
        button->setVisible(false);
        static_cast<MenuItemImage*>(button)->setEnabled(false);
    }));
    ComboFrame->runAction(offer([](Node* frame) { frame->setVisible(false); }));
}

// ---- pads and action buttons

void GamePlay::ShowPadMove(bool active) { ShowPad(MovePadBase.get(), MovePadThumb.get(), active, 0.75f); }

// Differs from the move pad only in its resting scale, 0.7 against 0.75.
void GamePlay::ShowPadTarget(bool active) { ShowPad(AimPadBase.get(), AimPadThumb.get(), active, 0.7f); }

// While TimeSpecSkill is not 0 the special button keeps its state, even when the call asks to
// disable it. The attack button is not touched here.
void GamePlay::ShowActionBt(bool enabled) {
    if (TimeSpecSkill == 0) SpecButton->setEnabled(enabled);
    // Only a visible button is switched, so enabling the actions cannot wake one that ShowComboBt
    // has hidden and disabled.
    if (ComboButton->isVisible()) ComboButton->setEnabled(enabled);
    if (PickUpButton->isVisible()) PickUpButton->setEnabled(enabled);
}
