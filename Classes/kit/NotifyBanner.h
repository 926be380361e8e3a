#pragma once

#include <string>

#include "engine/base/Geometry.h"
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
// Every text reads inside its bar: one that would run past the bar the screen asked for gets a bar
// as wide as it needs, up to the frame's width less an edge, and one wider still is broken into
// lines of about equal width on a bar high enough for them.
class NotifyBanner {
public:
    static constexpr const char* kFont = "fonts/GrayFont.fnt";
    static constexpr double kRiseTime = 0.25;
    static constexpr double kFallTime = 0.2;
    // Design units. A text whose ends keep kEdge from the bar's ends reads inside it and keeps the
    // bar it was given; a bar fitted to a text keeps kPad (across) and kPadUp (up) about it, and
    // stays kFrameEdge inside the frame's sides.
    static constexpr float kEdge = 12;
    static constexpr float kPad = 30;
    static constexpr float kPadUp = 12;
    static constexpr float kFrameEdge = 30;

    explicit NotifyBanner(const NotifyRow& row);
    ~NotifyBanner();
    NotifyBanner(const NotifyBanner&) = delete;
    NotifyBanner& operator=(const NotifyBanner&) = delete;

    void Create(eng::Node* layer, const DesignLayout& design = DesignLayout::Current());
    // Showing again while shown starts the rise and the countdown again.
    void Show(bool show);
    // The bar at design scale (barWidth, 1) for the texts shown from now on (a text too wide for
    // it gets a wider bar for its show only).
    void SetWidth(float barWidth);
    // Shows `text` on a bar of design scale (barWidth, 1), in `font` (null: the label's own).
    void Tell(float barWidth, const std::string& text, const char* font = nullptr);

    // The screen's timekeeping counts the banner down and hides it (TimerScreen's notify limit).
    TimerScreen* Countdown = nullptr;

    eng::RefPtr<eng::Sprite> Bar;
    eng::RefPtr<eng::Label> Label;

private:
    // The bar the screen asked for, widened (or the text broken into lines) so the text reads
    // inside it.
    void FitText();

    const NotifyRow& row_;
    DesignLayout design_{{0, 0}, {DesignLayout::kDesignWidth, DesignLayout::kDesignHeight}};
    eng::Vec2 asked_{1, 1};  // the bar's design scale as the screen last set it
};
