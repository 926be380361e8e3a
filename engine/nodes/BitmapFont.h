#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// A bitmap font in the text ".fnt" format: one line height, glyphs with their page rectangles and
// advances, and page image names. A missing or unreadable file gives the built-in font.
class BitmapFont {
public:
    struct Glyph {
        int id = 0;
        Rect source;      // in the page image, top-left origin as in the file
        float xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };

    // The built-in font: fixed cells of kBuiltInCellWidth x kBuiltInLineHeight for ASCII 32..126,
    // each drawn from a 5 x 7 bitmap scaled by kBuiltInScale with its top-left corner at
    // kBuiltInGlyphOrigin inside the cell (top-left origin). It has no page image.
    static constexpr int kBuiltInGlyphColumns = 5;
    static constexpr int kBuiltInGlyphRows = 7;
    static constexpr int kBuiltInScale = 2;
    static constexpr int kBuiltInCellWidth = 16;
    static constexpr int kBuiltInLineHeight = 24;
    static constexpr Vec2 kBuiltInGlyphOrigin{3, 4};

    // A font's numbers are held to this much either way (a glyph's place in its page, its size,
    // offsets and advance, the line height and base): a page is a picture of at most 8192 pixels
    // a side, and within it every sum made of them while a text is laid out stays far from
    // overflowing.
    static constexpr int kMetricLimit = 8192;

    // nullptr when the text is not a .fnt file (no `common` line with a line height, or a line
    // whose numbers do not read). Unknown lines and keys are skipped; CRLF endings are fine. A
    // number beyond kMetricLimit is held to it (a glyph's place and size to 0 .. kMetricLimit), and
    // `problem`, when given, then says how many were and where the first was.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& name,
                                             std::string* problem = nullptr);
    static std::shared_ptr<BitmapFont> builtIn();
    // Rows of the built-in bitmap of a character, top row first; bit 4 is the leftmost column.
    // Characters outside 32..126 give the bitmap of '?'.
    static std::array<uint8_t, kBuiltInGlyphRows> builtInGlyphBits(int codepoint);

    const std::string& name() const { return name_; }
    // A number no other font made in this run has (a font read again after a purge gets a new
    // one), so what is drawn from a font can be cached under it.
    uint64_t serial() const { return serial_; }
    bool isBuiltIn() const { return builtIn_; }
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    // Page file names as the file gives them (relative to the font's folder).
    const std::vector<std::string>& pages() const { return pages_; }
    // The pages the file names that a glyph is on, in order: those its texts are drawn from (a
    // page no glyph uses is never loaded).
    const std::vector<int>& usedPages() const { return usedPages_; }
    // A page's asset name: the font's folder followed by the page file ("fonts/a.fnt", page
    // "a.png" -> "fonts/a.png"). Empty for a page the file does not name.
    std::string pageAsset(int page) const;
    // The glyph of a code point; the built-in font answers '?' for characters it lacks, a file
    // font nullptr.
    const Glyph* glyph(int codepoint) const;

    // Box of a text with "\n" lines: as wide as the widest line (the sum of its advances, UTF-8
    // decoded, characters without a glyph adding nothing), as high as the lines; "" is 0 x 0.
    Size measure(const std::string& text) const;

    // Code points of UTF-8 text; a byte that does not start a valid sequence gives U+FFFD.
    static std::vector<int> decodeUtf8(const std::string& text);

private:
    static uint64_t nextSerial();

    uint64_t serial_ = nextSerial();
    std::string name_;
    bool builtIn_ = false;
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<std::string> pages_;
    std::vector<int> usedPages_;
    std::map<int, Glyph> glyphs_;
};

}  // namespace eng
