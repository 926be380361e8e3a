#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Fades from the opacity at the first step to `opacity` (0 to 255). Each step sets
// start + (end - start) * t truncated to an integer; the last step sets the end exactly. Fades
// never change visibility.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, int opacity);
    Action* clone() const override;
    void start(Node* target) override;

protected:
    FadeTo(double d, int opacity) : ActionInterval(d), end_(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity) {}
    void update(double t) override;

    int start_ = 255;
    int end_;
};

}  // namespace eng
