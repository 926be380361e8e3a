#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Fades from the current opacity to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    Action* clone() const override;

private:
    explicit FadeIn(double d) : FadeTo(d, 255) {}
};

}  // namespace eng
