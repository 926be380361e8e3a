#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Key releases (the back key is code 6), offered to every key listener of a node in the running
// scene that is not paused, front-most node first (the order touches use; several listeners of one
// node in registration order).
class KeyListener : public Ref {
public:
    static constexpr int kBackKey = 6;
    static KeyListener* create();
    bool init() { return true; }
    std::function<void(int keyCode)> onKeyReleased;

    bool isRegistered() const { return node_ != nullptr; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // while registered
};

}  // namespace eng
