#pragma once

#include "engine/ui/Widget.h"

namespace eng {

// A sized container (a cell, a page, a row). It never claims touches; disabled, nothing inside it
// can be hit. Anchor (0, 0).
class Layout : public Widget {
public:
    static Layout* create();
    static Layout* create(const Size& size);
    Layout();
    const char* kindName() const override { return "Layout"; }
};

}  // namespace eng
