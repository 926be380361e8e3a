#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Canvas;
class Sprite;

// The three looks of a menu item or a widget button: normal, pressed (a menu item's "selected")
// and disabled. Disabled shows the disabled image, or the normal one when there is none; pressed
// shows the pressed image (or the normal one without it). The owner's content size is the normal
// image's size. An image is drawn as the owner's own drawing: centred in the owner's box, at its
// own size, with the owner's opacity and colour.
class StateImages {
public:
    enum class Look { Normal, Pressed, Disabled };

    StateImages();
    ~StateImages();

    // An empty name clears the slot.
    void set(Look look, const std::string& image);
    // A sprite's image and texture rectangle (nullptr clears the slot). The sprite is kept, not
    // added to the tree.
    void set(Look look, Sprite* sprite);
    Sprite* get(Look look) const;
    // The image name in a slot ("" when empty).
    std::string name(Look look) const;
    Size normalSize() const;

    // What shows for the owner's state.
    Sprite* shown(bool enabled, bool pressed) const;
    void draw(Canvas& canvas, const Affine& transform, const Size& box, bool enabled, bool pressed,
              int opacity, Color3B color) const;

private:
    RefPtr<Sprite> images_[3];
};

}  // namespace eng
