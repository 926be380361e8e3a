#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Action;
class Node;

// One running action of a node.
struct ActionEntry {
    Action* action = nullptr;  // retained
    Node* node = nullptr;
    uint64_t startFrame = 0;   // frame in which it was started: it first steps in a later one
    bool started = false;
    bool dead = false;         // finished or stopped; dropped at the end of the phase
};

// Phase 2 of the frame: every running action advances once by the whole dt, in start order over
// all nodes. An action started in frame N takes its first step in frame N+1, or in the first frame
// after its node is in the running scene and not paused (a node that entered in frame M steps from
// M+1). After the engine's actions, the registered animation clocks (skeleton nodes) advance, in
// registration order.
class ActionManager {
public:
    explicit ActionManager(const uint64_t& frameCounter) : frame_(frameCounter) {}
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Returns the action that runs (a copy when `action` is already in use).
    Action* addAction(Action* action, Node* node);
    void removeAllActionsFromNode(Node* node);
    void removeAction(Action* action, Node* node);
    size_t runningActionCount() const;

    void addAnimationClock(Node* node);
    void removeAnimationClock(Node* node);

    // Phase 2.
    void update(double dt);

    // While phase 2 steps a run (an action the game started, with everything inside it): that
    // run, and whether this is its first step. nullptr outside the steps.
    const ActionEntry* steppingRun() const { return stepping_; }
    bool isFirstStep() const { return firstStep_; }

private:
    void finish(ActionEntry* entry);
    void compact();

    const uint64_t& frame_;
    std::vector<ActionEntry*> entries_;  // start order
    std::vector<Node*> clocks_;          // registration order; nullptr once removed
    bool updating_ = false;
    const ActionEntry* stepping_ = nullptr;
    bool firstStep_ = false;
    size_t deadEntries_ = 0;
    size_t deadClocks_ = 0;
};

}  // namespace eng
