#pragma once

#include <cstdint>

#include "engine/ui/Layout.h"
#include "engine/base/RefPtr.h"

namespace eng {

// A view that shows part of a larger inner container and scrolls it along one axis. Anchor (0, 0).
//
// - It clips what it holds, in drawing and in hit testing (clipsChildren()).
// - Visible, enabled and touch-enabled, it claims (and swallows) every touch that begins inside it,
//   empty area included. A touch that began on one of its entries and moved more than 10 pixels
//   from where it began is taken over (EventDispatcher interception): the entry is cancelled at
//   once and the view scrolls with the finger from where the touch began. It follows one touch at
//   a time.
// - Dragging moves the inner container with the finger along the axis. Without bounce it stops at
//   the ends; with bounce it may go up to a fifth of the view past an end and, released there,
//   goes back to the end in kBounceBackTime (linearly).
// - Scrolling animations are linear in time and advance with frame time in the action phase after
//   the engine's actions (the node's animation clock): only while the view is in the running
//   scene and not paused; stopAllActions does not stop them. Like an action, a scroll started
//   during frame N first advances in frame N+1. A touch that the view takes stops the animation
//   where it is.
// The inner container starts at the start of the axis: the left end of a horizontal view, the
// top of a vertical one. Its size reads back as set; the scroll range uses at least the view's size.
class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };
    static constexpr float kBounceBackTime = 0.2f;
    // How far past an end a drag may go with bounce, as a part of the view's length.
    static constexpr float kBounceLimit = 0.2f;

    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;
    bool init() override;
    const char* kindName() const override { return "ScrollView"; }

    bool clipsChildren() const override { return true; }
    bool interceptsDescendantTouches() const override { return true; }

    virtual void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    void setContentSize(const Size& s) override;

    Layout* getInnerContainer() const { return inner_.get(); }
    void setInnerContainerSize(const Size& s);
    const Size& getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;
    // Places the inner container's origin in view space (no clamping).
    void setInnerContainerPosition(Vec2 p);

    void setBounceEnabled(bool b) { bounceEnabled_ = b; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setScrollBarEnabled(bool b) { scrollBarEnabled_ = b; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    // Seconds of the view's own scrolls (snapping, pages).
    void setScrollDuration(float seconds) { scrollDuration_ = seconds; }
    float getScrollDuration() const { return scrollDuration_; }

    // The inner container's position along the axis (x of a horizontal view, y of a vertical one).
    float getScrollPosition() const;
    // The range the scroll position keeps to when at rest: [lo, hi].
    virtual void scrollLimits(float& lo, float& hi) const;
    // Scrolls the inner container linearly to a position along the axis in `seconds` (at once for
    // 0 or less; no clamping).
    void scrollToPosition(float position, float seconds);
    void jumpToStart();
    void stopScrolling();
    bool isScrolling() const { return animating_; }
    // The position an animation in progress goes to, else the current one.
    float scrollTarget() const;
    bool isDragging() const { return trackedTouch_ >= 0; }

    void advanceAnimation(float dt) override;
    void visit(Canvas& canvas, const Affine& parentTransform) override;

protected:
    bool claimsTouches() const override { return true; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    bool onIntercept(Touch* touch) override;
    void onTouchLost() override;
    // After a drag ends (released or cancelled): back inside the limits when past them.
    virtual void onDragReleased();
    // Runs first in each frame's animation step (list views lay out again here).
    virtual void beforeScrollStep() {}

    float alongOf(Vec2 v) const { return direction_ == Direction::Horizontal ? v.x : v.y; }
    float alongOf(const Size& s) const { return direction_ == Direction::Horizontal ? s.width : s.height; }
    float acrossOf(const Size& s) const { return direction_ == Direction::Horizontal ? s.height : s.width; }
    float viewLength() const { return alongOf(contentSize_); }
    // The inner length the range uses: at least the view's.
    float innerLength() const;
    // Where the inner container is at the start of the axis.
    float startPosition() const;
    // Sets the inner size keeping how far the view is scrolled from the start.
    void resizeInner(const Size& s);
    void setScrollPosition(float p);
    // Clamps the position into the limits unless a drag or an animation owns it.
    void settle();

private:
    void beginDrag(int touchId, Vec2 from);
    void placeAcross();

    RefPtr<Layout> inner_;
    Direction direction_ = Direction::Vertical;
    bool bounceEnabled_ = false;
    bool scrollBarEnabled_ = true;
    float scrollDuration_ = 0.5f;
    Vec2 lastPoint_;
    bool animating_ = false;
    float animFrom_ = 0, animTo_ = 0, animDuration_ = 0;
    double animElapsed_ = 0;
    uint64_t animFrame_ = 0;  // frame in which the animation started
};

}  // namespace eng
