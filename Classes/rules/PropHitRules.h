#pragma once

#include <optional>

// The crate and car hits' rules that need no node. Lengths are design units of the 1334 x 768
// frame unless a rule says screen units; modes 1 to 10 are story modes, 11 to 15 event modes.
class PropHitRules {
public:
    // ---- crates
    // How long a crate at `distance` from the hero waits before the crushing finisher breaks it.
    static float CrushDelay(float distance);

    // ---- cars
    // Whether a car running into a combatant in action state `state` knocks it over in `mode`.
    static bool CarHits(int mode, int state);
    // What a car hit takes from a combatant with `total` (its most) and `current` hit points; none
    // for an enemy of a story fight or of mode 11 (it is only thrown), and nobody is hit in modes
    // 12 to 14. `level` is a runner's level (mode 15).
    static std::optional<float> CarDamage(bool isEnemy, int mode, int level, float total, float current);
    // Where a car throws a combatant up or down the stage, in screen units: from its height y, by dy
    // (whole screen units) away from the car's height carY; cy the visible centre's height, unitY
    // the screen units of one design unit up. A hero is kept below cy - 125, anybody but an enemy of
    // modes 1 to 11 above cy - 370. The result is cut to whole screen units.
    static float ThrowHeight(float y, float carY, float dy, float cy, float unitY, bool isHero, bool isStoryEnemy);
    // How far across (design units) and which way a car throws a combatant: `ahead` when it stands
    // in front of the car (50 units past its centre) or the car drives right.
    struct Throw {
        float Distance = 0;
        int Direction = 1;
    };
    static Throw ThrowAcross(int mode, bool ahead, int carFacing);

    // ---- traffic of the story waves
    // A car sent across in a lane that another car holds moves `off` (screen units) up or down
    // from `base`: up when down would leave the stage's bottom (cy - 365), down when up would pass
    // its top (cy - 130), else a draw decides.
    enum class Lane { Up, Down, Draw };
    static Lane ShiftLane(float base, float off, float cy, float unitY);
};
