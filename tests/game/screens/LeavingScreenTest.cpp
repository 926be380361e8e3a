// A screen on its way out takes no tap: from the press that leaves (for the home screen and the
// energy popup's buy, from the start of the exit animation that comes before the next screen),
// nothing else pressed, tapped or keyed reaches it, and the screen that press asked for comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/input/KeyListener.h"
#include "engine/platform/Store.h"
#include "game/screens/AnyScreen.h"
#include "screens/hero/SelectMenu.h"
#include "screens/home/HomeMenu.h"
#include "screens/inventory/Inventory.h"
#include "screens/map/Maps.h"
#include "screens/shop/Shops.h"
#include "save/StoredKeys.h"

namespace {

using screenstest::AnyScreen;

TEST(LeavingScreen, TakesNoTapOnItsWayOut) {
    const struct Case {
        const char* what;
        eng::Scene* (*make)();
        std::vector<const char*> before;  // taps, 0.3 s apart, before the press that leaves
        const char* leave;
        const char* then;  // the tap that must reach nothing (nullptr: the back key)
        int framesApart;
        std::function<bool(AnyScreen&)> untouched;  // right after the two
        std::function<bool(AnyScreen&)> arrived;    // once the way out is over
    } cases[] = {
        {"home: Story, then the free chest", HomeMenu::createScene, {}, "StoryButton", "FreeBoxButton", 2,
         [](AnyScreen& s) {
             HomeMenu* home = s.Running<HomeMenu>();
             return s.h.store().getInteger(kUserCoins) == 500 && home->Timers.FreeChests == 1 && !home->IsOpeningChest;
         },
         [](AnyScreen& s) { return s.Running<Maps>() != nullptr; }},
        {"home: Shop, then the mission board", HomeMenu::createScene, {}, "ShopButton", "MissionButton", 2,
         [](AnyScreen& s) { return !s.Running<HomeMenu>()->Kit.Lock.Holds(HomeMenu::kMissionHold); },
         [](AnyScreen& s) { return s.Running<Shops>() != nullptr; }},
        {"home: Items, then the back key", HomeMenu::createScene, {}, "ItemsButton", nullptr, 3,
         [](AnyScreen& s) { return !s.h.director().isEnding(); },
         [](AnyScreen& s) { return s.Running<Inventory>() != nullptr; }},
        {"home: the energy popup's buy, then the video panel", HomeMenu::createScene, {"EnergyBarButton"},
         "BuyEnergyButton", "RewardButton", 2,
         [](AnyScreen& s) { return !s.Running<HomeMenu>()->Kit.Lock.Holds(HomeMenu::kVideoPanelHold); },
         [](AnyScreen& s) { return s.Running<Shops>() != nullptr && s.Running<Shops>()->IsDetailOpen; }},
        {"map: the energy popup's buy, then a map", Maps::createScene, {"EnergyBarButton"}, "BuyEnergyButton",
         "MapButtons[0]", 2, [](AnyScreen& s) { return !s.Running<Maps>()->IsDetailOpen; },
         [](AnyScreen& s) { return s.Running<Shops>() != nullptr; }},
        {"hero: the energy popup's buy, then back", SelectMenu::createScene, {"AddEnergyButton"}, "BuyEnergyButton",
         "BackButton", 2, [](AnyScreen& s) { return s.Running<SelectMenu>() != nullptr; },
         [](AnyScreen& s) { return s.Running<Shops>() != nullptr; }},
        {"inventory: the energy popup's buy, then the back key", Inventory::createScene, {"AddEnergyBt"},
         "BuyEnergyBt", nullptr, 2, [](AnyScreen& s) { return s.Running<Inventory>() != nullptr; },
         [](AnyScreen& s) { return s.Running<Shops>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnyScreen s(c.make, [](eng::Store& store) { store.setString(kUserFreeChest, "7200;1"); });
        s.h.advance(3.5);  // every entrance is over
        for (const char* tap : c.before) {
            ASSERT_TRUE(s.h.tapNode(tap)) << tap;
            s.h.advance(0.3);
        }
        if (c.then) {
            ASSERT_TRUE(s.h.tapNodesApart({c.leave, c.then}, c.framesApart));
        } else {
            ASSERT_TRUE(s.h.tapNode(c.leave));
            for (int f = 1; f < c.framesApart; ++f) s.h.frame();
            s.h.key(eng::KeyListener::kBackKey);
        }
        EXPECT_TRUE(c.untouched(s));
        s.h.advance(1.5);  // the next screen has opened
        EXPECT_TRUE(c.arrived(s));
    }
}

}  // namespace
