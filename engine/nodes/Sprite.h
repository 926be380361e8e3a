#pragma once

#include <string>

#include "engine/nodes/Node.h"

namespace eng {

// An image node. Creating one from a non-empty name never fails (a missing image is a placeholder
// of the default size); changing the image changes the content size. A sprite without an image,
// given a colour and a texture rectangle, draws as a solid rectangle.
class Sprite : public Node {
public:
    static Sprite* create();                          // no image
    static Sprite* create(const std::string& image);
    Sprite();
    bool init() override;
    bool initWithImage(const std::string& image);
    const char* kindName() const override { return "Sprite"; }
    std::string describe() const override;

    void setImage(const std::string& image);          // content size follows the image
    const std::string& getImage() const { return image_; }
    // The part of the image shown, in image pixels from the image's top-left (content size
    // follows); without an image the rectangle's size is the solid rectangle's size.
    void setTextureRect(const Rect& r);
    const Rect& getTextureRect() const { return textureRect_; }
    bool hasTextureRect() const { return hasTextureRect_; }
    // Full size of the current image (the placeholder size for a missing one; zero without image).
    const Size& imageSize() const { return imageSize_; }

    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }

    void draw(Canvas& canvas, const Affine& transform) override;

    // The shown part of the image in normalised image coordinates (0..1, y up), as the canvas
    // wants it.
    Rect normalisedSource() const;

protected:
    std::string image_;
    Size imageSize_;
    Rect textureRect_;
    bool hasTextureRect_ = false;
    bool flippedX_ = false;
};

}  // namespace eng
