#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/screens/hero/HeroScreen.h"
#include "save/StoredKeys.h"

namespace screenstest {

// Every screen over one seeded database, its tutorials done, one item in the bag.
class AnyScreen : public herotest::HeroScreen {
public:
    // `setUp` changes the store before the screen opens.
    explicit AnyScreen(eng::Scene* (*make)(), const std::function<void(eng::Store&)>& setUp = {}) {
        eng::Store& store = h.store();
        for (const char* tutorial : {kUserTutChest, kUserTutEvent, kUserTutorial}) store.setInteger(tutorial, 0);
        store.setInteger(kUserLastMap, 1);
        store.setString(kUserLastHero, "Lee");
        store.setInteger(kUserIdCraft, 0);
        store.setInteger(kUserShopMode, 0);
        store.setString(kUserChestShop, "1;1;1");
        AddItem(1, "White", "Gloves");
        if (setUp) setUp(store);
        h.runScene(make());
        h.frame();
    }
    // The button's look once everything has settled, and whether each node of `shown` shows.
    struct Settled {
        eng::Vec2 at, scale;
        int opacity = -1;
        bool enabled = false;
        std::vector<bool> shown;
    };
    Settled After(double seconds, const std::string& button, const std::vector<const char*>& shown) {
        h.advance(seconds);
        Settled s;
        eng::Node* b = eng::NodeNames::findShown(h.scene(), button);
        if (!b) return s;
        s.at = b->getPosition();
        s.scale = {b->getScaleX(), b->getScaleY()};
        s.opacity = b->getOpacity();
        if (auto* item = dynamic_cast<eng::MenuItemImage*>(b)) s.enabled = item->isEnabled();
        for (const char* name : shown) s.shown.push_back(eng::NodeNames::findShown(h.scene(), name) != nullptr);
        return s;
    }
    // A tap on the part of the button inside the frame, as a finger reaches it while it slides in.
    bool Touch(const std::string& button) {
        eng::Node* b = eng::NodeNames::findShown(h.scene(), button);
        if (!b) return false;
        const eng::Rect r = b->worldRect();
        const float left = std::max(r.origin.x, 1.0f);
        const float right = std::min(r.origin.x + r.size.width, 1333.0f);
        h.tap((left + right) / 2, r.origin.y + r.size.height / 2);
        return true;
    }
    template <class T>
    T* Running() {
        for (eng::Node* child : h.scene()->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    bool NoItemUpgraded() {
        for (const DataItem& item : StoredItems())
            if (item.UpLv != 0) return false;
        return true;
    }
    // A swipe from right to left across the middle of the screen (the next saga on the map).
    void SwipeLeft() {
        h.down(1, 1000, 400);
        h.move(1, 700, 400);
        h.up(1, 400, 400);
    }
};

}  // namespace screenstest
