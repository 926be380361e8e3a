/*
 * Creates autoreleased key listeners; a caller that keeps one must retain it.
 */
#include "engine/input/KeyListener.h"

namespace eng {

KeyListener* KeyListener::create() {
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

}  // namespace eng
