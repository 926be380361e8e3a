#pragma once

#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class ColorRect;
class Label;
class Scene;
class Sprite;
}  // namespace eng

namespace app {

// A small screen of the engine, shown until the game's first screen takes its place: a backdrop,
// a sprite walking to and fro, a label and a button that reports each press. Every node is named,
// so the tree dump reads it and a script's tap-node reaches it. The back key ends the main loop.
class DemoScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static DemoScene* create();

    bool init() override;
    void onEnter() override;

    int presses() const { return presses_; }

private:
    void DemoButtonClick();
    void BackKeyPressed();

    eng::ColorRect* DemoBackground = nullptr;
    eng::Sprite* DemoSprite = nullptr;
    eng::Label* DemoLabel = nullptr;
    eng::Button* DemoButton = nullptr;
    int presses_ = 0;
};

}  // namespace app
