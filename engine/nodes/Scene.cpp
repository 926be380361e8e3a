/*
 * Creates scenes anchored at the bottom-left and sized to the director's visible area when an
 * engine is current.
 */
#include "engine/nodes/Scene.h"

#include "engine/Director.h"
#include "engine/Engine.h"

namespace eng {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    if (Engine* e = Engine::current()) setContentSize(e->director().getVisibleSize());
    return true;
}

}  // namespace eng
