#pragma once

#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace eng {
class Director;
}

namespace app {

// Notices when the running scene is another one than last time (a replacement took effect).
class SceneWatch {
public:
    // The new scene's layer class when the running scene changed since the last call (the first
    // call reports the first scene); nothing otherwise.
    std::optional<std::string> poll(eng::Director& director);
    // The class of the scene's first layer ("HomeMenu"), or of the scene itself when it has none.
    static std::string layerClass(eng::Scene* scene);

private:
    eng::WeakPtr<eng::Scene> last_;  // a freed scene reads as gone, never as its successor
    bool seen_ = false;
};

}  // namespace app
