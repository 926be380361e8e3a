// The first fight's intro: the hero walks along with a young woman, a car runs him down from
// behind, the gang's boss takes her into the car and, after an exchange of taunts, sends his gang
// in; then the cinema bars leave, the HUD slides in and the first tutorial takes over. Three checks
// run every frame while the intro lasts (the car's start, its hit on the hero, its stop past the
// boss); everything else is timed on the cast and the talk bubbles.
#include <initializer_list>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"

using namespace fightgeo;

namespace {

// A node at a design offset from the centre.
void PlaceAt(eng::Node* node, float dx, float dy) { node->setPosition(DesignLayout::Current().FromCentre(dx, dy)); }

// A talk bubble opens: it fades in in 0.2 s while growing to `scale` in 0.3 s.
eng::Action* OpenBubble(eng::Vec2 scale) {
    // Both run together, so the opening takes 0.3 s, the longer of the two, and a step placed
    // after it in a sequence waits that long.
    return eng::Spawn::create(eng::FadeIn::create(0.2), DesignLayout::Current().ScaleAction(0.3, scale.x, scale.y));
}

// A point at the height of `node`, x a design offset from the centre.
eng::Vec2 AcrossAt(const eng::Node* node, float dx) { return {Cx() + Dx(dx), node->getPositionY()}; }

}  // namespace

// ---- the frame checks

void GamePlay::IntroFrame(float dt) {
    // The held fight updates nobody: the walkers and the car are moved here.
    Character* hero = ControlledHero();
    Cars* car = TutorialCar.get();
    if (hero) hero->update(dt);
    if (TutorialGirl) TutorialGirl->update(dt);
    if (car) car->update(dt);
    // The updates above accept a missing walker or car, but the three checks compare the hero with
    // the car and need both.
    if (!hero || !car) return;

    // Tutorial is the intro's step counter: 1 while they walk, 2 while the car drives, 3 once it
    // has stopped, 4 at the hand-over. StartIntroCar moves it to 2, so this check passes once,
    // when the hero gets within 300 units left of the centre or beyond.
    if (hero->getPositionX() >= Cx() - Dx(300) && car->getCarState() == CarWaiting && !car->getIsRun() &&
        Tutorial == 1 && car->GetActiveCar() == CarParked)
        StartIntroCar(car);
    // The hit leaves Tutorial alone. Whether it fires again next frame rests only on what
    // IntroCarHits reads: the positions, the hero's state and the car's run flag.
    if (IntroCarHits(hero, car)) IntroHit(hero, car);
    // The stop is measured from where the boss stands at that moment, and IntroBoss moves him.
    // StartIntroCar sets the other four conditions, so a change there must keep them matching.
    if (TutorialBoss && car->getPositionX() >= TutorialBoss->getPositionX() + Dx(150) && Tutorial == 2 &&
        car->GetActiveCar() == CarDriveThrough && car->getIsRun() && car->getCarState() == CarDriving)
        StopIntroCar(car);
}

void GamePlay::StartIntroCar(Cars* car) {
    car->setCarState(CarDriving);
    // This closes the start check and opens the stop check in IntroFrame.
    Tutorial = 2;
    // The old actions are stopped before CarRunAction, which would otherwise lose whatever it
    // starts on the car. The shadow is a node with actions of its own and has to be stopped
    // separately.
    car->stopAllActions();
    car->ShadowSprite->stopAllActions();
    car->CarRunAction();
    car->setIsRun(true);
    car->SetActiveCar(CarDriveThrough);
    car->setMoveX(Dx(10));
    car->setVisible(true);
    PlayEffect("CarBeap.mp3");
}

// The reach is half the car's width in a straight line, and the height must also lie in a band
// that runs further up than down. With a content size of 400 by 200 and units of 1, the reach is
// 200 and the band goes from 15 below the car to 82 above it: a hero 150 to the left and 50 higher
// is hit, one 100 higher is not.
bool GamePlay::IntroCarHits(const Character* hero, const Cars* car) const {
    const eng::Vec2 h = hero->getPosition(), c = car->getPosition();
    const eng::Size size = car->getContentSize();
    return h.distance(c) <= size.width / 2 * UnitX() && h.y >= c.y - Dy(15) &&
           h.y <= c.y + size.height / 2 * UnitY() - Dy(18) && hero->getheroActionState() <= StateHeld &&
           car->getIsRun();
}

// The girl's place is read once, before anyone is moved, and handed to the boss by value because
// his later steps still need it. Without a girl he goes by a fixed spot, and each of the other
// parts is played by whoever is there.
void GamePlay::IntroHit(Character* hero, Cars* car) {
    const DesignLayout layout = DesignLayout::Current();
    const eng::Vec2 girl = TutorialGirl ? TutorialGirl->getPosition() : layout.FromCentre(-570, -90);
    if (TutorialGirl) IntroHostage(TutorialGirl.get());
    IntroHero(hero, car->getCarHuong());
    if (TutorialBoss) IntroBoss(TutorialBoss.get(), girl);
}

// The order matters: the old actions end first and IntroCarScene comes last, since a
// stopAllActions after it would cancel the scene just queued.
void GamePlay::StopIntroCar(Cars* car) {
    car->stopAllActions();
    car->ShadowSprite->stopAllActions();
    car->setMoveX(0);
    car->setCarState(CarStopped);
    Tutorial = 3;
    // With the run flag off IntroCarHits fails, so the car's backing and lurching in the scene
    // does not knock the hero down again.
    car->setIsRun(false);
    car->setIsEnemy(false);
    car->SetActiveCar(CarParked);
    IntroCarScene(car);
}

// ---- after the hit

void GamePlay::IntroHostage(Character* girl) {
    girl->StopActionAll();
    girl->setheroActionState(StateHeld);
    // Each delay counts from the step before it: she cries out 0.5 s after the hit and disappears
    // at 4.5 s. HostageTalk takes about 3.9 s, so it is over just before she goes.
    Schedule(girl, {{0.5,
                     [this](Character& g) {
                         g.StunAction();
                         HostageTalk();
                         ShowSkipButton();
                     }},
                    {4.0, [](Character& g) { g.SetVisiableHero(false); }}});
}

void GamePlay::HostageTalk() {
    using namespace eng;
    TalkLabel->setString("Ahhh....!");
    PlaceAt(TalkBubble.get(), -290, 90);
    PlaceAt(TalkLabel.get(), -350, 90);
    TalkBubble->setVisible(true);
    TalkLabel->setVisible(true);
    // The whole talk is one sequence on the bubble, and the label is changed only from its
    // callbacks. Stopping the bubble's actions would therefore freeze the text as well.
    TalkBubble->runAction(Sequence::create(
        OpenBubble({1.0f, 1.1f}), CallFunc::create([this] { TalkLabel->setOpacity(255); }), DelayTime::create(0.5),
        CallFunc::create([this] {
            TalkLabel->setVisible(false);
            TalkBubble->setVisible(false);
        }),
        DelayTime::create(0.5), CallFunc::create([this] {
            TalkLabel->setString("Help Me....!");
            TalkLabel->setVisible(true);
            PlaceAt(TalkLabel.get(), -370, 90);
            if (TutorialGirl) TutorialGirl->LahetAction();
            TalkBubble->setVisible(true);
        }),
        DelayTime::create(2.5), CallFunc::create([this] {
            TalkLabel->setVisible(false);
            // BossTalk uses the same label and shows it at once, so it is left transparent here;
            // the words then appear only when his bubble has opened. The bubble is likewise faded
            // and shrunk to nothing, ready to grow again.
            TalkLabel->setOpacity(0);
        }),
        FadeOut::create(0.1), DesignLayout::Current().ScaleAction(0.01, 0)));
}

void GamePlay::ShowSkipButton() {
    using namespace eng;
    // The sprite's visibility marks the button as already out, so a second call does not start
    // another endless pulse on top of the first.
    if (SkipSprite->isVisible()) return;
    const DesignLayout layout = DesignLayout::Current();
    SkipButton->setVisible(true);
    SkipButton->setEnabled(true);
    SkipSprite->setOpacity(255);
    SkipSprite->setVisible(true);
    SkipButton->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(layout.ScaleAction(0.001, 1.4f, 1.3f), FadeIn::create(0.001)),
                         Spawn::create(layout.ScaleAction(1.2, 1.6f, 1.5f), FadeOut::create(1.2)))));
}

void GamePlay::HideSkipButton() {
    SkipButton->setVisible(false);
    SkipButton->setEnabled(false);
    SkipSprite->setVisible(false);
    SkipSprite->stopAllActions();
}

// The delays add up from the hit: he gets up at 5.5 s, runs at 6.3, is struck again at 7.2, gets
// up at 9.2, stands at 10.2 and speaks at 10.5. The car's facing is copied into the steps because
// they run long after this call has returned.
void GamePlay::IntroHero(Character* hero, int carFacing) {
    // Knocked down where the car caught him, in front of everybody.
    auto knockDown = [](Character& h, float distance, int dir, int facing) {
        h.FightEffectAction(0, facing);
        h.FallDownAction();
        // The direction is +1 for right and -1 for left, and each fall aims 60 units below where
        // he is. With the girl at -90 his run ends at -130, so the second fall aims at -190.
        h.MoveAfterHit(Dx(distance), dir, 0.1f, h.getPositionY() - Dy(60));
    };
    // This fixed order lasts until SlideInIntroHud gives the heroes back the order of their
    // height.
    hero->SetAllOrder(100);
    hero->StopActionAll();
    hero->setcomboState(ComboNone);
    hero->setheroActionState(StateKnockedDown);
    knockDown(*hero, 250, +1, carFacing);
    Schedule(hero, {{5.5, [](Character& h) { h.GetUpAction(); }},
                    {0.8,
                     [this](Character& h) {
                         // He runs at the car, by the hostage's height.
                         const float y = TutorialGirl ? TutorialGirl->getPositionY() : h.getPositionY();
                         const float x = Cx() + Dx(300);
                         h.RunAction();
                         // The run lasts as long as the delay of the next step, so he arrives just
                         // as he is struck. Change the two together.
                         h.runAction(eng::MoveTo::create(0.9, {x, y - Dy(40)}));
                         // The shadow does not follow this MoveTo, so it gets its own with the
                         // same time and ends 50 units above his position.
                         h.ShadowSprite->runAction(eng::MoveTo::create(0.9, {x, y + Dy(10)}));
                     }},
                    {0.9, [knockDown, carFacing](Character& h) { knockDown(h, 450, -1, carFacing); }},
                    {2.0, [](Character& h) { h.GetUpAction(); }},
                    {1.0, [](Character& h) { h.IdleAction(); }},
                    {0.3, [this](Character&) { HeroTalk(); }}});
}

void GamePlay::HeroTalk() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // The callbacks take a copy of this helper, because they run after HeroTalk has returned and
    // its locals are gone.
    auto both = [this](bool shown) {
        TalkBubble2->setVisible(shown);
        TalkLabel2->setVisible(shown);
    };
    TalkLabel2->setString("Let Her Go!");
    PlaceAt(TalkBubble2.get(), -130, 0);
    PlaceAt(TalkLabel2.get(), -210, 0);
    both(true);
    TalkBubble2->runAction(Sequence::create(
        OpenBubble({1.0f, 1.1f}), CallFunc::create([this] { TalkLabel2->setOpacity(255); }), DelayTime::create(1.5),
        CallFunc::create([both] { both(false); }), DelayTime::create(2.0), CallFunc::create([this, both, layout] {
            TalkLabel2->setString("I Will Beat You Down Now.");
            both(true);
            // The second line does not go through OpenBubble, so the wider scale for the longer
            // text is set directly.
            layout.SetScale(TalkBubble2.get(), 1.3f, 1.1f);
            PlaceAt(TalkBubble2.get(), -100, 0);
            PlaceAt(TalkLabel2.get(), -300, 0);
        }),
        DelayTime::create(2.0), CallFunc::create([both] { both(false); })));
}

void GamePlay::IntroBoss(Character* boss, eng::Vec2 girl) {
    boss->SetPostions({girl.x + Dx(150), girl.y});
    Schedule(boss, {{0.7,
                     [](Character& b) {
                         b.SetVisiableHero(true);
                         b.IdleAction();
                     }},
                    {0.5,
                     [girl](Character& b) {
                         // To the hostage's side.
                         const eng::Vec2 to{girl.x + Dx(80), girl.y};
                         b.RunAction();
                         b.runAction(eng::MoveTo::create(0.5, to));
                         b.ShadowSprite->runAction(eng::MoveTo::create(0.5, {to.x, to.y + Dy(45)}));
                     }},
                    {0.5, [](Character& b) { b.IdleAction(); }},
                    {3.0, [](Character& b) { b.SetVisiableHero(false); }}});
}

// ---- after the car's stop

void GamePlay::IntroCarScene(Cars* car) {
    using namespace eng;
    // The heights and all the targets below are worked out now, when the sequences are built, not
    // when each move begins.
    const float y = car->getPositionY();
    const eng::Node* shadow = car->ShadowSprite.get();
    const float shadowY = shadow->getPositionY();
    // The car backs up, lurches forward and back, stops and lets the boss out; it leaves once he
    // has had his say.
    car->runAction(Sequence::create(
        DelayTime::create(2.0), MoveTo::create(1.5, {car->getPositionX() - Dx(200), y}),
        CallFunc::create([](Node* node) { static_cast<Cars*>(node)->setCarState(CarWaiting); }),
        DelayTime::create(1.5), MoveTo::create(1.0, AcrossAt(car, 540)), MoveTo::create(0.5, AcrossAt(car, 400)),
        MoveTo::create(0.6, AcrossAt(car, 540)), DelayTime::create(1.0), CallFunc::create([this](Node* node) {
            static_cast<Cars*>(node)->CarStopAction();
            // The boss is looked up when the step runs, 8.1 s into the scene, and his height is
            // read then too, unlike the car's targets.
            if (Character* boss = TutorialBoss.get()) {
                boss->SetPostions(AcrossAt(boss, 400));
                boss->SetVisiableHero(true);
                boss->IdleAction();
            }
        }),
        DelayTime::create(0.5), CallFunc::create([this] { BossTalk(); }), DelayTime::create(13.0),
        MoveTo::create(0.5, AcrossAt(car, 1000))));
    // The shadow repeats the car's moves on its own clock. Its 14.5 s wait covers the car's 1.0,
    // 0.5 and 13.0 s pauses, so both drive off at 21.6 s; a change to one sequence needs the same
    // change in the other.
    car->ShadowSprite->runAction(Sequence::create(
        DelayTime::create(2.0), MoveTo::create(1.5, {shadow->getPositionX() - Dx(200), shadowY}),
        DelayTime::create(1.5), MoveTo::create(1.0, AcrossAt(shadow, 540)),
        MoveTo::create(0.5, AcrossAt(shadow, 400)), MoveTo::create(0.6, AcrossAt(shadow, 540)),
        DelayTime::create(14.5), MoveTo::create(0.5, AcrossAt(shadow, 1000))));
}

// From the call, the lines come at 0, 3.3, 7.3 and 9.8 s, and the boss runs off at 12.3 and is
// hidden at 12.6. IntroCarScene waits a fixed 13 s before the car leaves, so a longer talk needs a
// longer wait there.
void GamePlay::BossTalk() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    auto both = [this](bool shown) {
        TalkLabel->setVisible(shown);
        TalkBubble->setVisible(shown);
    };
    // A later line: both shown, the bubble widened to `width` at (+320, +80), the text at labelX.
    auto line = [this, both, layout](const char* text, float width, float labelX) {
        // Only the pointer to the text is copied, so the text must outlive the talk; string
        // literals do.
        return CallFunc::create([this, both, layout, text, width, labelX] {
            TalkLabel->setString(text);
            both(true);
            layout.SetScale(TalkBubble.get(), width, 1.1f);
            PlaceAt(TalkBubble.get(), 320, 80);
            PlaceAt(TalkLabel.get(), labelX, 80);
        });
    };
    auto hide = [both] { return CallFunc::create([both] { both(false); }); };
    TalkLabel->setString("You Wanna Die Now?");
    PlaceAt(TalkBubble.get(), 320, 80);
    PlaceAt(TalkLabel.get(), 160, 80);
    both(true);
    TalkBubble->runAction(Sequence::create(
        OpenBubble({1.1f, 1.1f}), CallFunc::create([this] { TalkLabel->setOpacity(255); }), DelayTime::create(1.5),
        hide(), DelayTime::create(1.5), line("Defeat Me And I Let Her Go.", 1.3f, 120), DelayTime::create(1.5),
        hide(), DelayTime::create(2.5), line("Not Easy To Fight With Me.", 1.3f, 120), DelayTime::create(1.5),
        hide(), DelayTime::create(1.0), line("Every One! Beat Him Down! Go!", 1.45f, 80), CallFunc::create([this] {
            // The gang runs in while IsIntro still holds, so update() does not yet run the fight's
            // own rule. That waits for EndIntro, 4.3 s later when the boss is there.
            HideSkipButton();
            RunStartGame(2);
            RunInGang();
        }),
        DelayTime::create(2.5), CallFunc::create([this] {
            SlideInIntroHud();
            TalkLabel->setOpacity(0);
            TalkLabel->setVisible(false);
            TalkBubble->setVisible(false);
            TalkBubble->setOpacity(0);
            // The boss runs off to the right, and the fight is handed over.
            Character* boss = TutorialBoss.get();
            // Without a boss there is no exit to wait for, and EndIntro must still be called or
            // the fight would stay held.
            if (!boss) {
                EndIntro();
                return;
            }
            FlipXHero(boss, FacingRight);
            boss->RunAction();
            // EndIntro hangs on the end of the boss's own sequence, so stopping his actions before
            // then would leave the intro running.
            boss->runAction(Sequence::create(
                MoveTo::create(0.3, AcrossAt(boss, 550)),
                CallFunc::create([](Node* node) { static_cast<Character*>(node)->SetVisiableHero(false); }),
                DelayTime::create(1.5), CallFunc::create([this] { EndIntro(); })));
        })));
}

// ---- the hand-over, after the boss's call or the skip

void GamePlay::RunInGang() {
    for (size_t i = 0; i < Enemies.size(); ++i) {
        Character* enemy = Enemies[i].get();
        enemy->setheroActionState(StateKnockedDown);
        RunInEnemy(enemy, i, true);
    }
}

void GamePlay::SlideInIntroHud() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    for (size_t i = 0; i < Heroes.size(); ++i) {
        Character* hero = Heroes[i].get();
        SlideInHud(hero, static_cast<int>(i), 0);
        hero->SetAllOrder(Character::DepthOrder(hero->getPositionY()));
    }
    // The bars reach their places in 0.15 s and go on fading there until 0.35 s.
    BlackBarTop->runAction(Spawn::create(FadeOut::create(0.35), MoveTo::create(0.15, layout.FromCentre(0, 500))));
    BlackBarBottom->runAction(Spawn::create(FadeOut::create(0.35), MoveTo::create(0.15, layout.FromCentre(0, -500))));
}

// These three values together are what update() looks for: IsIntro off ends IntroFrame and lets
// the fight's rule run, and step 4 with IsTutorial1 set brings StartTutorialHint.
void GamePlay::EndIntro() {
    Tutorial = 4;
    IsIntro = false;
    IsTutorial1 = true;
    if (TutorialOverlay) TutorialOverlay->setVisible(false);
    eng::Audio& audio = eng::Engine::get().audio();
    // The music is stopped whatever the setting, but the fight's own track starts only if music is
    // on.
    audio.stopMusic();
    if (IsMusicOn) audio.playMusic(MusicFile, true);
}
