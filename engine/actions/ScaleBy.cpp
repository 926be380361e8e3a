/*
 * Turns scale factors into end scales when the action starts.
 */
#include "engine/actions/ScaleBy.h"

namespace eng {

ScaleBy* ScaleBy::create(double duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    auto* a = new ScaleBy(duration, factorX, factorY);
    a->autorelease();
    return a;
}

Action* ScaleBy::clone() const { return create(duration_, argX_, argY_); }

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    // Needs the start scale from ScaleTo::start: 1.5 with factor 2 ends at 3, while 0 stays 0.
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

}  // namespace eng
