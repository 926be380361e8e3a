#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "kit/DesignLayout.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng
struct NotifyRow;
class TimerScreen;

// A line of text on a bar that rises from below the centre and, after the screen's notify time,
// falls away again. The caller sets the text (and may change the font or the bar's width) first.
class NotifyBanner {
public:
    static constexpr const char* kFont = "fonts/GrayFont.fnt";
    static constexpr double kRiseTime = 0.25;
    static constexpr double kFallTime = 0.2;

    explicit NotifyBanner(const NotifyRow& row);
    ~NotifyBanner();
    NotifyBanner(const NotifyBanner&) = delete;
    NotifyBanner& operator=(const NotifyBanner&) = delete;

    void Create(eng::Node* layer, const DesignLayout& design = DesignLayout::Current());
    // Showing again while shown starts the rise and the countdown again.
    void Show(bool show);
    // Shows `text` in `font` on a bar of design scale (barWidth, 1).
    void Tell(float barWidth, const std::string& text, const char* font);

    // The screen's timekeeping counts the banner down and hides it (TimerScreen's notify limit).
    TimerScreen* Countdown = nullptr;

    eng::RefPtr<eng::Sprite> Bar;
    eng::RefPtr<eng::Label> Label;

private:
    const NotifyRow& row_;
    DesignLayout design_{{0, 0}, {DesignLayout::kDesignWidth, DesignLayout::kDesignHeight}};
};
