#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {

// Sets the node's visibility to false at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Action* clone() const override { return create(); }

private:
    Hide() = default;
    void execute() override;
};

}  // namespace eng
