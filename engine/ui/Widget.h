#pragma once

#include <functional>

#include "engine/nodes/Node.h"
#include "engine/base/RefPtr.h"

namespace eng {

class TouchListener;
struct Touch;

// What widget buttons, layouts and scroll views share: an enabled flag (a disabled widget, and
// everything under it, cannot be hit), a touch-enabled flag (whether the widget itself claims
// touches) and the touch-event call-back.
//
// A widget that claims touches registers one swallowing listener for itself when it enters the
// running scene (it goes again when the widget leaves) and follows one touch at a time.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    Widget();
    ~Widget() override;
    void onEnter() override;
    void onExit() override;

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool enablesDescendantTouches() const override { return enabled_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Whether a touch at this frame point would be for this widget now: visible, enabled and
    // touch-enabled, and hit by the common rule (Node::hitTest).
    bool acceptsTouchAt(Vec2 worldPoint) const;
    // The id of the touch being followed, or -1.
    int trackedTouchId() const { return trackedTouch_; }

protected:
    // Handlers of the widget's own listener; the base registers it only for widgets whose
    // claimsTouches() answers true.
    virtual bool claimsTouches() const { return false; }
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
    // Only asked of intercepting widgets (scroll views); see EventDispatcher.h.
    virtual bool onIntercept(Touch* touch) { return false; }
    // The touch this widget follows went away without an end (the widget left the scene).
    virtual void onTouchLost() {}

    void fireTouchEvent(TouchEventType type);
    TouchListener* listener() const { return listener_.get(); }

    bool enabled_ = true;
    bool touchEnabled_ = false;
    int trackedTouch_ = -1;
    TouchCallback touchCallback_;

private:
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
