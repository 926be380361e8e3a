#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "kit/DesignLayout.h"
#include "kit/KitRow.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class ProgressBar;
class Sprite;
}  // namespace eng

// A screen's builder of one node at a time: named after its member, placed, scaled by its design
// scale and added to the layer at its depth. Places are design offsets from the visible centre,
// or design points from the visible origin (`From::Origin`), as the screen's layout gives them.
struct NodeBuilder {
    enum class From { Centre, Origin };

    eng::Node* layer;
    const DesignLayout& design;
    From from = From::Centre;

    // The kit's place of a node at (x, y) in this builder's reckoning. `name` must outlive it.
    KitPlace At(const std::string& name, float x, float y, float sx, float sy, int z = 0) const;

    eng::Sprite* Image(const std::string& name, const char* picture, float x, float y, float sx, float sy,
                       int z = 0) const;
    eng::Label* Text(const std::string& name, const char* font, const std::string& text, eng::Vec2 anchor, float x,
                     float y, float sx, float sy, int z = 0) const;
    // An image button in `menu`, one picture for its three looks.
    eng::MenuItemImage* Button(eng::Menu* menu, const std::string& name, const char* picture, float x, float y,
                               float sx, float sy, std::function<void()> handler) const;
    // An empty menu at the layer's origin, for the buttons that follow.
    eng::Menu* Menu(const std::string& name, int z) const;
    // A bar over "HpBar.png" that fills from its left edge, at 0 %.
    eng::ProgressBar* Bar(const std::string& name, float x, float y, float sx, float sy, int z = 0) const;

    // Each node hidden, or made transparent, as a node's start state.
    template <class... Nodes>
    static void HideAll(Nodes*... nodes) {
        (nodes->setVisible(false), ...);
    }
    template <class... Nodes>
    static void ClearAll(Nodes*... nodes) {
        (nodes->setOpacity(0), ...);
    }
};
