/*
 * Builds paging on top of the list view: each page gets a slot of the view's size, and going to a
 * page means scrolling its centre onto the view's centre. Only the placing of items is replaced
 * here; scrolling and item storage are inherited.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace eng {

PageView* PageView::create() { return makeAutoreleased<PageView>(); }

PageView::PageView() = default;

bool PageView::init() {
    if (!ListView::init()) return false;
    // Comes after the base init(), which creates the inner container that a change of direction
    // repositions.
    setDirection(Direction::Horizontal);
    return true;
}

void PageView::removePage(Node* page) { removeItem(getIndex(page)); }

void PageView::setCurrentPageIndex(int index) { scrollToPage(index, 0); }

void PageView::scrollToPage(int index) { scrollToPage(index, getScrollDuration()); }

void PageView::scrollToPage(int index, float seconds) {
    scrollToItem(index, {0.5f, 0.5f}, {0.5f, 0.5f}, seconds);
}

void PageView::layoutItems() {
    dropForeignItems();
    const bool horizontal = getDirection() == Direction::Horizontal;
    const Size slot = contentSize_;
    const float count = static_cast<float>(items_.size());
    // An empty view still keeps one slot. Three pages in a view 320 wide give 960.
    const float along = std::max(1.0f, count) * viewLength();
    resizeInner(horizontal ? Size(along, slot.height) : Size(slot.width, along));
    for (size_t i = 0; i < items_.size(); ++i) {
        Node* page = items_[i].get();
        const Rect bb = page->getBoundingBox();
        const float k = static_cast<float>(i);
        // The slot's bottom-left corner: page 0 at the left, or at the top.
        const Vec2 corner = horizontal ? Vec2(k * slot.width, 0) : Vec2(0, along - (k + 1) * slot.height);
        Vec2 p = page->getPosition();
        // Shifts the page by the gap between where its box is and where it should be, so anchor
        // and scale need no separate handling. For page 1 with slots 320 wide and a box 200 wide
        // starting at 10, the shift is 320 + 60 - 10 = 370, and the box then starts at 380.
        p.x += corner.x + (slot.width - bb.size.width) / 2 - bb.minX();
        p.y += corner.y + (slot.height - bb.size.height) / 2 - bb.minY();
        page->setPosition(p);
    }
    settle();
}

}  // namespace eng
