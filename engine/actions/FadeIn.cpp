/*
 * Builds and copies a fade whose end is fixed, so copying needs only the duration.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(double duration) {
    auto* a = new FadeIn(duration);
    a->autorelease();
    return a;
}

Action* FadeIn::clone() const { return create(duration_); }

}  // namespace eng
