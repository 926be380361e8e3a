/*
 * Turns a screen's layout numbers into nodes on one layer. At brings each place into the
 * centre-based form the kit works with, and the image, text and button calls pass it on to
 * KitNodes. Menu and Bar create and add their nodes here instead.
 */
#include "kit/NodeBuilder.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"

KitPlace NodeBuilder::At(const std::string& name, float x, float y, float sx, float sy, int z) const {
    eng::Vec2 offset{x, y};
    // The design's middle point (kDesignWidth / 2, kDesignHeight / 2) becomes the offset (0, 0),
    // and the origin becomes minus half the design on both axes.
    if (from == From::Origin) offset = {x - DesignLayout::kDesignWidth / 2, y - DesignLayout::kDesignHeight / 2};
    return {name.c_str(), offset, {sx, sy}, z};
}

eng::Sprite* NodeBuilder::Image(const std::string& name, const char* picture, float x, float y, float sx, float sy,
                                int z) const {
    return KitNodes::Image(layer, At(name, x, y, sx, sy, z), picture, design);
}

eng::Label* NodeBuilder::Text(const std::string& name, const char* font, const std::string& text, eng::Vec2 anchor,
                              float x, float y, float sx, float sy, int z) const {
    return KitNodes::Text(layer, At(name, x, y, sx, sy, z), font, text, anchor, design);
}

eng::MenuItemImage* NodeBuilder::Button(eng::Menu* menu, const std::string& name, const char* picture, float x,
                                        float y, float sx, float sy, std::function<void()> handler) const {
    return KitNodes::Button(menu, At(name, x, y, sx, sy), picture, std::move(handler), design);
}

eng::Menu* NodeBuilder::Menu(const std::string& name, int z) const {
    eng::Menu* menu = eng::Menu::create();
    menu->setName(name);
    // Items are placed in the menu's own space, so with the menu at (0, 0) their coordinates are
    // the layer's.
    menu->setPosition(0, 0);
    layer->addChild(menu, z);
    return menu;
}

eng::ProgressBar* NodeBuilder::Bar(const std::string& name, float x, float y, float sx, float sy, int z) const {
    eng::ProgressBar* bar = eng::ProgressBar::create(eng::Sprite::create("HpBar.png"));
    const KitPlace place = At(name, x, y, sx, sy, z);
    bar->setName(name);
    bar->setType(eng::ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0});
    // Change on x only: the fill grows across and keeps its full height.
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(design.FromCentre(place.At));
    design.SetScale(bar, sx, sy);
    layer->addChild(bar, z);
    return bar;
}
