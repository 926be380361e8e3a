/*
 * Cuts textured triangles until texel coordinate times area is small enough for the software
 * renderer's 32-bit arithmetic. A first pass returns with nothing changed if every triangle fits.
 * Otherwise a stack of pending triangles is worked through: those out of sight are dropped, those
 * that fit are kept, and the rest are halved and put back. Midpoints are appended to `vertices`,
 * so existing indices stay valid, and `indices` is replaced at the end.
 */
#include "engine/backends/sdl/SoftwareTriangles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

// A texel coordinate times the doubled area in device pixels stays under this: a quarter of
// what wraps (the renderer's area counts half pixels, four to a pixel).
constexpr double kMaxProduct = static_cast<double>(1u << 27);
// However a triangle is made, it is never cut into more than this many (a safety net for
// coordinates no picture has; beyond it the rest is left out rather than drawn wrong).
constexpr size_t kMaxTriangles = size_t{1} << 16;

using Triangle = std::array<int, 3>;

// Twice the signed area of the triangle: (0,0), (4,0), (0,3) gives 12. Worked in doubles so that
// large coordinates lose little precision.
double cross(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](float p, float q) { return (p + q) / 2; };
    // The sum is an int, so it cannot wrap, and halves round up: 255 and 0 give 128.
    auto midByte = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
    return {{mid(a.position.x, b.position.x), mid(a.position.y, b.position.y)},
            {midByte(a.color.r, b.color.r), midByte(a.color.g, b.color.g), midByte(a.color.b, b.color.b),
             midByte(a.color.a, b.color.a)},
            {mid(a.tex_coord.x, b.tex_coord.x), mid(a.tex_coord.y, b.tex_coord.y)}};
}

}  // namespace

void splitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int textureWidth,
                         int textureHeight, const SDL_FRect& visible, float pixelArea) {
    // With a 1024-pixel texture, uv up to 1 and two 500-pixel legs at a right angle, this is 1025
    // * 250000 = 256250000, over the limit of 134217728. Cut once, each half has 1025 * 125000 =
    // 128125000 and fits. A position that is not finite makes the comparison false, so such a
    // triangle goes on to shows().
    auto fits = [&](const Triangle& t) {
        double texel = 1;
        for (int i : t) {
            const SDL_FPoint& uv = vertices[static_cast<size_t>(i)].tex_coord;
            texel = std::max({texel, std::fabs(static_cast<double>(uv.x)) * textureWidth + 1,
                              std::fabs(static_cast<double>(uv.y)) * textureHeight + 1});
        }
        const double area = std::fabs(cross(vertices[static_cast<size_t>(t[0])].position,
                                            vertices[static_cast<size_t>(t[1])].position,
                                            vertices[static_cast<size_t>(t[2])].position)) *
                            pixelArea;
        return texel * area < kMaxProduct;
    };
    // Compares bounding boxes, so a triangle near a corner may be kept though none of it shows,
    // but one that shows is not lost. Positions that are not finite are refused, as no cutting
    // would make them fit.
    auto shows = [&](const Triangle& t) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (int i : t) {
            const SDL_FPoint& p = vertices[static_cast<size_t>(i)].position;
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return x1 >= visible.x && x0 <= visible.x + visible.w && y1 >= visible.y && y0 <= visible.y + visible.h;
    };

    bool allFit = true;
    for (size_t k = 0; k + 2 < indices.size() && allFit; k += 3)
        allFit = fits({indices[k], indices[k + 1], indices[k + 2]});
    if (allFit) return;

    std::vector<int> kept;
    std::vector<Triangle> pending;
    for (size_t k = 0; k + 2 < indices.size(); k += 3) pending.push_back({indices[k], indices[k + 1], indices[k + 2]});
    // The stack is taken from its back, so reversing it brings the first triangle out first; where
    // triangles overlap, the order decides what ends on top.
    std::reverse(pending.begin(), pending.end());  // drawn in their own order
    // Each cut adds one triangle to the total, so this bound also ends the loop.
    while (!pending.empty() && kept.size() / 3 + pending.size() < kMaxTriangles) {
        const Triangle t = pending.back();
        pending.pop_back();
        if (!shows(t)) continue;
        if (fits(t)) {
            kept.insert(kept.end(), t.begin(), t.end());
            continue;
        }
        // Across the longest edge, from its middle to the corner facing it.
        int longest = 0;
        // Below any squared length, so an edge is chosen even when all three have length zero.
        double most = -1;
        for (int e = 0; e < 3; ++e) {
            const SDL_FPoint& p = vertices[static_cast<size_t>(t[e])].position;
            const SDL_FPoint& q = vertices[static_cast<size_t>(t[(e + 1) % 3])].position;
            const double length = (static_cast<double>(q.x) - p.x) * (q.x - p.x) + (static_cast<double>(q.y) - p.y) * (q.y - p.y);
            if (length > most) {
                most = length;
                longest = e;
            }
        }
        const int a = t[longest], b = t[(longest + 1) % 3], c = t[(longest + 2) % 3];
        // Taken before the push, this is the index the midpoint will have.
        const int m = static_cast<int>(vertices.size());
        vertices.push_back(midpoint(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)]));
        pending.push_back({m, b, c});
        // Both halves keep the corner order of the whole, and they go on top of the stack, so they
        // are finished before the next triangle and keep its place in the drawing order.
        pending.push_back({a, m, c});
    }
    indices = std::move(kept);
}

}  // namespace eng
