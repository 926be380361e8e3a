#include "engine/nodes/Layer.h"

#include "engine/Director.h"
#include "engine/Engine.h"

namespace eng {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    if (Engine* e = Engine::current()) setContentSize(e->director().getVisibleSize());
    return true;
}

}  // namespace eng
