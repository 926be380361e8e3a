#pragma once

#include <memory>
#include <string>

#include "engine/nodes/Node.h"

namespace eng {

class BitmapFont;

// A bitmap-font label: text with "\n" lines, left-aligned in a box as wide as the widest line and
// as high as the lines (its content size). Anchor (0.5, 0.5). The font can be changed at any time;
// neither a new text nor a new font touches position, anchor, scale, rotation, opacity or
// visibility. A font file that is missing gives the built-in font (the name is kept).
class Label : public Node {
public:
    // An empty font name means the built-in font.
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text);
    static Label* create(const std::string& text);
    Label();
    const char* kindName() const override { return "Label"; }
    // `text="..." font=...` ("\n" written as \n so the dump keeps one node a line).
    std::string describe() const override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setBMFontFilePath(const std::string& fontFile);
    const std::string& getBMFontFilePath() const { return fontFile_; }
    const BitmapFont& font() const { return *font_; }

    void draw(Canvas& canvas, const Affine& transform) override;

private:
    void measure();

    std::string text_;
    std::string fontFile_;
    std::shared_ptr<BitmapFont> font_;
};

}  // namespace eng
