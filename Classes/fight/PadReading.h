#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "fight/FightGeometry.h"

// A pad's reading of a touch at `p` (the move pad, the aim pad): the direction and where the knob
// goes. Inside the pad the direction is a unit vector (walking); outside it grows with the distance
// in radii (past 1.2 the hero runs), each axis limited to 1 when `limit` (a touch that starts
// outside). The radius is half the base's picture, in design units across.
// A touch left of this belongs to the move pad (in the car run, the car's), right of it to the aim
// pad; one exactly on it to neither.
inline float PadSplitX() { return fightgeo::Cx() + fightgeo::Dx(10); }

struct PadReading {
    eng::Vec2 dir;
    eng::Vec2 knob;
    bool inside = false;
    float angle = 0;
};

inline PadReading ReadPad(const eng::Sprite* base, eng::Vec2 p, bool limit) {
    PadReading r;
    const eng::Vec2 b = base->getPosition();
    const float radius = base->getContentSize().width / 2 * fightgeo::UnitX();
    const eng::Vec2 v = p - b;
    const float len = v.length();
    r.angle = std::atan2(v.y, v.x);
    if (len < radius) {
        r.inside = true;
        r.knob = p;
        r.dir = {std::cos(r.angle), std::sin(r.angle)};
    } else {
        r.knob = b + v * (radius / len);
        r.dir = {v.x / radius, v.y / radius};
        if (limit) r.dir = {std::clamp(r.dir.x, -1.0f, 1.0f), std::clamp(r.dir.y, -1.0f, 1.0f)};
    }
    return r;
}
