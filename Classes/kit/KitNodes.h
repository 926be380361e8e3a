#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "kit/DesignLayout.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
struct KitPlace;

// Builds the nodes of the kit's layouts: each is named after its member, placed at its design
// offset from the visible centre, scaled by its design scale and added at its depth.
class KitNodes {
public:
    static constexpr eng::Vec2 kMiddle{0.5f, 0.5f};
    static constexpr eng::Vec2 kMiddleLeft{0, 0.5f};
    static constexpr eng::Vec2 kMiddleRight{1, 0.5f};

    static eng::Sprite* Image(eng::Node* parent, const KitPlace& place, const std::string& image,
                              const DesignLayout& design);
    static eng::Label* Text(eng::Node* parent, const KitPlace& place, const std::string& font,
                            const std::string& text, eng::Vec2 anchor, const DesignLayout& design);
    // An image button with one picture for its normal, pressed and disabled looks.
    static eng::MenuItemImage* Button(eng::Menu* menu, const KitPlace& place, const std::string& image,
                                      std::function<void()> callback, const DesignLayout& design);
    // An untextured black rectangle of the visible size.
    static eng::Sprite* Shade(eng::Node* parent, const KitPlace& place, int opacity, const DesignLayout& design);
    // Moves the node to a design offset from the visible centre.
    static void Place(eng::Node* node, eng::Vec2 offset, const DesignLayout& design);
};
