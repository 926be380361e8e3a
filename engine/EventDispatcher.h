#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/RefPtr.h"

namespace eng {

class KeyListener;
class Node;
class TouchListener;

// Queues input between frames and dispatches it in phase 1. Touches go to listeners, menus,
// buttons and scroll views in exactly the reverse of draw order; keys go to every key listener.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    void addTouchListener(TouchListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    // Called when a node leaves the running scene or is destroyed.
    void removeListenersForNode(Node* node);

    // Queued; dispatched in phase 1 of the next frame. Points in frame pixels.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueKeyRelease(int keyCode);
    // Phase 1.
    void dispatchQueued();
};

}  // namespace eng
