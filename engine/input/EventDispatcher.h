#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyListener.h"
#include "engine/input/NodeListeners.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

namespace eng {

class Node;

// Queues input between frames and dispatches it in phase 1 of the next frame.
//
// Touches
// - Each touch (by id; several can be in flight) is dispatched on its own. A touch that begins is
//   offered to the touch listeners in exactly the reverse of draw order (front-most first),
//   computed by walking the running scene in draw order; a listener takes its node's place (a
//   node's own place is after its negative-z children and before the others; several listeners of
//   one node go in registration order).
// - Only listeners that are enabled, whose node is in the running scene and not paused, take part.
//   A touch that begins while a node is paused passes on as if the node had no listener.
// - onTouchBegan returning true claims the touch: the listener gets its moves and its end (or
//   cancel). A swallowing listener that claims keeps the touch from everyone behind it; a
//   non-swallowing one lets it go on. false lets the touch fall through.
// - A touch the system cancels reaches the game's own listeners (a layer's) as onTouchEnded, so a
//   move pad is always released; the listeners of menus and widgets (TouchListener::createFor) get
//   onTouchCancelled and fire nothing. A listener with only one of the two handlers gets that one.
// - Listeners go when their node leaves the running scene, is destroyed, or the game removes them.
//
// Keys
//   A key release reaches every key listener of a node in the running scene that is not paused, in
//   the node order touches use (front-most first), so a popup hears the back key before the
//   screen under it.
//
// Claiming (menus, widget buttons, list and page views)
//   Such a node registers an internal swallowing TouchListener for itself (addTouchListener(l,
//   this), typically in onEnter after the base) whose onTouchBegan returns true only when the touch
//   is for it: Node::hitTest(point) implements the common hit rule (visibility of the chain,
//   enablesDescendantTouches() of every ancestor, non-zero world scale, clipping ancestors, the
//   node's content rectangle); the node adds its own enabled check.
//
// Interception (scroll views)
//   A node whose interceptsDescendantTouches() answers true, with a registered touch listener,
//   may take over a touch that a listener of one of its descendants claimed. When such a touch
//   moves more than kInterceptDistance pixels from where it began, the dispatcher walks up from the
//   front-most claimer's node and offers the touch to the nearest intercepting ancestor (in the
//   running scene, not paused): its listener's onIntercept(touch) is asked (no handler means yes).
//   On yes, at once: every claimer whose node lies under that ancestor gets onTouchCancelled (or
//   onTouchEnded without one) and loses the touch; the ancestor's listener becomes a claimer and
//   gets onTouchMoved for this move and then the rest of the touch. A touch is taken over at most
//   once. Claimers outside the view (a layer behind that did not swallow) keep it.
//
// Closing a node's input (a screen on its way out)
//   A node whose input is closed takes no input, nor does anything under it: their touch and key
//   listeners take no part (a touch that begins passes on as if they had none; of a touch they
//   already hold they get nothing more, but a menu or widget among them sees its end as cancelled
//   and fires nothing), while their actions and updates run on. Opening it again gives the
//   listeners back, with the touches they still hold.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    static constexpr float kInterceptDistance = 10.0f;

    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener registers for one node at a time; registering it again does nothing.
    void addTouchListener(TouchListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    // Called when a node leaves the running scene or is destroyed.
    void removeListenersForNode(Node* node);

    // See "Closing a node's input" above. A mark on the node (it goes with it), read by every
    // engine's dispatcher.
    static void closeInput(Node* node);
    static void openInput(Node* node);
    // Whether the node's input is closed, by its own or an ancestor's.
    static bool isInputClosed(const Node* node);

    // Queued; dispatched in phase 1 of the next frame. Points in frame pixels.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueKeyRelease(int keyCode);
    // Phase 1.
    void dispatchQueued();
    // Asked before each queued event: once it says so, the rest of the frame's input is dropped,
    // so a frame of a million touches ends at once when the program is told to stop. None by default.
    void setInterruption(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

    size_t touchListenerCount() const { return touchListeners_.count; }
    size_t keyListenerCount() const { return keyListeners_.count; }
    // The slots of each table by node: those that hold a node's listeners now, and all there are
    // (a node's slot is freed when its last listener goes, and the next node to register takes it).
    struct Slots {
        size_t inUse = 0, made = 0;
    };
    Slots touchSlots() const { return slotsOf(touchListeners_); }
    Slots keySlots() const { return slotsOf(keyListeners_); }
    size_t touchesInFlight() const { return active_.size(); }
    bool hasQueuedInput() const { return !queue_.empty(); }
    // Whether the touch `id` is down (began and not yet ended or cancelled).
    bool isTouchActive(int id) const { return active_.count(id) > 0; }
    // The touch `id` as it stands while it is down (where its last event put it), else nullptr.
    // Valid until the next touch event is dispatched.
    const Touch* activeTouch(int id) const {
        auto it = active_.find(id);
        return it == active_.end() ? nullptr : &it->second.touch;
    }
    // Listeners in the order a touch beginning now would be offered to them (front-most first; none
    // under closed input).
    std::vector<TouchListener*> touchOrder();
    // Key listeners in the order a key release now reaches them: the same node order as touches.
    std::vector<KeyListener*> keyOrder();

private:
    struct Queued {
        bool key = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location;
        int keyCode = 0;
    };
    struct Active {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
        bool intercepted = false;
    };

    void began(int id, Vec2 location);
    void moved(int id, Vec2 location);
    void ended(int id, Vec2 location, bool cancelled);
    void keyReleased(int keyCode);
    void tryIntercept(Active& a);
    static bool canReceive(const TouchListener* l);
    // Whether the listener would take part but for its node's closed input.
    static bool onlyClosed(const TouchListener* l);

    // Each node's listeners in registration order, in a slot of their own that the node knows, so
    // that a node leaving costs its own listeners only; the order across nodes comes from the
    // scene's draw order when a touch or key comes. Slot 0 is never used; freed slots are reused.
    template <class L>
    struct ByNode {
        struct Slot {
            Node* node = nullptr;
            NodeListeners<L> listeners;
        };
        std::vector<Slot> slots{Slot{}};
        std::vector<uint32_t> freeSlots;
        size_t count = 0;
    };
    template <class Table>
    static Slots slotsOf(const Table& table) {
        const size_t made = table.slots.size() - 1;
        return {made - table.freeSlots.size(), made};
    }
    ByNode<TouchListener> touchListeners_;
    ByNode<KeyListener> keyListeners_;
    std::map<int, Active> active_;
    std::vector<Queued> queue_;
    std::function<bool()> interrupted_;
};

}  // namespace eng
