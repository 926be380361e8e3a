#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Action;
class Canvas;
class Scene;
struct ActionEntry;

// A node of the scene graph. Positions are pixels of the frame, origin bottom-left, y up; rotation
// in degrees, positive clockwise; a negative x scale mirrors.
//
// Life cycle: a node enters when it (or an ancestor) is added to the running scene and exits when it
// leaves; both reach every descendant. Removing a node with cleanup (the default) stops, at once,
// the actions, update and listeners of the node and of its whole subtree. Listeners also go when the
// node exits. Actions and updates run only while the node is in the running scene and not paused.
class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;

    virtual bool init() { return true; }
    // Entry handlers call the base onEnter first; exit handlers call the base onExit last.
    virtual void onEnter();
    virtual void onExit();
    // The per-frame update, once scheduleUpdate() asked for it.
    virtual void update(float dt) {}

    // What the tree dump calls this kind of node ("Node", "Sprite", "Label"...).
    virtual const char* kindName() const { return "Node"; }
    // The dump's extra words for this node: image, text, percentage, animation.
    virtual std::string describe() const { return {}; }

    // ---- hierarchy
    // A child that has a parent already, the node itself or one of its ancestors is refused.
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Children in draw order: by local z, equal z in the order they were added (or last given a
    // new z).
    const std::vector<Node*>& getSortedChildren();
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node included).
    Node* findByName(const std::string& name);
    // The scene at the root of this node's tree, or nullptr.
    Scene* getScene();
    // Whether `ancestor` is this node or one of its ancestors.
    bool isDescendantOf(const Node* ancestor) const;

    // ---- properties
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }

    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // 0 to 255, clamped.
    virtual void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }

    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // A new z puts the node after its siblings of that z, as if just added; the same z changes
    // nothing.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }
    // Content size times |scale| in the parent's space, axis-aligned (rotation widens it).
    Rect getBoundingBox() const;

    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // ---- space
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Product of the scales of this node and its ancestors.
    Vec2 worldScale() const;

    // ---- actions
    // Starts an action on this node and returns the action that runs: a kept action that is
    // already running (or belongs to a sequence) runs as a fresh copy. Never stops what already
    // runs. The first step comes in the next frame's action phase once the node is in the running
    // scene and not paused.
    Action* runAction(Action* action);
    // Drops every action of this node, pending call-backs included. On a paused node, actions
    // started after this run at once (the node's update and listeners stay paused).
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const { return actionEntries_.size(); }

    // ---- update
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }

    // ---- animation clock (skeleton playback): advanceAnimation(dt) runs in the action phase after
    // the engine's actions, in registration order, only while the node is in the running scene and
    // not paused. stopAllActions does not touch it; the destructor unregisters.
    void registerAnimationClock();
    void unregisterAnimationClock();
    bool hasAnimationClock() const { return animationClock_; }
    virtual void advanceAnimation(float dt) {}

    // ---- pause (a flag, not counted; children keep running)
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }
    // Whether the node's actions wait: paused, unless stopAllActions ran since the pause.
    bool actionsFrozen() const { return paused_ && !actionsRunWhilePaused_; }

    // In the running scene (between onEnter and onExit).
    bool isRunning() const { return running_; }
    // Number of the frame in which the node last entered the running scene.
    uint64_t enteredFrame() const { return enteredFrame_; }

    // ---- touch support for the kinds that claim touches (see EventDispatcher.h)
    // List and page views clip what they hold, in drawing and in hit testing.
    virtual bool clipsChildren() const { return false; }
    // The node's content rectangle in frame space (axis-aligned).
    Rect worldRect() const;
    // Menus, widgets and views answer false while disabled: nothing under them can be hit.
    virtual bool enablesDescendantTouches() const { return true; }
    // Scroll views answer true: a touch one of their descendants claimed is taken over by the view
    // once it moves more than EventDispatcher::kInterceptDistance from where it began.
    virtual bool interceptsDescendantTouches() const { return false; }
    // The common hit rule of menu items and widgets: this node and every ancestor visible, every
    // ancestor enabling descendant touches, a non-zero world scale on both axes, the point inside
    // every clipping ancestor's world rectangle and inside this node's content rectangle (in its
    // own space). The node's own enabled state is the caller's to check.
    bool hitTest(Vec2 worldPoint) const;

    // ---- drawing
    // Draws this node and its children in draw order (children of negative z behind the node),
    // with the parent's transform. Invisible nodes draw nothing, children included.
    virtual void visit(Canvas& canvas, const Affine& parentTransform);
    // Draws this node alone (children are drawn by visit).
    virtual void draw(Canvas& canvas, const Affine& transform) {}
    // A control drawn over the play (a pad, a button, a pointing hand) asks for this: where its
    // picture is missing, the stand-in is drawn see-through, so what lies under it shows. Real
    // art draws as it is. Not passed to children.
    void setSeeThroughStandIn(bool on) { seeThroughStandIn_ = on; }
    bool isSeeThroughStandIn() const { return seeThroughStandIn_; }

    // Stops actions, update and listeners of this node and its subtree.
    void cleanup();

protected:
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool seeThroughStandIn_ = false;
    Size contentSize_;

private:
    friend class Director;
    friend class ActionManager;
    friend class Scheduler;
    friend class EventDispatcher;
    void insertChild(Node* child, int localZ);
    void detachChild(Node* child, bool cleanup);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;      // retained, in insertion order
    std::vector<Node*> sortedChildren_;
    bool sortDirty_ = false;
    int localZ_ = 0;
    uint64_t arrival_ = 0;             // order among siblings of equal z
    bool running_ = false;
    bool paused_ = false;
    bool actionsRunWhilePaused_ = false;
    bool updateScheduled_ = false;
    bool animationClock_ = false;
    uint64_t enteredFrame_ = 0;
    std::vector<ActionEntry*> actionEntries_;  // live entries in the action manager
    // Where the event dispatcher keeps this node's touch and key listeners; 0 while it has none.
    uint32_t touchListenerSlot_ = 0;
    uint32_t keyListenerSlot_ = 0;
    bool inputClosed_ = false;  // EventDispatcher::closeInput
};

}  // namespace eng
