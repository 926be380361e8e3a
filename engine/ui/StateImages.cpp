/*
 * Holds one sprite per Look value in images_ and paints the right one for its owner. Reading goes
 * through get(): shown() chooses from the two state flags, and draw() paints the chosen sprite's
 * image itself, using the sprite for its size and source rectangle.
 */
#include "engine/ui/StateImages.h"

#include "engine/nodes/Canvas.h"
#include "engine/nodes/Sprite.h"

namespace eng {

StateImages::StateImages() = default;

StateImages::~StateImages() = default;

void StateImages::set(Look look, const std::string& image) {
    images_[static_cast<int>(look)] = image.empty() ? nullptr : Sprite::create(image);
}

void StateImages::set(Look look, Sprite* sprite) { images_[static_cast<int>(look)] = sprite; }

Sprite* StateImages::get(Look look) const { return images_[static_cast<int>(look)].get(); }

std::string StateImages::name(Look look) const {
    Sprite* s = get(look);
    return s ? s->getImage() : std::string();
}

Size StateImages::normalSize() const {
    Sprite* s = get(Look::Normal);
    return s ? s->getContentSize() : Size();
}

Sprite* StateImages::shown(bool enabled, bool pressed) const {
    Sprite* normal = get(Look::Normal);
    // Disabled is tested first, so an item both disabled and pressed does not show its pressed
    // image.
    if (!enabled) {
        Sprite* d = get(Look::Disabled);
        return d ? d : normal;
    }
    if (pressed) {
        Sprite* p = get(Look::Pressed);
        return p ? p : normal;
    }
    return normal;
}

void StateImages::draw(Canvas& canvas, const Affine& transform, const Size& box, bool enabled,
                       bool pressed, int opacity, Color3B color) const {
    Sprite* s = shown(enabled, pressed);
    if (!s) return;
    const Size size = s->getContentSize();
    // A 40 x 20 image in a 100 x 50 box starts at (30, 15); a larger image gets negative offsets
    // and sticks out evenly.
    const Rect local((box.width - size.width) / 2, (box.height - size.height) / 2, size.width, size.height);
    if (s->getImage().empty()) {
        if (s->hasTextureRect()) canvas.drawRect(local, transform, color, opacity);
        return;
    }
    canvas.drawImage(s->getImage(), local, s->normalisedSource(), transform, opacity, color);
}

}  // namespace eng
