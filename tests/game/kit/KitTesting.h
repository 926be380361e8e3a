#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/DesignLayout.h"
#include "kit/KitNodes.h"
#include "kit/ScreenKit.h"
#include "screens/home/HomeMenu.h"
#include "screens/shop/Shops.h"
#include "engine/platform/Store.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"
#include "support/Harness.h"

namespace kittest {

using Screen = TimerScreen::Screen;

// A small screen made of the kit alone, as each menu screen will hold it: its two menus (top
// controls and popups), the top bar and the add-energy popup where the screen has them, the message
// box and notify banner, a row of its own buttons under the lock, the timers caught up at set-up and
// ticked every frame, a touch listener that closes the popup on an outside touch, and the back key.
class KitLayer : public eng::Layer {
public:
    static constexpr int kButtons = 20;

    static eng::Scene* createScene(Screen kind) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::makeAutoreleased<KitLayer>(kind));
        return scene;
    }

    explicit KitLayer(Screen kind) : Kit(this, kind) {}

    bool init() override {
        if (!eng::Layer::init()) return false;
        TopMenu = eng::Menu::create();
        TopMenu->setName("TopMenu");
        addChild(TopMenu, 30);
        PopupMenu = eng::Menu::create();
        PopupMenu->setName("PopupMenu");
        addChild(PopupMenu, 1100);
        const KitRow& row = Kit.Row();
        if (row.HasTopBar) Kit.CreateTopBar(TopMenu, 1234, 567);
        for (int i = 0; i < kButtons; ++i) {
            eng::MenuItemImage* b = KitNodes::Button(
                TopMenu, {"", {-600.0f + 60 * i, -300}, {0.5f, 0.5f}}, "BtMessage.png",
                [this, i] { Pressed.push_back(i); }, Kit.Design());
            b->setName("Buttons[" + std::to_string(i) + "]");
            Buttons.push_back(b);
            Kit.Lock.Add(b);
        }
        if (row.HasTopBar) Kit.CreateAddEnergyPopup(PopupMenu);
        Kit.CreateMessage(PopupMenu, {});
        Kit.BindTimers(Timekeeping);
        Timekeeping.CheckLogChest();
        if (row.HasTopBar && row.Bar.ComeIn == TopBarRow::Entrance::ByScreen) {
            // The home screen's own entrance, in short.
            Kit.Bar.SlideStrip(0.1);
            Kit.Bar.FadeInNodes(0.3);
            Kit.FadeInBarButtons(0.3);
        } else if (row.HasTopBar) {
            Kit.ComeIn();
        }
        scheduleUpdate();
        return true;
    }

    void onEnter() override {
        eng::Layer::onEnter();
        auto* touches = eng::TouchListener::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](eng::Touch* t) {
            Kit.Popup.CloseIfOutside(t->location);
            return true;
        };
        eng::Engine::get().events().addTouchListener(touches, this);
        if (Kit.Row().Back != KitRow::BackKey::None) Kit.ListenForBackKey();
    }

    void update(float dt) override { Kit.Update(dt); }

    ScreenKit Kit;
    StoredTimers Timers;
    TimerScreen Timekeeping{Kit.Row().Kind, Timers};
    eng::Menu* TopMenu = nullptr;
    eng::Menu* PopupMenu = nullptr;
    std::vector<eng::MenuItemImage*> Buttons;
    std::vector<int> Pressed;
};

// Energy as stored, saved just now, with no chest and no free chest counting.
inline void StoreEnergy(harness::Harness& h, const std::string& energy) {
    eng::Store& store = h.store();
    store.setString(kUserEnergy, energy);
    store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
    store.setString(kUserChest, "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
    store.setString(kUserFreeChest, "0;2");
}

}  // namespace kittest
