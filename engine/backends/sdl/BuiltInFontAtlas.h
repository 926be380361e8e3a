#pragma once

#include <string>

#include <SDL.h>

#include "engine/base/Geometry.h"

namespace eng {

class BitmapFont;

// The built-in font's glyph bitmaps as a white ARGB surface whose alpha is the glyph, laid out as
// the font's glyph rectangles say (16 cells a row). The caller frees it.
SDL_Surface* builtInFontAtlasSurface(const BitmapFont& font);

// Writes text straight from the built-in 5 x 7 bitmaps onto a surface (one bitmap pixel is
// `scale` surface pixels, 6 x 9 cells), starting at (x, y) top-left and wrapping at `maxWidth`;
// lines that would pass `maxHeight` are left out. For the names written on placeholders.
void writeTinyText(SDL_Surface* dst, const std::string& text, int x, int y, int maxWidth, int maxHeight,
                   int scale, Color3B color, Uint8 alpha = 255);

}  // namespace eng
