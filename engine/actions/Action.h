#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// A timed change of a node. The engine advances every running action once per frame by the whole
// frame time (in double); a long frame completes every step it covers, in order, carrying the
// leftover time into the next step.
//
// Run protocol (the action manager and the composite actions follow it): start(target) at the
// action's first step (to-actions read their start values there), then step(dt) until isDone(),
// then stop() once. stop() is also how a running action is cut short; composites check after every
// child step whether they were stopped meanwhile (a call-back stopping its own node) and return at
// once, so the rest of a stopped sequence never runs.
class Action : public Ref {
public:
    // A fresh copy with no run state (used when a kept action is started while already running).
    virtual Action* clone() const = 0;
    // Total length in seconds (0 for instant actions; infinite for repeat-forever).
    virtual double duration() const = 0;

    // Binds to a node and resets the run state; called at the action's first step.
    virtual void start(Node* target);
    // Advances by dt seconds; once the action is done, returns the time left over (0 while running).
    virtual double step(double dt) = 0;
    // Called once when the action ends or is stopped (blink restores visibility here).
    virtual void stop();

    bool isDone() const { return done_; }
    bool isStopped() const { return stopped_; }
    bool isStarted() const { return target_ != nullptr; }
    Node* getTarget() const { return target_; }
    // Running on a node, or a member of a composite action: starting it again runs a copy.
    bool isInUse() const { return running_ || owned_; }

protected:
    Action() = default;
    // A composite takes `child` as its member (a copy when the child is already in use elsewhere).
    static Action* adopt(Action* child);

    Node* target_ = nullptr;
    bool done_ = false;
    bool stopped_ = false;

private:
    friend class ActionManager;
    bool running_ = false;  // registered in the action manager
    bool owned_ = false;    // member of a composite
};

}  // namespace eng
