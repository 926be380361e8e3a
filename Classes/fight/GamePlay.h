#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Widget.h"
#include "fight/Boxes.h"
#include "fight/Cars.h"
#include "fight/Character.h"
#include "records/DataHero.h"
#include "records/DataMap.h"

namespace eng {
class Action;
class Button;
class Label;
class Menu;
class MenuItemImage;
class ProgressBar;
class Scene;
class Sprite;
class TouchListener;
struct Touch;
}  // namespace eng

class DesignLayout;

// The fight modes (ModeGame). Every value up to 10 runs the story rules (1 to 5 occur: the map's
// quest), every value above 10 the event rules.
enum FightMode : int {
    ModeQuest1 = 1,     // the chosen hero; a boss round on a boss map
    ModeQuest2 = 2,     // the chosen hero against the clock
    ModeQuest3 = 3,     // the pair of heroes, the other by AI; a boss round on a boss map
    ModeQuest4 = 4,     // the pair of heroes against the clock
    ModeQuest5 = 5,     // the chosen hero guards an escorted person; no traffic
    ModeCarDodge = 11,  // dodge cars and collect coin bags
    ModeBeatRun = 12,   // hit runners with thrown crates
    ModeBeatBox = 13,   // break crates in a scrolling arena
    ModeNinja = 14,     // ninjas and runners, every hit deals 1
    ModeCarRun = 15,    // the hero drives a car into the runners
};

// The difficulties the map screen stores (GameLevel before an event mode turns it into its
// multiplier), easiest first.
enum DifficultyLevel : int { LevelEasy = 1, LevelNormal = 2, LevelHard = 3 };

// The runner lanes of modes 12, 14 and 15: lane 1 is Enemies, 2 EnemiesLane2, 3 EnemiesLane3.
enum RunLane : int { Lane1 = 1, Lane2 = 2, Lane3 = 3 };

// The fight's music (MusicFile), played in a loop.
namespace EventMusic {
constexpr const char* kCars = "EventCar.mp3";         // modes 11 and 15
constexpr const char* kBeatRun = "EventBeatRun.mp3";  // mode 12
constexpr const char* kBeatBox = "EventBeatBox.mp3";  // mode 13
constexpr const char* kNinja = "EventNinja.mp3";      // mode 14
constexpr const char* kTutorial = "SoundTutorial.mp3";  // while the first tutorial's steps 1 to 4 run
}  // namespace EventMusic

// The fight scene's layer. Everything the fight knows lives here as plain members, shared by the
// set-up (which fills them), the combat, AI and controls, and the frame loop with its modes and
// rounds. The class is split by concern:
//   GamePlay.cpp          the factory, entry and exit, the initialiser, the intro's cast
//   GamePlayHud.cpp       the HUD, its slot positions, the special button, the key mapping
//   GamePlayTeam.cpp      the player's side and the making of every combatant
//   GamePlayWaves.cpp     enemy records, the story waves, the event set-ups, the runners
//   GamePlayProps.cpp     cars, crates and their patterns
//   GamePlayStart.cpp     the run-in and the fight start
//   GamePlayHudAnimations.cpp  the cut-in, the boss warning, the combo button, the pads' looks
//   GamePlayHitCounter.cpp     the hit counter and the combo slot lights
//   GamePlayFacing.cpp    turning combatants with what they carry; freezing them
//   GamePlayMessage.cpp   the message dialog and the pause menu
//   GamePlayControls.cpp  the touch handlers and the action buttons
//   GamePlayLoop.cpp      the frame update
//   GamePlayHits.cpp      reach, combo steps, punches, impacts, the special meter
//   GamePlayGrabs.cpp     carrying, dropping and throwing; grabs, grab hits and throws
//   GamePlayFinishers.cpp combo finishers and the area skill
//   GamePlayStory.cpp     the story modes' rule
//   GamePlayEvents.cpp    the event modes' rule: its frame, the road of mode 11, the crates of
//                         mode 12, the ninjas of mode 14, the background strips
//   GamePlayArena.cpp     the scrolling arena of mode 13
//   GamePlayLanes.cpp     the runner lanes of modes 12, 14 and 15
//   GamePlayCarRun.cpp    the hero car's run of mode 15 and its steering
//   GamePlayAim.cpp       the aim pad and the aimed crate throw of mode 12
//   GamePlayRounds.cpp    the waves' end tests, the next wave, the boss round's places
//   GamePlayWalkOn.cpp    walking on between waves, and the next wave's entry
//   GamePlayTraffic.cpp   the traffic of the story waves
//   GamePlayPropHits.cpp  crate and car hits, the event counters' labels
//   GamePlayClock.cpp     the fight clock
//   GamePlayOutcome.cpp   win and loss, the continue offer, the result banner and the way out
//   GamePlayIntro.cpp     the first fight's intro cutscene
//   GamePlayTutorial.cpp  the tutorial overlay, the intro's skip and the two fight tutorials
//   GamePlayAIMove.cpp    the AI's steps and the points it walks to
//   GamePlayAttackSlots.cpp    which enemies press each hero; the active thrower
//   GamePlayAI.cpp        the thoughts of enemies, bosses and the partner
//   GamePlaySpecialAI.cpp      bomb throwers, jumpers, ninjas and the escorted person
//   GamePlaySpecialEnemies.cpp the special enemies' cycle in a story wave
//   GamePlaySwitch.cpp    the hero switch
//   GamePlayBossRound.cpp the boss round: its opening, escort phase and outro
// Design units are those of the 1334 x 768 frame (DesignLayout).
class GamePlay : public eng::Layer {
public:
    // A new scene holding one new fight layer set up from the stored hand-off keys. When the
    // set-up fails it says so once and hands over the home screen instead: never an empty scene.
    static eng::Scene* createScene();
    // The scene for a layer that was made (nullptr: its set-up failed).
    static eng::Scene* SceneFor(GamePlay* layer);
    static GamePlay* create();

    GamePlay();
    ~GamePlay() override;

    // Registers the fight's touch listener and the key-mapped points of its pads and buttons.
    void onEnter() override;
    // Releases the listener, removes every child, drops cached data and stops the update.
    void onExit() override;
    // The frame (GamePlayLoop.cpp).
    void update(float dt) override;
    // Reads the hand-off keys and the database, lays out the stage and builds the fight.
    bool init() override;
    // The fight's touch handlers (GamePlayControls.cpp).
    virtual bool onTouchBegan(eng::Touch* touch);
    virtual void onTouchMoved(eng::Touch* touch);
    virtual void onTouchEnded(eng::Touch* touch);

    // ---- set-up (GamePlay.cpp)
    // The intro's cast of the first fight: cinema bars, the hostage, the hidden boss, the car.
    void CreateIntroCast();
    // Plays the fight's music (with the sound on).
    void PlayFightMusic();
    // The saga code of the map played ("HK", "LV", "NY", "NV", "CC").
    std::string SagaCode() const;

    // ---- HUD (GamePlayHud.cpp)
    void CreateText();
    // HUD slot places of the player's side: off screen, and slid in.
    eng::Vec2 GetLocalIcon(int index) const;
    eng::Vec2 GetLocalBar(int index) const;
    eng::Vec2 GetLocalProgress(int index) const;
    eng::Vec2 GetLocalLabel(int index) const;
    eng::Vec2 GetLocalComboProg(int index) const;
    eng::Vec2 GetLocalIconMove(int index) const;
    eng::Vec2 GetLocalBarMove(int index) const;
    eng::Vec2 GetLocalProgressMove(int index) const;
    eng::Vec2 GetLocalLabelMove(int index) const;
    eng::Vec2 GetLocalComboProgMove(int index) const;
    // The special button reacts to the end of a touch only: the press bounce, then SpecClick.
    void SpecButtonTouched(eng::Ref* sender, eng::Widget::TouchEventType type);
    // The pads and buttons a keyboard or gamepad drives (names as the controls file has them),
    // while the fight is entered.
    void RegisterControls();
    void UnregisterControls();
    std::vector<std::pair<const char*, eng::Node*>> ControlButtons() const;

    // ---- the player's side and every combatant (GamePlayTeam.cpp)
    void GetDataHero();
    void InitCharacter(int index, DataHero record, bool isHero, bool isSpecial, bool isBoss);
    eng::Vec2 GetStartPointHero(int index, bool) const;
    eng::Vec2 GetRunPointHero(int index, bool) const;
    // The escorted person of mode 5, from the chosen hero's record.
    DataHero GetDataVip(const DataHero& hero);
    // Adds a combatant's nodes to `stage` in the fight's order (its ground nodes and itself to
    // `ground`); what they get afterwards is the maker's.
    static void AddCharacterNodes(eng::Node* stage, eng::Node* ground, Character* c);

    // ---- enemies (GamePlayWaves.cpp)
    void GetDataEnemy();
    DataHero GetNewDataEnemy(int slot, bool special);
    DataHero GetNewDataBoss();
    int GetLevelMap() const;
    int SetEnemyStar(int level) const;
    std::string SetAIMode(int tier, bool strong) const;
    int SetMaxCombo(int slot) const;
    eng::Vec2 GetPostionEnemy(int index) const;
    void InitRunEnemy(int index, int type, int lane);
    eng::Vec2 GetPostionRun(int index);

    // ---- props (GamePlayProps.cpp)
    // Pattern points: x an offset across for the caller's base, y a height on the stage. A car
    // pattern other than 0 to 3 (15 in mode 15) draws its point.
    eng::Vec2 GetPostionCar(int layout, int index);
    eng::Vec2 GetPostionBox(int layout, int slot) const;
    eng::Vec2 GetPostionBag(int layout, int index) const;
    // The wave's traffic (CountCars cars into ListCars, from a freshly drawn pattern), its crates
    // (into ListBoxes) and the player's car of mode 15.
    void InitCar();
    void InitBoxes();
    void InitHeroCar();
    // Whether a car of ListCars other than the one at `index` stands within 30 units of height y.
    bool FindCarPostion(float y, int index) const;
    // Whether a crate of ListBoxes stands within 140 units of `point`.
    bool CheckBoxPostion(eng::Vec2 point) const;
    // Adds a crate and its smoke, coin bag, coin label and blast to `stage` at depth 7.
    static void AddBoxNodes(eng::Node* stage, Boxes* crate);
    // Depth of a car standing at height y; a car at depth z with its dust and shadow behind it and
    // its blast in front (its HP frame is the caller's to add).
    static int CarOrder(float y);
    static void AddCarNodes(eng::Node* stage, Cars* car, int z);

    // ---- the fight's start (GamePlayStart.cpp)
    // Runs both sides in, slides the HUD blocks of the player's side into their slots, plays the
    // start banner and, 2.5 s later, releases the fight (StartGame).
    void BeforGameStart();
    // The start banner, after `delay` seconds; its text is gone delay + 1.8 s after the call.
    void RunStartGame(float delay);
    // The release: the controls, the clock, the event counters, traffic or the first runner lane.
    void StartGame();

    // ---- HUD animations (GamePlayHudAnimations.cpp)
    // The special move's cut-in: strips at the performer's height y, the skill name above it; z is
    // the performer's depth.
    void ShowEffectSkill(bool show, float y, int z);
    void ShowWarningBoss(bool show);
    // Offers the combo skill button for 2.55 s (at `opacity`), or withdraws it.
    void ShowComboBt(bool show, float opacity);
    // The pads between their active look (a touch is on them) and their resting look.
    void ShowPadMove(bool active);
    void ShowPadTarget(bool active);
    // Enables or disables the action buttons that are available: the special button only once it
    // has cooled down, the combo and pick-up buttons only while shown.
    void ShowActionBt(bool enabled);

    // ---- hit counter and combo slot lights (GamePlayHitCounter.cpp)
    // The counter's pulse for CountCombo, in the style of its tier.
    void CountComboEffect();
    // Every combo slot light off; the last three get the attack picture back.
    void ResetActionBar();

    // ---- facing and freezing (GamePlayFacing.cpp)
    // Turns `c` to `dir` (+1 right, -1 left) with the crate or the enemy it carries.
    void FlipXHero(Character* c, int dir);
    // Every enemy, then every hero, frozen (thawed) where it stands.
    void PauseAllAction();
    void ResumeAllAction();
    void ResumeHeroById(int id, std::vector<eng::RefPtr<Character>> list);

    // ---- message dialog and pause menu (GamePlayMessage.cpp)
    void CreateMessage();
    // The dialog of the replay and continue offers opens (the fight stops) or closes.
    void ShowMessage(bool show);
    // The pause menu opens (the fight, its combatants, cars and the scene stop) or closes.
    void ShowPauseMenu(bool show);
    void PauseClick();
    void ResumeClick();
    void ReplayClick();
    void HomeClick();
    void SayWhyNoVideo(std::string line);
    void OkMessClick();
    void CancelMessClick();

    // ---- controls (GamePlayControls.cpp)
    void ChangeClick();
    void AttackClick();
    void PickUpClick();
    void ComboClick();
    void SpecClick();

    // ---- the first fight's intro and the tutorials (GamePlayIntro.cpp, GamePlayTutorial.cpp)
    // The overlay of the tutorial fights: the shade, the talk bubbles, the highlight copies of the
    // controls, the pointing hand and the intro's skip button (nothing shown).
    void CreateTutorial();
    // The skip button: the intro ends 3.5 s later, after the run-in and the HUD's slide-in.
    void SkipClick();
    // The second tutorial's steps that the controls drive: the second grab hit (4), the sweep
    // throw (5), the pick-up press (7) and the throw of the lifted enemy (8). Each acts only on its
    // own step.
    void Tutorial2Hook(int step);

    // ---- the move pad (GamePlayControls.cpp)
    // A pad direction applied to the hero: facing, walk or carry walk, MoveX, MoveY, Velocity.
    void ControlHero(Character* hero, eng::Vec2 dir);
    // Picks a jumping enemy's landing point near its target and starts the jump.
    void GetJumpTarget(Character* jumper, Character* target);
    // The move pad let go: its resting look, and a hero that walked (state 3 or less) ready.
    void ReleaseMovePad();
    // Releases the pad when the touch that steered it has ended unseen (while the layer was paused).
    void CheckMoveTouch();
    // The attack button's request: the pad rests, the press bounce, the combo asks for its step.
    void AttackRequest(Character* hero);
    // The attack button throws what the hero carries (a crate, or a kneeling enemy).
    void ThrowCarried(Character* hero, bool crate);
    // The throw's own motion: the hero throws, and is ready again 0.4 s later (whoever is
    // controlled by then).
    void ThrowMotion(Character* hero);

    // ---- hits (GamePlayHits.cpp)
    using CharacterList = std::vector<eng::RefPtr<Character>>;
    // The controlled hero's attack against a copy of `opponents`: the target, the hit counter,
    // the slot lights, the combo offer, then the combo step.
    void GetHeroContact(CharacterList opponents);
    // One combo step of any attacker, with its hits; enemyLook plays the enemy set.
    void AttackHeroAction(Character* attacker, CharacterList opponents, bool enemyLook);
    // Whether `victim` is in `attacker`'s reach (it then turns to face the attacker).
    bool HeroInRangeAction(Character* attacker, Character* victim);
    // One punch: kind 1 light (stun), any other heavy (knock-down).
    void HeroGetHit(int kind, Character* attacker, Character* victim, bool);
    // HeroGetHit of `kind` on every opponent in reach.
    void DefHeroAction(int kind, Character* attacker, CharacterList opponents, bool);
    // An impact from `source` that knocks the victim down; its defence counts defFactor times.
    void FallDownHit(Character* attacker, Character* victim, eng::Vec2 source, float defFactor);
    // The landing of a ninja's jump or of a thrower's bomb, against a copy of the player's side.
    void JumpContact(Character* jumper, CharacterList heroes);
    // The controlled hero, or nullptr (mode 15 has none).
    Character* ControlledHero() const;
    // Whether `c` is the controlled hero (ids of the two sides can coincide: the name counts too).
    bool IsControlledHero(const Character* c) const;
    // A sound effect of the fight, while the sound is on.
    void PlayEffect(const char* file) const;
    // The special meter of a hero: the fight keeps its value, and the bar runs to it in 0.2 s, so
    // gains in one frame or close together all add up. Settle puts the bar at the kept value at
    // once (before a special reads or drains it).
    void AddSpecialMeter(Character* hero, float gain);
    void SettleSpecialMeter(Character* hero);
    // The scene layer's pulse of a knock-out, after 0.35 s; the same pulse after `delay` (a
    // bomb's, 1.95 s after its throw).
    void ShakeScreen();
    void PulseScene(double delay);
    // The controlled hero, hit, lets go: the pad rests, the combo offer goes, what it carries
    // drops, its hold ends.
    void LetGoOnHit(Character* hero);
    // A beaten enemy kneels (while fewer than two kneel) or runs off.
    void SurrenderOrRunOff(Character* enemy);
    // Runs `steps` on `c` one after another: each waits its delay (seconds after the step before),
    // then acts on `c`. The steps go with c's actions (a new hit's StopActionAll drops them).
    void Schedule(Character* c, std::vector<std::pair<double, std::function<void(Character&)>>> steps);

    // ---- carrying, grabs and throws (GamePlayGrabs.cpp)
    void DropPickUp(Character* carrier, bool crate);
    void ThrowPickUp(Character* carrier, bool crate);
    // Ready again, with no combo under way (the end of a grab's hits, a finisher, a throw).
    static void ReadyWithoutCombo(Character& c);
    void ComboGrab(Character* held);
    void GrabThrow();
    void BreakGrab(Character* held);

    // ---- combo finishers and the area skill (GamePlayFinishers.cpp)
    void ActionsCombo(Character* attacker, CharacterList targets);
    void AoeSkillAttack(float delay, CharacterList targets);
    // The opening of a special move's cut-in: the fight holds, everybody freezes but the performer
    // (and `alsoThawed`, when given), the strips take `backdrop` and the skill name shows, the
    // action buttons rest.
    void OpenCutIn(Character* performer, Character* alsoThawed, const char* backdrop);
    // The strips of a hero's cut-in: violet for Rocky and Benny, blue for the others (and bosses).
    static const char* CutInBackdrop(const std::string& name);
    // The end of a cut-in: the fight runs again, everybody thaws, the action buttons come back.
    void CloseCutIn(Character* actor);

    // ---- the story modes' frame rule (GamePlayStory.cpp; StoryGame is with the frame's rules)
    // The four HUD items every story frame keeps up.
    void StoryHud(float dt);
    // The wave fight of one frame.
    void StoryWaveFight(float dt);
    // The enemy on contact with the controlled hero is grabbed.
    bool CanGrabOnContact(const Character* hero, const Character* enemy) const;
    void GrabOnContact(Character* hero, Character* enemy);

    // ======== the AI: movement, attack slots, thoughts, special enemies, switch, boss round ========
    // ---- steps and target points (GamePlayAIMove.cpp)
    // One step of c toward p: c turns, walks and gets its displacement for its own update. The
    // thought ends when c arrives (placed on p when within a step) or, unless c throws bombs,
    // when p lies within a step of the walkable band's edges.
    void AIMove(Character* c, eng::Vec2 p);
    // Steps in to a striking position next to t; steps back a reach from t (at t's height with
    // useTargetY); walks round t to its far side (the waypoint goes to PChangeSide).
    void AIRunIn(Character* c, Character* t);
    void AIRunOut(Character* c, Character* t, bool useTargetY);
    void AIChangeSide(Character* c, Character* t);
    // Sets c's RandomMove to a random point near t; does not move c.
    void RandomMove(Character* c, Character* t);
    // The point c dodges a threatening traffic car to, or (0, 0) when no car threatens.
    eng::Vec2 AICrossCar(Character* c);

    // ---- attack slots (GamePlayAttackSlots.cpp)
    // Settles the main (4) and second (3) attacker of every hero, once a frame.
    void CheckIndexActtack();
    // The index in Enemies of the nearest enemy that may take `slot` of `hero`, 1000 for none.
    int SetIndexActtack(Character* hero, int slot, float, float);
    // How many counted enemies hold `slot` of the hero with id `heroId`.
    int FindIndexActtack(int heroId, int slot);
    // Whether a lies within `range` of b and within `band` of b's height.
    bool CheckInRange(eng::Vec2 a, eng::Vec2 b, float range, float band);
    // The thrower of `list` nearest the controlled hero becomes the active one (4).
    void CheckIndexBoomer(CharacterList list);

    // ---- thoughts of enemies, bosses and the partner (GamePlayAI.cpp)
    // One decision of c against its opponents (the heroes for an enemy, the enemies for the
    // partner); AIFinishThink then times and ends the thought.
    void AIntelligence(Character* c, CharacterList opponents, bool isEnemy);
    void AIActionInRange(Character* c, CharacterList opponents, Character* target, bool isEnemy);
    void AIActionOutRange(Character* c, CharacterList opponents, Character* target);
    // One attack step, or a finisher with its cut-in (bosses and the partner).
    void AIAttack(Character* c, CharacterList opponents, Character* target, bool isEnemy);
    void AIFinishThink(Character* c, float dt);
    bool IsComboAttack(Character* c);
    // Whether c stands on the same side of `target` as the target's main attacker.
    bool CheckSameSide(Character* c, Character* target);
    // The hero still in the fight nearest to c, strictly within maxDistance; nullptr for none.
    Character* FindTarget(Character* c, float maxDistance);
    // Whether c is in the fight, to be fought: hit points left, and standing, busy or down (not
    // beaten, waiting off the stage, lifted, gone or running off).
    static bool InTheFight(const Character* c);

    // ---- bomb throwers, jumpers, ninjas and the escorted person (GamePlaySpecialAI.cpp)
    void AIBoomerAction(Character* c, CharacterList heroes);
    void AIJumpAction(Character* c, CharacterList heroes);
    void AIVipAction(Character* vip, CharacterList enemies);
    // Another live thrower standing within half its reach of c, or nullptr.
    Character* CheckSamePostion(Character* c);
    // Moves c off the thrower `other`, past it or past the target (which may be null).
    void AIBoomerRunOut(Character* c, Character* other, Character* target);

    // ---- special enemies in a story wave (GamePlaySpecialEnemies.cpp)
    // A thrower's or jumper's frame after its update: the jump cycle of the LV and NV sagas (walk
    // in, jump, run out, wait, walk in again) or the bomb throwers of the other sagas.
    void StorySpecialEnemy(Character* enemy, size_t index, float dt);

    // ---- the hero switch (GamePlaySwitch.cpp; the press is ChangeClick)
    // Hands control to Heroes[IndexHero]; `outgoing` is the index of the hero that leaves it.
    void ChangeHeroes(int outgoing);

    // ---- the boss round (GamePlayBossRound.cpp; GoRoundBoss and EndBossEvent are with the rounds)
    // The boss round's frames before the boss fight: the talk, the escort's entry, its clock.
    void StoryBossEscort(float dt);

    // ======== rules the frame calls, each in the file of its concern ========
    // The story modes' rule, one frame (GamePlayStory.cpp).
    void StoryGame(float dt);
    // The event modes' rule, one frame, and a runner lane's frame (GamePlayEvents.cpp).
    void EventGame(float dt);
    void UpdateEnemyRun(std::vector<eng::RefPtr<Character>> lane, float dt, int laneNumber);

    // ======== the event modes, each frame's own rule (GamePlayEvents.cpp and the files below) ========
    // Mode 11: the hero runs along a road into traffic, coin bags riding along with it.
    void EventCarDodge(float dt);
    // Mode 12: the road of crates that the hero walks along (the scene moves past it).
    void EventBeatRun(float dt);
    // Mode 13: the arena of four screens and its bomb throwers (GamePlayArena.cpp).
    void EventBeatBox(float dt);
    // Mode 14: the jumping ninjas.
    void EventNinja(float dt);
    // Mode 15: the hero car and the traffic (GamePlayCarRun.cpp).
    void EventCarRun(float dt);
    // The background strips: moved left by |step| on a one-way road (modes 11 and 15), or turned
    // after the mode moved them both ways, by the hero's speed (modes 12 and 13).
    void ScrollStripsOneWay(float step);
    void TurnStripsBothWays(float heroMoveX);
    // The area skill's cool-down: its ring fills, and at the end the button works again.
    void CoolDownSpecSkill(float dt);
    // Mode 11's coin bags, riding along with the first car of the traffic.
    void CoinBagsFrame(Character* hero);
    // Mode 12: the crate in the hero's reach is offered for pick-up; a broken crate's coin pays.
    void CrateOfferFrame(Character* hero);
    // A broken crate's coin bag under the hero is collected (modes 12 and 13); true when it was.
    bool CollectCrateCoin(Character* hero, Boxes* crate);
    // The lanes let in, one frame each, each removed once all its runners are gone (GamePlayLanes.cpp).
    void RunLanes(float dt);
    // A lane whose runners are all gone (or that is empty) leaves the scene and lets its flag go.
    void RemoveLaneIfGone(CharacterList& lane, bool& flag);
    // ---- mode 12's aim pad (GamePlayAim.cpp): a right-side touch while the hero carries a crate
    // aims its landing marker, and the lift of that touch throws the crate at it
    void AimTouchBegan(eng::Touch* touch);
    void AimTouchMoved(eng::Touch* touch);
    void AimTouchEnded(eng::Touch* touch);
    // One aim step toward `p` (the marker moves by the pad's reading, the hero turns to it); a pad
    // held down steps it every frame, `steps` sixtieths of a second long.
    void AimStep(Character* hero, eng::Vec2 p, float steps = 1);
    // Moves the hero's landing marker by `step` (kept in the walkable band) into its BoomTarget.
    void GetTarget(Character* hero, eng::Vec2 step);
    // The aim is over: its look rests and no aim flag is left; a lift that may throw throws.
    void EndAim(bool mayThrow);
    // The aimed throw of the crate the hero carries; runners under the marker fall 0.5 s later.
    void AimThrow(Character* hero);
    // The aim pad and the pulsing marker come up after a crate pick-up.
    void ShowAimPad(Character* hero);
    // Each frame: an aim touch that ended unseen ends the aim; a key or stick holding the aim pad
    // keeps the marker moving (a finger moves it by sliding).
    void AimFrame();
    // ---- mode 15's steering (GamePlayCarRun.cpp): the move pad drives the hero car
    void CarTouchBegan(eng::Touch* touch);
    void CarTouchMoved(eng::Touch* touch);
    // The car's pad let go: the car waits where it is (not once it is wrecked or the fight is over).
    void ReleaseCar();
    // The names of the pads in the controls file.
    static constexpr const char* kMovePadName = "MovePad";
    static constexpr const char* kAimPadName = "AimPad";

    // The intro's checks, every frame while it runs (GamePlayIntro.cpp).
    void IntroFrame(float dt);
    // The start of a waiting hint: the first tutorial on step 4, 6 or 8, the second on step 2 or 6
    // (GamePlayTutorial.cpp).
    void StartTutorialHint();
    void StartTutorial2Hint();

    // ======== a story fight's course: waves, walking on, traffic, prop hits, clock, outcome ========
    // ---- waves and the boss round (GamePlayRounds.cpp)
    // The player's side is out (mode 15: the hero car's run is over).
    bool CheckHeroDie() const;
    // Every enemy is down; with `jumpersStanding`, only jumpers are left standing.
    bool CheckAllEnemyDie(bool jumpersStanding) const;
    // Every car of the wave is done with (or there is none).
    bool CheckAllCarOut() const;
    // Every combatant of `list` is gone for good (or it is empty).
    bool CheckAllEnemyOut(CharacterList list) const;
    // After wave 1 or 2: the next wave is made off stage; a second later the heroes may walk on.
    void GoNextRound();
    // After wave 3 of a boss map (modes 1 and 3): the boss round, with his escort or traffic, the
    // 42 s clock and his opening talk; and his outro once he is beaten, with his parting lines,
    // which ends in victory (both in GamePlayBossRound.cpp).
    void GoRoundBoss();
    void EndBossEvent();
    // ---- walking on between waves (GamePlayWalkOn.cpp)
    // One frame of the walk: the background scrolls under a hero walking right, the partner or
    // the escorted person follows; at its end the next wave enters 1.2 s later.
    void StoryWalkOn(float dt);
    // The next wave comes in: the followers turn to it, its enemies show and run in (its throwers
    // of the LV and NV sagas walk in from their side), those kept back wait off stage, and one
    // beaten before it came in is sent off.
    void EnterNextWave();
    // ---- traffic of the story waves (GamePlayTraffic.cpp)
    // The wave's cars, one frame: sent across while at most 3 enemies are active, running over
    // whoever stands in the way, parked when across, retired once the enemies are beaten.
    void StoryTraffic(float dt, int activeEnemies);
    // ---- crate and car hits (GamePlayPropHits.cpp)
    // The controlled hero's blow on the crates in front of it (within `range` across and a band
    // widened by `extraY`); true when one was hit.
    bool BoxGetHit(float range, float extraY);
    // Whether `car` runs `c` over, and what it does to it.
    void CarHitContact(Character* c, Cars* car);
    // A reach test of a crate (nothing calls it).
    bool BoxInRangeAction(Character* hero, Boxes* crate);
    // The event counters' labels show their counters.
    void ShowCounterLabels();
    // Points, coins and targets of an event fight count until its outcome is stored, so the HUD
    // ends on what the result pays; whether they counted.
    bool Score(int points, int coins, int targets);
    // The end of an event fight: its points and coins are stored for the result screen.
    void StoreEventOutcome();
    // ---- the clock, win and loss (GamePlayClock.cpp, GamePlayOutcome.cpp)
    // Once a frame from the mode's rule: the clock, a fall or time-out (the continue offer, once
    // a fight), the wave's end and what follows it, the end of an event fight.
    void CheckWinGame(float dt);
    // The clock's second, in the modes that have one.
    void TickClock(float dt);
    // The wave is beaten: who kneels runs off, and a hero fighting alone puts down the enemy it
    // carries, which runs off too.
    void SendOffBeaten();
    // A beaten enemy runs off the stage, its HP bars fading.
    static void SendOff(Character* e);
    // Opens the continue offer (its texts are set): the fight stops under the dialog.
    void RecoverDie();
    // Whether a restart of everybody from idle (the continue offer, the hero switch, a thought's
    // end, the hero letting go) leaves the combatant as it is: beaten, gone, running off the
    // stage, or an enemy waiting off it or walking in from off it. Stood still out there, a
    // special enemy would stand for good: its AI acts only on the stage.
    static bool StaysAsItIs(const Character* c);
    // A special enemy walking in on its own steps from beyond the stage's edges.
    static bool WalksInFromOffStage(const Character* c);
    // The end of the fight on screen, once the outcome is stored: the result banner, the
    // interstitial's chance and the way out through the loading screen to the result screen.
    void MoveSceneVictory();

    // ======== members, in the fight's order ========

    // ---- copies of stored settings, clocks, counters and flags
    bool IsMusicOn = false;      // every sound of the fight plays only while it is on
    int IndexHero = 0;           // the controlled hero in Heroes
    float TimeSpecSkill = 0;     // seconds before the area skill works again
    float TimeSecond = 0;        // the one-second clock's accumulator
    int TimeLeft = 0;            // the fight clock in seconds (75 events, 120 modes 2, 4, 5)
    int CountCombo = 0;          // hits of the current combo
    float TimeCombo = 0;         // seconds before the hit counter resets
    float SceneMoveX = 0;        // how far the scene has scrolled (mode 13: ScrollPanel's offset)
    int Round = 0;               // the wave, 1 to 3 (4 the boss round; mode 13: the arena screen)
    bool IsHoldGame = false;     // fight logic and pads on hold (start, hero switch, cut-ins)
    bool IsPauseGame = false;    // fight stopped (pause menu, dialog, switch, result)
    bool IsGoNext = false;       // a wave is cleared and the heroes are to walk on
    bool IsRoundOver = false;    // no wave in progress
    bool IsScrollBack = false;   // mode 13: the arena scrolls back one screen
    float GameLevel = 0;         // DifficultyLevel; an event mode's multiplier
    int ModeGame = 0;            // FightMode
    int IdBoxNear = 0;           // the crate (or lifted enemy) in the controlled hero's reach
    int CountEnemy = 0;          // plain enemies of the wave; runners per lane
    int CountSpecial = 0;        // special enemies of the wave
    int CountBoxes = 0;          // crates to make
    int CountCars = 0;           // traffic cars to make
    int CountTarget = 0;         // the event counters
    int CountPoints = 0;
    int CountCoins = 0;
    int IndexActionBar = 0;      // the combo slot lights that are on
    float TimeChange = 0;        // hero-switch cool-down
    float TimeCarHit = 0;        // car-hit immunity
    float BoundLeft = 0;         // mode 13: the arena's x limits
    float BoundRight = 0;
    int IndexLayout = 0;         // the pattern of cars and crates
    int CountBags = 0;           // coin bags of mode 11
    bool IsRunCars = false;      // traffic is being sent
    bool IsRunLane1 = false;     // runner lanes let in
    bool IsRunLane2 = false;
    bool IsRunLane3 = false;
    bool IsBossMap = false;      // a story fight on the saga's boss map
    bool IsBossRound = false;    // the boss round runs
    bool IsLockTouch = false;    // touches ignored (boss intro and outro)
    bool IsEndRun = false;       // an event fight of mode 12, 13 or 14 has ended
    bool IsOutcomeStored = false;  // an event fight's points and coins are stored: nothing scores
    bool IsBossClock = false;    // the boss round's escort clock runs
    float FrameSteps = 1;        // this frame's length in steps of a sixtieth of a second
    float FollowerChances = 0;   // walking on: sixtieths the idle follower has not drawn for yet
    std::string LastHero;        // the chosen hero's name
    std::string MusicFile;       // the fight's music
    int LastMap = 0;             // the map played, 1 to 55
    int CountSurrender = 0;      // enemies kneeling now
    bool IsBoxNear = false;      // a crate is in the controlled hero's reach
    bool IsContinued = false;    // the continue offer was taken
    eng::Vec2 AimTouchPoint;     // mode 12: the aim touch's last point ((0, 0) after a throw)

    // ---- records and lists (the fight's lists hold strong references)
    std::vector<DataHero> ListDataHero;
    std::vector<DataMap> ListDataMap;
    std::vector<eng::RefPtr<Character>> Heroes;        // [0] the chosen hero, [1] the partner or the escorted person
    std::vector<eng::RefPtr<Character>> Enemies;       // the wave (run lane 1)
    std::vector<eng::RefPtr<Character>> EnemiesNinja;  // mode 14: the ninjas
    std::vector<eng::RefPtr<Character>> EnemiesLane2;
    std::vector<eng::RefPtr<Character>> EnemiesLane3;
    std::vector<int> EnemyTypes;                       // the type of each plain slot of the wave
    std::vector<std::string> ListData2Player;          // modes 3 and 4: the pair's names
    std::vector<eng::RefPtr<Cars>> ListCars;           // the wave's traffic
    std::vector<eng::RefPtr<Boxes>> ListBoxes;         // the wave's crates
    eng::RefPtr<Cars> HeroCar;                         // mode 15: the car the hero drives

    // ---- stage panels and HUD nodes
    eng::RefPtr<eng::Layer> ScrollPanel;
    eng::RefPtr<eng::Layer> ScrollPanelTop;
    eng::RefPtr<eng::Menu> HudMenu;
    eng::RefPtr<eng::Menu> TutorialMenu;
    eng::RefPtr<eng::Sprite> AimPadThumb;
    eng::RefPtr<eng::Sprite> AimPadBase;
    eng::RefPtr<eng::Sprite> MovePadThumb;
    eng::RefPtr<eng::Sprite> MovePadBase;
    eng::RefPtr<eng::MenuItemImage> AttackButton;
    eng::RefPtr<eng::MenuItemImage> ComboButton;
    eng::RefPtr<eng::MenuItemImage> PickUpButton;
    eng::RefPtr<eng::MenuItemImage> ChangeButton;
    eng::RefPtr<eng::MenuItemImage> ResumeButton;
    eng::RefPtr<eng::MenuItemImage> ReplayButton;
    eng::RefPtr<eng::MenuItemImage> HomeButton;
    eng::RefPtr<eng::MenuItemImage> PauseButton;
    eng::RefPtr<eng::MenuItemImage> SkipButton;
    eng::RefPtr<eng::Sprite> SkipSprite;
    eng::RefPtr<eng::Sprite> Dimmer;
    eng::RefPtr<eng::Sprite> PausePanel;
    eng::RefPtr<eng::Label> PauseTitle;
    eng::RefPtr<eng::Button> SpecButton;
    eng::RefPtr<eng::ProgressBar> SpecRing;
    eng::RefPtr<eng::Sprite> AttackIcon;
    eng::RefPtr<eng::Sprite> ComboFrame;
    eng::RefPtr<eng::Sprite> PickUpIcon;
    eng::RefPtr<eng::Sprite> SpecFrame;
    eng::RefPtr<eng::Sprite> BgMap2;
    eng::RefPtr<eng::Sprite> BgMap1;
    eng::RefPtr<eng::Sprite> SpecBg1;
    eng::RefPtr<eng::Sprite> SpecBg2;
    eng::RefPtr<eng::Sprite> SkullWarn1;
    eng::RefPtr<eng::Sprite> SkullWarn2;
    eng::RefPtr<eng::Sprite> WarnStrip1;
    eng::RefPtr<eng::Sprite> WarnStrip2;
    eng::RefPtr<eng::Sprite> WarnBrush;
    eng::RefPtr<eng::ProgressBar> WarnBrushBar;
    eng::RefPtr<eng::Sprite> BannerText;
    eng::RefPtr<eng::Sprite> BannerBrush;
    eng::RefPtr<eng::ProgressBar> BannerBrushBar;
    eng::RefPtr<eng::Label> HitCountLabel;
    eng::RefPtr<eng::Label> HitsLabel;
    eng::RefPtr<eng::ProgressBar> HitComboBar;
    eng::RefPtr<eng::ProgressBar> SkillNameBar;
    eng::RefPtr<eng::Label> SkillNameLabel;
    eng::RefPtr<eng::Sprite> GoSign;
    eng::RefPtr<eng::Label> TimeLabel;
    eng::RefPtr<eng::Label> MarkerLabel;
    eng::RefPtr<eng::Label> CoinsCaption;
    eng::RefPtr<eng::Label> CoinsLabel;
    eng::RefPtr<eng::Label> PointsCaption;
    eng::RefPtr<eng::Label> PointsLabel;
    eng::RefPtr<eng::Label> TargetCaption;
    eng::RefPtr<eng::Label> TargetLabel;
    eng::RefPtr<eng::Sprite> CounterPanel;
    eng::RefPtr<eng::Sprite> TalkBubble;
    eng::RefPtr<eng::Label> TalkLabel;
    eng::RefPtr<eng::Sprite> TalkBubble2;
    eng::RefPtr<eng::Label> TalkLabel2;
    std::vector<eng::RefPtr<eng::Sprite>> ActionBar;    // the six combo slot lights
    std::vector<eng::RefPtr<eng::Sprite>> CoinBags;     // mode 11
    std::vector<eng::RefPtr<eng::Label>> CoinBagTexts;  // one amount a coin bag
    eng::RefPtr<eng::TouchListener> TouchListener;     // while the scene is entered
    eng::RefPtr<eng::Sprite> BlackBarTop;
    eng::RefPtr<eng::Sprite> BlackBarBottom;
    eng::RefPtr<eng::Sprite> TutorialSprite1;
    eng::RefPtr<eng::Sprite> TutorialSprite2;
    eng::RefPtr<eng::Sprite> HandPointer;
    eng::RefPtr<eng::Sprite> TutorialOverlay;
    eng::RefPtr<Character> TutorialGirl;
    eng::RefPtr<Character> TutorialBoss;
    eng::RefPtr<Cars> TutorialCar;

    // ---- tutorial state
    bool IsIntro = false;      // the first fight's intro runs
    bool IsTutorial1 = false;  // the first fight tutorial runs
    bool IsTutorial2 = false;  // the second fight tutorial runs
    int Tutorial = 0;          // the fight's copy of the first tutorial's step
    int Tutorial2 = 0;         // and of the second's

    // ---- message dialog
    eng::RefPtr<eng::Menu> MessageMenu;
    eng::RefPtr<eng::Sprite> MessagePanel;
    eng::RefPtr<eng::Sprite> MessageDimmer;
    eng::RefPtr<eng::Label> MessageText1;
    eng::RefPtr<eng::Label> MessageText2;
    eng::RefPtr<eng::Label> MessageTitle;
    eng::RefPtr<eng::Label> CountdownLabel;
    eng::RefPtr<eng::MenuItemImage> OkButton;
    float TimeCountdown = 0;  // the reward countdown's accumulator
    eng::RefPtr<eng::MenuItemImage> CancelButton;
    int CountdownLeft = 0;    // seconds left of the reward countdown
    eng::RefPtr<eng::Label> OkLabel;
    bool IsReplayMessage = false;
    bool IsRecoverMessage = false;
    eng::RefPtr<eng::Label> CancelLabel;
    bool IsShowMessage = false;
    // The reward watch of the open offer: OK started a video, and the host's completion flag has
    // read false since then (so a completion now is that video's, never an earlier one's).
    bool IsWatchVideo = false;
    bool IsVideoFresh = false;
    eng::RefPtr<eng::Label> NoVideoLabel;  // says that no video is ready, under the texts

    // ---- controls and hits
    int MoveTouchId = -1;  // the touch that steers the move pad (or the car), -1 none
    int AimTouchId = -1;   // mode 12: the touch that aims, -1 none
    // The special meter each hero has earned (0 to 100), with the bar's run toward it.
    struct SpecialMeter {
        float value = 0;
        eng::RefPtr<eng::Action> run;
    };
    std::unordered_map<const Character*, SpecialMeter> SpecialMeters;

private:
    // Steps of the initialiser.
    void ReadSettings();
    bool ReadDatabase();
    void ResetFightState();
    void ChooseStage();
    void LayOutStage(const std::string& background);

    // A new combatant on the layer, set up for its side and kind but in no list yet (nullptr when
    // it could not be made); FileCharacter then files it in the list its kind goes to, named after
    // the list and its place. The intro's own hostage and boss are made and never filed.
    Character* MakeCharacter(int index, const DataHero& record, bool isHero, bool isSpecial, bool isBoss);
    void FileCharacter(Character* c, bool isHero);
    static void AppendNamed(std::vector<eng::RefPtr<Character>>& list, const char* listName, Character* c);
    // The three steps of InitCharacter by side.
    void SetUpHero(Character* c, int index, const DataHero& record);
    void SetUpEnemy(Character* c, int index, const DataHero& record, bool isSpecial, bool isBoss, int facing);
    void SetUpSpecial(Character* c, int index, int facing);
    // Where a combatant of each kind starts, and its facing.
    eng::Vec2 StartPointOf(int index, bool isHero, bool isSpecial, bool isBoss, int* facing) const;
    // The hit number, shadow and dust at a new combatant; an enemy's HP bars over its head.
    static void PlaceFollowers(Character* c);
    static void FloatBars(Character* c, int facing);
    // The run-over look of a plain enemy or a runner, added at depth 9999.
    void AddCrashLook(Character* c);
    // The event set-ups of modes 11 to 15, and their runner lanes.
    void GetDataEvent();
    void MakeRunnerLanes(int topType);
    // The player's side gets Lee's starting record when no row fits.
    DataHero FallbackHero() const;
    // The skill images on the special and combo buttons, for the controlled hero.
    void DressSkillButtons();
    // A crate of the wave at `point`, named after its place in ListBoxes.
    void AddCrate(eng::Vec2 point);
    // The story rule's place for a new crate: a point near the middle, drawn again (a few times
    // at most) while another crate stands too close.
    eng::Vec2 StoryCratePoint();
    // The intro's car, parked off the left edge.
    void CreateIntroCar();
    // A car of this fight from its record, named (nullptr when it cannot be made).
    Cars* MakeCar(const Box& record, const std::string& name) const;

    std::string background_;  // the background chosen by the set-up

    // ---- the run-in and the start (GamePlayStart.cpp)
    void RunInHeroCar();
    void RunInHeroes();
    void RunInRunners();
    void RunInEnemies();
    // A live enemy runs 1000 units on in its facing after 0.3 s times its place in the list (with
    // `barsAlong` its floating HP bars go with it) and, unless it throws bombs, takes the depth of
    // where it stands; one that is not live stays where it waits.
    void RunInEnemy(Character* enemy, size_t index, bool barsAlong);
    // The HUD block of a player-side combatant slides into `slot` in 0.8 s; its flash goes to the
    // place of `flashSlot`'s flash.
    void SlideInHud(Character* c, int slot, int flashSlot);
    // The move pad grows and fades in to its resting look (its visibility is the caller's).
    void BringInMovePad();
    // The attack button and its icon come in.
    void ShowAttackControls();
    // The attack button (and with `withSpecial` the special button) comes in; the special is
    // ready 10 s later.
    void ShowActionControls(bool withSpecial);
    // The event counters come in.
    void ShowEventCounters();

    // ---- the first fight's intro (GamePlayIntro.cpp)
    // The car drives off behind the walkers; it hits the hero; it stops past the boss.
    void StartIntroCar(Cars* car);
    bool IntroCarHits(const Character* hero, const Cars* car) const;
    void IntroHit(Character* hero, Cars* car);
    void StopIntroCar(Cars* car);
    // The timed parts of the scene: the hostage's, the hero's and the boss's after the hit, the
    // car's after its stop, and the talks.
    void IntroHostage(Character* girl);
    void IntroHero(Character* hero, int carFacing);
    void IntroBoss(Character* boss, eng::Vec2 girl);
    void IntroCarScene(Cars* car);
    void HostageTalk();
    void HeroTalk();
    void BossTalk();
    // The skip button comes in with its pulse (once).
    void ShowSkipButton();
    void HideSkipButton();
    // The gang runs in (after the boss's call or the skip), their HP bars with them.
    void RunInGang();
    // The HUD of the player's side slides in and the cinema bars leave.
    void SlideInIntroHud();
    // The end of the intro: the first tutorial takes over, and the fight's own music plays.
    void EndIntro();

    // ---- the tutorials' hints (GamePlayTutorial.cpp)
    // A hint opens in TalkBubble (at (0, +80), growing to `bubbleScale`) with `text` at `labelAt`.
    void OpenHint(const char* text, eng::Vec2 labelAt, eng::Vec2 bubbleScale);
    // The highlight copies, the hand and the bubble put away.
    void PutAwayHint();
    // The highlight copies and the hand: stopped and shown; then showing `image1` and `image2` at
    // `at`, the hand at `handAt`; then, at their depths (the hand's `zHand`), all three pulsing.
    void ShowCopies();
    void ShowHighlights(const std::string& image1, const std::string& image2, eng::Vec2 at, eng::Vec2 handAt);
    void PulseHighlights(const std::string& image1, const std::string& image2, eng::Vec2 at, eng::Vec2 handAt,
                         int zHand);
    // The first tutorial's three hints and its end.
    void PadHint();
    void AttackHint();
    void SpecialHint();
    void EndTutorial1();
    // The first two enemies close in on the hero from both sides.
    void CloseInOnHero(Character* hero);
    // The later lines of a hint of the second tutorial, on TalkBubble: each waits its delay after
    // the one before and acts only while the tutorial still stands on `step`.
    void Tutorial2Steps(int step, std::vector<std::pair<double, std::function<void()>>> steps);
    // The second tutorial's hints, its sweep step, its throw step and its end.
    void GrabHint();
    void PickUpHint();
    void SweepHint();
    void SweepThrown();
    void ThrowHint();
    void EndTutorial2();
    // `c` (its actions stopped first with `stopFirst`) runs to `target` in `seconds` (its shadow 50
    // units above), then idles, ready, and `arrived` (when given) acts on it.
    void RunToPoint(Character* c, eng::Vec2 target, double seconds, bool stopFirst,
                    std::function<void(Character&)> arrived);

    // ---- the frame (GamePlayLoop.cpp)
    // The work that goes on while the fight is stopped: the reward watch and countdown under the
    // dialog, else the cut-in strips and the runners behind an event fight's banner.
    void RewardFrame(float dt);
    void HoldFrame(float dt);
    void BossStripsFrame();
    // One offer's watch: its stored reward key, read while the dialog is up.
    void WatchReward(const char* rewardKey);
    void EndCountdown();
    void ReviveHeroes();
    // A revived hero stands visible, whole and on the stage, whatever beat it.
    void StandOnStage(Character* hero);

    // ---- pieces of the AI (GamePlayAIMove.cpp)
    // Whether AIMove refuses p for c: within a step of the walkable band's edges (never for a
    // thrower).
    bool RefusedPoint(const Character* c, eng::Vec2 p) const;
    // The next waypoint of c's walk round t.
    eng::Vec2 ChangeSidePoint(const Character* c, const Character* t) const;

    // ---- pieces of the AI (GamePlayAI.cpp)
    // The end of a thought: no thought, no timer, ready (its update makes it idle); one that stays
    // as it is through the other stand-stills (StaysAsItIs: running off the stage, waiting off it,
    // walking in) keeps at it (a jumper's leap ends its thought while it runs off, and stood still
    // out there it would stand for good).
    static void AIThoughtEnd(Character* c);
    // An idle combatant without a thought draws one from its deck.
    static void DrawThought(Character* c);
    // A guard thought not started yet starts: its timer and the idle stance.
    static void StartGuard(Character* c);
    // Turns c toward x: left when it stands right of x, right when left of it.
    void FaceTowards(Character* c, float x);
    // The end of a guard or move thought turns c to the opponent it is engaged with.
    void FaceOpponent(Character* c);
    // The partner walks out of a threatening car's way (true), keeping a dodge point it has not
    // reached yet.
    bool PartnerDodgesCar(Character* c);
    // The special meter of a hero, in percent (the kept value the bar runs to).
    float MeterPercent(Character* c) const;

    // ---- pieces of the special enemies (GamePlaySpecialAI.cpp)
    // Whom a thrower or jumper aims at: the nearest hero in the two-hero modes, else the
    // controlled hero; it becomes c's IdEnemy.
    Character* SpecialTarget(Character* c);
    // Whether the special enemies may act this frame: c is ready and live, and the player's side
    // still fights.
    bool SpecialMayAct(const Character* c) const;
    void SideWander(Character* c);
    // The guard, move and finisher thoughts of a thrower or jumper aiming at t (null: none; then
    // with `aimlessRule` it moves off another thrower or wanders, without it the thought ends).
    void SpecialKeepDistance(Character* c, Character* t, bool aimlessRule);
    // A special enemy on the clock turns to the controlled hero, and goes once the clock is out
    // and no bomb of its is pending.
    void FaceControlledHero(Character* c);
    static void GoOffAtClockEnd(Character* c, int timeLeft);
    // A bomb's blast at the landing marker of c: heroes, and outside the boss round enemies.
    void BoomerBlast(Character* c);

    // ---- pieces of the special enemies' cycle (GamePlaySpecialEnemies.cpp)
    // An enemy runs off the stage to wait there; its wait depends on the combo it was in.
    void SpecialRunOut(Character* e, size_t index);
    void SpecialWalkIn(Character* e, size_t index);

    // ---- pieces of the boss round (GamePlayBossRound.cpp)
    // The boss's lines in the speech bubble: its run (wait, fade in while swelling, wait, fade
    // out) and the label's texts at their places.
    void TalkBubbleRun(float delay);
    void PlaceTalk(const std::string& text, float x);
    // The escort phase's steps: the boss leaves and the escort comes in; one frame of the clock,
    // of the cars, of each map's escorts (each answers how many of its escorts are done); its end.
    void BossLeavesEscortEnters();
    void BossClockFrame(float dt);
    int BossCarsFrame(float dt);
    int BossJumpersFrame(float dt);
    int BossNinjasFrame(float dt);
    int BossThrowersFrame(float dt);
    void EndBossEscort();
    void EndBossRound();
    void BossPartingTalk();
    // The height of a car sent at the controlled hero (at heroY) when another car holds its lane:
    // a lane beside it, kept on the road (the story waves' traffic and the boss round's volleys;
    // GamePlayTraffic.cpp).
    float ShiftedCarLane(float heroY) const;

    // ---- the dialog and the pause menu (GamePlayMessage.cpp)
    // The dialog's texts and captions.
    std::vector<eng::Node*> MessageContents() const;
    // Home, Replay and Resume shown and enabled, or hidden and disabled.
    void ShowPauseButtons(bool shown);
    // Every combatant of Heroes and Enemies, and with traffic every car, frozen or thawed.
    void FreezeFight(bool frozen);
    // The pause key presses the pause button, or Resume while the menu is open.
    void MapPauseKey(eng::Node* button);
};
