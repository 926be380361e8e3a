/*
 * Collects touch and key events in a queue and, once a frame, hands them to listeners found by
 * walking the running scene. Listeners sit in one table per kind, in a slot whose number the node
 * itself stores; registering, removing and walking all go through that number. A touch that some
 * listener claims lives in active_ under its id from began() through moved() to ended(), and
 * unclaimed ones leave no entry. Handlers may remove listeners or change nodes at any point, so
 * dispatch works on retained copies and checks each listener again just before calling it.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/base/Turn.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchListener.h"

namespace eng {

namespace {

Scene* runningScene() {
    Engine* e = Engine::current();
    return e ? e->director().getRunningScene() : nullptr;
}

// Nodes that have a slot of listeners (`slot` not zero), in draw order, but none under a node whose
// input is closed (`closed`).
void collectInDrawOrder(Node* node, std::vector<Node*>& out, uint32_t Node::*slot, bool Node::*closed) {
    if (node->*closed) return;
    const auto& children = node->getSortedChildren();
    size_t i = 0;
    // Relies on the children being sorted by z. With children at -1, 0 and 2 the order is the -1
    // child, the node itself, then 0 and 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawOrder(children[i], out, slot, closed);
    if (node->*slot) out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i], out, slot, closed);
}

// The listeners whose node is in the running scene and takes input, front-most node first; several
// of one node in registration order.
template <class L, class Table>
std::vector<L*> frontMostFirst(const Table& table, uint32_t Node::*slot, bool Node::*closed) {
    std::vector<L*> order;
    Scene* scene = runningScene();
    // With no listeners registered the walk over the whole scene is spared.
    if (!scene || table.count == 0) return order;
    std::vector<Node*> nodes;
    collectInDrawOrder(scene, nodes, slot, closed);
    // Only the nodes are reversed; the listeners within one slot keep their registration order.
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
        table.slots[(*n)->*slot].listeners.forEach([&order](L* l) { order.push_back(l); });
    return order;
}

// The changes to a table of listeners by node, for both kinds. `nodeOf` is the listener's node
// while registered, `slot` the node's slot in the table.
template <class L, class Table>
void addListener(Table& table, L* listener, Node* node, Node* L::*nodeOf, uint32_t Node::*slot) {
    if (!listener || !node || listener->*nodeOf) return;
    if (!(node->*slot)) {
        if (table.freeSlots.empty()) {
            // The table starts with an unused slot 0, so the first node gets 1 and a zero on a
            // node can mean "no slot".
            node->*slot = static_cast<uint32_t>(table.slots.size());
            table.slots.emplace_back();
        } else {
            node->*slot = table.freeSlots.back();
            table.freeSlots.pop_back();
        }
        table.slots[node->*slot].node = node;
    }
    listener->*nodeOf = node;
    table.slots[node->*slot].listeners.add(listener);
    ++table.count;
}

// Frees the node's slot (its listeners already gone from it).
template <class Table>
void freeSlot(Table& table, Node* node, uint32_t Node::*slot) {
    table.slots[node->*slot].node = nullptr;
    table.freeSlots.push_back(node->*slot);
    node->*slot = 0;
}

// Clears the listener's node first, so a dispatch under way already skips it, then takes it out of
// the slot and frees the slot if it was the last one there.
template <class L, class Table>
void removeListenerFrom(Table& table, L* listener, Node* L::*nodeOf, uint32_t Node::*slot) {
    if (!listener || !(listener->*nodeOf)) return;
    Node* node = listener->*nodeOf;
    listener->*nodeOf = nullptr;
    // Holds the listener until the return, so that its destruction cannot run in the middle of the
    // table update.
    const RefPtr<L> keep(listener);
    auto& listeners = table.slots[node->*slot].listeners;
    if (!listeners.remove(listener)) return;
    --table.count;
    if (listeners.empty()) freeSlot(table, node, slot);
}

// Drops all of a node's listeners at once. The slot is free and the count corrected before `gone`
// is destroyed at the end, so code run by a dying listener finds the table consistent.
template <class L, class Table>
void removeNodeFrom(Table& table, Node* node, Node* L::*nodeOf, uint32_t Node::*slot) {
    if (!(node->*slot)) return;
    // Out of the table before any listener goes: freeing one may remove other nodes' listeners.
    auto gone = std::move(table.slots[node->*slot].listeners);
    table.slots[node->*slot].listeners = {};
    freeSlot(table, node, slot);
    table.count -= gone.size();
    gone.forEach([nodeOf](L* l) { l->*nodeOf = nullptr; });
}

// Cuts the links from nodes and listeners back to a table about to go, as both may outlive it.
// Slot 0 and freed slots have no node and are skipped.
template <class L, class Table>
void forgetAll(Table& table, Node* L::*nodeOf, uint32_t Node::*slot) {
    for (auto& s : table.slots) {
        if (!s.node) continue;
        s.node->*slot = 0;
        s.listeners.forEach([nodeOf](L* l) { l->*nodeOf = nullptr; });
    }
}

// A touch a scroll view takes over: cancelled, or ended for a listener without a cancel handler.
void deliverCancel(TouchListener* l, Touch* t) {
    if (l->onTouchCancelled) l->onTouchCancelled(t);
    else if (l->onTouchEnded) l->onTouchEnded(t);
}

// A touch the system cancels: menus and widgets see it cancelled (nothing fires); the game's own
// listeners see it ended, so whatever they hold down is let go.
void deliverSystemCancel(TouchListener* l, Touch* t) {
    // A game listener without onTouchEnded falls through to deliverCancel() and gets its cancel
    // handler.
    if (l->isWidgetListener() || !l->onTouchEnded) deliverCancel(l, t);
    else l->onTouchEnded(t);
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    forgetAll(touchListeners_, &TouchListener::node_, &Node::touchListenerSlot_);
    forgetAll(keyListeners_, &KeyListener::node_, &Node::keyListenerSlot_);
}

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    addListener(touchListeners_, listener, node, &TouchListener::node_, &Node::touchListenerSlot_);
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    addListener(keyListeners_, listener, node, &KeyListener::node_, &Node::keyListenerSlot_);
}

void EventDispatcher::removeListener(TouchListener* listener) {
    removeListenerFrom(touchListeners_, listener, &TouchListener::node_, &Node::touchListenerSlot_);
}

void EventDispatcher::removeListener(KeyListener* listener) {
    removeListenerFrom(keyListeners_, listener, &KeyListener::node_, &Node::keyListenerSlot_);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    removeNodeFrom(touchListeners_, node, &TouchListener::node_, &Node::touchListenerSlot_);
    removeNodeFrom(keyListeners_, node, &KeyListener::node_, &Node::keyListenerSlot_);
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location) {
    Queued q;
    q.phase = phase;
    q.id = id;
    q.location = location;
    queue_.push_back(q);
}

void EventDispatcher::queueKeyRelease(int keyCode) {
    Queued q;
    q.key = true;
    q.keyCode = keyCode;
    queue_.push_back(q);
}

void EventDispatcher::dispatchQueued() {
    if (queue_.empty()) return;
    std::vector<Queued> batch;
    // Events queued by a handler land in the emptied queue_ and wait for the next call.
    batch.swap(queue_);
    for (const Queued& q : batch) {
        // The batch is local, so leaving the loop discards the events not yet dispatched.
        if (interrupted_ && interrupted_()) break;
        Turn::next();
        if (q.key) {
            keyReleased(q.keyCode);
            continue;
        }
        switch (q.phase) {
        case TouchPhase::Began: began(q.id, q.location); break;
        case TouchPhase::Moved: moved(q.id, q.location); break;
        case TouchPhase::Ended: ended(q.id, q.location, false); break;
        case TouchPhase::Cancelled: ended(q.id, q.location, true); break;
        }
    }
}

// Asked again before each touch handler call, because an earlier handler may have removed,
// disabled, paused or closed the listener. A null node_ means it is no longer registered.
bool EventDispatcher::canReceive(const TouchListener* l) {
    const Node* n = l->node_;
    return n && l->enabled_ && n->running_ && !n->paused_ && !isInputClosed(n);
}

bool EventDispatcher::onlyClosed(const TouchListener* l) {
    const Node* n = l->node_;
    return n && l->enabled_ && n->running_ && !n->paused_ && isInputClosed(n);
}

void EventDispatcher::closeInput(Node* node) {
    if (node) node->inputClosed_ = true;
}

// Clears this node's own mark only; a closed ancestor still keeps it closed. The mark is a flag,
// not a count, so one call undoes several closeInput() calls.
void EventDispatcher::openInput(Node* node) {
    if (node) node->inputClosed_ = false;
}

bool EventDispatcher::isInputClosed(const Node* node) {
    for (; node; node = node->getParent())
        if (node->inputClosed_) return true;
    return false;
}

std::vector<TouchListener*> EventDispatcher::touchOrder() {
    return frontMostFirst<TouchListener>(touchListeners_, &Node::touchListenerSlot_, &Node::inputClosed_);
}

std::vector<KeyListener*> EventDispatcher::keyOrder() {
    return frontMostFirst<KeyListener>(keyListeners_, &Node::keyListenerSlot_, &Node::inputClosed_);
}

void EventDispatcher::began(int id, Vec2 location) {
    // A second Began for an id still down first ends the old touch as cancelled, at its last
    // location, so its claimers are not left holding it.
    if (active_.count(id)) ended(id, active_[id].touch.location, true);
    std::vector<TouchListener*> raw = touchOrder();
    std::vector<RefPtr<TouchListener>> order(raw.begin(), raw.end());
    // The entry exists while onTouchBegan runs, so isTouchActive(id) is already true there.
    // References into a std::map survive the insertion of other touches.
    Active& a = active_[id];
    a.touch.id = id;
    a.touch.location = a.touch.previousLocation = a.touch.startLocation = location;
    std::vector<RefPtr<TouchListener>> claimers;
    for (auto& l : order) {
        if (!canReceive(l.get()) || !l->onTouchBegan) continue;
        if (!l->onTouchBegan(&a.touch)) continue;
        claimers.push_back(l);
        if (l->swallow_) break;
    }
    // Without an entry, the later moves and the end of this touch find nothing and are ignored.
    if (claimers.empty()) {
        active_.erase(id);
        return;
    }
    a.claimers = std::move(claimers);
}

// Looks for an ancestor of the front-most claimer still registered that wants the touch, and
// rearranges the claimers if one accepts. An ancestor that declines, or has no enabled listener,
// passes the question further up.
void EventDispatcher::tryIntercept(Active& a) {
    for (auto& claimer : a.claimers) {
        Node* n = claimer->node_;
        if (!n) continue;
        for (Node* view = n->getParent(); view; view = view->getParent()) {
            if (!view->interceptsDescendantTouches() || !view->running_ || view->paused_ || isInputClosed(view))
                continue;
            TouchListener* taker = nullptr;
            // A view without listeners has slot 0, which is empty, so taker stays null.
            touchListeners_.slots[view->touchListenerSlot_].listeners.forEach([&taker](TouchListener* l) {
                if (!taker && l->enabled_) taker = l;
            });
            if (!taker) continue;
            // onIntercept may remove the listener; this keeps it alive through the call.
            RefPtr<TouchListener> keepTaker(taker);
            if (taker->onIntercept && !taker->onIntercept(&a.touch)) continue;
            a.intercepted = true;
            // The taker goes first and is skipped below in case it had already claimed the touch.
            // With a button inside the view and a layer behind it, keep becomes taker, layer, and
            // cancelled holds the button.
            std::vector<RefPtr<TouchListener>> keep{keepTaker};
            std::vector<RefPtr<TouchListener>> cancelled;
            for (auto& c : a.claimers) {
                if (c.get() == taker) continue;
                if (c->node_ && c->node_->isDescendantOf(view)) cancelled.push_back(c);
                else keep.push_back(c);
            }
            // Replaced before any cancel handler runs, so the handlers see the takeover complete.
            // The loops over the old vector must not continue after this, hence the return below.
            a.claimers = keep;
            for (auto& c : cancelled)
                if (c->node_) deliverCancel(c.get(), &a.touch);
            return;
        }
        // Only the front-most claimer's views are asked.
        return;
    }
}

void EventDispatcher::moved(int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Active& a = it->second;
    a.touch.previousLocation = a.touch.location;
    a.touch.location = location;
    // Measured from the start, not from the last move: exactly 10 pixels away is not enough, 11
    // is. If no view takes the touch, the next move that far out asks again. Done before the
    // claimers are copied, so a new taker gets this move too.
    if (!a.intercepted && location.distance(a.touch.startLocation) > kInterceptDistance) tryIntercept(a);
    // The map node stays put while handlers run; a copy of the claimers survives changes.
    auto claimers = a.claimers;
    Touch* touch = &a.touch;
    for (auto& l : claimers)
        if (canReceive(l.get()) && l->onTouchMoved) l->onTouchMoved(touch);
}

void EventDispatcher::ended(int id, Vec2 location, bool cancelled) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // Taken out of the map first: a handler may start a new touch with the same id.
    Active a = std::move(it->second);
    active_.erase(it);
    a.touch.previousLocation = a.touch.location;
    a.touch.location = location;
    for (auto& l : a.claimers) {
        if (!canReceive(l.get())) {
            // A menu or widget let go by its closed input fires nothing, and is free for the next.
            if (onlyClosed(l.get()) && l->isWidgetListener()) deliverCancel(l.get(), &a.touch);
            continue;
        }
        // This path serves the system's cancel and a repeated Began; a scroll view's takeover
        // calls deliverCancel() directly.
        if (cancelled) deliverSystemCancel(l.get(), &a.touch);
        else if (l->onTouchEnded) l->onTouchEnded(&a.touch);
    }
}

// No listener can stop a key release from reaching the next. Each is checked again in the loop,
// since a handler before it may have removed, paused or closed its node.
void EventDispatcher::keyReleased(int keyCode) {
    std::vector<KeyListener*> raw = keyOrder();
    std::vector<RefPtr<KeyListener>> listeners(raw.begin(), raw.end());
    for (auto& l : listeners) {
        const Node* n = l->node_;
        if (n && n->running_ && !n->paused_ && !isInputClosed(n) && l->onKeyReleased) l->onKeyReleased(keyCode);
    }
}

}  // namespace eng
