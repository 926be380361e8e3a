/*
 * Creates sprites, labels and image buttons from a KitPlace and passes each through one template
 * that sets its name, position and scale, so the kinds of node cannot drift apart. Place applies
 * the same centre-based conversion to a node that already exists.
 */
#include "kit/KitNodes.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitRow.h"

namespace {

template <class T>
T* Placed(eng::Node* parent, T* node, const KitPlace& place, const DesignLayout& design, bool add) {
    // A place without a name gives an empty node name, so no null pointer is passed on.
    node->setName(place.Name ? place.Name : "");
    node->setPosition(design.FromCentre(place.At));
    design.SetScale(node, place.Scale.x, place.Scale.y);
    if (add) parent->addChild(node, place.Z);
    return node;
}

}  // namespace

eng::Sprite* KitNodes::Image(eng::Node* parent, const KitPlace& place, const std::string& image,
                             const DesignLayout& design) {
    return Placed(parent, eng::Sprite::create(image), place, design, true);
}

eng::Label* KitNodes::Text(eng::Node* parent, const KitPlace& place, const std::string& font,
                           const std::string& text, eng::Vec2 anchor, const DesignLayout& design) {
    eng::Label* label = eng::Label::createWithBMFont(font, text);
    label->setAnchorPoint(anchor);
    return Placed(parent, label, place, design, true);
}

eng::MenuItemImage* KitNodes::Button(eng::Menu* menu, const KitPlace& place, const std::string& image,
                                     std::function<void()> callback, const DesignLayout& design) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(image, image, image, std::move(callback));
    // The helper does not add the item, because the menu does so below without a depth; place.Z
    // therefore has no effect on a button.
    Placed(menu, item, place, design, false);
    menu->addChild(item);
    return item;
}

eng::Sprite* KitNodes::Shade(eng::Node* parent, const KitPlace& place, int opacity, const DesignLayout& design) {
    eng::Sprite* shade = eng::Sprite::create();
    const eng::Size visible = design.VisibleSize();
    // With no texture to take a size from, the rectangle sets it before the place's scale applies.
    shade->setTextureRect({0, 0, visible.width, visible.height});
    shade->setColor({0, 0, 0});
    shade->setAnchorPoint(kMiddle);
    Placed(parent, shade, place, design, true);
    shade->setOpacity(opacity);
    return shade;
}

// A null node is ignored, so callers can pass optional nodes unchecked.
void KitNodes::Place(eng::Node* node, eng::Vec2 offset, const DesignLayout& design) {
    if (node) node->setPosition(design.FromCentre(offset));
}
