/*
 * Builds and copies a fade to opacity 0, so copying needs only the duration.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(double duration) {
    auto* a = new FadeOut(duration);
    a->autorelease();
    return a;
}

Action* FadeOut::clone() const { return create(duration_); }

}  // namespace eng
