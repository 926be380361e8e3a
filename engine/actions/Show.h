#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {

// Sets the node's visibility to true at once.
class Show : public ActionInstant {
public:
    static Show* create();
    Action* clone() const override { return create(); }

private:
    Show() = default;
    void execute() override;
};

}  // namespace eng
