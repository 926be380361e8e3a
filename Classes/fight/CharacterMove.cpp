// Moving a combatant and keeping its shadow, floating bars and dust with it, and its per-frame
// update: dust puffs, running off the stage, the ready-to-idle step and the timers.
#include <cmath>
#include <limits>

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "rules/CharacterRules.h"
#include "rules/FightRules.h"

namespace {

// Moves a combatant and keeps its separate nodes (shadow, floating bars, dust puffs) lined up with
// it. Once a frame, update turns the elapsed time into steps and, depending on heroActionState,
// passes them to MoveHero, which asks KeepsToStage and HeldOnStage how far the body may go. The
// other movers shift the nodes at once or start matching timed actions on them. States left behind
// by finished actions, such as StateReady, are picked up by a later update, which also runs the
// timers.
Character* Self(eng::Node* node) { return static_cast<Character*>(node); }

}  // namespace

// Moves the body by MoveX and MoveY times `steps`, then places the shadow and bars from the
// resulting position, so they cannot drift away from it over many frames.
void Character::MoveHero(float steps) {
    if (IdLift == 0 && IdBoxPick == 0 && ModeGame != 11 && ModeGame != 15 && heroActionState != StateRunningOff) {
        // The length of Velocity picks the gait: {2, 2} gives about 2.83 and runs, {1, 0.5} gives
        // about 1.12 and walks. The two flags are tested so that a gait already under way is not
        // started again.
        const float speed = std::sqrt(Velocity.x * Velocity.x + Velocity.y * Velocity.y);
        if (speed <= 1.2f && !_IsWalk) WalkAction();
        if (speed > 1.2f && !IsRun) RunAction();
    }
    const DesignLayout layout = Layout();
    // In mode 12 the body stays put, but the shadow and bars are still placed against it below.
    if (ModeGame != 12) {
        eng::Vec2 p = getPosition();
        const float fromX = p.x;
        const float dx = MoveX * steps, dy = MoveY * steps;
        p.x += dx;
        p.y += dy;
        if (ModeGame == 13 && IsEnemies) {  // the arena's enemies keep pace with its scrolling
            // The step is added a second time, so a dx of 3 carries such an enemy 6.
            p.x += dx;
            p.y += dy;
        }
        if (KeepsToStage()) {
            // HeldOnStage needs both ends of the step, hence the x saved before it was applied.
            p.x = HeldOnStage(fromX, p.x);
            if (!IsThrower) {
                const float top = StageTop(), bottom = StageBottom();
                // y grows upwards, so the top is the larger limit. A thrower skips this check and
                // is held sideways only.
                if (p.y >= top) p.y = top;
                else if (p.y <= bottom) p.y = bottom;
            }
        }
        setPosition(p);
    }
    const eng::Vec2 p = getPosition();
    ShadowSprite->setPosition(p.x, p.y + layout.ScaleY(45));
    if (IsMoveBar) {
        const eng::Vec2 bar{p.x + layout.ScaleX(10) * static_cast<float>(HuongHero), p.y + layout.ScaleY(180)};
        HpBarBack->setPosition(bar);
        HpBar->setPosition(bar);
        LostHpBar->setPosition(bar);
    }
}

// Decides whether the stage limits bind this combatant. In mode 14 the side alone decides. In the
// modes that reach the last line, running off lifts the limits; otherwise the runner would be held
// at the edge and not get far enough out for update to retire it.
bool Character::KeepsToStage() const {
    if (ModeGame == 15 || InArenaPanel()) return false;
    if (ModeGame == 14) return !IsEnemies;
    return heroActionState != StateRunningOff;
}

bool Character::InArenaPanel() const { return ModeGame == 13 && IsEnemies; }

// Returns where a sideways move from `x` to `to` ends: on the edge if StageStop reports one,
// otherwise at `to`. It moves nothing; the caller applies the result.
float Character::HeldOnStage(float x, float to) const {
    if (!KeepsToStage()) return to;
    const CharacterRules::Slide s = CharacterRules::StageStop(x, to, HuongHero, IsJumper, StageLeft(), StageRight());
    return s.onEdge ? s.edge : to;
}

// The same limit for a relative move: from x 100 with a shift of 30 and a stop at 110 it returns
// 10. An unhindered shift is returned as given, because subtracting x again could add a rounding
// error.
float Character::HeldShift(float shift) const {
    const float x = getPositionX(), to = HeldOnStage(x, x + shift);
    return to == x + shift ? shift : to - x;
}

// Runs to `target` in 1.5 s after `delay`. The run animation starts before the delay, so the body
// runs on the spot until it sets off.
void Character::runWithDirection(eng::Vec2 target, float delay) {
    StopActionAll();
    RunAction();
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveTo::create(1.5, target),
                                    eng::CallFunc::create([](eng::Node* node) {
                                        // The callback receives the node running the sequence,
                                        // which is this combatant, so the cast in Self holds.
                                        Self(node)->setheroActionState(StateReady);
                                        Self(node)->IdleAction();
                                    })));
    // The shadow is moved by its own action, so its delay and duration must match the body's.
    ShadowSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::MoveTo::create(1.5, {target.x, target.y + Layout().ScaleY(50)})));
}

// Shifts everything at once, without stage limits. `dir` signs only the sideways part: dx 4 with
// dir -1 moves 4 to the left, while dy is used as given.
void Character::MoveHeroAll(float dx, float dy, int dir, bool withDust) {
    const float shift = static_cast<float>(dir) * dx;
    const eng::Vec2 p{getPositionX() + shift, getPositionY() + dy};
    setPosition(p);
    ShadowSprite->setPosition(p.x, p.y + Layout().ScaleY(45));
    if (IsMoveBar) {
        for (eng::Node* bar : {static_cast<eng::Node*>(HpBarBack.get()), static_cast<eng::Node*>(LostHpBar.get()),
                               static_cast<eng::Node*>(HpBar.get())})
            bar->setPosition(bar->getPositionX() + shift, bar->getPositionY() + dy);
    }
    if (withDust) {
        BuiWalkSprite->setPositionX(BuiWalkSprite->getPositionX() + shift);
        BuiRunSprite->setPositionX(BuiRunSprite->getPositionX() + shift);
    }
}

// The gradual counterpart of MoveHeroAll. dx is already signed here, and the nodes keep their
// offsets because they travel by the same amount in the same time.
void Character::MoveEffectHero(float duration, float dx, float dy) {
    runAction(eng::MoveBy::create(duration, {dx, dy}));
    ShadowSprite->runAction(eng::MoveBy::create(duration, {dx, dy}));
    if (IsMoveBar) {
        HpBarBack->runAction(eng::MoveBy::create(duration, {dx, dy}));
        LostHpBar->runAction(eng::MoveBy::create(duration, {dx, dy}));
        HpBar->runAction(eng::MoveBy::create(duration, {dx, dy}));
    }
}

void Character::MoveAfterHit(float distance, int dir, float delay, float y) {
    const DesignLayout layout = Layout();
    // Near an edge the slide stops on it, whichever way it goes, and every node lines up with the
    // edge; the car run has no edges, and the arena's enemies are not on the stage's.
    constexpr float kOpen = std::numeric_limits<float>::infinity();
    // Infinite limits stand for a stage without edges, so the same slide calculation serves both
    // cases.
    const bool bounded = ModeGame < 15 && !InArenaPanel();
    const CharacterRules::Slide s = CharacterRules::KnockBackSlide(getPositionX(), distance, dir,
                                                                   bounded ? StageLeft() : -kOpen,
                                                                   bounded ? StageRight() : kOpen);
    // On an edge the nodes share one x. Otherwise each adds the shift to its own x, so a bar 10
    // ahead of the body is still 10 ahead after the slide.
    auto targetX = [&](const eng::Node* node) { return s.onEdge ? s.edge : node->getPositionX() + s.shift; };
    auto slide = [&](eng::Node* node, double duration, float endY) {
        node->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                              eng::MoveTo::create(duration, {targetX(node), endY})));
    };
    // `y` is the height to end at, not a change in height; the shadow and bars add their usual
    // offsets to it.
    slide(this, 0.25, y);
    slide(ShadowSprite.get(), 0.25, y + layout.ScaleY(45));
    if (IsMoveBar) {
        slide(HpBarBack.get(), 0.225, y + layout.ScaleY(180));
        slide(LostHpBar.get(), 0.225, y + layout.ScaleY(180));
        slide(HpBar.get(), 0.225, y + layout.ScaleY(180));
    }
}

// ---- the per-frame update

void Character::StartDust() {
    const DesignLayout layout = Layout();
    const float facing = static_cast<float>(HuongHero);
    const eng::Vec2 p = getPosition();
    const bool lastMode = ModeGame > 14;  // the car run leaves its dust behind, whatever the facing
    const float up = layout.ScaleY(22);
    // Modes 11 and 15 take the running puff whatever the speed, and even while the last one is
    // still showing.
    const bool running = ((std::fabs(Velocity.x) > 1 || std::fabs(Velocity.y) > 1) && !BuiRunSprite->isVisible()) ||
                         ModeGame == 11 || ModeGame == 15;
    if (running) {
        // update calls this only once TimeBui has run out, so this value is the pause before the
        // next puff.
        TimeBui = 0.7f;
        // Behind means against the facing: 45 design units to the left when HuongHero is 1, to the
        // right when it is -1.
        const eng::Vec2 at = lastMode ? eng::Vec2{p.x - layout.ScaleX(70), p.y + up}
                                      : eng::Vec2{p.x - layout.ScaleX(45) * facing, p.y + up};
        BuiRunSprite->stopAllActions();
        BuiRunSprite->setVisible(true);
        BuiRunSprite->setScaleX(BuiRunSprite->getScaleX() * facing);
        BuiWalkSprite->setScaleX(BuiRunSprite->getScaleX() * facing);
        // The closing Hide matters beyond looks: the test above reads the sprite's visibility to
        // learn whether the puff is over.
        BuiRunSprite->runAction(eng::Sequence::create(eng::Place::create(at), BuiRunAnimate.get(), eng::Hide::create()));
        BuiWalkSprite->stopAllActions();
        BuiWalkSprite->setVisible(true);
        BuiWalkSprite->runAction(eng::Sequence::create(eng::DelayTime::create(0.4), eng::Place::create(at),
                                                       BuiWalkAnimate.get(), eng::Hide::create()));
    } else if ((std::fabs(Velocity.x) < 1 || std::fabs(Velocity.y) < 1) && !BuiWalkSprite->isVisible()) {
        // A fast mover can land here too: with Velocity {2, 0.5} and the running puff still
        // showing, the first test fails and the slow axis passes this one.
        TimeBui = 0.5f;
        BuiWalkSprite->stopAllActions();
        BuiWalkSprite->setVisible(true);
        if (lastMode) {
            BuiWalkSprite->setPosition(p.x - layout.ScaleX(70), p.y + up);
        } else {
            BuiWalkSprite->setScaleX(BuiWalkSprite->getScaleX() * facing);
            BuiWalkSprite->setPosition(p.x - layout.ScaleX(35) * facing, p.y + up);
        }
        BuiWalkSprite->runAction(eng::Sequence::create(BuiWalkAnimate.get(), eng::Hide::create()));
    }
}

void Character::update(float dt) {
    // Movement is scaled by these steps, while the timers below count plain dt.
    const float steps = FightRules::FrameSteps(dt);
    if (heroActionState != StateHeld && TimeStun > 0 && IsBoss && StunSprite) {
        // A boss never shows the stars.
        StunSprite->stopAllActions();
        StunSprite->setVisible(false);
    }

    if (((heroActionState == StateMoving && (MoveX != 0 || MoveY != 0)) || ModeGame == 11) && TimeBui <= 0) StartDust();
    if (ModeGame == 15 && (BuiWalkSprite->isVisible() || BuiRunSprite->isVisible()) &&
        heroActionState == StateMoving) {
        // The dust is carried along by the same step as the body in this mode.
        BuiWalkSprite->setPositionX(BuiWalkSprite->getPositionX() + MoveX * steps);
        BuiRunSprite->setPositionX(BuiRunSprite->getPositionX() + MoveX * steps);
    }
    if (TimeBui > 0) TimeBui -= dt;

    if (heroActionState == StateRunningOff && ModeGame != 15) {
        const DesignLayout layout = Layout();
        // Set afresh each frame, so the runner leaves at a fixed pace on a level line, whatever
        // MoveX and MoveY held before.
        MoveX = HuongHero >= 1 ? layout.ScaleX(10) : -layout.ScaleX(10);
        MoveY = 0;
        MoveHero(steps);
        ShadowSprite->setVisible(true);
        const float x = getPositionX(), cx = layout.Centre().x, limit = layout.ScaleX(1000);
        // The visibility test makes the exit happen once, since the body is hidden inside.
        if ((x >= cx + limit || x <= cx - limit) && isVisible()) {
            ShadowSprite->setVisible(false);
            HeroSkeleton->setVisible(false);
            setVisible(false);
            HeroHp = 0;
            setheroActionState(StateGone);
            // With IsRun cleared and a Velocity above the walking limit, the next MoveHero in a
            // normal state starts the run animation again.
            IsRun = false;
            Velocity = {2, 2};
        }
    } else if (Beaten) {
        // A beating whose next step was cut short (the steps that stood the combatant up are
        // refused, but whatever stopped them stopped its fall's outcome too) ends here. A jumper
        // that lost its thrower mark is the fight's: it runs out and comes back whole.
        const bool stalled = !CharacterRules::BeatingAtRest(heroActionState, BeLift) &&
                             getNumberOfRunningActions() == 0 && !IsKnockedOut();
        if (stalled && !(IsJumper && !IsThrower)) GiveUpAction();
    } else if (heroActionState == StateMoving) {
        MoveHero(steps);
    } else if (heroActionState == StateReady && ModeGame != 11) {
        // Ready lasts until an update finds it here. Mode 11 leaves the combatant in it.
        setheroActionState(StateIdle);
        IdleAction();
    }

    // The combo window counts down only from 2 or less; a larger value, say 2.5, stays as it is
    // and keeps the combo open.
    if (EndComboTime > 0 && EndComboTime <= 2) {
        EndComboTime -= dt;
        if (EndComboTime <= 0) comboState = ComboNone;
    }
    if (TimeStun > 0) {
        TimeStun -= dt;
        if (TimeStun <= 0) {
            // This comes after the state branches above, so the step from ready to idle waits for
            // the next frame.
            setheroActionState(StateReady);
            if (StunSprite) {
                StunSprite->stopAllActions();
                StunSprite->setVisible(false);
            }
        }
    }
    if (TimeNextAttack > 0) TimeNextAttack -= dt;
    // These two count up, and zero means not started. That is why the moves start TimeBoom at 0.01
    // and not at 0.
    if (TimeGrab > 0) TimeGrab += dt;
    if (TimeBoom > 0) TimeBoom += dt;
}
