#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class Cars;
class Character;
class GamePlay;

namespace harness {

class Harness;

// Trains a hero of the game database: its attack and hit points times the factors (the rows of a
// player who has levelled it up), so the scripted player beats the waves of later maps in good
// time. False when the database cannot be written.
bool TrainHero(const std::string& hero, float attack, float hitPoints = 1);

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
    // Frames until `done` says so or `seconds` of game time have passed; whether it did.
    bool PlayUntil(const std::function<bool()>& done, double seconds);
    // Presses of the attack button so far.
    int Attacks() const { return attacks_; }

    // The running fight, or nullptr.
    GamePlay* Fight() const;

private:
    // The pad's finger: put down or moved to `point`, or lifted.
    void Steer(GamePlay* fight, eng::Vec2 dir, bool run);
    void LetGo();
    void PressAttack(GamePlay* fight);
    // The enemy to go for: the nearest one standing, in play and on the stage; throwers only when
    // nobody else is left. nullptr when there is none.
    Character* Target(GamePlay* fight, const Character* hero);
    static bool InPlay(const Character* e);
    static bool OnlyThrowers(GamePlay* fight);
    // A car driving at the hero, about to run it over; nullptr when none is.
    static const Cars* Oncoming(GamePlay* fight, const Character* hero);

    Harness& h_;
    bool padDown_ = false;
    eng::Vec2 padAt_;
    int attacks_ = 0;
    double lastAttack_ = 0;  // game time of the last press (at first, of the player's start)
    eng::WeakPtr<Character> target_;
};

}  // namespace harness
