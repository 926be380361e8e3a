// A button touched while it still comes in (faded, sliding, growing) ends where and as its
// entrance leaves it: the press stops everything the button runs, so the screens let a button take
// presses only once it is in. Each case opens a screen twice, once touched during the button's
// entrance and once untouched, and compares the button and what shows with it once both have
// settled. (The result screen's buttons show at once, with no entrance.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/screens/AnyScreen.h"
#include "screens/hero/SelectMenu.h"
#include "screens/home/HomeMenu.h"
#include "screens/inventory/Inventory.h"
#include "screens/map/Maps.h"
#include "screens/shop/Shops.h"
#include "save/StoredKeys.h"

namespace {

using screenstest::AnyScreen;

TEST(ButtonEntrance, ATouchDuringItsEntranceLeavesTheButtonWhereTheEntranceEnds) {
    const struct Case {
        const char* screen;
        eng::Scene* (*make)();
        const char* button;
        double at;   // seconds after the screen opened
        bool swipe;  // a swipe that presses it, not a tap
        std::vector<const char*> shown;
        const char* opens = nullptr;  // touched at 1.6 s, it brings the button in
    } cases[] = {
        {"home: growing", HomeMenu::createScene, "MissionButton", 0.7, false, {}},
        {"home: the bar, fading", HomeMenu::createScene, "EnergyBarButton", 1.0, false, {}},
        {"map: an arrow, fading", Maps::createScene, "SagaNextButton", 0.55, false, {}},
        {"map: an arrow, fading, swiped", Maps::createScene, "SagaNextButton", 0.55, true, {}},
        // The title waits for the nodes: the pointer over the next map shows at the end of its wait.
        {"map: the title, waiting", Maps::createScene, "SagaTitleButton", 1.0, false, {"MapSelectFrame"}},
        {"hero: a slot, sliding", SelectMenu::createScene, "RingsSlot", 1.0, false,
         {"GlovesCaption", "HelmsCaption", "ArmorCaption", "BootsCaption", "PantsCaption", "RingsCaption"}},
        // The plus buttons fade in as the stat panel's point view opens (from about 1.9 s to 2.1 s).
        {"hero: a plus button, fading", SelectMenu::createScene, "UpAtkButton", 1.95, false, {}, "StatPanelBg"},
        {"inventory: waiting to fade", Inventory::createScene, "CraftBt", 0.8, false, {"CraftLabel"}},
        {"inventory: a tab, fading", Inventory::createScene, "GlovesBt", 0.8, false, {"GlovesLabel"}},
        {"inventory: the bar, fading", Inventory::createScene, "AddEnergyBt", 0.4, false, {}},
        {"shop: a tab, sliding", Shops::createScene, "PointsTabButton", 0.95, false, {"PointsTabLabel"}},
    };
    constexpr double kSettled = 4.0;  // every entrance is over by 2.3 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // The screen until `at`, touched there or not, then settled.
        auto run = [&c](bool touch) {
            AnyScreen s(c.make);
            double now = 0;
            if (c.opens) {
                s.h.advance(now = 1.6);
                EXPECT_TRUE(s.Touch(c.opens));
            }
            s.h.advance(c.at - now);
            if (touch && c.swipe) {
                s.SwipeLeft();
            } else if (touch) {
                EXPECT_TRUE(s.Touch(c.button));
            }
            return s.After(kSettled - c.at, c.button, c.shown);
        };
        const AnyScreen::Settled want = run(false);
        ASSERT_EQ(want.opacity, 255) << "the untouched button is not in";
        const AnyScreen::Settled got = run(true);
        EXPECT_NEAR(got.at.x, want.at.x, 0.01);
        EXPECT_NEAR(got.at.y, want.at.y, 0.01);
        EXPECT_NEAR(got.scale.x, want.scale.x, 1e-4);
        EXPECT_NEAR(got.scale.y, want.scale.y, 1e-4);
        EXPECT_EQ(got.opacity, want.opacity);
        EXPECT_EQ(got.enabled, want.enabled);  // in, it takes presses again
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_TRUE(want.shown[i]) << c.shown[i];
            EXPECT_EQ(got.shown[i], want.shown[i]) << c.shown[i];
        }
    }
}

// A button already shown while it waits for its entrance to start (transparent until the
// screen's opening brings it in) takes no press: taps on its spot in those first frames do
// nothing, and it takes presses once it is in.
TEST(ButtonEntrance, AButtonWaitingForItsEntranceTakesNoPress) {
    const struct Case {
        const char* screen;
        eng::Scene* (*make)();
        const char* button;
        std::vector<double> taps;  // seconds after the screen opened
        std::function<bool(AnyScreen&)> untouched;
    } cases[] = {
        {"inventory: upgrade", Inventory::createScene, "UpgradeBt", {0.02, 0.3},
         [](AnyScreen& s) { return s.h.store().getInteger(kUserCoins) == 500 && s.NoItemUpgraded(); }},
        {"inventory: craft", Inventory::createScene, "CraftBt", {0.02},
         [](AnyScreen& s) { return !s.Running<Inventory>()->IsCraftItem; }},
        {"map: an arrow", Maps::createScene, "SagaNextButton", {0.05},
         [](AnyScreen& s) { return s.Running<Maps>()->SagaIndex == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        AnyScreen s(c.make);
        double now = 0;
        for (double at : c.taps) {
            s.h.advance(at - now);
            now = at;
            EXPECT_TRUE(s.Touch(c.button));
        }
        s.h.advance(4.0 - now);
        EXPECT_TRUE(c.untouched(s));
        const AnyScreen::Settled in = s.After(0, c.button, {});
        EXPECT_EQ(in.opacity, 255);
        EXPECT_TRUE(in.enabled);
    }
}

}  // namespace
