#pragma once

#include "kit/DesignLayout.h"

// The fight measures in design units of the 1334 x 768 frame: n units across are n x W / 1334
// screen points, n units up n x H / 768. These read the running director's visible area.
namespace fightgeo {

inline float UnitX() { return DesignLayout::Current().UnitX(); }
inline float UnitY() { return DesignLayout::Current().UnitY(); }
// n design units across and up, in screen points.
inline float Dx(float n) { return n * UnitX(); }
inline float Dy(float n) { return n * UnitY(); }
// The visible centre.
inline float Cx() { return DesignLayout::Current().Centre().x; }
inline float Cy() { return DesignLayout::Current().Centre().y; }

}  // namespace fightgeo
