// What the home screen does in the frame it hands over to the shop reaches the shop: the shop is
// made after the home screen's last update, so it reads the chest slots, gems and coins as that
// update left them. A tap in the hand-over frame itself (its release dispatched in the input
// phase of the frame whose end shows the shop) reaches nothing: the home screen is on its way out
// from the press that leaves, and the shop reads everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "screens/home/HomeMenu.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "game/screens/home/HomeTesting.h"

namespace {

using hometest::HomeScreen;

constexpr const char* kReadyGold = "GoldChest,NoChest,NoChest,NoChest,NoChest;2,0,0,0,0;True,False,False,False,False;6;0";
// Slot 0 unlocking with 7250 s left: its skip costs 24 gems.
constexpr const char* kUnlockingGold =
    "GoldChest,NoChest,NoChest,NoChest,NoChest;2,0,0,0,0;False,False,False,False,False;0;7250";

// Entry `slot` of piece `piece` of the stored chest slots ("names;levels;ready;unlocking;time").
std::string StoredSlot(HomeScreen& s, size_t piece, size_t slot) {
    const std::string stored = s.h.store().getString(kUserChest);
    std::vector<std::string> pieces{""};
    for (char c : stored) {
        if (c == ';') pieces.emplace_back();
        else pieces.back() += c;
    }
    if (piece >= pieces.size()) return "(none)";
    std::vector<std::string> entries{""};
    for (char c : pieces[piece]) {
        if (c == ',') entries.emplace_back();
        else entries.back() += c;
    }
    return slot < entries.size() ? entries[slot] : "(none)";
}

Shops* ShopOf(HomeScreen& s) {
    eng::Scene* scene = s.h.scene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Shops*>(scene->getChildren().front()) : nullptr;
}

// A press and release of a named node, each in a frame of its own (the release fires it).
void Press(HomeScreen& s, const std::string& name) {
    eng::Node* node = eng::NodeNames::findShown(s.h.scene(), name);
    ASSERT_NE(node, nullptr) << name;
    const eng::Vec2 at = eng::NodeNames::tapPoint(*node);
    s.h.down(0, at.x, at.y);
    s.h.up(0, at.x, at.y);
}

// Frames from the release of AddCoinsButton to the one that ends with the shop running.
int FramesToTheShop() {
    HomeScreen s;
    s.Open(hometest::kAllEmpty);
    Press(s, "AddCoinsButton");
    int frames = 0;
    while (!ShopOf(s) && frames < 240) {
        s.h.frame();
        ++frames;
    }
    return frames;
}

// Presses AddCoinsButton, then `name` so that its release comes in the hand-over frame.
void PressInTheHandOverFrame(HomeScreen& s, const std::string& name, int framesToShop) {
    Press(s, "AddCoinsButton");
    for (int i = 0; i < framesToShop - 2; ++i) s.h.frame();
    ASSERT_NE(s.Home(), nullptr);
    Press(s, name);
}

class HandOverFrame : public ::testing::Test {
protected:
    void SetUp() override {
        framesToShop_ = FramesToTheShop();
        ASSERT_GE(framesToShop_, 3);
        ASSERT_LT(framesToShop_, 240);
    }
    int framesToShop_ = 0;
};

TEST_F(HandOverFrame, AReadyChestTappedThenIsNeitherPaidNorTakenOut) {
    HomeScreen s;
    s.Open(kReadyGold);
    const int cards = s.StoredHeroCards();
    const size_t items = s.StoredItems();
    PressInTheHandOverFrame(s, "ChestSlotButtons[0]", framesToShop_);
    Shops* shop = ShopOf(s);
    ASSERT_NE(shop, nullptr);
    s.h.advance(1.5);
    EXPECT_EQ(s.StoredHeroCards(), cards);
    EXPECT_EQ(s.StoredItems(), items);
    EXPECT_EQ(StoredSlot(s, 0, 0), "GoldChest");  // still there, for the next home screen
    EXPECT_EQ(shop->Timers.ChestNames[0], "GoldChest");
}

TEST_F(HandOverFrame, AGemSkipTappedThenChargesNothing) {
    HomeScreen s;
    s.Open(kUnlockingGold, "7200;0", 30);
    // The popup of the unlocking chest is open as the home screen goes.
    Press(s, "ChestSlotButtons[0]");
    ASSERT_TRUE(s.Home()->IsDetailShown);
    PressInTheHandOverFrame(s, "SpeedGemsButton", framesToShop_);
    Shops* shop = ShopOf(s);
    ASSERT_NE(shop, nullptr);
    s.h.advance(1.5);
    EXPECT_EQ(s.h.store().getInteger(kUserGems), 30);
    EXPECT_EQ(shop->UserGems, 30);
    EXPECT_EQ(StoredSlot(s, 2, 0), "False");
    EXPECT_EQ(shop->Timers.ChestReady[0], "False");
}

TEST_F(HandOverFrame, ACoinVideosRewardTakenThenIsKept) {
    HomeScreen s;
    s.Open(hometest::kAllEmpty);
    Press(s, "AddCoinsButton");
    for (int i = 0; i < framesToShop_ - 2; ++i) s.h.frame();
    // Paid into the inbox at the end of the next frame, taken by the home screen's last update.
    s.h.host().deliverOnFrame(s.h.director().frameNumber() + 1, AdmobHelper::kVideoCoins, 150);
    s.h.frame();
    ASSERT_EQ(s.h.store().getInteger(kUserCoinReward), 150);
    s.h.frame();
    Shops* shop = ShopOf(s);
    ASSERT_NE(shop, nullptr);
    s.h.advance(1.0);
    EXPECT_EQ(s.h.store().getInteger(kUserCoins), 1150);
    EXPECT_EQ(shop->UserCoins, 1150);
    EXPECT_EQ(s.Text(shop->Kit.Bar.CoinsLabel), "1150");
}

}  // namespace
