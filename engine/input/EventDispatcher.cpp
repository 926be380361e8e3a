#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Engine.h"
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

// Nodes whose listener count `count` is not zero, in draw order.
void collectInDrawOrder(Node* node, std::vector<Node*>& out, uint32_t Node::*count) {
    const auto& children = node->getSortedChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(children[i], out, count);
    if (node->*count) out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i], out, count);
}

// The listeners whose node is in the running scene, front-most node first; several of one node in
// registration order.
template <class L>
std::vector<L*> frontMostFirst(const std::vector<RefPtr<L>>& listeners, uint32_t Node::*count, Node* L::*nodeOf) {
    Scene* scene = runningScene();
    if (!scene || listeners.empty()) return {};
    std::vector<Node*> nodes;
    collectInDrawOrder(scene, nodes, count);
    std::unordered_map<const Node*, size_t> place;
    for (size_t i = 0; i < nodes.size(); ++i) place[nodes[i]] = i;
    struct Item {
        size_t place, registration;
        L* listener;
    };
    std::vector<Item> items;
    for (size_t r = 0; r < listeners.size(); ++r) {
        auto it = place.find((*listeners[r]).*nodeOf);
        if (it != place.end()) items.push_back({it->second, r, listeners[r].get()});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.place != b.place) return a.place > b.place;
        return a.registration < b.registration;
    });
    std::vector<L*> order;
    order.reserve(items.size());
    for (const Item& i : items) order.push_back(i.listener);
    return order;
}

// A touch a scroll view takes over: cancelled, or ended for a listener without a cancel handler.
void deliverCancel(TouchListener* l, Touch* t) {
    if (l->onTouchCancelled) l->onTouchCancelled(t);
    else if (l->onTouchEnded) l->onTouchEnded(t);
}

// A touch the system cancels: menus and widgets see it cancelled (nothing fires); the game's own
// listeners see it ended, so whatever they hold down is let go.
void deliverSystemCancel(TouchListener* l, Touch* t) {
    if (l->isWidgetListener() || !l->onTouchEnded) deliverCancel(l, t);
    else l->onTouchEnded(t);
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    for (auto& l : touchListeners_) {
        if (l->node_) l->node_->touchListeners_ = 0;
        l->node_ = nullptr;
    }
    for (auto& l : keyListeners_) {
        if (l->node_) l->node_->keyListeners_ = 0;
        l->node_ = nullptr;
    }
}

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener || !node || listener->node_) return;
    listener->node_ = node;
    ++node->touchListeners_;
    touchListeners_.emplace_back(listener);
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    if (!listener || !node || listener->node_) return;
    listener->node_ = node;
    ++node->keyListeners_;
    keyListeners_.emplace_back(listener);
}

void EventDispatcher::removeListener(TouchListener* listener) {
    if (!listener || !listener->node_) return;
    --listener->node_->touchListeners_;
    listener->node_ = nullptr;
    RefPtr<TouchListener> keep(listener);
    touchListeners_.erase(std::remove(touchListeners_.begin(), touchListeners_.end(), keep), touchListeners_.end());
}

void EventDispatcher::removeListener(KeyListener* listener) {
    if (!listener || !listener->node_) return;
    --listener->node_->keyListeners_;
    listener->node_ = nullptr;
    RefPtr<KeyListener> keep(listener);
    keyListeners_.erase(std::remove(keyListeners_.begin(), keyListeners_.end(), keep), keyListeners_.end());
}

void EventDispatcher::removeListenersForNode(Node* node) {
    if (node->touchListeners_) {
        std::vector<RefPtr<TouchListener>> gone;
        auto end = std::remove_if(touchListeners_.begin(), touchListeners_.end(), [&](const RefPtr<TouchListener>& l) {
            if (l->node_ != node) return false;
            gone.push_back(l);
            return true;
        });
        touchListeners_.erase(end, touchListeners_.end());
        for (auto& l : gone) l->node_ = nullptr;
        node->touchListeners_ = 0;
    }
    if (node->keyListeners_) {
        std::vector<RefPtr<KeyListener>> gone;
        auto end = std::remove_if(keyListeners_.begin(), keyListeners_.end(), [&](const RefPtr<KeyListener>& l) {
            if (l->node_ != node) return false;
            gone.push_back(l);
            return true;
        });
        keyListeners_.erase(end, keyListeners_.end());
        for (auto& l : gone) l->node_ = nullptr;
        node->keyListeners_ = 0;
    }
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
    batch.swap(queue_);
    for (const Queued& q : batch) {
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

bool EventDispatcher::canReceive(const TouchListener* l) {
    const Node* n = l->node_;
    return n && l->enabled_ && n->running_ && !n->paused_;
}

std::vector<TouchListener*> EventDispatcher::touchOrder() {
    return frontMostFirst(touchListeners_, &Node::touchListeners_, &TouchListener::node_);
}

std::vector<KeyListener*> EventDispatcher::keyOrder() {
    return frontMostFirst(keyListeners_, &Node::keyListeners_, &KeyListener::node_);
}

void EventDispatcher::began(int id, Vec2 location) {
    if (active_.count(id)) ended(id, active_[id].touch.location, true);
    std::vector<TouchListener*> raw = touchOrder();
    std::vector<RefPtr<TouchListener>> order(raw.begin(), raw.end());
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
    if (claimers.empty()) {
        active_.erase(id);
        return;
    }
    a.claimers = std::move(claimers);
}

void EventDispatcher::tryIntercept(Active& a) {
    for (auto& claimer : a.claimers) {
        Node* n = claimer->node_;
        if (!n) continue;
        for (Node* view = n->getParent(); view; view = view->getParent()) {
            if (!view->interceptsDescendantTouches() || !view->running_ || view->paused_) continue;
            TouchListener* taker = nullptr;
            for (auto& l : touchListeners_) {
                if (l->node_ == view && l->enabled_) {
                    taker = l.get();
                    break;
                }
            }
            if (!taker) continue;
            RefPtr<TouchListener> keepTaker(taker);
            if (taker->onIntercept && !taker->onIntercept(&a.touch)) continue;
            a.intercepted = true;
            std::vector<RefPtr<TouchListener>> keep{keepTaker};
            std::vector<RefPtr<TouchListener>> cancelled;
            for (auto& c : a.claimers) {
                if (c.get() == taker) continue;
                if (c->node_ && c->node_->isDescendantOf(view)) cancelled.push_back(c);
                else keep.push_back(c);
            }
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
        if (!canReceive(l.get())) continue;
        if (cancelled) deliverSystemCancel(l.get(), &a.touch);
        else if (l->onTouchEnded) l->onTouchEnded(&a.touch);
    }
}

void EventDispatcher::keyReleased(int keyCode) {
    std::vector<KeyListener*> raw = keyOrder();
    std::vector<RefPtr<KeyListener>> listeners(raw.begin(), raw.end());
    for (auto& l : listeners) {
        const Node* n = l->node_;
        if (n && n->running_ && !n->paused_ && l->onKeyReleased) l->onKeyReleased(keyCode);
    }
}

}  // namespace eng
