#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/nodes/Canvas.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/Scheduler.h"

namespace eng {

namespace {

// Order of arrival among siblings; one counter for every node keeps it simple and stable.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    if (Engine* e = Engine::current()) {
        if (!actionEntries_.empty()) e->actions().removeAllActionsFromNode(this);
        if (updateScheduled_) e->scheduler().unscheduleUpdate(this);
        if (animationClock_) e->actions().removeAnimationClock(this);
        if (touchListenerSlot_ || keyListenerSlot_) e->events().removeListenersForNode(this);
    }
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- life cycle

void Node::onEnter() {
    running_ = true;
    enteredFrame_ = Director::currentFrame();
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
    running_ = false;
    if (touchListenerSlot_ || keyListenerSlot_) {
        if (Engine* e = Engine::current()) e->events().removeListenersForNode(this);
    }
}

void Node::cleanup() {
    if (Engine* e = Engine::current()) {
        if (!actionEntries_.empty()) e->actions().removeAllActionsFromNode(this);
        if (updateScheduled_) e->scheduler().unscheduleUpdate(this);
        if (touchListenerSlot_ || keyListenerSlot_) e->events().removeListenersForNode(this);
    }
    for (Node* child : children_) child->cleanup();
}

// ---- hierarchy

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ) {
    // The node itself or one of its ancestors would make a cycle that never frees.
    if (!child || child->parent_ || isDescendantOf(child)) return;
    insertChild(child, localZ);
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZ) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    sortDirty_ = true;
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The exit handler may have removed the child already.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    sortDirty_ = true;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children)
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

const std::vector<Node*>& Node::getSortedChildren() {
    if (sortDirty_ || sortedChildren_.size() != children_.size()) {
        sortedChildren_ = children_;
        std::sort(sortedChildren_.begin(), sortedChildren_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->arrival_ < b->arrival_;
        });
        sortDirty_ = false;
    }
    return sortedChildren_;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : children_)
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

Scene* Node::getScene() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(n);
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// ---- properties

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    arrival_ = nextArrival();
    if (parent_) parent_->sortDirty_ = true;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect({0, 0}, contentSize_));
}

// ---- space

Affine Node::nodeToParentTransform() const {
    // Rotation is clockwise on screen with y up.
    const double rad = rotation_ * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    Affine t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::worldScale() const {
    Vec2 s{1, 1};
    for (const Node* n = this; n; n = n->parent_) {
        s.x *= n->scaleX_;
        s.y *= n->scaleY_;
    }
    return s;
}

Rect Node::worldRect() const { return nodeToWorldTransform().applyRect(Rect({0, 0}, contentSize_)); }

bool Node::hitTest(Vec2 worldPoint) const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    for (const Node* a = parent_; a; a = a->parent_) {
        if (!a->enablesDescendantTouches()) return false;
        if (a->clipsChildren() && !a->worldRect().contains(worldPoint)) return false;
    }
    Vec2 ws = worldScale();
    if (ws.x == 0 || ws.y == 0) return false;
    return Rect({0, 0}, contentSize_).contains(convertToNodeSpace(worldPoint));
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Engine* e = Engine::current();
    if (!e) return nullptr;
    return e->actions().addAction(action, this);
}

void Node::stopAllActions() {
    if (paused_) actionsRunWhilePaused_ = true;
    if (actionEntries_.empty()) return;
    if (Engine* e = Engine::current()) e->actions().removeAllActionsFromNode(this);
}

void Node::stopAction(Action* action) {
    if (!action || actionEntries_.empty()) return;
    if (Engine* e = Engine::current()) e->actions().removeAction(action, this);
}

// ---- update

void Node::scheduleUpdate() {
    if (updateScheduled_) return;
    if (Engine* e = Engine::current()) e->scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    if (Engine* e = Engine::current()) e->scheduler().unscheduleUpdate(this);
}

void Node::registerAnimationClock() {
    if (animationClock_) return;
    if (Engine* e = Engine::current()) e->actions().addAnimationClock(this);
}

void Node::unregisterAnimationClock() {
    if (!animationClock_) return;
    if (Engine* e = Engine::current()) e->actions().removeAnimationClock(this);
}

// ---- pause

void Node::pause() {
    if (!paused_) actionsRunWhilePaused_ = false;
    paused_ = true;
}

void Node::resume() {
    paused_ = false;
    actionsRunWhilePaused_ = false;
}

// ---- drawing

void Node::visit(Canvas& canvas, const Affine& parentTransform) {
    if (!visible_) return;
    const Affine t = parentTransform * nodeToParentTransform();
    const auto& children = getSortedChildren();
    size_t split = 0;
    while (split < children.size() && children[split]->localZ_ < 0) ++split;
    const bool clip = clipsChildren();
    const Rect clipRect = clip ? t.applyRect(Rect({0, 0}, contentSize_)) : Rect();
    if (split > 0) {
        if (clip) canvas.pushClip(clipRect);
        for (size_t i = 0; i < split; ++i) children[i]->visit(canvas, t);
        if (clip) canvas.popClip();
    }
    if (seeThroughStandIn_) canvas.setSeeThroughStandIns(true);
    draw(canvas, t);
    if (seeThroughStandIn_) canvas.setSeeThroughStandIns(false);
    if (split < children.size()) {
        if (clip) canvas.pushClip(clipRect);
        for (size_t i = split; i < children.size(); ++i) children[i]->visit(canvas, t);
        if (clip) canvas.popClip();
    }
}

}  // namespace eng
