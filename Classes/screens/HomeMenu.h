#pragma once

#include "engine/nodes/Layer.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Scene;
}  // namespace eng

// The home screen, the hub of every other screen. Until the hub is built it only says what it will
// be, with the way to the map screen.
class HomeMenu : public eng::Layer {
public:
    // A new scene holding one home screen layer.
    static eng::Scene* createScene();
    static HomeMenu* create();
    bool init() override;

    // The map screen, 0.4 s after the press.
    void StoryClick();

    eng::Label* ComingSoonLabel = nullptr;
    eng::Menu* MainButtonMenu = nullptr;
    eng::MenuItemImage* StoryButton = nullptr;
};
