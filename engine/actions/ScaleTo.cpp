/*
 * Interpolates a node's two scale axes from the values read in start to their ends.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo(duration, scaleX, scaleY);
    a->autorelease();
    return a;
}

Action* ScaleTo::clone() const { return create(duration_, argX_, argY_); }

void ScaleTo::start(Node* target) {
    ActionInterval::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // ScaleBy overwrites these ends after calling this method, so update must use them and not the
    // arguments.
    endX_ = argX_;
    endY_ = argY_;
}

void ScaleTo::update(double t) {
    if (t >= 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    // The axes run independently: X from 1 to 3 and Y from 1 to 2 give 2 and 1.5 at t 0.5.
    target_->setScale(static_cast<float>(startX_ + (endX_ - startX_) * t),
                      static_cast<float>(startY_ + (endY_ - startY_) * t));
}

}  // namespace eng
