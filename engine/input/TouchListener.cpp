/*
 * Creates autoreleased touch listeners, which createFor then fits with an owner's handlers.
 */
#include "engine/input/TouchListener.h"

namespace eng {

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

}  // namespace eng
