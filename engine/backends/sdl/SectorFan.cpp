#include "engine/backends/sdl/SectorFan.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Where a ray from the midpoint at `degrees` (clockwise from up) leaves the rectangle.
Vec2 rimPoint(const Rect& r, float degrees) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float dx = std::sin(rad);
    const float dy = std::cos(rad);
    const float hw = r.size.width / 2, hh = r.size.height / 2;
    const Vec2 c{r.minX() + hw, r.minY() + hh};
    float t = 1e30f;
    if (std::fabs(dx) > 1e-7f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-7f) t = std::min(t, hh / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

std::vector<Vec2> sectorFan(const Rect& r, float fromDegrees, float toDegrees) {
    std::vector<Vec2> out;
    float from = std::clamp(fromDegrees, 0.0f, 360.0f);
    float to = std::clamp(toDegrees, 0.0f, 360.0f);
    if (to <= from || r.size.width <= 0 || r.size.height <= 0) return out;
    const float hw = r.size.width / 2, hh = r.size.height / 2;
    out.push_back({r.minX() + hw, r.minY() + hh});
    out.push_back(rimPoint(r, from));
    // The corners' angles, clockwise from up: top-right, bottom-right, bottom-left, top-left.
    const float a = std::atan2(hw, hh) * 180.0f / 3.14159265358979f;
    const float corners[4] = {a, 180.0f - a, 180.0f + a, 360.0f - a};
    const Vec2 cornerPts[4] = {{r.maxX(), r.maxY()}, {r.maxX(), r.minY()}, {r.minX(), r.minY()},
                               {r.minX(), r.maxY()}};
    for (int i = 0; i < 4; ++i)
        if (corners[i] > from && corners[i] < to) out.push_back(cornerPts[i]);
    out.push_back(rimPoint(r, to));
    return out;
}

}  // namespace eng
