/*
 * Keeps an item's enabled and selected flags and hands them to the state images, which choose and
 * draw the picture for them. Changes to the normal image also pass through normalChanged(),
 * because the content size comes from that image alone. The handler runs only through activate().
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Turn.h"
#include "engine/nodes/Sprite.h"

namespace eng {

using Look = StateImages::Look;

MenuItemImage* MenuItemImage::create() { return makeAutoreleased<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    // The empty name leaves the disabled slot clear.
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = create();
    item->images_.set(Look::Normal, normal);
    item->images_.set(Look::Pressed, selected);
    item->images_.set(Look::Disabled, disabled);
    // The slots were filled directly, not through setNormalImage(), so the size has to be brought
    // up to date here.
    item->normalChanged();
    item->callback_ = std::move(callback);
    return item;
}

MenuItemImage::MenuItemImage() { anchor_ = {0.5f, 0.5f}; }

void MenuItemImage::setNormalImage(const std::string& image) {
    images_.set(Look::Normal, image);
    normalChanged();
}

void MenuItemImage::setSelectedImage(const std::string& image) { images_.set(Look::Pressed, image); }

void MenuItemImage::setDisabledImage(const std::string& image) { images_.set(Look::Disabled, image); }

void MenuItemImage::setNormalImage(Sprite* sprite) {
    images_.set(Look::Normal, sprite);
    normalChanged();
}

void MenuItemImage::setSelectedImage(Sprite* sprite) { images_.set(Look::Pressed, sprite); }

void MenuItemImage::setDisabledImage(Sprite* sprite) { images_.set(Look::Disabled, sprite); }

void MenuItemImage::normalChanged() { setContentSize(images_.normalSize()); }

std::string MenuItemImage::getShownImage() const {
    // Takes the same two flags as draw(), so the name reported goes with the picture drawn.
    Sprite* s = images_.shown(enabled_, selected_);
    return s ? s->getImage() : std::string();
}

std::string MenuItemImage::describe() const {
    std::string shown = getShownImage();
    return shown.empty() ? std::string() : "image=" + shown;
}

// Enabling records the turn even if the item was enabled already. Disabling drops the pressed
// look, so an item disabled in mid-press does not come back pressed when it is enabled again.
void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) enabledTurn_ = Turn::current();
    else selected_ = false;
}

void MenuItemImage::selected() {
    // A disabled item ignores the call, so selected_ is not set while enabled_ is false.
    if (enabled_) selected_ = true;
}

void MenuItemImage::unselected() { selected_ = false; }

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // A copy: the handler may replace itself or remove the item.
    Callback callback = callback_;
    // Holds the item until the handler returns, even if the handler gives up the last other
    // reference to it.
    RefPtr<Node> keep(this);
    callback();
}

void MenuItemImage::draw(Canvas& canvas, const Affine& transform) {
    images_.draw(canvas, transform, contentSize_, enabled_, selected_, opacity_, color_);
}

}  // namespace eng
