#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// The outline of the part of a rectangle swept by a ray from `centre` (a point of the rectangle),
// turning clockwise from 12 o'clock between two angles (degrees). First point: the centre; then the
// rim points in clockwise order, the rectangle's corners included, so the triangles (0, i, i+1)
// cover the sector exactly. Fewer than three points when the sector is empty.
std::vector<Vec2> sectorFan(const Rect& rect, Vec2 centre, float fromDegrees, float toDegrees);
// About the rectangle's middle.
std::vector<Vec2> sectorFan(const Rect& rect, float fromDegrees, float toDegrees);

}  // namespace eng
