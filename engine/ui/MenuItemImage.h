#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/ui/StateImages.h"

namespace eng {

class Sprite;

// An image item of a Menu: normal, selected and disabled images, each replaceable; content size
// and hit area follow the normal image; a handler without arguments. A disabled item shows its
// disabled image, or its normal image when it has none; a pressed one its selected image while
// the touch is over it. Anchor (0.5, 0.5). The menu it belongs to does the touch handling.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void()>;

    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    MenuItemImage();
    const char* kindName() const override { return "MenuItemImage"; }
    // "image=<the image showing>".
    std::string describe() const override;

    // By name ("" clears the slot) or from a sprite (its image and texture rectangle; the sprite
    // is kept, not added to the tree; nullptr clears).
    void setNormalImage(const std::string& image);
    void setSelectedImage(const std::string& image);
    void setDisabledImage(const std::string& image);
    void setNormalImage(Sprite* sprite);
    void setSelectedImage(Sprite* sprite);
    void setDisabledImage(Sprite* sprite);
    Sprite* getNormalImage() const { return images_.get(StateImages::Look::Normal); }
    Sprite* getSelectedImage() const { return images_.get(StateImages::Look::Pressed); }
    Sprite* getDisabledImage() const { return images_.get(StateImages::Look::Disabled); }
    // The image drawn now ("" when none).
    std::string getShownImage() const;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The engine's turn (Turn) of the last setEnabled(true), whether or not the item was enabled
    // already; 0 before any.
    uint64_t enabledInTurn() const { return enabledTurn_; }
    bool isSelected() const { return selected_; }

    // The pressed look on and off (the menu calls these as the touch moves).
    void selected();
    void unselected();
    // Runs the handler.
    void activate();

    // Whether a touch at this frame point hits the item now: enabled and hit by the common rule.
    bool isHitBy(Vec2 worldPoint) const { return enabled_ && hitTest(worldPoint); }

    void draw(Canvas& canvas, const Affine& transform) override;

private:
    void normalChanged();

    StateImages images_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    uint64_t enabledTurn_ = 0;
};

}  // namespace eng
