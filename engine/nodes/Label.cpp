#include "engine/nodes/Label.h"

#include "engine/nodes/BitmapFont.h"
#include "engine/nodes/Canvas.h"
#include "engine/Engine.h"
#include "engine/platform/Resources.h"

namespace eng {

namespace {

std::shared_ptr<BitmapFont> lookUpFont(const std::string& fontFile) {
    std::shared_ptr<BitmapFont> font;
    if (!fontFile.empty())
        if (Engine* e = Engine::current()) font = e->resources().font(fontFile);
    return font ? font : BitmapFont::builtIn();
}

}  // namespace

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text) {
    Label* label = makeAutoreleased<Label>();
    label->fontFile_ = fontFile;
    label->font_ = lookUpFont(fontFile);
    label->text_ = text;
    label->measure();
    return label;
}

Label* Label::create(const std::string& text) { return createWithBMFont("", text); }

Label::Label() : font_(BitmapFont::builtIn()) { anchor_ = {0.5f, 0.5f}; }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    measure();
}

void Label::setBMFontFilePath(const std::string& fontFile) {
    fontFile_ = fontFile;
    font_ = lookUpFont(fontFile);
    measure();
}

void Label::measure() { setContentSize(font_->measure(text_)); }

void Label::draw(Canvas& canvas, const Affine& transform) {
    if (!text_.empty()) canvas.drawText(*font_, text_, transform, opacity_, color_);
}

std::string Label::describe() const {
    std::string out = "text=\"";
    for (char c : text_) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') (out += '\\') += c;
        else out += c;
    }
    out += "\" font=";
    out += fontFile_.empty() ? "builtin" : fontFile_;
    return out;
}

}  // namespace eng
