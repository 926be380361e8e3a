#pragma once

#include "engine/nodes/Layer.h"

namespace eng {
class Label;
class Scene;
}  // namespace eng

// The fight scene. Until the fight itself is built it only says what it will be; it reads the
// hand-off keys (kUserModeGame, kUserLastMap) the leaving screen wrote.
class GamePlay : public eng::Layer {
public:
    // A new scene holding one fight layer.
    static eng::Scene* createScene();
    static GamePlay* create();
    bool init() override;

    eng::Label* ComingSoonLabel = nullptr;
};
