#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/Touch.h"

namespace eng {

// A single-touch listener registered for a node; it takes that node's place in the touch order
// (front-most first). With swallow set, a began that returns true keeps the touch from everyone
// behind it.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    // A touch the system cancels reaches a listener without this as ended.
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

}  // namespace eng
