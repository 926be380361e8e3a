/*
 * Turns the bitmaps that BitmapFont::builtInGlyphBits gives into pixels in two ways: one function
 * builds a new surface holding a grid of cells for characters 32 to 126, the other writes a string
 * onto a surface the caller already has. Both walk a glyph's bits row by row and fill a square for
 * each set bit through plot(). Neither keeps any state between calls.
 */
#include "engine/backends/sdl/BuiltInFontAtlas.h"

#include "engine/nodes/BitmapFont.h"

namespace eng {

namespace {

constexpr int kCellsPerRow = 16;

void plot(SDL_Surface* s, int x0, int y0, int scale, Uint32 pixel) {
    SDL_Rect r{x0, y0, scale, scale};
    SDL_FillRect(s, &r, pixel);
}

}  // namespace

SDL_Surface* builtInFontAtlasSurface(const BitmapFont& font) {
    (void)font;
    constexpr int cellW = BitmapFont::kBuiltInCellWidth, cellH = BitmapFont::kBuiltInLineHeight;
    constexpr int glyphs = 126 - 32 + 1;
    // Rounds up so that a part-filled last row gets its cells: 95 glyphs make (95 + 15) / 16 = 6
    // rows.
    constexpr int rows = (glyphs + kCellsPerRow - 1) / kCellsPerRow;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCellsPerRow * cellW, rows * cellH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    const Uint32 ink = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    // The built-in font stands in for the game's fonts over stand-in pictures of any colour: a
    // one-pixel black shadow below and right of every stroke (in the cell's margin) keeps it
    // readable on all of them, pale ones and the text's own colour included, as the figures' name
    // labels are. A tint colours the strokes, not the shadow.
    const Uint32 shadow = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    const int scale = BitmapFont::kBuiltInScale;
    static_assert(BitmapFont::kBuiltInGlyphOrigin.x + BitmapFont::kBuiltInGlyphColumns * BitmapFont::kBuiltInScale < cellW &&
                      BitmapFont::kBuiltInGlyphOrigin.y + BitmapFont::kBuiltInGlyphRows * BitmapFont::kBuiltInScale < cellH,
                  "the shadow fits in the cell's margin");
    // plot() overwrites, so all shadows must be down before any ink; in one pass the shadow of a
    // stroke would cut into the ink to its right and below.
    for (const bool shadowPass : {true, false}) {
        for (int c = 32; c <= 126; ++c) {
            const int cell = c - 32;
            // For 'A' (65) the cell is 33, which is column 33 % 16 = 1 and row 33 / 16 = 2.
            const int ox = cell % kCellsPerRow * cellW + static_cast<int>(BitmapFont::kBuiltInGlyphOrigin.x);
            const int oy = cell / kCellsPerRow * cellH + static_cast<int>(BitmapFont::kBuiltInGlyphOrigin.y);
            const int shift = shadowPass ? 1 : 0;
            // The leftmost column is the highest bit: with five columns, column 0 tests bit 4.
            const auto bits = BitmapFont::builtInGlyphBits(c);
            for (int r = 0; r < BitmapFont::kBuiltInGlyphRows; ++r)
                for (int col = 0; col < BitmapFont::kBuiltInGlyphColumns; ++col)
                    if (bits[static_cast<size_t>(r)] & (1u << (BitmapFont::kBuiltInGlyphColumns - 1 - col)))
                        plot(s, ox + col * scale + shift, oy + r * scale + shift, scale, shadowPass ? shadow : ink);
        }
    }
    return s;
}

void writeTinyText(SDL_Surface* dst, const std::string& text, int x, int y, int maxWidth, int maxHeight,
                   int scale, Color3B color, Uint8 alpha) {
    const int advance = (BitmapFont::kBuiltInGlyphColumns + 1) * scale;
    const int lineH = (BitmapFont::kBuiltInGlyphRows + 2) * scale;
    // Written, not blended: the alpha given here replaces the surface's own under each stroke.
    const Uint32 ink = SDL_MapRGBA(dst->format, color.r, color.g, color.b, alpha);
    int cx = x, cy = y;
    for (int cp : BitmapFont::decodeUtf8(text)) {
        // At scale 1 a glyph advances 6, so a width of 20 takes three and wraps the fourth (18 + 6
        // > 20). The cx > x test lets every line take at least one glyph, however narrow the
        // width.
        if (cp == '\n' || (cx + advance > x + maxWidth && cx > x)) {
            cx = x;
            cy += lineH;
            if (cp == '\n') continue;
        }
        // Tested after the wrap, when cy is final for this glyph; cy only grows, so nothing later
        // could fit either.
        if (cy + lineH > y + maxHeight) return;
        const auto bits = BitmapFont::builtInGlyphBits(cp);
        for (int r = 0; r < BitmapFont::kBuiltInGlyphRows; ++r)
            for (int col = 0; col < BitmapFont::kBuiltInGlyphColumns; ++col)
                if (bits[static_cast<size_t>(r)] & (1u << (BitmapFont::kBuiltInGlyphColumns - 1 - col)))
                    plot(dst, cx + col * scale, cy + r * scale, scale, ink);
        cx += advance;
    }
}

}  // namespace eng
