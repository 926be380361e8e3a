/*
 * Makes autoreleased containers, setting the anchor in the constructor and any size afterwards.
 */
#include "engine/ui/Layout.h"

namespace eng {

Layout* Layout::create() { return makeAutoreleased<Layout>(); }

Layout* Layout::create(const Size& size) {
    Layout* l = create();
    l->setContentSize(size);
    return l;
}

Layout::Layout() { anchor_ = {0, 0}; }

}  // namespace eng
