#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Fades from the current opacity to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    Action* clone() const override;

private:
    explicit FadeOut(double d) : FadeTo(d, 0) {}
};

}  // namespace eng
