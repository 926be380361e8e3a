/*
 * Turns one touch at a time into Began, Moved, Ended or Cancelled events and shows the image to
 * match. trackedTouch_ holds the id of the followed touch and is negative when there is none:
 * onTouchBegan() sets it, release or cancel clears it, and other touches are ignored meanwhile.
 * enabled_ and highlighted_ together choose the image for both draw() and getShownImage().
 */
#include "engine/ui/Button.h"

#include "engine/nodes/Sprite.h"
#include "engine/input/Touch.h"

namespace eng {

using Look = StateImages::Look;

Button* Button::create() { return makeAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::Button() {
    anchor_ = {0.5f, 0.5f};
    touchEnabled_ = true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    images_.set(Look::Normal, normal);
    images_.set(Look::Pressed, pressed);
    images_.set(Look::Disabled, disabled);
    normalChanged();
}

void Button::loadTextureNormal(const std::string& image) {
    images_.set(Look::Normal, image);
    normalChanged();
}

void Button::loadTexturePressed(const std::string& image) { images_.set(Look::Pressed, image); }

void Button::loadTextureDisabled(const std::string& image) { images_.set(Look::Disabled, image); }

void Button::normalChanged() { setContentSize(images_.normalSize()); }

std::string Button::getShownImage() const {
    Sprite* s = images_.shown(enabled_, highlighted_);
    return s ? s->getImage() : std::string();
}

std::string Button::describe() const {
    std::string shown = getShownImage();
    return shown.empty() ? std::string() : "image=" + shown;
}

void Button::draw(Canvas& canvas, const Affine& transform) {
    images_.draw(canvas, transform, contentSize_, enabled_, highlighted_, opacity_, color_);
}

bool Button::onTouchBegan(Touch* touch) {
    if (trackedTouch_ >= 0 || !acceptsTouchAt(touch->location)) return false;
    trackedTouch_ = touch->id;
    highlighted_ = true;
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (touch->id != trackedTouch_) return;
    // Sliding off drops the pressed look but not the touch, so sliding back on restores it.
    highlighted_ = enabled_ && hitTest(touch->location);
    fireTouchEvent(TouchEventType::Moved);
}

void Button::onTouchEnded(Touch* touch) {
    if (touch->id != trackedTouch_) return;
    // Cleared before any event fires, so a listener finds the button already free for another
    // touch.
    trackedTouch_ = -1;
    highlighted_ = false;
    if (enabled_ && hitTest(touch->location)) {
        fireTouchEvent(TouchEventType::Ended);
        if (clickCallback_) {
            // Runs from a copy, since the callback may replace clickCallback_ while it is running.
            auto click = clickCallback_;
            click(this);
        }
    } else {
        fireTouchEvent(TouchEventType::Cancelled);
    }
}

void Button::onTouchCancelled(Touch* touch) {
    if (touch->id != trackedTouch_) return;
    trackedTouch_ = -1;
    highlighted_ = false;
    fireTouchEvent(TouchEventType::Cancelled);
}

// Only the look changes: trackedTouch_ stays set and no event fires here.
void Button::onTouchLost() { highlighted_ = false; }

}  // namespace eng
