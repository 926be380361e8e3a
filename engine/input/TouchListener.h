#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

// A single-touch listener registered for a node; it takes that node's place in the touch order
// (front-most first). See EventDispatcher.h for the whole protocol.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }

    // A swallowing listener whose handlers call members of `owner` (a menu, a widget), each keeping
    // the owner alive while it runs. The owner keeps the listener; members left null stay unset.
    template <class T>
    static TouchListener* createFor(T* owner, bool (T::*began)(Touch*), void (T::*moved)(Touch*),
                                    void (T::*ended)(Touch*), void (T::*cancelled)(Touch*),
                                    bool (T::*intercept)(Touch*) = nullptr) {
        TouchListener* l = create();
        l->setSwallowTouches(true);
        l->widget_ = true;
        l->onTouchBegan = [owner, began](Touch* t) { RefPtr<T> keep(owner); return (owner->*began)(t); };
        l->onTouchMoved = [owner, moved](Touch* t) { RefPtr<T> keep(owner); (owner->*moved)(t); };
        l->onTouchEnded = [owner, ended](Touch* t) { RefPtr<T> keep(owner); (owner->*ended)(t); };
        l->onTouchCancelled = [owner, cancelled](Touch* t) { RefPtr<T> keep(owner); (owner->*cancelled)(t); };
        if (intercept)
            l->onIntercept = [owner, intercept](Touch* t) { RefPtr<T> keep(owner); return (owner->*intercept)(t); };
        return l;
    }

    // true claims the touch: the listener then gets its moves and its end.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    // A touch a scroll view takes over from a descendant; a listener without this gets it as
    // ended. A touch the system cancels reaches the game's own listeners as ended (so a move pad is
    // always released); only the listeners of menus and widgets (createFor) get it as cancelled.
    std::function<void(Touch*)> onTouchCancelled;
    // Only for listeners of nodes that intercept descendant touches (scroll views): asked when a
    // touch that a descendant claimed has moved more than EventDispatcher::kInterceptDistance from
    // where it began. true (or no handler) takes the touch over: the descendant's listeners get
    // cancelled at once and this listener gets onTouchMoved for this move and the rest of the touch.
    std::function<bool(Touch*)> onIntercept;

    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return node_ != nullptr; }
    Node* getNode() const { return node_; }
    // A menu's or a widget's own listener (made by createFor): it sees a system cancel as cancelled.
    bool isWidgetListener() const { return widget_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool widget_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;  // while registered
};

}  // namespace eng
