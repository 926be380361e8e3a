#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class Cars;
class Character;
class GamePlay;

namespace eng {
class Node;
}  // namespace eng

namespace harness {

class Harness;

// The fight's layer of the running scene, or nullptr.
GamePlay* RunningFight(Harness& h);

// Queues a tap (down and up) on the centre of `node` by `finger`, for the frame to come.
void QueueTap(Harness& h, const eng::Node& node, int finger);

// A thumb on the fight's move pad: put down or moved to point `dir` from the pad's centre (inside
// the rim the hero walks; past it, `run`, it runs), or lifted; each queued for the frame to come.
class PadThumb {
public:
    PadThumb(Harness& h, int finger) : h_(h), finger_(finger) {}
    void Steer(GamePlay* fight, eng::Vec2 dir, bool run);
    void LetGo();

private:
    Harness& h_;
    int finger_;
    bool down_ = false;
    eng::Vec2 at_;
};

// Trains a hero of the game database: its attack, hit points and defence times the factors (the
// rows of a player who has levelled it up), so the scripted player beats the waves of later maps in
// good time. False when the database cannot be written.
bool TrainHero(const std::string& hero, float attack, float hitPoints = 1, float defence = 1);

// A player of story fights that uses the real controls only, as a thumb and a finger would: it
// holds the move pad toward the nearest enemy in play, lets go when it stands in reach facing it
// and presses the attack button; it steps out of the lane of a car coming at the hero; while the
// heroes walk on it holds the pad to the right. It neither lifts nor throws, and leaves dialogs
// and menus alone.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(Harness& h);

    // One frame: the touches of this frame are queued, then the frame runs.
    void Frame();
    // One frame with no finger down (the pad let go), as a player who touches nothing.
    void Rest();
    // One frame of a player who fights nobody: it touches nothing, but walks on when the go sign
    // asks it to.
    void Idle();
    // Frames until `done` says so or `seconds` of game time have passed; whether it did.
    bool PlayUntil(const std::function<bool()>& done, double seconds);
    // Presses of the attack button so far.
    int Attacks() const { return attacks_; }
    // From now on every press of the attack button in a grab is followed, `frames` frames later
    // (0: in the same frame), by a press of the hero switch, as a quick thumb would. With `within`
    // seconds, a switch not shown then is pressed at the first frame it shows less than `within`
    // after the hit; without, it is left out.
    void SwitchAfterGrabHit(int frames, double within = 0) {
        switchAfter_ = frames;
        switchWithin_ = within;
    }
    // From now on the hero switch is also pressed on a whim: at each frame it shows, with chance
    // `perFrame`, drawn from a generator of its own seeded with `seed` (the fight's own draws run
    // as they would without it).
    void SwitchOnWhim(uint32_t seed, double perFrame) {
        whims_.seed(seed);
        whim_ = perFrame;
    }
    // Presses of the hero switch so far.
    int Switches() const { return switches_; }

    // The running fight, or nullptr.
    GamePlay* Fight() const;

private:
    void Steer(GamePlay* fight, eng::Vec2 dir, bool run) { pad_.Steer(fight, dir, run); }
    void LetGo() { pad_.LetGo(); }
    // Whether the attack button took the press.
    bool PressAttack(GamePlay* fight);
    // The presses of the hero switch due in this frame, after a grab hit or on a whim.
    void Switches(GamePlay* fight);
    void PressSwitch(GamePlay* fight);
    static bool SwitchShown(const GamePlay* fight);
    // The enemy to go for: the nearest one standing, in play and on the stage; throwers only when
    // nobody else is left. nullptr when there is none.
    Character* Target(GamePlay* fight, const Character* hero);
    static bool InPlay(const Character* e);
    static bool OnlyThrowers(GamePlay* fight);
    // A car driving at the hero, about to run it over; nullptr when none is.
    static const Cars* Oncoming(GamePlay* fight, const Character* hero);

    Harness& h_;
    PadThumb pad_;
    int attacks_ = 0;
    double lastAttack_ = 0;  // game time of the last press (at first, of the player's start)
    int switchAfter_ = -1;     // frames from a grab hit to a switch; below 0: never
    double switchWithin_ = 0;  // seconds after the hit a switch not shown may wait for it
    int switchIn_ = -1;        // frames to the next switch; below 0: none due
    double grabHitAt_ = 0;     // game time of the last grab hit
    int switches_ = 0;
    double whim_ = 0;  // chance of a press of the switch a frame it shows
    std::mt19937 whims_;
    eng::WeakPtr<Character> target_;
};

}  // namespace harness
