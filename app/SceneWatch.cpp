/*
 * Reports a change of running scene by comparing it with a weak pointer kept from the previous
 * poll.
 */
#include "app/SceneWatch.h"

#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/TreeDump.h"

namespace app {

std::optional<std::string> SceneWatch::poll(eng::Director& director) {
    eng::Scene* running = director.getRunningScene();
    if (seen_ && last_.get() == running) return std::nullopt;
    seen_ = true;
    last_ = running;
    // A change to no scene is remembered but not reported, so the next scene counts as new.
    if (!running) return std::nullopt;
    return layerClass(running);
}

std::string SceneWatch::layerClass(eng::Scene* scene) {
    if (!scene) return "none";
    for (eng::Node* child : scene->getSortedChildren())
        if (dynamic_cast<eng::Layer*>(child)) return eng::TreeDump::className(*child);
    return eng::TreeDump::className(*scene);
}

}  // namespace app
