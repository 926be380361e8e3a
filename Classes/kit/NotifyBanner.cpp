#include "kit/NotifyBanner.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/BitmapFont.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "kit/TimerScreen.h"

namespace {

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// A word of a text, with the width it ends at after each of its characters (a line's width is the
// sum of its characters' advances, so each character is measured once).
struct Word {
    std::string text;
    std::vector<size_t> ends;   // the byte after each character
    std::vector<float> widths;  // the word's width up to there
    float Width() const { return widths.empty() ? 0 : widths.back(); }
};
// The text's lines as it gives them, each a list of words.
using Paragraphs = std::vector<std::vector<Word>>;

Paragraphs ReadWords(const std::string& text, const eng::BitmapFont& font) {
    Paragraphs paragraphs(1);
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            paragraphs.emplace_back();
            ++at;
            continue;
        }
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        Word word;
        float width = 0;
        while (at < text.size() && text[at] != ' ' && text[at] != '\n') {
            size_t next = at + 1;
            while (next < text.size() && !StartsCharacter(text[next])) ++next;
            width += font.measure(text.substr(at, next - at)).width;
            word.text += text.substr(at, next - at);
            word.ends.push_back(word.text.size());
            word.widths.push_back(width);
            at = next;
        }
        paragraphs.back().push_back(std::move(word));
    }
    return paragraphs;
}

// The lines, each at most `limit` wide: broken between words, and inside a word only where the
// word alone is wider than a line (never inside a character, and never less than one on a line).
std::vector<std::string> BreakLines(const Paragraphs& paragraphs, float space, float limit) {
    std::vector<std::string> lines;
    for (const std::vector<Word>& words : paragraphs) {
        std::string line;
        float width = 0;
        for (const Word& word : words) {
            if (!line.empty() && width + space + word.Width() <= limit) {
                line += " " + word.text;
                width += space + word.Width();
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            // A word wider than a line goes over as many lines as it needs, each as full as it goes.
            size_t from = 0;
            float before = 0;
            size_t k = 0;
            while (word.Width() - before > limit) {
                size_t last = k;
                while (last + 1 < word.widths.size() && word.widths[last + 1] - before <= limit) ++last;
                lines.push_back(word.text.substr(from, word.ends[last] - from));
                from = word.ends[last];
                before = word.widths[last];
                k = last + 1;
            }
            line = word.text.substr(from);
            width = word.Width() - before;
        }
        lines.push_back(line);
    }
    return lines;
}

// As few lines as `limit` allows, of about equal width: the narrowest limit that needs no more of
// them.
std::string EvenLines(const std::string& text, float limit, const eng::BitmapFont& font) {
    const Paragraphs paragraphs = ReadWords(text, font);
    const float space = font.measure(" ").width;
    const size_t count = BreakLines(paragraphs, space, limit).size();
    float narrow = 0, wide = limit;
    for (int i = 0; i < 24; ++i) {
        const float mid = (narrow + wide) / 2;
        (BreakLines(paragraphs, space, mid).size() <= count ? wide : narrow) = mid;
    }
    std::string joined;
    for (const std::string& line : BreakLines(paragraphs, space, wide)) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

}  // namespace

NotifyBanner::NotifyBanner(const NotifyRow& row) : row_(row) {}

NotifyBanner::~NotifyBanner() = default;

void NotifyBanner::Create(eng::Node* layer, const DesignLayout& design) {
    design_ = design;
    asked_ = row_.Bar.Scale;
    Bar = KitNodes::Image(layer, row_.Bar, "BarMessage.png", design);
    Label = KitNodes::Text(layer, row_.Label, kFont, row_.LabelText, KitNodes::kMiddle, design);
    Bar->setOpacity(0);
    Label->setOpacity(0);
}

void NotifyBanner::Show(bool show) {
    using namespace eng;
    Bar->stopAllActions();
    Label->stopAllActions();
    if (show) {
        FitText();
        if (Countdown) Countdown->StartNotify();
        const Vec2 from = design_.FromCentre(0, row_.From);
        const Vec2 to = design_.FromCentre(0, row_.To);
        Bar->setOpacity(0);
        Label->setOpacity(0);
        Bar->setPosition(from);
        Label->setPosition(from);
        Bar->runAction(Spawn::create(FadeTo::create(kRiseTime, row_.BarOpacity), MoveTo::create(kRiseTime, to)));
        Label->runAction(Spawn::create(FadeTo::create(kRiseTime, row_.LabelOpacity), MoveTo::create(kRiseTime, to)));
    } else {
        Label->setBMFontFilePath(kFont);
        const Vec2 gone = design_.FromCentre(0, NotifyRow::kHideY);
        Bar->runAction(Spawn::create(FadeOut::create(kFallTime), MoveTo::create(kFallTime, gone)));
        Label->runAction(Spawn::create(FadeOut::create(kFallTime), MoveTo::create(kFallTime, gone)));
    }
}

void NotifyBanner::SetWidth(float barWidth) {
    asked_ = {barWidth, 1};
    design_.SetScale(Bar, asked_.x, asked_.y);
}

void NotifyBanner::Tell(float barWidth, const std::string& text, const char* font) {
    SetWidth(barWidth);
    Label->setString(text);
    if (font) Label->setBMFontFilePath(font);
    Show(true);
}

void NotifyBanner::FitText() {
    design_.SetScale(Bar, asked_.x, asked_.y);
    const eng::Size image = Bar->getContentSize();
    // The label's design scale: its text's size in design units.
    const float across = Label->getScaleX() / design_.UnitX(), up = Label->getScaleY() / design_.UnitY();
    if (image.width <= 0 || image.height <= 0 || across <= 0 || up <= 0) return;
    float width = Label->getContentSize().width * across;
    if (width + 2 * kEdge <= image.width * asked_.x && Label->getContentSize().height * up <= image.height * asked_.y)
        return;
    const float widest = DesignLayout::kDesignWidth - 2 * kFrameEdge;
    if (width + 2 * kPad > widest) {
        Label->setString(EvenLines(Label->getString(), (widest - 2 * kPad) / across, Label->font()));
        width = Label->getContentSize().width * across;
    }
    const float height = Label->getContentSize().height * up;
    design_.SetScale(Bar, std::max(asked_.x, std::min(width + 2 * kPad, widest) / image.width),
                     std::max(asked_.y, (height + 2 * kPadUp) / image.height));
}
