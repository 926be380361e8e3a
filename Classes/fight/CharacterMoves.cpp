// The moves that take a combatant out of its walk-and-hit round: the crash flight off the stage,
// the bomb throw, the ninja's flash strike, the jumper's leap and run-off, and the plain death. Each
// starts at once and runs on as timed sequences on the combatant and its effect nodes; those on
// nodes of the fight's layer reach the combatant only while it lives.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "rules/CharacterRules.h"

namespace {

// The aim marker pulses until the fight resolves the blast: in to `big`, a pause, out to `small`.
eng::Action* MarkerPulse(const DesignLayout& layout, float big, float small) {
    // Both axes go through the layout, since they may scale differently.
    auto scale = [&](double duration, float s) {
        return eng::ScaleTo::create(duration, layout.ScaleX(s), layout.ScaleY(s));
    };
    // One pulse lasts 0.07 + 0.15 + 0.12 = 0.34 s. The action has no end of its own, so whoever
    // hides the marker must also stop its actions.
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::Spawn::create(eng::FadeIn::create(0.07), scale(0.07, big)),
                              eng::DelayTime::create(0.15),
                              eng::Spawn::create(eng::FadeOut::create(0.12), scale(0.12, small))));
}

// The smoke of a flash or a jump at its target, ready to show.
void PlaceSmoke(eng::Sprite* smoke, const DesignLayout& layout, eng::Vec2 target) {
    // Visibility is left alone, so the smoke can be placed early and shown when the strike or
    // landing comes. The extra 1 in the order draws it over a body standing at the target.
    smoke->setPosition(target.x, target.y + layout.ScaleY(80));
    smoke->setLocalZOrder(Character::DepthOrder(target.y) + 1);
    layout.SetScale(smoke, 0.7f, 1);
}

}  // namespace

// Sends the combatant flying at the screen. The body is hidden and a separate sprite flies in its
// place, so the node itself stays where it was hit, and StateGone is set once the flight ends.
void Character::CrashAction() {
    const DesignLayout layout = Layout();
    StopActionAll();
    PlaySound(Named("_Die.wav"));
    const eng::Vec2 p = getPosition();
    const float cy = layout.Centre().y;
    eng::Random& random = eng::Engine::get().random();
    // The landing height is drawn from a band around the screen's centre, and the sideways range
    // depends on where the combatant stands and which way it faces.
    const float landY = random.rangeFloat(cy + layout.ScaleY(70), cy - layout.ScaleY(170));
    const CharacterRules::Span span = CharacterRules::CrashLandingX(p.x, HuongHero, layout.UnitX(), layout.Centre().x);
    const float landX = random.rangeFloat(span.from, span.to);

    ShadowSprite->setVisible(false);
    HeroSkeleton->setVisible(false);
    // The bars go whether or not they are the floating kind, unlike in DieAction.
    FadeOutBars();
    if (!CrashHeroSprite || !CrashEffectSprite) {
        // Without the crash look the combatant just leaves, on the flight's clock.
        runAction(eng::Sequence::create(eng::DelayTime::create(2.6),
                                        WhileAlive([](Character& c) { c.setheroActionState(StateGone); })));
        return;
    }
    CrashEffectSprite->setPosition(landX, landY);
    // Visible but fully transparent, so the crack can fade in later without a separate Show step.
    CrashEffectSprite->setOpacity(0);
    CrashEffectSprite->setVisible(true);
    CrashHeroSprite->setVisible(true);
    SetFacingScale(CrashHeroSprite.get(), 1, 1);
    CrashHeroSprite->setPosition(p.x, p.y + layout.ScaleY(50));

    // The flight: out to the landing point, a moment there, then down below the screen.
    const float facing = static_cast<float>(HuongHero);
    // Facing multiplies the target scale, so a body facing left stays mirrored while it grows
    // instead of turning over. The spawn lasts as long as its longest part; after it come 0.5 s of
    // rest, 1 s of falling and 0.3 s of fading before StateGone.
    CrashHeroSprite->runAction(eng::Sequence::create(
        eng::Spawn::create(CrashHeroAnimate.get(),
                           eng::ScaleTo::create(0.4, layout.ScaleX(1.6f) * facing, layout.ScaleY(1.6f)),
                           eng::MoveTo::create(0.4, {landX, landY})),
        eng::DelayTime::create(0.5), eng::MoveTo::create(1.0, {landX, cy - layout.ScaleY(500)}),
        eng::FadeOut::create(0.3), WhileAlive([](Character& c) { c.setheroActionState(StateGone); })));
    // The crack in the screen where it lands.
    CrashEffectSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.35),
        eng::Spawn::create(eng::FadeTo::create(0.1, 255),
                           eng::ScaleTo::create(0.1, layout.ScaleX(1.4f), layout.ScaleY(1.4f))),
        eng::Spawn::create(eng::ScaleTo::create(0.1, layout.ScaleX(1.35f), layout.ScaleY(1.35f)),
                           SoundCall("CrackScreen.mp3")),
        eng::DelayTime::create(0.8), eng::FadeTo::create(0.5, 0)));
}

// Throws a bomb at BoomTarget, which must be set beforehand. If one of the four sprites is missing
// it returns before touching anything, so the state stays as it was. The body does not move: its
// skeleton is hidden while the throwing sprite plays.
void Character::ThrowBoomAction() {
    if (!SpecialHeroSprite || !SpecialItemSprite || !TargetBoomSprite || !BoomSprite) return;
    const DesignLayout layout = Layout();
    const eng::Vec2 p = getPosition();
    // A copy, because BoomTarget is cleared when the blast has played.
    const eng::Vec2 target = BoomTarget;
    HeroSkeleton->stopAllActions();
    HeroSkeleton->setVisible(false);
    setheroActionState(StateSpecialMove);
    SpecialHeroSprite->stopAllActions();
    TargetBoomSprite->stopAllActions();

    SetFacingScale(SpecialHeroSprite.get(), 0.888f, 0.888f);
    SpecialHeroSprite->setPosition(p.x, p.y + layout.ScaleY(78));
    SpecialHeroSprite->setVisible(true);
    TargetBoomSprite->setVisible(true);
    TargetBoomSprite->setPosition(target);
    BoomSprite->setPosition(target.x + layout.ScaleX(30), target.y + layout.ScaleY(160));
    // One above the depth of a body at the target, so the blast covers it.
    BoomSprite->setLocalZOrder(DepthOrder(target.y) + 1);
    SetFacingScale(SpecialItemSprite.get(), 0.55f, 0.55f);
    SpecialItemSprite->setPosition(p.x, p.y + layout.ScaleY(130));
    // LobApex gives the top of the arc as an offset from the thrower, and Ahead turns that into a
    // point on the side it faces.
    const CharacterRules::Offset rise =
        CharacterRules::LobApex(p.x, p.y, target.x, target.y, layout.UnitX(), layout.UnitY(), 240, 200);
    const eng::Vec2 apex = Ahead(p, rise.ahead, rise.up);

    // The throwing pose, then the body again at 1.6 s.
    SpecialHeroSprite->runAction(eng::Sequence::create(
        ThrowHeroAnimate.get(), eng::DelayTime::create(0.2), eng::Hide::create(),
        WhileAlive([](Character& c) { c.HeroSkeleton->setVisible(true); })));
    if (ModeGame != 12) TargetBoomSprite->setLocalZOrder(MarkerOrder(target.y));
    TargetBoomSprite->runAction(MarkerPulse(layout, 1.0f, 1.1f));

    // Released at 0.7 s, the projectile spins over the apex onto the target and lands at 1.8 s.
    const float facing = static_cast<float>(HuongHero);
    // After the 0.7 s wait the two legs take 0.4 + 0.7 = 1.1 s, which gives the landing at 1.8 s.
    // TimeBoom leaves zero at the release, so update counts from there and it reads about 1.1 at
    // the landing.
    SpecialItemSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.7), eng::Show::create(), WhileAlive([](Character& c) { c.TimeBoom = 0.01f; }),
        eng::Spawn::create(ThrowItemsAnimate.get(),
                           eng::Sequence::create(eng::MoveTo::create(0.4, apex),
                                                 eng::MoveTo::create(0.7, {target.x, target.y + layout.ScaleY(70)})),
                           eng::ScaleTo::create(1.08, layout.ScaleX(1.2f) * facing, layout.ScaleY(1.2f))),
        eng::Hide::create(),
        eng::CallFunc::create([self = eng::WeakPtr<Character>(this), marker = TargetBoomSprite] {
            // The weak pointer lets the combatant be destroyed while its bomb is in the air. The
            // marker is captured separately because it could not be reached through the combatant
            // then. Once locked, `c` keeps the combatant alive until the callback returns.
            const eng::RefPtr<Character> c = self.lock();
            if (!c) {
                // Nobody is left to resolve this bomb: it lands as a dud and its marker goes.
                marker->stopAllActions();
                marker->setVisible(false);
                return;
            }
            c->PlaySound("Boom.mp3");
            c->BoomSprite->stopAllActions();
            c->BoomSprite->setVisible(true);
            // The target is cleared at the end of this sequence, so BoomTarget stays valid while
            // the blast is playing.
            c->BoomSprite->runAction(eng::Sequence::create(
                eng::FadeIn::create(0.05), c->BoomAnimate.get(), eng::FadeOut::create(0.3), eng::Hide::create(),
                c->WhileAlive([](Character& thrower) { thrower.BoomTarget = {0, 0}; })));
        })));
}

// Strikes at BoomTarget and returns. The timeline is: hidden and moved at 0 s, strike at 1 s, back
// at 2.2 s, idle at 2.7 s. A boss round differs only in having no aim marker.
void Character::FlashMoveAction(bool bossRound) {
    if (!SpecialHeroSprite || !SpecialItemSprite || !TargetBoomSprite || !BoomSprite) return;
    const DesignLayout layout = Layout();
    // Both points are copied now: the body is about to leave `start`, and BoomTarget is cleared on
    // the way back.
    const eng::Vec2 start = getPosition();
    const eng::Vec2 target = BoomTarget;
    StopActionAll();
    setheroActionState(StateSpecialMove);
    HeroSkeleton->setVisible(false);

    // The flash look where it stood.
    layout.SetScale(SpecialHeroSprite.get(), 0.85f, 0.85f);
    // The two flash sprites take the body's order before it changes to the target's depth, so they
    // stay in the right layer for the spot it left.
    SpecialHeroSprite->setLocalZOrder(getLocalZOrder());
    SpecialHeroSprite->setPosition(start.x, start.y + layout.ScaleY(68));
    SpecialHeroSprite->setVisible(true);
    // An earlier flash ended by fading this sprite out, so without the reset it would show
    // nothing.
    SpecialHeroSprite->setOpacity(255);
    SpecialItemSprite->setLocalZOrder(getLocalZOrder());
    layout.SetScale(SpecialItemSprite.get(), 0.7f, 0.8f);
    SpecialItemSprite->setPosition(start.x, start.y + layout.ScaleY(68));
    SpecialItemSprite->setVisible(true);
    SpecialItemSprite->setOpacity(255);
    PlaceSmoke(BoomSprite.get(), layout, target);

    // The hidden body goes to the target at once.
    setPosition(target);
    // The order follows the new height at once, so the body is already sorted for the target when
    // the strike reveals it.
    setLocalZOrder(DepthOrder(target.y));
    if (!bossRound) {
        TargetBoomSprite->setVisible(true);
        // Starting from nothing makes the first pulse grow the marker into view.
        TargetBoomSprite->setScale(0);
        TargetBoomSprite->setPosition(target);
        TargetBoomSprite->setLocalZOrder(MarkerOrder(target.y));
        TargetBoomSprite->runAction(MarkerPulse(layout, 0.6f, 0.5f));
    }
    SpecialHeroSprite->runAction(eng::Sequence::create(eng::FadeOut::create(1.2), eng::Hide::create()));
    // This fade would last 1.2 s, but the strike at 1 s stops it and reuses the sprite at the
    // target.
    SpecialItemSprite->runAction(eng::Sequence::create(eng::FadeOut::create(1.2), eng::Hide::create()));
    // The shadow stays behind while the body is hidden, follows at about 1.1 s, just after the
    // strike, and returns at about 2.3 s, just after the body. Moves of 0.01 s are in effect
    // jumps.
    ShadowSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(1.1), eng::MoveTo::create(0.01, {target.x, target.y + layout.ScaleY(45)}),
        eng::DelayTime::create(1.2), eng::MoveTo::create(0.01, {start.x, start.y + layout.ScaleY(45)})));

    // The strike at 1 s.
    auto strike = [bossRound](Character& c) {
        // The lambda works through `c` and a copied flag, since it runs a second after this method
        // has returned.
        c.BoomSprite->stopAllActions();
        if (!bossRound) {
            c.TargetBoomSprite->stopAllActions();
            c.TargetBoomSprite->setVisible(false);
        }
        c.SpecialItemSprite->stopAllActions();
        c.SpecialItemSprite->setVisible(true);
        c.SpecialItemSprite->setPosition(c.getPositionX(), c.getPositionY() + Layout().ScaleY(68));
        // Starts the blast clock that update counts up, as the bomb throw does at its release.
        c.TimeBoom = 0.01f;
        c.HeroSkeleton->stopAllActions();
        c.HeroSkeleton->setVisible(true);
        c.HeroSkeleton->setAnimation(0, c.Named("_Combo_1_2"), false);
        c.HeroSkeleton->addAnimation(0, c.Named("_Idle"), false, 0.35f);
        // These fades add up to 0.7 + 0.1 + 0.4 = 1.2 s, the same as the wait before the return,
        // so the body has just faded out when it jumps back.
        c.HeroSkeleton->runAction(eng::Sequence::create(eng::FadeIn::create(0.7), eng::DelayTime::create(0.1),
                                                        eng::FadeOut::create(0.4)));
        c.SpecialItemSprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.4), eng::FadeOut::create(0.3),
                                                             eng::DelayTime::create(0.1), eng::FadeIn::create(0.4),
                                                             eng::FadeOut::create(0.3)));
        c.BoomSprite->setVisible(true);
        c.SpecialItemSprite->setLocalZOrder(c.getLocalZOrder() + 1);
        c.BoomSprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.05), c.BoomAnimate.get(),
                                                      eng::FadeOut::create(0.15), eng::Hide::create()));
    };
    // Back where it stood at 2.2 s.
    auto back = [start](Character& c) {
        c.setPosition(start);
        c.HeroSkeleton->stopAllActions();
        c.SetAllOrder(1);
        // Read after SetAllOrder, so the sprite goes above the body's order as it stands by then.
        c.SpecialItemSprite->setLocalZOrder(c.getLocalZOrder() + 1);
        c.BoomTarget = {0, 0};
        c.SpecialItemSprite->setPosition(start.x, start.y + Layout().ScaleY(68));
        c.SpecialItemSprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.4), eng::FadeOut::create(0.3)));
        // The 0.4 s fade fits within the 0.5 s left before the combatant turns idle.
        c.HeroSkeleton->runAction(eng::FadeIn::create(0.4));
    };
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0), WhileAlive(strike), eng::DelayTime::create(1.2),
                                    WhileAlive(back), eng::DelayTime::create(0.5), WhileAlive([](Character& c) {
                                        // Set as the move ends, so the wait of about 5 s, counted
                                        // down by update, starts from the return and not from the
                                        // strike.
                                        c.TimeNextAttack = 5;
                                        c.IdleAction();
                                        c.setheroActionState(StateIdle);
                                    })));
}

// Leaps onto BoomTarget and then runs off the stage. Take-off is at 0.4 s, the top of the arc at
// 0.6 s, the landing at 0.9 s and the run-off at 1.2 s. Only the marker and smoke sprites are
// needed, since the body itself makes the jump.
void Character::JumpTargetAction(bool bossRound) {
    if (!TargetBoomSprite || !BoomSprite) return;
    const DesignLayout layout = Layout();
    const eng::Vec2 p = getPosition();
    const eng::Vec2 target = BoomTarget;
    StopActionAll();
    // The idle pose fills the 0.4 s before take-off, while the marker already shows where the jump
    // will land.
    HeroSkeleton->setAnimation(0, Named("_Idle"), false);
    setheroActionState(StateSpecialMove);

    TargetBoomSprite->setVisible(true);
    TargetBoomSprite->setScale(0);
    TargetBoomSprite->setPosition(target);
    TargetBoomSprite->setLocalZOrder(MarkerOrder(target.y));
    TargetBoomSprite->runAction(MarkerPulse(layout, 1.0f, 0.9f));
    PlaceSmoke(BoomSprite.get(), layout, target);
    // A lower arc than the bomb's: the last two arguments are 140 and 100 here against 240 and 200
    // there.
    const CharacterRules::Offset rise =
        CharacterRules::LobApex(p.x, p.y, target.x, target.y, layout.UnitX(), layout.UnitY(), 140, 100);
    const eng::Vec2 apex = Ahead(p, rise.ahead, rise.up);

    auto takeOff = [target](Character& c) {
        c.TimeBoom = 0.01f;
        c.HeroSkeleton->stopAllActions();
        c.HeroSkeleton->setAnimation(0, c.Named("_Change"), false);
        // Sorted for the landing spot from take-off on, not from its old place.
        c.setLocalZOrder(DepthOrder(target.y));
    };
    auto landing = [](Character& c) {
        c.PlaySound("JumpStamp.mp3");
        // PlaceSmoke has already put this sprite at the target, so it only has to be shown and
        // played.
        c.BoomSprite->stopAllActions();
        c.BoomSprite->setVisible(true);
        c.BoomSprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.05), c.BoomAnimate.get(),
                                                      eng::FadeOut::create(0.15), eng::Hide::create()));
    };
    auto runOff = [target, bossRound](Character& c) {
        c.setPosition(target);
        c.BoomTarget = {0, 0};
        // From here update takes over and moves the runner through MoveHero until it is out of
        // sight, except in mode 15. MoveHero picks no gait in this state, which is why
        // RunOutAction is called here.
        c.setheroActionState(StateRunningOff);
        c.MoveX = Layout().ScaleX(6.5f) * static_cast<float>(c.HuongHero);
        c.RunOutAction();
        c.IsJumper = false;  // a jumper jumps once
        // Without the thrower mark, MoveHero holds the combatant between the stage's top and
        // bottom again whenever the stage limits apply to it.
        if (bossRound) c.IsThrower = false;
        c.TimeNextAttack = 5;
    };
    // The spawn lasts 0.2 + 0.3 = 0.5 s, the length of the two legs, because the take-off callback
    // is instant.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.4),
        eng::Spawn::create(WhileAlive(takeOff),
                           eng::Sequence::create(eng::MoveTo::create(0.2, apex), eng::MoveTo::create(0.3, target))),
        WhileAlive(landing), eng::DelayTime::create(0.3), WhileAlive(runOff)));
    // The shadow goes straight to the target without rising to the apex, so it stays on the ground
    // under the jump. It arrives at 1 s, a little after the body.
    ShadowSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.4), eng::MoveTo::create(0.6, {target.x, target.y + layout.ScaleY(50)})));
}

// The plain death on the spot: the body blinks and fades for 1.5 + 0.2 = 1.7 s, and only then does
// the state become StateGone.
void Character::DieAction() {
    StopActionAll();
    HeroSkeleton->setAnimation(0, Named("_Die"), false);
    HeroSkeleton->runAction(eng::Sequence::create(eng::Blink::create(1.5, 10), eng::FadeOut::create(0.2),
                                                  WhileAlive([](Character& c) { c.setheroActionState(StateGone); })));
    // Waits out the blinking so that the shadow fades together with the body.
    ShadowSprite->runAction(eng::Sequence::create(eng::DelayTime::create(1.5), eng::FadeOut::create(0.2)));
    // Bars that do not float with the combatant are left on screen.
    if (IsMoveBar) FadeOutBars();
}
