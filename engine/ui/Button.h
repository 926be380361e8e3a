#pragma once

#include <functional>
#include <string>

#include "engine/ui/StateImages.h"
#include "engine/ui/Widget.h"

namespace eng {

class Sprite;

// A widget button: normal, pressed and optional disabled image, each replaceable at run time; the
// content size (and hit area) follows the normal image. Anchor (0.5, 0.5).
//
// Touch events: Began when a touch begins on it (visible, enabled, touch-enabled and hit by the
// common rule), Moved with each move, then Ended at release when the touch is over it (and it is
// still enabled), else Cancelled. A scroll view taking the touch over, the system cancelling it or
// the button leaving the scene give Cancelled. The pressed image shows while the touch is over it.
// It follows one touch at a time.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    Button();
    const char* kindName() const override { return "Button"; }
    // "image=<the image showing>".
    std::string describe() const override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
    void loadTextureNormal(const std::string& image);
    void loadTexturePressed(const std::string& image);
    void loadTextureDisabled(const std::string& image);
    std::string getNormalImage() const { return images_.name(StateImages::Look::Normal); }
    std::string getPressedImage() const { return images_.name(StateImages::Look::Pressed); }
    std::string getDisabledImage() const { return images_.name(StateImages::Look::Disabled); }
    // The image drawn now ("" when none).
    std::string getShownImage() const;

    // Called with the button on each Ended event (a tap).
    void addClickEventListener(std::function<void(Ref* sender)> callback) { clickCallback_ = std::move(callback); }

    // The touch it follows is over it: the pressed look shows.
    bool isHighlighted() const { return highlighted_; }

    void draw(Canvas& canvas, const Affine& transform) override;

protected:
    bool claimsTouches() const override { return true; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onTouchLost() override;

private:
    void normalChanged();

    StateImages images_;
    bool highlighted_ = false;
    std::function<void(Ref*)> clickCallback_;
};

}  // namespace eng
