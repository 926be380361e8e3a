#include "engine/nodes/ColorRect.h"

#include <cstdio>

#include "engine/nodes/Canvas.h"

namespace eng {

ColorRect* ColorRect::create(Color3B color, const Size& size) { return create(color, size, 255); }

ColorRect* ColorRect::create(Color3B color, const Size& size, int opacity) {
    ColorRect* r = makeAutoreleased<ColorRect>();
    r->setColor(color);
    r->setContentSize(size);
    r->setOpacity(opacity);
    return r;
}

ColorRect::ColorRect() { anchor_ = {0, 0}; }

void ColorRect::draw(Canvas& canvas, const Affine& transform) {
    canvas.drawRect(Rect({0, 0}, contentSize_), transform, color_, opacity_);
}

std::string ColorRect::describe() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "color=(%d,%d,%d) size=(%g,%g)", color_.r, color_.g, color_.b,
                  contentSize_.width, contentSize_.height);
    return buf;
}

}  // namespace eng
