#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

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

    // nullptr when the text is not a .fnt file.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& name);
    static std::shared_ptr<BitmapFont> builtIn();

    const std::string& name() const { return name_; }
    bool isBuiltIn() const { return builtIn_; }
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    const std::vector<std::string>& pages() const { return pages_; }
    const Glyph* glyph(int codepoint) const;

    // Box of a text with "\n" lines: as wide as the widest line, as high as the lines.
    Size measure(const std::string& text) const;

private:
    std::string name_;
    bool builtIn_ = false;
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<std::string> pages_;
    std::map<int, Glyph> glyphs_;
};

}  // namespace eng
