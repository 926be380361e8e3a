#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "kit/DesignLayout.h"

namespace eng {
class Node;
}

// Design scales of a pop: the panel grows to First, then settles to Second and rests at Rest.
struct PopScales {
    eng::Vec2 First, Second, Rest;
    // h, 0.85 h, 0.92 h: the message box of most screens.
    static PopScales Of(float h) { return {{h, h}, {0.85f * h, 0.85f * h}, {0.92f * h, 0.92f * h}}; }
};

// How popups and message boxes appear and go: a quick fade and grow, the contents shown at the
// peak, two settling steps; going, a quick fade and shrink to nothing. Each start stops what the
// panel was still running, so a close that is overtaken by an open never hides the new panel.
class PopInEffect {
public:
    static constexpr double kGrowTime = 0.07;
    static constexpr double kSettleTime = 0.03;
    static constexpr double kRestTime = 0.02;
    static constexpr double kShrinkTime = 0.02;

    // Shows the panel and pops it in; `showContents` runs when it has grown.
    static void Open(eng::Node* panel, const PopScales& scales, std::function<void()> showContents,
                     const DesignLayout& design = DesignLayout::Current());
    // Shrinks the panel away (the caller has hidden its contents); `gone` runs at the end.
    static void Close(eng::Node* panel, std::function<void()> gone);
};
