/*
 * Maps a crate's art type to fixed offsets and limits a car's steering, with no state and no
 * conversion to screen units.
 */
#include "rules/PropRules.h"

#include <algorithm>

float PropRules::GroundOffset(int type) {
    if (type == 0) return 8;
    if (type >= 1 && type <= 3) return 40;
    return 15;
}

// Types 0 and 4 scale by the facing itself, the others only by its sign: a facing of 0 gives x 0
// for type 0 but -10 for type 3.
PropRules::Offset PropRules::CarryOffset(int type, int facing) {
    const float f = static_cast<float>(facing);
    const float side = facing >= 1 ? 1.0f : -1.0f;
    switch (type) {
        case 0: return {20 * f, 212};
        case 4: return {20 * f, 185};
        case 3: return {10 * side, 180};
        default: return {15 * side, 180};
    }
}

float PropRules::DropHeight(int type) { return type >= 0 && type <= 3 ? 120 : 90; }

float PropRules::ThrowDrop(int type) { return type == 4 ? 120 : 150; }

PropRules::Landing PropRules::ThrowLanding(int type) {
    if (type == 0) return {-7, -7, -35};
    if (type == 4) return {-5, 0, -20};
    return {15, 25, -5};
}

float PropRules::BlastOffset(int type) { return type >= 1 && type <= 3 ? -5 : -15; }

float PropRules::SteerAxis(float d) { return std::clamp(d, -2.0f, 2.0f); }
