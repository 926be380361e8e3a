#pragma once

#include <SDL.h>

namespace eng {

class BitmapFont;

// The built-in font's glyph bitmap as a white ARGB surface whose alpha is the glyph coverage, laid
// out as its glyph rectangles say. The caller frees it. nullptr when the font has no bitmap.
SDL_Surface* builtInFontAtlasSurface(const BitmapFont& font);

}  // namespace eng
