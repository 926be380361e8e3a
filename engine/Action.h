#pragma once

#include "engine/Ref.h"

namespace eng {

class Node;

// A timed change of a node. The engine advances every running action once per frame by the whole
// frame time (in double); a long frame completes every step it covers, in order, carrying the
// leftover time into the next step.
class Action : public Ref {
public:
    // A fresh copy with no run state (used when a kept action is started while already running).
    virtual Action* clone() const = 0;
    // Total length in seconds (0 for instant actions; infinite for repeat-forever).
    virtual double duration() const = 0;

    // Binds to a node and reads start values; called at the action's first step.
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time left over once the action is done (0 while running).
    virtual double step(double dt) = 0;
    // Called once when the action ends or is stopped (blink restores visibility here).
    virtual void stop();

    bool isDone() const { return done_; }
    bool isStarted() const { return target_ != nullptr; }
    Node* getTarget() const { return target_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    bool done_ = false;
};

}  // namespace eng
