#pragma once

#include "engine/actions/Action.h"

namespace eng {

// An action with a duration that interpolates linearly in time: update(t) with t from 0 to 1. The
// step that reaches the duration calls update(1) exactly (so end values are exact) and hands the
// leftover time back. A duration of 0 completes in its first step.
class ActionInterval : public Action {
public:
    double duration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double duration) : duration_(duration < 0 ? 0 : duration) {}
    virtual void update(double t) = 0;

    double duration_;
    double elapsed_ = 0;
};

}  // namespace eng
