#pragma once

#include <functional>

#include "engine/Ref.h"

namespace eng {

// Key releases (the back key is code 6).
class KeyListener : public Ref {
public:
    static constexpr int kBackKey = 6;
    static KeyListener* create();
    bool init() { return true; }
    std::function<void(int keyCode)> onKeyReleased;
};

}  // namespace eng
