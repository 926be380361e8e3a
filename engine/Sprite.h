#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {

// An image node. Creating one from a non-empty name never fails (a missing image is a placeholder
// of the default size); changing the image changes the content size. A sprite without an image,
// given a colour and a texture rectangle, draws as a solid rectangle.
class Sprite : public Node {
public:
    static Sprite* create();                          // no image
    static Sprite* create(const std::string& image);
    bool init() override;
    bool initWithImage(const std::string& image);
    const char* kindName() const override { return "Sprite"; }
    std::string describe() const override;

    void setImage(const std::string& image);          // content size follows the image
    const std::string& getImage() const { return image_; }
    // The part of the image shown, in image pixels (content size follows); without an image the
    // rectangle's size is the solid rectangle's size.
    void setTextureRect(const Rect& r);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }

    void draw(Canvas& canvas, const Affine& transform) override;

protected:
    std::string image_;
    Rect textureRect_;
    bool hasTextureRect_ = false;
    bool flippedX_ = false;
};

}  // namespace eng
