#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

class Node;

// Calls a function. The call may stop all actions of its node, or remove its node or an ancestor:
// the node stays alive until the call returns and the rest of the sequence never runs.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // The node that runs the action is passed in.
    static CallFunc* create(std::function<void(Node*)> fn);
    Action* clone() const override;

private:
    CallFunc() = default;
    void execute() override;

    std::function<void()> fn_;
    std::function<void(Node*)> fnNode_;
};

}  // namespace eng
