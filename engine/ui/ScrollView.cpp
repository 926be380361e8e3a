/*
 * Scrolls an inner container by moving its position along one axis. The position runs from view
 * length minus inner length up to 0; a horizontal view starts at the upper end of that range, a
 * vertical one at the lower. Drags and timed animations both write this position, and taking a
 * touch stops the animation, so the two do not compete. Changes of size measure the distance from
 * the start first and restore it afterwards.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/nodes/Canvas.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/Touch.h"

namespace eng {

ScrollView* ScrollView::create() { return makeAutoreleased<ScrollView>(); }

ScrollView::ScrollView() { touchEnabled_ = true; }

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    inner_->setName("InnerContainer");
    addChild(inner_.get());
    registerAnimationClock();
    return true;
}

// ---- geometry

void ScrollView::setDirection(Direction d) {
    if (d == direction_) return;
    direction_ = d;
    // The animation's end points are positions on the old axis and mean nothing on the new one.
    stopScrolling();
    if (!inner_) return;
    placeAcross();
    jumpToStart();
}

void ScrollView::setContentSize(const Size& s) {
    // The size can be set before init() has made the inner container; there is no scroll position
    // to keep then.
    if (!inner_) {
        Layout::setContentSize(s);
        return;
    }
    // Must be read before the size changes, since startPosition() depends on it. In a vertical
    // view 400 high with 1000 of content, the start is -600, so position -500 is 100 from the
    // start. At height 500 the start is -500 and the position becomes -400.
    const float fromStart = getScrollPosition() - startPosition();
    Layout::setContentSize(s);
    placeAcross();
    setScrollPosition(startPosition() + fromStart);
}

void ScrollView::setInnerContainerSize(const Size& s) { resizeInner(s); }

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setInnerContainerPosition(Vec2 p) { inner_->setPosition(p); }

// Never less than the view, so the lower scroll limit cannot rise above 0 and std::clamp gets a
// valid range.
float ScrollView::innerLength() const { return std::max(alongOf(inner_->getContentSize()), viewLength()); }

float ScrollView::startPosition() const {
    // A horizontal view starts at its left end (inner x 0); a vertical one shows the top of the
    // inner container.
    return direction_ == Direction::Horizontal ? 0.0f : viewLength() - innerLength();
}

void ScrollView::resizeInner(const Size& s) {
    const float fromStart = getScrollPosition() - startPosition();
    inner_->setContentSize(s);
    placeAcross();
    setScrollPosition(startPosition() + fromStart);
}

void ScrollView::placeAcross() {
    // Across the axis the inner container's top (vertical: left) edge meets the view's.
    const Size& in = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    // An inner container 500 high in a view 400 high gets y = -100; one no higher than the view
    // gets 0.
    if (direction_ == Direction::Horizontal) p.y = contentSize_.height - std::max(in.height, contentSize_.height);
    else p.x = 0;
    inner_->setPosition(p);
}

float ScrollView::getScrollPosition() const { return alongOf(inner_->getPosition()); }

void ScrollView::setScrollPosition(float pos) {
    Vec2 p = inner_->getPosition();
    if (direction_ == Direction::Horizontal) p.x = pos;
    else p.y = pos;
    inner_->setPosition(p);
}

void ScrollView::scrollLimits(float& lo, float& hi) const {
    // A view of 400 over 1000 of content gives [-600, 0], whichever the direction.
    lo = viewLength() - innerLength();
    hi = 0;
}

void ScrollView::settle() {
    // A drag may hold the content past an end on purpose, and an animation may be on its way back
    // from there; clamping would cut either short.
    if (animating_ || isDragging()) return;
    float lo, hi;
    scrollLimits(lo, hi);
    setScrollPosition(std::clamp(getScrollPosition(), lo, hi));
}

// ---- scrolling

void ScrollView::scrollToPosition(float position, float seconds) {
    // Handling zero and negative times here also keeps advanceAnimation() from dividing by zero.
    if (seconds <= 0) {
        animating_ = false;
        setScrollPosition(position);
        return;
    }
    animating_ = true;
    animFrom_ = getScrollPosition();
    animTo_ = position;
    animDuration_ = seconds;
    animElapsed_ = 0;
    // Remembered so that advanceAnimation() skips the starting frame and the first step falls in
    // the next one.
    animFrame_ = Director::currentFrame();
}

void ScrollView::jumpToStart() {
    animating_ = false;
    setScrollPosition(startPosition());
}

void ScrollView::stopScrolling() { animating_ = false; }

float ScrollView::scrollTarget() const { return animating_ ? animTo_ : getScrollPosition(); }

void ScrollView::advanceAnimation(float dt) {
    // Runs even with no animation in progress. A scroll started from this hook still waits for the
    // next frame, because its starting frame is the current one.
    beforeScrollStep();
    if (!animating_ || animFrame_ == Director::currentFrame()) return;
    animElapsed_ += dt;
    // Ends exactly on the target, however far the last frame overshoots the duration.
    if (animElapsed_ >= animDuration_) {
        animating_ = false;
        setScrollPosition(animTo_);
        return;
    }
    const float t = static_cast<float>(animElapsed_ / animDuration_);
    // From 0 to -300 in 0.5 seconds, after 0.2 seconds t is 0.4 and the position is -120.
    setScrollPosition(animFrom_ + (animTo_ - animFrom_) * t);
}

// ---- touches

void ScrollView::beginDrag(int touchId, Vec2 from) {
    trackedTouch_ = touchId;
    lastPoint_ = from;
    animating_ = false;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (trackedTouch_ >= 0 || !acceptsTouchAt(touch->location)) return false;
    beginDrag(touch->id, touch->location);
    return true;
}

bool ScrollView::onIntercept(Touch* touch) {
    if (trackedTouch_ >= 0 || !acceptsTouchAt(touch->startLocation)) return false;
    // The content follows the finger from where the touch began.
    beginDrag(touch->id, touch->startLocation);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->id != trackedTouch_) return;
    const float delta = alongOf(touch->location - lastPoint_);
    // Updated even when the limits hold the content still, so it follows at once when the finger
    // turns back.
    lastPoint_ = touch->location;
    float lo, hi;
    scrollLimits(lo, hi);
    const float slack = bounceEnabled_ ? viewLength() * kBounceLimit : 0.0f;
    const float pos = getScrollPosition();
    // A drag never pulls the content further out than the limits allow (it may start outside
    // them, after a change of size).
    float next = pos + delta;
    // With limits [-600, 0] and a slack of 80, a move of 50 from position 60 stops at 80. From
    // 100, already further out, the content cannot go beyond 100 but can move back in.
    next = std::min(next, std::max(hi + slack, pos));
    next = std::max(next, std::min(lo - slack, pos));
    setScrollPosition(next);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->id != trackedTouch_) return;
    // Cleared before the hook, so that code run from it sees no drag and settle() can clamp again.
    trackedTouch_ = -1;
    onDragReleased();
}

// A cancelled drag needs the same return inside the limits as a released one.
void ScrollView::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

void ScrollView::onTouchLost() {}

void ScrollView::onDragReleased() {
    float lo, hi;
    scrollLimits(lo, hi);
    const float pos = getScrollPosition();
    const float inside = std::clamp(pos, lo, hi);
    if (inside != pos) scrollToPosition(inside, kBounceBackTime);
}

// ---- drawing

void ScrollView::visit(Canvas& canvas, const Affine& parentTransform) {
    // The content is drawn first so that the bar lies on top of it.
    Layout::visit(canvas, parentTransform);
    if (!visible_ || !scrollBarEnabled_) return;
    const float view = viewLength(), inner = innerLength();
    // No bar when everything fits; past this check inner is above zero, so the division below is
    // sound.
    if (inner <= view || view <= 0) return;
    // A thin bar along the right (vertical) or bottom (horizontal) edge, its length the shown part.
    constexpr float kThickness = 4;
    // A view of 400 over 1000 of content gets a bar of 160.
    const float length = view * view / inner;
    const float from = startPosition();
    float lo, hi;
    // The qualified call bypasses overrides: a list may widen its range for centring, but the bar
    // measures the content alone.
    ScrollView::scrollLimits(lo, hi);
    const float span = hi - lo;
    // The share of the range scrolled from the start. The absolute value serves both directions,
    // as the position falls from the start in a horizontal view and rises in a vertical one.
    const float done = span > 0 ? std::clamp(std::abs(getScrollPosition() - from) / span, 0.0f, 1.0f) : 0.0f;
    Rect bar;
    if (direction_ == Direction::Horizontal)
        bar = Rect(done * (view - length), 0, length, kThickness);
    else
        bar = Rect(contentSize_.width - kThickness, (1 - done) * (view - length), kThickness, length);
    // The bar is laid out in the view's own space, so it stays put while the inner container
    // moves.
    const Affine t = parentTransform * nodeToParentTransform();
    canvas.drawRect(bar, t, Color3B{255, 255, 255}, 120);
}

}  // namespace eng
