#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {

// Tints from the colour at the first step to a colour; each channel is interpolated like a fade
// (truncated), the last step sets the end exactly.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(double duration, Color3B color) { return create(duration, color.r, color.g, color.b); }
    Action* clone() const override;
    void start(Node* target) override;

protected:
    TintTo(double d, int r, int g, int b) : ActionInterval(d), arg_{r, g, b} {}
    void update(double t) override;

    int arg_[3];
    int start_[3] = {255, 255, 255};
    int end_[3] = {255, 255, 255};
};

}  // namespace eng
