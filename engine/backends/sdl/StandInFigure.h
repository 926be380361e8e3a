#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// The figure that stands in for a skeleton without art: a person of plain blocks, facing +x, in
// the skeleton's own units about its origin, posed after common words of the animation's name
// ("Walk", "Punch", "Hit", "Die"...), so a fight without art still shows who walks, strikes, reels
// or lies down. Skeletons are drawn standing on a ground line above their origin; the figure is
// as big as a fighter's art usually is there, so it fills the room the game gives a fighter
// (its shadow at its feet, its bar above its head). An animation that names a face is a portrait:
// head and shoulders about the origin.
class StandInFigure {
public:
    enum class Pose { Stand, Stride, Strike, Hurt, Down, Kneel, Lift, Portrait };
    enum class Shade { Body, Dark };
    struct Part {
        Rect box;  // skeleton units about the origin
        Shade shade;
    };

    static constexpr Rect kFigure{-220, 285, 440, 880};
    static constexpr Rect kPortrait{-120, -120, 240, 240};

    static Pose poseOf(const std::string& animation);
    // The blocks of a pose, back to front.
    static std::vector<Part> parts(Pose pose);
    // The box every block of the pose lies in.
    static Rect bounds(Pose pose);
};

}  // namespace eng
