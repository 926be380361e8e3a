/*
 * Draws an image, a part of one, or a solid rectangle, always filling the content box. setImage
 * and setTextureRect both set the content size, and draw maps what normalisedSource picks onto
 * that box. setImage goes back to showing the whole image, so a part has to be chosen after the
 * image, not before.
 */
#include "engine/nodes/Sprite.h"

#include <cstdio>

#include "engine/nodes/Canvas.h"
#include "engine/Engine.h"
#include "engine/platform/Resources.h"

namespace eng {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& image) {
    auto* s = new Sprite();
    if (!s->initWithImage(image)) {
        // A plain delete is right here: the sprite has not been given to the autorelease pool yet.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithImage(const std::string& image) {
    if (!init()) return false;
    setImage(image);
    return true;
}

void Sprite::setImage(const std::string& image) {
    image_ = image;
    hasTextureRect_ = false;
    if (image.empty()) {
        imageSize_ = {};
    } else if (Engine* e = Engine::current()) {
        imageSize_ = e->resources().imageSize(image);
    } else {
        imageSize_ = {Resources::kPlaceholderSize, Resources::kPlaceholderSize};
    }
    textureRect_ = Rect({0, 0}, imageSize_);
    setContentSize(imageSize_);
}

void Sprite::setTextureRect(const Rect& r) {
    textureRect_ = r;
    hasTextureRect_ = true;
    setContentSize(r.size);
}

// Texture rectangles count y down from the top, the result counts y up, so the rectangle's lower
// edge becomes the origin. In a 100x200 image, the rectangle at (10,20) of size 30x40 gives x 0.1,
// y 1 - 60/200 = 0.7, width 0.3, height 0.2. An image without a size shows whole, which also
// avoids dividing by zero.
Rect Sprite::normalisedSource() const {
    if (!hasTextureRect_ || imageSize_.width <= 0 || imageSize_.height <= 0) return Rect(0, 0, 1, 1);
    const float w = imageSize_.width, h = imageSize_.height;
    return Rect(textureRect_.minX() / w, 1.0f - textureRect_.maxY() / h, textureRect_.size.width / w,
                textureRect_.size.height / h);
}

void Sprite::draw(Canvas& canvas, const Affine& transform) {
    const Rect local({0, 0}, contentSize_);
    if (image_.empty()) {
        if (hasTextureRect_) canvas.drawRect(local, transform, color_, opacity_);
        return;
    }
    Affine t = transform;
    // Mirrors inside the box before the node's transform applies: with width 100, x 30 lands on
    // 70.
    if (flippedX_) t = transform * Affine{-1, 0, 0, 1, contentSize_.width, 0};
    canvas.drawImage(image_, local, normalisedSource(), t, opacity_, color_);
}

std::string Sprite::describe() const {
    if (!image_.empty()) return "image=" + image_;
    if (hasTextureRect_) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "rect=(%g,%g) color=(%d,%d,%d)", contentSize_.width,
                      contentSize_.height, color_.r, color_.g, color_.b);
        return buf;
    }
    return {};
}

}  // namespace eng
