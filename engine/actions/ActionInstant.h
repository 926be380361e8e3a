#pragma once

#include "engine/actions/Action.h"

namespace eng {

// An action without duration: it does its work in its first step and passes the whole step on.
class ActionInstant : public Action {
public:
    double duration() const override { return 0; }
    double step(double dt) override;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;
};

}  // namespace eng
