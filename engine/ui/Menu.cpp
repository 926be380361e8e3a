/*
 * Turns touches into presses of the menu's image items. A touch that begins on an item is followed
 * by its id; its moves switch that item's selected look, and a release over the item runs its
 * handler. Release and cancellation share one path, which clears the tracking before a handler can
 * run.
 */
#include "engine/ui/Menu.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

namespace eng {

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    Menu* menu = create();
    for (MenuItemImage* item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() = default;

Menu::~Menu() = default;

bool Menu::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    if (Engine* e = Engine::current()) setContentSize(e->director().getVisibleSize());
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    Engine* e = Engine::current();
    if (!e) return;
    // The listener is made on the first entry and used again on later ones.
    if (!listener_)
        listener_ = TouchListener::createFor(this, &Menu::touchBegan, &Menu::touchMoved, &Menu::touchEnded,
                                             &Menu::touchCancelled);
    e->events().addTouchListener(listener_.get(), this);
}

void Menu::onExit() {
    // Otherwise a touch still held when the menu leaves could keep trackedTouch_ set, and
    // touchBegan() would refuse later touches.
    dropTouch();
    Node::onExit();
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) {
    // Goes from the last sorted child to the first, so the later one wins where items overlap.
    // Children of other types are passed over and block nothing.
    const auto& children = getSortedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isHitBy(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (trackedTouch_ >= 0 || !enabled_) return false;
    MenuItemImage* item = itemAt(touch->location);
    if (!item) return false;
    trackedTouch_ = touch->id;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (touch->id != trackedTouch_ || !selectedItem_) return;
    // Sliding off does not end the tracking, so sliding back on selects the item again.
    if (selectedItem_->isHitBy(touch->location)) selectedItem_->selected();
    else selectedItem_->unselected();
}

void Menu::finishTouch(Touch* touch, bool cancelled) {
    if (touch->id != trackedTouch_) return;
    // The local reference holds the item after dropTouch() clears the member. Clearing first means
    // the handler finds no touch being followed.
    RefPtr<MenuItemImage> item = selectedItem_;
    dropTouch();
    if (cancelled || !item) return;
    // Still in the running scene, visible, enabled (menu and views above it too) and under the
    // finger.
    if (item->isRunning() && item->isHitBy(touch->location)) item->activate();
}

void Menu::dropTouch() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    trackedTouch_ = -1;
}

}  // namespace eng
