#pragma once

#include "engine/nodes/Node.h"

namespace eng {

// A solid rectangle of a colour and size (drawn with the node's opacity); anchor (0, 0).
class ColorRect : public Node {
public:
    static ColorRect* create(Color3B color, const Size& size);
    static ColorRect* create(Color3B color, const Size& size, int opacity);
    ColorRect();
    const char* kindName() const override { return "ColorRect"; }
    std::string describe() const override;
    void draw(Canvas& canvas, const Affine& transform) override;
};

}  // namespace eng
