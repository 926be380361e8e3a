#pragma once

#include <cstdint>
#include <random>

#include "engine/base/Geometry.h"
#include "support/ScriptedPlayer.h"

class GamePlay;

namespace harness {

class Harness;

// A player who mashes: the attack button every few frames, the move pad pushed now toward the
// nearest enemy, now anywhere, for a handful of frames at a time, and every other button the HUD
// shows (pick-up, combo, special, switch) whenever it comes up, on a whim. Its whims are its own
// draws from `seed`, so the fight's shared generator runs as it would under any player. It walks
// on to the right between waves and leaves dialogs and menus alone.
class MashingPlayer {
public:
    MashingPlayer(Harness& h, uint32_t seed);

    // One frame: the touches of this frame are queued, then the frame runs.
    void Frame();

    // The running fight, or nullptr.
    GamePlay* Fight() const;

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    Harness& h_;
    std::mt19937 random_;
    PadThumb pad_;
    eng::Vec2 heading_;
    bool running_ = false;
    int holdFor_ = 0;     // frames the pad keeps its heading
    int nextPress_ = 0;   // frames to the next attack press
};

}  // namespace harness
