// How a fight ends: each frame the mode's rule asks whether the player's side has fallen or the
// clock has run out (the continue offer, once a fight, or the defeat), whether the wave is over
// (its beaten run off, then the next wave, the boss round or the victory), or whether an event
// fight is over. Every ending shows the result banner, may ask for an interstitial, and leaves
// through the loading screen for the result screen, which reads the outcome stored here.
#include <cmath>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "kit/ScreenId.h"
#include "rules/RoundRules.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

namespace {

// Writes 0 or 1 under the same key that StoreEventOutcome fills with points; MoveSceneVictory
// reads it back to pick the banner, so it has to be called first.
void StoreOutcome(int winGame) { eng::Engine::get().store().setInteger(kUserWinGame, winGame); }

}  // namespace

// Passes through the endings in a fixed order and returns at the first that applies, so a fall or
// a timeout takes precedence over a finished wave in the same call. The clock is ticked first, so
// the checks below see the time already brought up to date.
void GamePlay::CheckWinGame(float dt) {
    TickClock(dt);

    // Modes above 10 end only in this branch: they get no continue offer and no next wave.
    if (ModeGame > 10) {
        bool over = TimeLeft == 0;
        if (ModeGame == ModeCarRun) {
            over = over || (HeroCar && HeroCar->GetActiveCar() == CarParked);
        } else {
            // This is a comparison by number: any hero whose state lies above StateAreaSkill ends
            // the fight, so reordering the state values would change when these modes end.
            for (const eng::RefPtr<Character>& hero : Heroes) over = over || hero->getheroActionState() > StateAreaSkill;
        }
        if (!over) return;
        if (ModeGame == ModeCarRun && HeroCar) {
            HeroCar->setCarState(CarStopped);
            HeroCar->setIsEnemy(true);
        }
        // The points must be stored before the ending starts, because MoveSceneVictory reads them
        // for the banner.
        StoreEventOutcome();
        MoveSceneVictory();
        return;
    }

    // A clock at zero counts only in the timed story modes, so an untimed fight can't be lost by
    // it.
    const bool timeOut = RoundRules::IsTimedStory(ModeGame) && TimeLeft == 0;
    if (CheckHeroDie() || timeOut) {
        // A second fall or timeout, or a first one inside a tutorial, is a defeat at once.
        if (IsContinued || Tutorial != 0) {
            StoreOutcome(0);
            MoveSceneVictory();
            return;
        }
        // The texts depend on whether the clock or a fall caused the offer, and are set before
        // RecoverDie shows the message.
        const RoundRules::Offer offer = RoundRules::ContinueOffer(timeOut);
        MessageText1->setString(offer.Text1);
        MessageText2->setString(offer.Text2);
        OkLabel->setString(offer.Ok);
        CancelLabel->setString(offer.Cancel);
        RecoverDie();
        // Set when the offer is made, not when it is accepted, which keeps it to one offer a
        // fight.
        IsContinued = true;
        return;
    }

    // The wave closes in two steps: first every enemy must be beaten and the cars out, then the
    // beaten are sent off. Until they have left, each call returns below and the next wave or
    // ending waits.
    if (!CheckAllEnemyDie(false) || !CheckAllCarOut()) return;
    SendOffBeaten();
    if (!CheckAllEnemyOut(Enemies)) return;
    switch (RoundRules::AfterWave(ModeGame, Round, IsBossMap)) {
        case RoundRules::Next::NextWave: GoNextRound(); break;
        case RoundRules::Next::BossRound: GoRoundBoss(); break;
        case RoundRules::Next::BossOutro: EndBossEvent(); break;
        case RoundRules::Next::Victory:
            StoreOutcome(1);
            MoveSceneVictory();
            break;
        case RoundRules::Next::Wait: break;
    }
}

// Points take the place of the win flag here. Once IsOutcomeStored is set, Score refuses further
// gains, so the counters stay equal to what was stored.
void GamePlay::StoreEventOutcome() {
    eng::Store& store = eng::Engine::get().store();
    store.setInteger(kUserWinGame, CountPoints);
    store.setInteger(kUserEventCoins, CountCoins);
    IsOutcomeStored = true;
    IsRoundOver = true;
}

void GamePlay::SendOffBeaten() {
    using namespace eng;
    Character* hero = ControlledHero();
    // The loop walks a copy of the list, so a change to Enemies caused by one of these calls can't
    // upset it.
    for (const RefPtr<Character>& e : CharacterList(Enemies)) {
        // A beaten boss is passed over here; its ending is chosen by RoundRules::AfterWave.
        if (e->getheroActionState() == StateBeaten && !e->getIsBoss()) SendOff(e.get());
        // In modes 1 and 3 an enemy the hero carries is put down at its feet and runs off too.
        if ((ModeGame == ModeQuest1 || ModeGame == ModeQuest3) && hero && e->GetHeroId() == hero->getIdLift() &&
            e->getBeLift()) {
            e->StopActionAll();
            IdBoxNear = 0;
            e->setBeLift(false);
            e->setheroActionState(StateKnockedDown);
            // The enemy keeps its x and drops to the height of the hero's feet in 0.3 seconds.
            e->runAction(MoveTo::create(0.3, {e->getPositionX(), hero->getPositionY()}));
            e->FallDownAction();
            const int heroOrder = hero->getLocalZOrder();
            // The hero's order is captured as a number, so the delayed step doesn't need the hero
            // to exist still. An enemy at or behind it is moved just in front: with the hero at
            // 50, one at 50 goes to 51, while one at 60 stays.
            Schedule(e.get(), {{0.6, [heroOrder](Character& c) {
                                    c.ShadowSprite->setVisible(true);
                                    c.ShadowSprite->setPosition(c.getPositionX(), c.getPositionY() + fightgeo::Dy(45));
                                    if (c.getLocalZOrder() <= heroOrder) c.SetAllOrder(heroOrder + 1);
                                }},
                               {0.3, [](Character& c) { c.RunOutAction(); }}});
            // Frees the hero's hands as well; with the id cleared, this enemy no longer matches as
            // the one carried.
            hero->setIdLift(0);
            hero->setheroActionState(StateReady);
            if (hero->getTimeGrab() > 0) hero->setTimeGrab(0);
        }
    }
}

void GamePlay::SendOff(Character* e) {
    e->RunOutAction();
    // The bars are of different node types, so each is cast to Node to fit in one list.
    for (eng::Node* bar : {static_cast<eng::Node*>(e->HpBarBack.get()), static_cast<eng::Node*>(e->HpBar.get()),
                           static_cast<eng::Node*>(e->LostHpBar.get())})
        bar->runAction(eng::FadeTo::create(0.05, 0));
}

// Tells RecoverDie whom not to reset to idle. The fallen, the running off and the gone are left
// alone on both sides, but the beaten state protects enemies only: a hero in it with hit points
// left is made idle.
bool GamePlay::StaysAsItIs(const Character* c) {
    const int state = c->getheroActionState();
    return c->GetHeroHp() <= 0 || state == StateRunningOff || state == StateGone ||
           (c->getIsEnemies() && (state == StateBeaten || WalksInFromOffStage(c)));
}

// True for a thrower or jumper still moving more than 600 design units from the centre on either
// side: at 650 it is left walking, at exactly 600 it is not. Making it idle there would leave it
// standing far out.
bool GamePlay::WalksInFromOffStage(const Character* c) {
    const float off = std::fabs(c->getPositionX() - fightgeo::Cx());
    return c->getheroActionState() == StateMoving && (c->getIsThrower() || c->getIsJumper()) && c->KeepsToStage() &&
           off > fightgeo::Dx(600);
}

// Heals nobody: it puts the combatants in a neutral pose and opens the message, with the pause
// button off meanwhile.
void GamePlay::RecoverDie() {
    for (const CharacterList* list : {&Heroes, &Enemies})
        for (const eng::RefPtr<Character>& c : *list) {
            if (StaysAsItIs(c.get())) continue;
            c->IdleAction();
            c->setheroActionState(StateIdle);
        }
    IsRecoverMessage = true;  // the continue offer, paid with the recover video
    PauseButton->setEnabled(false);
    ShowMessage(true);
}

void GamePlay::MoveSceneVictory() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    for (Sprite* pad : {MovePadThumb.get(), MovePadBase.get()}) {
        pad->stopAllActions();
        pad->runAction(FadeTo::create(0.2, 0));
    }
    PauseButton->setEnabled(false);
    BannerText->stopAllActions();
    BannerText->setOpacity(0);
    BannerText->setVisible(true);

    // In the event modes this number is the points, not a win flag, so BannerImage is given the
    // mode along with it.
    const int winGame = Engine::get().store().getInteger(kUserWinGame);
    if (ModeGame <= 10) {
        for (const CharacterList* list : {&Heroes, &Enemies})
            for (const RefPtr<Character>& c : *list) {
                // The fallen keep their pose; the others stop in idle behind the banner.
                if (c->GetHeroHp() <= 0) continue;
                c->IdleAction();
                c->setheroActionState(StateIdle);
            }
        if (ModeGame >= ModeQuest3 && ModeGame <= ModeQuest5) MarkerLabel->setVisible(false);
        IsPauseGame = true;
    } else {
        if (ModeGame == ModeCarDodge) IsRoundOver = true;
        if (ModeGame == ModeCarRun && HeroCar) {
            // The hero's car drives off to the right, in the traffic.
            HeroCar->setCarState(CarDriving);
            HeroCar->setIsEnemy(true);
            // The car is held weakly because it may be gone when the 0.7 seconds are up.
            runAction(Sequence::create(DelayTime::create(0.7), CallFunc::create([car = WeakPtr<Cars>(HeroCar.get())] {
                                           if (Cars* c = car.get()) c->setMoveX(fightgeo::Dx(6));
                                       })));
        }
        if (ModeGame == ModeBeatRun || ModeGame == ModeBeatBox || ModeGame == ModeNinja) {
            IsPauseGame = true;
            IsEndRun = true;  // the runners keep running behind the banner
        }
    }
    // A null result leaves the banner with the image it already has.
    if (const char* image = RoundRules::BannerImage(ModeGame, winGame, TimeLeft)) BannerText->setImage(image);

    BannerBrushBar->setLocalZOrder(2);
    BannerBrush->setLocalZOrder(1);
    BannerText->setLocalZOrder(3);
    BannerBrush->setPosition(layout.FromCentre(0, 15));
    BannerBrush->setScale(layout.ScaleX(7));  // both ways against the width
    BannerBrushBar->setPosition(layout.FromCentre(0, 10));
    layout.SetScale(BannerBrushBar.get(), 1.7f, 1.7f);
    BannerText->setPosition(layout.FromCentre(0, 10));
    layout.SetScale(BannerText.get(), 10, 10);

    BannerBrushBar->runAction(Spawn::create(FadeIn::create(0.25), ProgressFromTo::create(0.25, 0, 100)));
    BannerBrush->runAction(Spawn::create(FadeTo::create(0.2, 222), layout.ScaleAction(0.15, 1.7f)));
    // The text shrinks from 10 to 1.4, then pulses. The fade of 0.4 seconds outlasts the scaling
    // beside it, so the interstitial is decided after 0.4 + 0.05 + 0.05 + 0.05 + 0.7 + 0.7 = 1.95
    // seconds, and the screen changes 1.5 seconds later, at 3.45.
    BannerText->runAction(Sequence::create(
        Spawn::create(FadeTo::create(0.4, 255), layout.ScaleAction(0.2, 1.4f)), DelayTime::create(0.05),
        layout.ScaleAction(0.05, 1.7f), layout.ScaleAction(0.05, 1.5f), DelayTime::create(0.7),
        layout.ScaleAction(0.7, 1.6f), CallFunc::create([this] {
            // Half the endings after the first tutorial may show an interstitial.
            if (Engine::get().store().getBool(kUserShowAd) && Tutorial == 0 &&
                Engine::get().random().rangeInt(0, 1) == 1)
                AdmobHelper::showFullscreenAd();
        }),
        DelayTime::create(1.5), CallFunc::create([] {
            Engine::get().audio().stopMusic();
            GoToScreen(ScreenId::LoadingThenResult);
        })));
}
