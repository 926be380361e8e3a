/*
 * Steps the actions running on nodes, then the animation clocks. addAction() puts one entry in
 * both the global list and the node's own. Finishing or removing marks it dead and takes it off
 * the node's list at once, while the global list keeps it until compact() runs at the end of
 * update(). That lets call-backs add or remove actions in mid-loop without shifting the entries
 * being walked.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"
#include "engine/base/RefPtr.h"

namespace eng {

ActionManager::~ActionManager() {
    for (ActionEntry* e : entries_) {
        // A dead entry has already given up its reference and its place in the node's list, so
        // only live ones are unlinked here. They get no stop() call.
        if (!e->dead) {
            if (e->node) {
                auto& list = e->node->actionEntries_;
                list.erase(std::remove(list.begin(), list.end(), e), list.end());
            }
            e->action->running_ = false;
            e->action->release();
        }
        delete e;
    }
    for (Node* n : clocks_)
        if (n) n->animationClock_ = false;
}

Action* ActionManager::addAction(Action* action, Node* node) {
    if (action->isInUse()) action = action->clone();
    // This reference belongs to the entry and is given back when the entry dies.
    action->retain();
    action->running_ = true;
    auto* e = new ActionEntry();
    e->action = action;
    e->node = node;
    e->startFrame = frame_;
    entries_.push_back(e);
    node->actionEntries_.push_back(e);
    return action;
}

void ActionManager::finish(ActionEntry* e) {
    if (e->dead) return;
    e->dead = true;
    ++deadEntries_;
    auto& list = e->node->actionEntries_;
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
    Action* a = e->action;
    // Kept alive through stop(): a call-back may be what stopped it.
    RefPtr<Action> keep(a);
    a->running_ = false;
    // An action that never reached its first step was never started, so it gets no stop(); one
    // already stopped is not stopped again.
    if (e->started && !a->isStopped()) a->stop();
    a->release();
}

void ActionManager::removeAllActionsFromNode(Node* node) {
    std::vector<ActionEntry*> list;
    // The node's list is emptied first, so an action that a call-back in stop() adds to this node
    // lands in a fresh list and survives.
    list.swap(node->actionEntries_);
    for (ActionEntry* e : list) {
        if (e->dead) continue;
        e->dead = true;
        ++deadEntries_;
        RefPtr<Action> keep(e->action);
        e->action->running_ = false;
        if (e->started && !e->action->isStopped()) e->action->stop();
        e->action->release();
    }
}

void ActionManager::removeAction(Action* action, Node* node) {
    for (ActionEntry* e : node->actionEntries_) {
        if (e->action == action) {
            finish(e);
            // finish() has just erased from the list being walked, so the loop must end here.
            break;
        }
    }
}

size_t ActionManager::runningActionCount() const { return entries_.size() - deadEntries_; }

void ActionManager::addAnimationClock(Node* node) {
    node->animationClock_ = true;
    clocks_.push_back(node);
}

void ActionManager::removeAnimationClock(Node* node) {
    node->animationClock_ = false;
    for (Node*& n : clocks_) {
        if (n == node) {
            // Blanked rather than erased, so the clock loop in update() keeps its indices.
            n = nullptr;
            ++deadClocks_;
        }
    }
}

void ActionManager::update(double dt) {
    const uint64_t frame = frame_;
    updating_ = true;
    // Actions started during this phase have this frame as their start frame and wait anyway.
    const size_t count = entries_.size();
    // Uses an index, not an iterator: a step may add actions and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        ActionEntry* e = entries_[i];
        if (e->dead) continue;
        Node* node = e->node;
        if (!node->running_ || node->actionsFrozen() || e->startFrame >= frame || node->enteredFrame_ >= frame)
            continue;
        // The node and the action stay alive while the action steps, whatever a call-back does.
        RefPtr<Node> keepNode(node);
        RefPtr<Action> keepAction(e->action);
        stepping_ = e;
        firstStep_ = !e->started;
        if (!e->started) {
            e->started = true;
            e->action->start(node);
        }
        e->action->step(dt);
        stepping_ = nullptr;
        firstStep_ = false;
        // A call-back during the step may have removed the entry already.
        if (!e->dead && e->action->isDone()) finish(e);
    }
    const size_t clocks = clocks_.size();
    const float fdt = static_cast<float>(dt);
    for (size_t i = 0; i < clocks; ++i) {
        Node* node = clocks_[i];
        if (!node || !node->running_ || node->paused_ || node->enteredFrame_ >= frame) continue;
        RefPtr<Node> keep(node);
        node->advanceAnimation(fdt);
    }
    updating_ = false;
    compact();
}

// Dead entries are skipped cheaply, so they are only dropped here, once per frame.
void ActionManager::compact() {
    if (deadEntries_) {
        auto end = std::remove_if(entries_.begin(), entries_.end(), [](ActionEntry* e) {
            if (!e->dead) return false;
            delete e;
            return true;
        });
        entries_.erase(end, entries_.end());
        deadEntries_ = 0;
    }
    if (deadClocks_) {
        clocks_.erase(std::remove(clocks_.begin(), clocks_.end(), nullptr), clocks_.end());
        deadClocks_ = 0;
    }
}

}  // namespace eng
