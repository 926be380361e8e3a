#pragma once

#include <vector>

#include <SDL.h>

namespace eng {

// SDL 2.26's software renderer fills a textured triangle with 32-bit products of a texel
// coordinate and the triangle's area (in half pixels): past 2^31 they wrap and it reads outside
// the picture, from about 730 pixels of a 1024-pixel picture, 400 of a 4096-pixel one. This cuts
// each triangle of `indices` too large for its texels in two across its longest edge, again until
// none is, and leaves out those wholly outside `visible` (SDL coordinates). `pixelArea` is how
// many device pixels a square of the coordinates covers (the renderer's scales multiplied).
// Triangles small enough, the usual ones, are kept as they are.
void splitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int textureWidth,
                         int textureHeight, const SDL_FRect& visible, float pixelArea);

}  // namespace eng
