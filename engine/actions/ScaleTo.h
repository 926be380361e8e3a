#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Scales from the scale at the first step to the given factors (one for both axes, or two).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    Action* clone() const override;
    void start(Node* target) override;

protected:
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), argX_(sx), argY_(sy) {}
    void update(double t) override;

    float argX_, argY_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

}  // namespace eng
