#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace eng {

// A scroll view that lays its items out itself, one after another from the start of the axis
// (left to right, or top to bottom), separated by the margin, and aligned across the view by the
// gravity (centred by default). It lays them out again at once whenever the items, the margin,
// the view's size, the direction or the gravity change, and once more in the next frame's
// animation step, so positions the game gave the items are overwritten. Each item's extent is its
// bounding box (content size times |scale|). The inner container grows to fit the items (at least
// the view's size); changes keep how far the view is scrolled from the start.
//
// Magnetic snapping to the centre: after a released drag, a linear scroll of the scroll duration
// brings the item nearest the view's centre to the centre; the scroll range is then widened so the
// first and the last item can be centred.
class ListView : public ScrollView {
public:
    // Across the axis: Top, Bottom, CenterVertical for a horizontal list; Left, Right,
    // CenterHorizontal for a vertical one. A gravity of the other axis centres the items.
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
    enum class MagneticType { None, Center };

    static ListView* create();
    ListView();
    ~ListView() override;
    const char* kindName() const override { return "ListView"; }

    void pushBackCustomItem(Node* item);
    void insertCustomItem(Node* item, int index);
    void removeItem(int index);
    void removeLastItem();
    // Removes every item and goes back to the start.
    void removeAllItems();
    const std::vector<RefPtr<Node>>& getItems() const { return items_; }
    Node* getItem(int index) const;
    int getIndex(const Node* item) const;
    size_t getItemCount() const { return items_.size(); }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return gravity_; }
    void setMagneticType(MagneticType m) { magnetic_ = m; }
    MagneticType getMagneticType() const { return magnetic_; }
    void setDirection(Direction d) override;
    void setContentSize(const Size& s) override;

    // Lays the items out now.
    void doLayout();
    void refreshView() { doLayout(); }

    // Scrolls so that the point `itemPoint` of item `index` (0..1 of its box, y up) lands on the
    // point `viewPoint` of the view (0..1 of the view), along the axis, linearly in `seconds` (at
    // once for 0). The target is clamped to the scroll range (widened under centre snapping). No
    // effect on an empty view or for a missing index.
    void scrollToItem(int index, Vec2 viewPoint, Vec2 itemPoint, float seconds);
    void jumpToItem(int index, Vec2 viewPoint, Vec2 itemPoint) { scrollToItem(index, viewPoint, itemPoint, 0); }
    // The item whose centre is nearest the view's centre (-1 when empty), at the position an
    // animation in progress goes to.
    int getCenterItemIndex() const;

    void scrollLimits(float& lo, float& hi) const override;

protected:
    void onDragReleased() override;
    void beforeScrollStep() override;
    // Whether a released drag centres the nearest item (and the range lets the ends be centred).
    virtual bool snapsToCentre() const { return magnetic_ == MagneticType::Center; }
    // Places the items and sizes the inner container.
    virtual void layoutItems();
    void changed();
    // Along the axis, in the inner container's space: where an item's box starts and its length.
    void extent(const Node* item, float& from, float& length) const;
    // The scroll position that puts the item's centre on the view's centre.
    float centringPosition(const Node* item) const;
    int nearestToCentre(float position) const;
    void dropForeignItems();

    std::vector<RefPtr<Node>> items_;

private:
    float margin_ = 0;
    Gravity gravity_ = Gravity::CenterVertical;
    MagneticType magnetic_ = MagneticType::None;
    bool relayoutPending_ = false;
};

}  // namespace eng
