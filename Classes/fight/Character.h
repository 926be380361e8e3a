#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "records/DataHero.h"
#include "records/DataSkill.h"

namespace eng {
class Action;
class CallFunc;
class Label;
class ProgressBar;
class SkeletonData;
class SkeletonNode;
class Sprite;
}  // namespace eng

class DesignLayout;

// What a combatant is doing (heroActionState). The fight's tests group them: 3 or less accepts
// control, 15 or less can be hit, above 18 is out of the fight.
enum HeroActionStateKind : int {
    StateReady = 0,        // the next update turns it idle (not in mode 11)
    StateIdle = 1,
    StatePickUp = 2,       // picking up a crate or a surrendered enemy
    StateMoving = 3,       // the update applies MoveX and MoveY
    StateGrab = 4,         // on the holder and on the held
    StateSpecialMove = 5,  // bomb throw, jump attack, flash move
    StateAttack = 6,       // attack requested, or a crate throw
    StateCombo1 = 7,       // 7 to 11: combo after step 1 to 5; 8, 9, 10 also specials 1 to 3
    StateCombo2 = 8,
    StateCombo3 = 9,
    StateCombo4 = 10,
    StateCombo5 = 11,
    StateComboDone = 12,
    StateHurt = 14,        // a light hit
    StateHeld = 15,        // held still in the intro
    StateKnockedDown = 16,
    StateGettingUp = 17,
    StateAreaSkill = 18,
    StateBeaten = 19,      // surrendered or dying, or waiting off stage
    StateLifted = 20,
    StateGone = 21,        // out of the fight for good
    StateRunningOff = 22,  // the update runs it off the stage
};

// Position in the current combo (comboState): 6 a step is asked for, 7 to 11 steps 1 to 5 done,
// 12 the finisher done. The finisher comes at MaxCombo + 5.
enum ComboStateKind : int {
    ComboNone = 0,
    ComboRequested = 6,
    ComboStep1Done = 7,
    ComboStep5Done = 11,
    ComboFinished = 12,
};

// The animation set of the current combo (comboType): "%s_Combo_<set>_<step>".
enum ComboTypeKind : int { ComboSetNone = 0, ComboSet1 = 1, ComboSet2 = 2, ComboSet3 = 3 };

// The AI's current thought (AIControl, and the entries of Think).
enum AIControlKind : int {
    ThinkNone = 0,
    ThinkWait = 1,           // wait and guard
    ThinkMove = 2,           // reposition
    ThinkCombo = 3,          // combo attack
    ThinkSpecialCombo = 4,   // combo attack with a special finisher
    ThinkJump = 5,           // jump or bomb move; never in the deck
};

// The AI's level (AIMode); lower is quicker.
enum AIModeKind : int { AIStrong = 0, AISuperEx = 1, AIExHard = 2, AIHard = 3, AIEasyOrNormal = 4 };

// Which knock-down and get-up pair the last fall used (FallStyle).
enum FallStyleKind : int { FallGiveup = 0, FallGiveup2 = 1 };

// Attack-slot status toward the target hero (IndexAttack).
enum IndexAttackKind : int { AttackOut = 0, AttackFree = 1, AttackNever = 2, AttackSecond = 3, AttackMain = 4 };

// Facing (HuongHero): multiplies every horizontal scale and offset.
enum HuongKind : int { FacingLeft = -1, FacingRight = 1 };

// A property of the combatant: the member and its get/set pair.
#define CHARACTER_PROPERTY(Type, Name)                 \
protected:                                             \
    Type Name{};                                       \
                                                       \
public:                                                \
    virtual Type get##Name() const { return Name; }   \
    virtual void set##Name(Type value) { Name = value; }

// A frame-animation property: the combatant keeps a reference to the action it holds, so it can be
// replayed whenever the effect shows again.
#define CHARACTER_ANIMATION(Name)                                         \
protected:                                                                \
    eng::RefPtr<eng::Animate> Name;                                       \
                                                                          \
public:                                                                   \
    virtual eng::Animate* get##Name() const { return Name.get(); }       \
    virtual void set##Name(eng::Animate* value) { Name = value; }

// A combatant of the fight: heroes, the partner, enemies, bosses, runners, the escorted person and
// the intro's cast. Its body is a skeleton node, its only child; its shadow, dust, bars, labels and
// effect sprites are made with it but belong to the fight's layer, which adds them and owns them
// from then on (the combatant keeps references, so they stay valid for it whatever the layer
// does). It never looks at other combatants: the fight drives it, once per frame through update(),
// and through the operations below. Call-backs of its timed actions that reach the combatant from
// another node hold a weak reference, so a combatant deleted in the middle of a move is never
// touched again.
class Character : public eng::Node {
public:
    // The combatant of `hero` at `position` on the player's side (isHero) or the enemy side,
    // autoreleased; its nodes exist but are in no scene yet. Null when it cannot be made.
    static Character* createCharacter(const DataHero& hero, eng::Vec2 position, bool isHero);

    Character(const DataHero& hero, eng::Vec2 position, bool isHero);
    ~Character() override;
    const char* kindName() const override { return "Character"; }

    bool init() override;
    void onEnter() override;
    // Removes the body, drops the engine's unused cached data, and stops the update.
    void onExit() override;
    // One frame of the combatant: dust, running off, the ready-to-idle step and the timers. The
    // fight calls it; the engine does not schedule it.
    void update(float dt) override;

    // ---- creation (Character.cpp)
    // Loads the skeleton: the body (added as the only child) and the portrait over the same data.
    void InitCharacter();

    // ---- effect and HUD nodes (CharacterEffects.cpp)
    void InitEffect();
    // The run-over look; the flash look of a ninja; the bomb-thrower look for a saga code.
    void InitCrash();
    void InitFlash();
    void InitThrow(const std::string& saga);

    // ---- stats and skills (Character.cpp)
    int GetHeroId() const { return Hero.ID; }
    std::string GetHeroName() const { return Hero.HeroName; }
    int GetHeroLv() const { return Hero.HeroLv; }
    float GetHeroAtk() const { return Hero.Atk; }
    float GetHeroDef() const { return Hero.Def; }
    float GetHeroCrit() const { return Hero.Crit; }
    float GetHeroHp() const { return HeroHp; }
    float GetTotalHeroHp() const { return Hero.Hp; }
    // Hit points given back (the continue offer, a jumper running out to come back) end a beating.
    void SetHeroHp(float hp) {
        HeroHp = hp;
        if (hp > 0) Beaten = false;
    }
    void SetTotalHeroHp(float hp) { Hero.Hp = hp; }
    void SetHeroAtk(float atk) { Hero.Atk = atk; }
    void SetHeroDef(float def) { Hero.Def = def; }
    void SetHeroCrit(float crit) { Hero.Crit = crit; }
    // Applies the equipment bonus and the passive percent once more to the current stats.
    void SetNewStat();

    // The skills: [1] the area skill, [2] to [4] specials 1 to 3. A combatant without those rows
    // answers the empty skill: no name, no image, 0 %, locked.
    std::string GetAoeName() const { return Skill(1).SkillName; }
    std::string GetImageSkillAoe() const { return Skill(1).SkillImage; }
    float GetAoePercent() const { return Skill(1).AtkAdd; }
    std::string GetUnlockAoe() const { return Skill(1).Unlock; }
    std::string GetSkill1Name() const { return Skill(2).SkillName; }
    std::string GetImageSkill1() const { return Skill(2).SkillImage; }
    float GetSkill1Percent() const { return Skill(2).AtkAdd; }
    std::string GetUnlockSkill1() const { return Skill(2).Unlock; }
    std::string GetSkill2Name() const { return Skill(3).SkillName; }
    std::string GetImageSkill2() const { return Skill(3).SkillImage; }
    float GetSkill2Percent() const { return Skill(3).AtkAdd; }
    std::string GetUnlockSkill2() const { return Skill(3).Unlock; }
    std::string GetSkill3Name() const { return Skill(4).SkillName; }
    std::string GetImageSkill3() const { return Skill(4).SkillImage; }
    float GetSkill3Percent() const { return Skill(4).AtkAdd; }
    std::string GetUnlockSkill3() const { return Skill(4).Unlock; }

    // ---- look and place (Character.cpp)
    // Effect sprites, body and shadow scaled for Scales and the facing (call again after a turn).
    void SetALLScale();
    // Drawing order of the body and the nodes drawn with it; the fight passes DepthOrder(y).
    void SetAllOrder(int z);
    void SetVisiableHero(bool visible);
    void SetPostions(eng::Vec2 position);
    // Freezes (and thaws) the timed actions of the body and the nodes that move with it.
    void PauseHero();
    void ResumeHero();
    // Takes the combatant and the nodes that follow it out of the fight's layer.
    void DeleteHero();
    void Dispose() {}

    // Drawing depth of a combatant standing at height y, and of a target marker there (under the
    // combatants of that height).
    static int DepthOrder(float y);
    static int MarkerOrder(float y);

    // ---- AI decision deck (CharacterThink.cpp)
    // Deals the deck and sets AIMode for a difficulty name; any other name changes nothing.
    void SetAI(const std::string& difficulty, bool strong);
    // Deals 100 thoughts: that many of kinds 1 to 4, in random order.
    void InitThink(int waits, int moves, int combos, int specials);

    // ---- movement (CharacterMove.cpp)
    // One frame of walking by (MoveX, MoveY) within the stage, the walk or run stance, followers.
    // The step is the game's step of a sixtieth of a second times `steps` (the frame's length in
    // such steps: FightRules::FrameSteps).
    void MoveHero(float steps = 1);
    // Where a move of this combatant from x to `to` ends: held to the stage's edges as every move
    // that keeps to the stage is (CharacterRules::StageStop; a jumper may walk in from beyond one),
    // when it keeps to the stage (KeepsToStage); else at `to`.
    float HeldOnStage(float x, float to) const;
    // The part of a shift along x from where it stands that keeps to the stage (all of it when
    // nothing holds it).
    float HeldShift(float shift) const;
    // Whether its walk keeps to the stage: not in the car run, in the ninja event only the player's
    // side, and never while it runs off the stage or stands in the arena's panel.
    bool KeepsToStage() const;
    // An enemy of the crate arena (mode 13): it stands in the arena's scrolling panel, whose
    // screens lie beyond the stage's edges, and keeps to the arena's own bounds.
    bool InArenaPanel() const;
    // Runs to `target` in 1.5 s after `delay`; then ready (state 0) and idle.
    void runWithDirection(eng::Vec2 target, float delay);
    // Shifts at once by (dir * dx, dy), the dust too when `withDust`.
    void MoveHeroAll(float dx, float dy, int dir, bool withDust);
    // Shifts by (dx, dy) over `duration`.
    void MoveEffectHero(float duration, float dx, float dy);
    // The knock-back slide: `distance` along dir (+1 right, below 1 left) after `delay`, ending at
    // height y, kept on the stage.
    void MoveAfterHit(float distance, int dir, float delay, float y);

    // ---- basic actions (CharacterActions.cpp)
    void PickUpAction();
    void BeLiftAction();
    void LiftWalkAction();
    void ThrowAction();
    void BeThrowAction();
    void GrabAction();
    void GrabComboAction();
    void FinishGrabAction();
    void GrabThrowAction();
    void BeGrabAction();
    void BeGrabThrowAction();
    void BreakGrabAction();
    void LahetAction();
    void Idle1Action();
    void HoldAction();
    void HoldAttackAction();
    void FlashAction();
    void WalkAction();
    void RunAction();
    void RunOutAction();
    void IdleAction();
    void StopActionAll();
    void HideAction();
    void BlinkAction();
    void StunAction();
    void HurtAction();
    void FallDownAction();
    void GetUpAction();
    void GiveUpAction();
    void SurrenderAction();

    // ---- hit feedback (CharacterHit.cpp)
    // The hit number's fonts: a plain hit, and a critical one (the fight also shows a defeating
    // blow and most throws and landings in it).
    static constexpr const char* kHitFont = "fonts/RedFont.fnt";
    static constexpr const char* kCriticalHitFont = "fonts/ComboFont.fnt";
    // Sets the hit number ("%d" of the damage, cut toward zero) and its font; RunHitText shows it.
    void SetHitText(float damage, const std::string& font);
    // Lowers the hit points by `damage` (never below 0); the HP number follows at once and the bars
    // run from where they stand now (a hit cuts the previous hit's animation short) to the new HP.
    // Floating bars show for it. `big` is the slower form the fight gives a special's knock-down.
    void ActionHpEffect(float damage, bool big);
    // The same fall of hit points shown after `delay`, with a slower bar; it stops nothing.
    void ActionHpEffects(float damage, float delay);
    // After `delay`, the hit number pops above the body, rises, shrinks and fades (about 1.3 s).
    void RunHitText(float delay);
    // After `delay`, the hit spark flashes beside the body on `side` (+1 right, -1 left).
    void FightEffectAction(float delay, int side);
    // The HP bar's opacity at `percent`: 255 above 60, 170 above 30, 120 above 15, else 70.
    static float GetColorHp(float percent);

    // ---- dash, jump, bomb and crash moves and death (CharacterMoves.cpp)
    // Each needs its look (InitCrash, InitThrow, InitFlash) and BoomTarget set by the fight; without
    // its look a move does nothing, except the crash, which still takes the combatant out.
    // Flung off the stage in the crash pose, cracking the screen; gone (21) after 2.6 s.
    void CrashAction();
    // Lobs the projectile at BoomTarget (state 5): released at 0.7 s (TimeBoom restarts), lands and
    // explodes at 1.8 s; BoomTarget is (0, 0) again when the blast is over.
    void ThrowBoomAction();
    // Vanishes, strikes at BoomTarget at 1 s (TimeBoom restarts) and flashes back to where it stood
    // at 2.2 s; idle (1) at 2.7 s. In the boss round (`bossRound`) no marker shows.
    void FlashMoveAction(bool bossRound);
    // Leaps onto BoomTarget (take-off at 0.4 s restarts TimeBoom, landing at 0.9 s), then at 1.2 s
    // runs off the stage (22) and jumps no more; in the boss round it throws no more either.
    void JumpTargetAction(bool bossRound);
    // Dies blinking; gone (21) after 1.7 s.
    void DieAction();

    // ---- combos (CharacterCombos.cpp)
    // One combo step: comboState's step of the hero set comboType; the shadow lunges ahead (not in
    // mode 14) and the combatant is ready (0) again after 0.32 s. The fight moves the body itself.
    void ActionHeroCombo();
    // One step of the enemy set (its own finisher); ready after 0.4 s. A strong combatant (AIMode
    // 0) plays the hero sets instead, as ActionHeroCombo.
    void ActionEnemyCombo();

    // ---- skills (CharacterSkills.cpp)
    // Each drains the special meter (ComboBar) when it holds enough, and plays all the same when
    // it does not. The area skill: its effect starts after `delay`; the fight ends its state 18.
    void AoeSkillAction(float delay);
    // Special 1 (state 8, ready at 1.25 s, five swishes), 2 (9, ready at 0.4 s) and 3 (10, ready at
    // 0.4 s, its effect travels on), each with the hero's own effect.
    void ActionSpecial1();
    void ActionSpecial2();
    void ActionSpecial3();
    // A boss's special (state 10): the fire punch of Boss_HK and Boss_NY (ready at 0.4 s), or the
    // shock wave and the earthquake of the others, whose state the fight's AI ends.
    void EnemySkill();

    // ---- the combatant's copies of stored settings, and its hit points
    bool IsMusicOn = false;  // every sound of the combatant plays only while this is on

    // ---- beaten
    // A blow took its last hit point: the combatant is out of the fight. It lies down, kneels or
    // gives up, is carried, runs off or is gone, and nothing puts it back on its feet (its action
    // state takes none of the others) until the fight gives it hit points again. Its own update
    // sees the beating through: one whose next step was cut short, lying down or standing with
    // nothing under way, gives up there (a hero then brings the continue offer, an enemy runs off).
    bool IsBeaten() const { return Beaten; }
    // In the crash flight that knocks it out of the picture (gone when it ends).
    bool IsKnockedOut() const;
    // Stood up by the fight once the fight is decided (the boss's parting lines): it moves again,
    // with no hit points.
    void StandUpBeaten() { Beaten = false; }

protected:
    float HeroHp = 0;  // current hit points, read and set through GetHeroHp and SetHeroHp; 0 or less is down
    bool Beaten = false;

public:
    int ModeGame = 0;  // the fight mode
    int LastMap = 0;   // the map played (the bomb thrower's blast look)

    // ---- properties, each with its get/set pair
    CHARACTER_ANIMATION(fightEffectAnimate)
    CHARACTER_ANIMATION(aoeEffectAnimate)
    CHARACTER_ANIMATION(Special1Animate)
    CHARACTER_ANIMATION(Special2Animate)
    CHARACTER_ANIMATION(Special3Animate)
    CHARACTER_ANIMATION(CrashHeroAnimate)
    CHARACTER_ANIMATION(ThrowHeroAnimate)
    CHARACTER_ANIMATION(ThrowItemsAnimate)
    CHARACTER_ANIMATION(BuiWalkAnimate)
    CHARACTER_ANIMATION(BuiRunAnimate)
    CHARACTER_ANIMATION(BoomAnimate)
    CHARACTER_ANIMATION(StunAnimate)
    CHARACTER_PROPERTY(DataHero, Hero)                  // the record, bonuses applied
    CHARACTER_PROPERTY(std::vector<DataSkill>, DataHeroSkill)  // its skill rows in table order
    CHARACTER_PROPERTY(float, RangeAtk)                 // attack reach in screen points
    CHARACTER_PROPERTY(float, Scales)                   // base body scale

protected:
    int heroActionState = 0;  // HeroActionStateKind

public:
    virtual int getheroActionState() const { return heroActionState; }
    // A beaten combatant takes only the states of its beating (CharacterRules::BeatenMayTake).
    virtual void setheroActionState(int value);
    CHARACTER_PROPERTY(int, comboState)                 // ComboStateKind
    CHARACTER_PROPERTY(int, comboType)                  // ComboTypeKind
    CHARACTER_PROPERTY(int, AIControl)                  // AIControlKind
    CHARACTER_PROPERTY(int, AIMode)                     // AIModeKind
    CHARACTER_PROPERTY(int, MaxCombo)                   // hits in a full combo
    CHARACTER_PROPERTY(int, RandomCombo)                // the AI's planned combo length
    CHARACTER_PROPERTY(int, DefRate)                    // critical-hit rarity of its attacks
    CHARACTER_PROPERTY(int, FallStyle)                  // FallStyleKind
    CHARACTER_PROPERTY(int, HuongHero)                  // HuongKind
    CHARACTER_PROPERTY(int, IndexAttack)                // IndexAttackKind
    CHARACTER_PROPERTY(int, IdEnemy)                    // ID of the engaged opponent, 0 none
    CHARACTER_PROPERTY(int, IdLift)                     // ID of the enemy it carries, 0 none
    CHARACTER_PROPERTY(int, IdBoxPick)                  // the crate it carries, 0 none
    CHARACTER_PROPERTY(float, Speed)                    // design units per frame
    CHARACTER_PROPERTY(float, MoveX)                    // displacement per frame
    CHARACTER_PROPERTY(float, MoveY)
    CHARACTER_PROPERTY(float, TimeFinish)               // the AI's current thought, counted up by the fight
    CHARACTER_PROPERTY(float, TimeBoom)                 // counted up while above 0
    CHARACTER_PROPERTY(float, TimeBui)                  // dust cool-down, counted down
    CHARACTER_PROPERTY(float, EndComboTime)             // counted down only within (0, 2]
    CHARACTER_PROPERTY(float, TimeNextAttack)           // counted down while above 0
    CHARACTER_PROPERTY(float, TimeGrab)                 // counted up while above 0
    CHARACTER_PROPERTY(float, TimeStun)                 // counted down; at 0 ready, stars hidden
    CHARACTER_PROPERTY(bool, IsMoveBar)                 // the HP bar floats above the body
    CHARACTER_PROPERTY(bool, IsRun)                     // the run loop plays
    CHARACTER_PROPERTY(bool, _IsWalk)                   // the walk loop plays
    CHARACTER_PROPERTY(bool, BeLift)                    // a lift is in progress
    CHARACTER_PROPERTY(bool, IsVip)                     // the escorted person
    CHARACTER_PROPERTY(bool, IsNinja)
    CHARACTER_PROPERTY(bool, IsBoss)
    CHARACTER_PROPERTY(bool, IsEnemies)                 // enemy side
    CHARACTER_PROPERTY(bool, IsLive)                    // in play
    CHARACTER_PROPERTY(bool, IsThrower)                 // bomb thrower
    CHARACTER_PROPERTY(bool, IsJumper)
    CHARACTER_PROPERTY(eng::Vec2, RandomMove)           // the AI's wander target
    CHARACTER_PROPERTY(eng::Vec2, PChangeSide)          // the AI's point on the opponent's other side
    CHARACTER_PROPERTY(eng::Vec2, Velocity)             // last pad direction: walk up to 1.2, run above
    CHARACTER_PROPERTY(eng::Vec2, BoomTarget)           // target of a throw, jump or flash move
    CHARACTER_PROPERTY(uint32_t, SoundIds)
    CHARACTER_PROPERTY(std::vector<int>, Think)         // the AI's deck of 100 thoughts

public:
    // ---- nodes the fight adds to its layer (none is a child of the combatant)
    eng::RefPtr<eng::Sprite> ShadowSprite;
    eng::RefPtr<eng::Sprite> AvatarEffectSprite;
    eng::RefPtr<eng::Sprite> AvatarBarSprite;
    eng::RefPtr<eng::Sprite> HpBarBack;
    eng::RefPtr<eng::Sprite> FightEffectSprite;
    eng::RefPtr<eng::Sprite> CrashEffectSprite;   // after InitCrash
    eng::RefPtr<eng::Sprite> StunSprite;          // enemy side only
    eng::RefPtr<eng::Sprite> CrashHeroSprite;     // after InitCrash
    eng::RefPtr<eng::Sprite> SpecialHeroSprite;   // after InitFlash or InitThrow
    eng::RefPtr<eng::Sprite> SpecialItemSprite;   // after InitFlash or InitThrow
    eng::RefPtr<eng::Sprite> TargetBoomSprite;    // after InitFlash or InitThrow
    eng::RefPtr<eng::Sprite> BoomSprite;          // after InitFlash or InitThrow
    eng::RefPtr<eng::Sprite> BuiWalkSprite;
    eng::RefPtr<eng::Sprite> BuiRunSprite;
    eng::RefPtr<eng::ProgressBar> HpBar;
    eng::RefPtr<eng::ProgressBar> LostHpBar;
    eng::RefPtr<eng::ProgressBar> ComboBar;
    eng::RefPtr<eng::Label> HpLabel;
    eng::RefPtr<eng::Label> HitTextLabel;
    eng::RefPtr<eng::Sprite> ComboBarBack;
    eng::RefPtr<eng::Sprite> AoeEffectSprite;
    eng::RefPtr<eng::Sprite> Special1Sprite;
    eng::RefPtr<eng::Sprite> Special2Sprite;
    eng::RefPtr<eng::Sprite> Special3Sprite;

    // ---- the skeleton: one data set ("<name>.json") behind the body and the HUD portrait
    std::shared_ptr<eng::SkeletonData> HeroSkeletonData;
    eng::RefPtr<eng::SkeletonNode> FaceSkeleton;  // the portrait; the fight adds and places it
    eng::RefPtr<eng::SkeletonNode> HeroSkeleton;  // the body, the combatant's only child

protected:
    // The skill row at `index`, or the empty skill when there is none.
    const DataSkill& Skill(size_t index) const;
    // The combatant's asset name for a pattern's tail: Named("_Idle") is "Lee_Idle".
    std::string Named(const char* tail) const { return Hero.HeroName + tail; }
    // Stops the body's actions and plays one of its animations on track 0.
    void PlayBody(const char* tail, bool loop);
    // A sound effect, only while the sound is on.
    void PlaySound(const std::string& file);
    // Fades out the three floating bar nodes in 0.1 s.
    void FadeOutBars();
    // A frame animation of images, wrapped in its action.
    static eng::Animate* MakeAnimate(const std::vector<std::string>& images, float delay);

    // ---- pieces of the timed moves
    // A call-back that acts on the combatant while it lives; once it is freed the call ends quietly.
    eng::CallFunc* WhileAlive(std::function<void(Character&)> fn);
    // A call-back that plays a sound effect when the combatant's sound is on.
    eng::CallFunc* SoundCall(const std::string& file) const;
    // A call-back that hides its node with opacity 0, as the effect sprites rest between shows.
    static eng::CallFunc* HideFaded();
    // A point at a design offset from `from`: dx ahead along the facing, dy up.
    eng::Vec2 Ahead(eng::Vec2 from, float dx, float dy) const;
    // Sets a node's scale to design scale (sx, sy), the horizontal one turned with the facing.
    void SetFacingScale(eng::Node* node, float sx, float sy) const;
    // The combatant is ready (state 0) again after `seconds`.
    void ReadyAfter(double seconds);
    // The lunge of a combo step or a special: 2 * Speed design units along the facing while the
    // body stands on the stage (else 0), held to it; the shadow overshoots it in 0.2 s and
    // settles there in `settle` seconds.
    float LungeLength() const;
    void LungeShadow(double settle);
    // Drains the special meter in 0.2 s: by `needs` points, or all of it when `all`; a meter
    // holding less than `needs` keeps its value.
    void DrainMeter(float needs, bool all);

    // ---- the stage, from the visible area
    static DesignLayout Layout();
    // Walking band and edges of the stage.
    static float StageLeft();
    static float StageRight();
    static float StageTop();
    static float StageBottom();

private:
    void ApplyBonus();
    // Lowers the hit points by a blow's damage, never below 0; the blow that takes the last one
    // beats the combatant.
    void TakeHitPoints(float damage);
    void SetPaused(bool paused);
    void StartDust();
    // Hit while throwing: the pose goes and the body shows again.
    void LeaveThrowPose();
    // ---- pieces of the skills
    // Stops what an effect sprite plays and shows it at `at`, to play.
    static void ShowEffect(eng::Sprite* effect, eng::Vec2 at);
    // After `delay`, an effect fading in as its frames play (with what else runs alongside), then
    // resting hidden with opacity 0.
    static eng::Action* PlayEffect(double delay, eng::Animate* frames, eng::Action* alongside = nullptr);
    // The start every hero special shares: its state, body animation, meter drain and lunge.
    void BeginSpecial(int state, const char* animation, float needs, bool all);
    // The special's cry at 0.15 s, and ready again at 0.4 s.
    void CryThenReady(const std::string& sound);
    // Shows the area effect over the body, or on the ground behind it (`onGround`), to play.
    void ShowAreaEffect(bool onGround);

    eng::Vec2 startPosition_;
    bool isHero_ = false;
};

#undef CHARACTER_PROPERTY
#undef CHARACTER_ANIMATION
