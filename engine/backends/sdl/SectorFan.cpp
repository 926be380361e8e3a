#include "engine/backends/sdl/SectorFan.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from `c` at `degrees` (clockwise from up) leaves the rectangle.
Vec2 rimPoint(const Rect& r, Vec2 c, float degrees) {
    const float rad = degrees * kPi / 180.0f;
    const float dx = std::sin(rad);
    const float dy = std::cos(rad);
    float t = 1e30f;
    if (dx > 1e-7f) t = std::min(t, (r.maxX() - c.x) / dx);
    if (dx < -1e-7f) t = std::min(t, (c.x - r.minX()) / -dx);
    if (dy > 1e-7f) t = std::min(t, (r.maxY() - c.y) / dy);
    if (dy < -1e-7f) t = std::min(t, (c.y - r.minY()) / -dy);
    return {c.x + dx * t, c.y + dy * t};
}

// The angle of a point seen from `c`, clockwise from up, in [0, 360).
float angleOf(Vec2 c, Vec2 p) {
    float a = std::atan2(p.x - c.x, p.y - c.y) * 180.0f / kPi;
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

std::vector<Vec2> sectorFan(const Rect& r, Vec2 centre, float fromDegrees, float toDegrees) {
    std::vector<Vec2> out;
    float from = std::clamp(fromDegrees, 0.0f, 360.0f);
    float to = std::clamp(toDegrees, 0.0f, 360.0f);
    if (to <= from || r.size.width <= 0 || r.size.height <= 0) return out;
    const Vec2 c{std::clamp(centre.x, r.minX(), r.maxX()), std::clamp(centre.y, r.minY(), r.maxY())};
    out.push_back(c);
    out.push_back(rimPoint(r, c, from));
    // The corners clockwise from up: top-right, bottom-right, bottom-left, top-left.
    const Vec2 corners[4] = {{r.maxX(), r.maxY()}, {r.maxX(), r.minY()}, {r.minX(), r.minY()},
                             {r.minX(), r.maxY()}};
    for (const Vec2& corner : corners) {
        if (corner == c) continue;
        const float a = angleOf(c, corner);
        if (a > from && a < to) out.push_back(corner);
    }
    out.push_back(rimPoint(r, c, to));
    return out;
}

std::vector<Vec2> sectorFan(const Rect& r, float fromDegrees, float toDegrees) {
    return sectorFan(r, {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2}, fromDegrees, toDegrees);
}

}  // namespace eng
