/*
 * Ties a widget's touch listener to its stay in the scene and passes touch events to its
 * call-back.
 */
#include "engine/ui/Widget.h"

#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"

namespace eng {

Widget::Widget() = default;

Widget::~Widget() = default;

void Widget::onEnter() {
    Node::onEnter();
    if (!claimsTouches()) return;
    Engine* e = Engine::current();
    if (!e) return;
    // The listener is kept for later entries, so interceptsDescendantTouches() counts at the first
    // one.
    if (!listener_)
        listener_ = TouchListener::createFor(this, &Widget::onTouchBegan, &Widget::onTouchMoved,
                                             &Widget::onTouchEnded, &Widget::onTouchCancelled,
                                             interceptsDescendantTouches() ? &Widget::onIntercept : nullptr);
    e->events().addTouchListener(listener_.get(), this);
}

void Widget::onExit() {
    // onTouchLost() runs while trackedTouch_ still holds the id, and before the node leaves.
    if (trackedTouch_ >= 0) {
        onTouchLost();
        trackedTouch_ = -1;
    }
    Node::onExit();
}

bool Widget::acceptsTouchAt(Vec2 worldPoint) const {
    return enabled_ && touchEnabled_ && hitTest(worldPoint);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy: the call-back may replace itself.
    TouchCallback callback = touchCallback_;
    // The call-back may drop the last other reference to this widget.
    RefPtr<Node> keep(this);
    callback(this, type);
}

}  // namespace eng
