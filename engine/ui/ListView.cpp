/*
 * Lays items out in a row or column inside the scroll view's inner container and, when snapping is
 * on, centres the nearest one after a drag. items_ keeps the order and a reference to each item,
 * while the container holds them as children; layoutItems() drops entries whose parent is no
 * longer the container. Changes lay out at once and also set relayoutPending_, so
 * beforeScrollStep() or scrollToItem() lays out again before positions are used. Snapping rests on
 * centringPosition(), the scroll position that centres an item.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace eng {

ListView* ListView::create() { return makeAutoreleased<ListView>(); }

ListView::ListView() = default;

ListView::~ListView() = default;

// ---- items

void ListView::pushBackCustomItem(Node* item) { insertCustomItem(item, static_cast<int>(items_.size())); }

void ListView::insertCustomItem(Node* item, int index) {
    // An item belongs to one parent; one that has another is refused.
    if (!item || item->getParent()) return;
    // Entries taken out by hand go first, so the index counts only items still in the list.
    dropForeignItems();
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + index, RefPtr<Node>(item));
    getInnerContainer()->addChild(item);
    changed();
}

void ListView::removeItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    // Holds the item past the erase, since its parent is read afterwards.
    RefPtr<Node> item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    if (item->getParent() == getInnerContainer()) item->removeFromParent();
    changed();
}

void ListView::removeLastItem() { removeItem(static_cast<int>(items_.size()) - 1); }

void ListView::removeAllItems() {
    std::vector<RefPtr<Node>> gone;
    gone.swap(items_);
    for (auto& item : gone)
        if (item->getParent() == getInnerContainer()) item->removeFromParent();
    stopScrolling();
    changed();
    jumpToStart();
}

Node* ListView::getItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

int ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

// An item the game took out of the list by hand is no longer one of its items.
void ListView::dropForeignItems() {
    Node* inner = getInnerContainer();
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [inner](const RefPtr<Node>& n) { return n->getParent() != inner; }),
                 items_.end());
}

// ---- settings that lay the items out again

void ListView::setItemsMargin(float margin) {
    if (margin == margin_) return;
    margin_ = margin;
    changed();
}

void ListView::setGravity(Gravity g) {
    if (g == gravity_) return;
    gravity_ = g;
    changed();
}

void ListView::setDirection(Direction d) {
    ScrollView::setDirection(d);
    changed();
}

void ListView::setContentSize(const Size& s) {
    ScrollView::setContentSize(s);
    // Laying out needs the inner container, which may not exist yet.
    if (getInnerContainer()) changed();
}

void ListView::changed() {
    layoutItems();
    // An item resized between this layout and the next scroll step is placed afresh by the pending
    // one.
    relayoutPending_ = true;
}

void ListView::doLayout() {
    relayoutPending_ = false;
    layoutItems();
}

void ListView::beforeScrollStep() {
    if (relayoutPending_) doLayout();
}

// ---- layout

void ListView::layoutItems() {
    dropForeignItems();
    const bool horizontal = getDirection() == Direction::Horizontal;
    float total = 0;
    for (auto& item : items_) {
        const Rect bb = item->getBoundingBox();
        total += horizontal ? bb.size.width : bb.size.height;
    }
    if (!items_.empty()) total += margin_ * static_cast<float>(items_.size() - 1);
    // The container is at least as long as the view: three items of 100 with margin 10 total 320,
    // so a view of 300 gets 320 and a view of 400 keeps 400.
    const float along = std::max(viewLength(), total);
    const float across = acrossOf(contentSize_);
    resizeInner(horizontal ? Size(along, across) : Size(across, along));

    // Across: a gravity of this list's cross axis aligns; anything else centres.
    int align = 0;  // -1 low edge (bottom or left), 0 centre, 1 high edge (top or right)
    if (horizontal) {
        if (gravity_ == Gravity::Top) align = 1;
        else if (gravity_ == Gravity::Bottom) align = -1;
    } else {
        if (gravity_ == Gravity::Right) align = 1;
        else if (gravity_ == Gravity::Left) align = -1;
    }
    float cursor = horizontal ? 0.0f : along;  // left edge of the next item, or its top edge
    for (auto& item : items_) {
        const Rect bb = item->getBoundingBox();
        const float itemAcross = horizontal ? bb.size.height : bb.size.width;
        // With 200 across and an item of 50, the low edge lands at 0, 150 or 75 for low, high or
        // centre.
        const float acrossMin = align < 0 ? 0.0f : align > 0 ? across - itemAcross : (across - itemAcross) / 2;
        Vec2 p = item->getPosition();
        if (horizontal) {
            // Shifts by the gap between the wanted and the present edge of the bounding box, which
            // is right whatever the item's anchor.
            p.x += cursor - bb.minX();
            p.y += acrossMin - bb.minY();
            cursor += bb.size.width + margin_;
        } else {
            p.y += cursor - bb.maxY();
            p.x += acrossMin - bb.minX();
            cursor -= bb.size.height + margin_;
        }
        item->setPosition(p);
    }
    settle();
}

void ListView::extent(const Node* item, float& from, float& length) const {
    const Rect bb = item->getBoundingBox();
    if (getDirection() == Direction::Horizontal) {
        from = bb.minX();
        length = bb.size.width;
    } else {
        from = bb.minY();
        length = bb.size.height;
    }
}

float ListView::centringPosition(const Node* item) const {
    float from, length;
    extent(item, from, length);
    // A view of 300 and an item from 400 to 500 give 150 - 450 = -300, the offset that brings the
    // item's middle to the view's middle.
    return viewLength() / 2 - (from + length / 2);
}

int ListView::nearestToCentre(float position) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const float d = std::abs(centringPosition(items_[i].get()) - position);
        // The strict comparison gives a tie to the earlier item; an empty list leaves -1.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int ListView::getCenterItemIndex() const { return nearestToCentre(scrollTarget()); }

void ListView::scrollLimits(float& lo, float& hi) const {
    ScrollView::scrollLimits(lo, hi);
    if (!snapsToCentre() || items_.empty()) return;
    const float first = centringPosition(items_.front().get());
    const float last = centringPosition(items_.back().get());
    // The first item needs the higher position in a horizontal list but the lower one in a
    // vertical list, so both ends enter both bounds. The limits only widen: an item of 100 at 0 in
    // a view of 300 is centred at position 100.
    lo = std::min({lo, first, last});
    hi = std::max({hi, first, last});
}

// ---- scrolling

void ListView::scrollToItem(int index, Vec2 viewPoint, Vec2 itemPoint, float seconds) {
    // Extents and limits are read below, so a pending layout has to run first.
    if (relayoutPending_) doLayout();
    Node* item = getItem(index);
    if (!item) return;
    float from, length;
    extent(item, from, length);
    float lo, hi;
    scrollLimits(lo, hi);
    // Both points are fractions along the scroll axis; 0.5 for each gives the same result as
    // centringPosition().
    const float target = alongOf(viewPoint) * viewLength() - (from + alongOf(itemPoint) * length);
    scrollToPosition(std::clamp(target, lo, hi), seconds);
}

void ListView::onDragReleased() {
    if (!snapsToCentre() || items_.empty()) {
        ScrollView::onDragReleased();
        return;
    }
    // The list is not empty here, so the index is valid.
    const int nearest = nearestToCentre(getScrollPosition());
    const float target = centringPosition(items_[static_cast<size_t>(nearest)].get());
    if (target != getScrollPosition()) scrollToPosition(target, getScrollDuration());
}

}  // namespace eng
