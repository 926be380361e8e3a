#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Blinks n times over d: d is cut into n slices, in each the node is hidden for the first half and
// visible for the second. A setVisible meanwhile holds until the next step. When the blink ends or
// is stopped the node gets back the visibility it had at the blink's first step.
class Blink : public ActionInterval {
public:
    static Blink* create(double duration, int times);
    Action* clone() const override;
    void start(Node* target) override;
    void stop() override;

private:
    Blink(double d, int times) : ActionInterval(d), times_(times) {}
    void update(double t) override;

    int times_;
    bool original_ = true;
    bool restorePending_ = false;
};

}  // namespace eng
