/*
 * Interpolates the three colour channels as integers from the colour read in start to their ends.
 */
#include "engine/actions/TintTo.h"

#include "engine/nodes/Node.h"

namespace eng {

TintTo* TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo(duration, r, g, b);
    a->autorelease();
    return a;
}

Action* TintTo::clone() const {
    // The casts lose nothing here, as create took these values as uint8_t. The fields are int
    // because TintBy stores deltas in them, which may be negative.
    return create(duration_, static_cast<uint8_t>(arg_[0]), static_cast<uint8_t>(arg_[1]),
                  static_cast<uint8_t>(arg_[2]));
}

void TintTo::start(Node* target) {
    ActionInterval::start(target);
    Color3B c = target->getColor();
    start_[0] = c.r;
    start_[1] = c.g;
    start_[2] = c.b;
    for (int i = 0; i < 3; ++i) end_[i] = arg_[i];
}

void TintTo::update(double t) {
    int v[3];
    for (int i = 0; i < 3; ++i) {
        // From 255 to 0, t 0.5 gives 127.5, cut to 127.
        v[i] = t >= 1 ? end_[i] : static_cast<int>(start_[i] + (end_[i] - start_[i]) * t);
        // Clamped before the narrowing below, which would wrap values outside the range.
        v[i] = v[i] < 0 ? 0 : v[i] > 255 ? 255 : v[i];
    }
    target_->setColor(Color3B{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])});
}

}  // namespace eng
