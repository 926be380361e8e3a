#pragma once

#include <initializer_list>

#include "engine/nodes/Node.h"
#include "engine/base/RefPtr.h"

namespace eng {

class MenuItemImage;
class TouchListener;
struct Touch;

// A menu of image items (its MenuItemImage children). It stands at (0, 0) with anchor (0, 0) and
// the frame's size. It claims (and swallows) a touch that begins on one of its items, the front-
// most item hit first, and follows one touch at a time. The item shows its selected image while
// the touch is over it and fires when the touch is released over it while it is still visible
// and enabled. A touch the system cancels, or that a scroll view takes over, fires nothing.
// Disabled, none of its items can be hit.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    Menu();
    ~Menu() override;
    bool init() override;
    const char* kindName() const override { return "Menu"; }
    void onEnter() override;
    void onExit() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool enablesDescendantTouches() const override { return enabled_; }

    // The item the followed touch began on, or nullptr.
    MenuItemImage* getSelectedItem() const { return selectedItem_.get(); }
    // The front-most item hit at a frame point (enabled and hit by the common rule), or nullptr.
    MenuItemImage* itemAt(Vec2 worldPoint);

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch) { finishTouch(touch, false); }
    void touchCancelled(Touch* touch) { finishTouch(touch, true); }
    void finishTouch(Touch* touch, bool cancelled);
    void dropTouch();

    bool enabled_ = true;
    int trackedTouch_ = -1;
    RefPtr<MenuItemImage> selectedItem_;
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
