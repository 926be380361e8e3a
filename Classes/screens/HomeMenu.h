#pragma once

#include "engine/nodes/Layer.h"

namespace eng {
class Label;
class Scene;
}  // namespace eng

// The home screen, the hub of every other screen. Until the hub is built it only says what it will
// be.
class HomeMenu : public eng::Layer {
public:
    // A new scene holding one home screen layer.
    static eng::Scene* createScene();
    static HomeMenu* create();
    bool init() override;

    eng::Label* ComingSoonLabel = nullptr;
};
