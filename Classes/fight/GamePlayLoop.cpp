// The fight's frame: the mode's rule while the fight runs; while it is stopped, the watch for a
// rewarded video's reward with the countdown to a replay or a revival, the cut-in strips and the
// runners behind an event fight's banner; then, every frame, the boss map's warning strips and the
// intro's and tutorials' checks.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "kit/ScreenId.h"
#include "rules/CharacterRules.h"
#include "rules/FightRules.h"
#include "rules/HudRules.h"
#include "rules/Saturate.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

namespace {

// A pair of strips scrolls left by `step` design units a sixtieth of a second (`steps` of them this
// frame) while both are shown, taking turns: one that has gone half a screen past the left edge
// goes 1346 units right of the other. The turns are checked every frame, shown or not.
void ScrollStrips(eng::Sprite* first, eng::Sprite* second, float step, float steps) {
    if (!first || !second) return;
    const DesignLayout layout = DesignLayout::Current();
    auto shown = [](const eng::Sprite* strip) { return strip->isVisible() && strip->getOpacity() != 0; };
    if (shown(first) && shown(second)) {
        const float dx = layout.ScaleX(step) * steps;
        first->setPositionX(first->getPositionX() - dx);
        second->setPositionX(second->getPositionX() - dx);
    }
    const float past = layout.ScaleX(-667);
    const float apart = layout.ScaleX(1346);
    if (first->getPositionX() <= past) first->setPositionX(second->getPositionX() + apart);
    if (second->getPositionX() <= past) second->setPositionX(first->getPositionX() + apart);
}

}  // namespace

void GamePlay::update(float dt) {
    FrameSteps = FightRules::FrameSteps(dt);
    if (!IsPauseGame && !IsHoldGame && !IsIntro) {
        if (ModeGame <= 10) StoryGame(dt);
        else EventGame(dt);
    } else if (IsShowMessage) {
        RewardFrame(dt);
    } else {
        HoldFrame(dt);
    }
    if (IsBossMap && !IsShowMessage) BossStripsFrame();
    if (IsIntro) IntroFrame(dt);
    if (IsTutorial1 && !IsIntro && (Tutorial == 4 || Tutorial == 6 || Tutorial == 8)) StartTutorialHint();
    if (Tutorial2 >= 1 && IsTutorial2 && (Tutorial2 == 2 || Tutorial2 == 6)) StartTutorial2Hint();
}

// ---- the dialog's reward watch and countdown

void GamePlay::RewardFrame(float dt) {
    const HudRules::Countdown tick = HudRules::CountdownFrame(CountdownLeft, TimeCountdown, dt);
    CountdownLeft = tick.Left;
    TimeCountdown = tick.Elapsed;
    if (tick.Show > 0) {
        using namespace eng;
        const DesignLayout layout = DesignLayout::Current();
        CountdownLabel->setString(std::to_string(tick.Show));
        CountdownLabel->stopAllActions();
        CountdownLabel->setOpacity(255);
        layout.SetScale(CountdownLabel.get(), 3, 3);
        CountdownLabel->runAction(Spawn::create(FadeOut::create(0.7), layout.ScaleAction(0.7, 5)));
    }
    if (tick.Ends) {
        EndCountdown();
        return;
    }
    if (IsReplayMessage) WatchReward(kUserReplayReward);
    else if (IsRecoverMessage) WatchReward(kUserRecoverReward);
}

void GamePlay::WatchReward(const char* rewardKey) {
    if (CountdownLeft > 0) return;  // the reward is in; the countdown runs
    eng::Store& store = eng::Engine::get().store();
    // Only this offer's videos pay into its key (the set-up empties it), so a reward there is one
    // this dialog asked for, even when the host's word that the video ended comes later.
    if (store.getInteger(rewardKey) >= 1) {
        store.setInteger(rewardKey, 0);  // one reward, one countdown
        IsWatchVideo = false;
        ShowMessage(false);  // the offer stays pending: the fight stays stopped
        CountdownLeft = HudRules::kCountdownSteps;
        TimeCountdown = 0;
        CountdownLabel->setVisible(true);
        return;
    }
    if (!IsWatchVideo) return;
    // The host says whether the last video shown was watched to its end. A completion counts only
    // once the flag has read false since OK was pressed, so an earlier video's never does.
    if (!AdmobHelper::IsComplete()) {
        IsVideoFresh = true;
    } else if (IsVideoFresh) {
        // Over without a reward: the player may try again.
        IsWatchVideo = false;
        OkButton->setEnabled(true);
    }
}

void GamePlay::EndCountdown() {
    if (IsReplayMessage) {
        // The same hand-off keys make the same fight again, from its start; nothing is charged.
        IsReplayMessage = false;
        GoToScreen(ScreenId::Fight);
    } else if (IsRecoverMessage) {
        IsRecoverMessage = false;
        resume();
        PauseButton->setEnabled(true);
        ReviveHeroes();
        // An offer made for a time-out adds 30 seconds to the clock.
        if ((ModeGame == ModeQuest2 || ModeGame == ModeQuest4 || ModeGame == ModeQuest5) && TimeLeft == 0)
            TimeLeft = 30;
    }
    IsPauseGame = false;
    IsShowMessage = false;
    IsWatchVideo = false;
    if (TimeSpecSkill == 0) SpecButton->setEnabled(true);
    if (ComboButton->isVisible()) ComboButton->setEnabled(true);
    if (PickUpButton->isVisible()) PickUpButton->setEnabled(true);
    CountdownLeft = 0;
    CountdownLabel->setVisible(false);
}

void GamePlay::ReviveHeroes() {
    using namespace eng;
    for (const RefPtr<Character>& hero : Heroes) {
        if (hero->getheroActionState() < StateBeaten || hero->GetHeroHp() > 0) continue;
        StandOnStage(hero.get());
        const float hp = hero->GetTotalHeroHp() * 0.5f;
        hero->SetHeroHp(hp);
        hero->HpLabel->setString(std::to_string(TruncatedInt(hp)));
        const float percent = CharacterRules::HpPercent(hp, hero->GetTotalHeroHp());
        hero->HpBar->runAction(Sequence::create(ProgressFromTo::create(1.0, 0, percent),
                                                CallFunc::create([percent](Node* bar) {
                                                    static_cast<ProgressBar*>(bar)->setPercentage(percent);
                                                    bar->setOpacity(static_cast<int>(Character::GetColorHp(percent)));
                                                })));
        hero->LostHpBar->runAction(Sequence::create(DelayTime::create(0.8), ProgressFromTo::create(1.0, 0, percent),
                                                    CallFunc::create([percent](Node* bar) {
                                                        static_cast<ProgressBar*>(bar)->setPercentage(percent);
                                                    })));
        hero->GetUpAction();
        hero->runAction(Sequence::create(DelayTime::create(0.45), CallFunc::create([](Node* node) {
                                             static_cast<Character*>(node)->setheroActionState(StateReady);
                                         })));
    }
}

void GamePlay::StandOnStage(Character* hero) {
    // Whatever beat the hero went on while the offer was open: a fade, a blink, a flight off the
    // stage, a step that would take it out for good. It stops, and the hero stands where it fell,
    // on the stage, whole.
    hero->StopActionAll();
    for (eng::Sprite* flight : {hero->CrashHeroSprite.get(), hero->CrashEffectSprite.get()}) {
        if (!flight) continue;
        flight->stopAllActions();
        flight->setVisible(false);
    }
    hero->SetVisiableHero(true);
    hero->setOpacity(255);
    hero->HeroSkeleton->setOpacity(255);
    hero->ShadowSprite->setOpacity(80);
    // The walkable band.
    const DesignLayout layout = DesignLayout::Current();
    const eng::Vec2 low = layout.FromCentre(-600, -385), high = layout.FromCentre(600, -90);
    const eng::Vec2 at = hero->getPosition();
    hero->SetPostions({std::clamp(at.x, low.x, high.x), std::clamp(at.y, low.y, high.y)});
}

// ---- the work that goes on while the fight is stopped

void GamePlay::HoldFrame(float dt) {
    ScrollStrips(SpecBg1.get(), SpecBg2.get(), 12, FrameSteps);
    // The runners of an ended event fight keep running behind its banner.
    if ((ModeGame == ModeBeatRun || ModeGame == ModeNinja || ModeGame == ModeCarRun) && IsRoundOver && IsEndRun) {
        if (IsRunLane1) UpdateEnemyRun(Enemies, dt, Lane1);
        if (IsRunLane2) UpdateEnemyRun(EnemiesLane2, dt, Lane2);
        if (IsRunLane3) UpdateEnemyRun(EnemiesLane3, dt, Lane3);
    }
}

void GamePlay::BossStripsFrame() {
    ScrollStrips(SkullWarn1.get(), SkullWarn2.get(), 7, FrameSteps);
    ScrollStrips(WarnStrip1.get(), WarnStrip2.get(), 5, FrameSteps);
}
