#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/TreeDump.h"
#include "kit/DesignLayout.h"
#include "screens/map/Maps.h"
#include "screens/home/HomeMenu.h"
#include "game/screens/shop/ShopTesting.h"

namespace {

using shoptest::ShopScreen;

class ShopsTest : public ::testing::Test, public ShopScreen {};

// ---------------------------------------------------------------- opening

TEST(ShopsCases, OpensOnTheRequestedPage) {
    const struct {
        int mode;
        bool sales, points;
        int detail;  // -1: no detail panel
        const char* title;
    } cases[] = {{0, true, false, -1, ""},          {3, false, true, 0, "FULL ENERGY"},
                 {4, false, true, 1, "PACK POINTS"}, {5, false, true, 2, "PACK SKILLS"},
                 {6, false, true, -1, ""},           {7, false, false, -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ShopScreen s;
        s.store().setInteger(kUserShopMode, c.mode);
        s.Open();
        Shops* shop = s.Shop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->IsSalesShown, c.sales);
        EXPECT_EQ(shop->SalesPanel->isVisible(), c.sales);
        EXPECT_EQ(shop->IsPointsShown, c.points);
        EXPECT_EQ(shop->PointsOfferButtons[0]->isVisible(), c.points);
        EXPECT_FALSE(shop->IsChestShown);
        EXPECT_EQ(shop->IsDetailOpen, c.detail >= 0);
        if (c.detail < 0) continue;
        EXPECT_EQ(shop->IdDetail, c.detail);
        EXPECT_EQ(s.Text(shop->DetailTitleLabel), c.title);
        // The page's cards came in under the open panel and stay off until it closes.
        EXPECT_FALSE(shop->PointsOfferButtons[3]->isEnabled());
        EXPECT_FALSE(shop->BackButton->isVisible());
        ASSERT_TRUE(s.Tap("DetailCloseButton"));
        EXPECT_FALSE(shop->IsDetailOpen);
        EXPECT_EQ(s.store().getInteger(kUserShopMode), 0);  // the next plain visit opens the sales page
        EXPECT_TRUE(shop->PointsOfferButtons[3]->isEnabled());
        EXPECT_TRUE(s.ButtonsLive());
    }
}

// The other screens' ways in: the home screen's coins bar opens the points page, the map
// screen's energy offer the full-energy panel.
TEST(ShopsCases, EveryWayInOpensItsPage) {
    {
        ShopScreen s;
        s.store().setInteger(kUserTutChest, 0);
        s.h.runScene(HomeMenu::createScene());
        s.h.frame();
        s.h.advance(1.5);
        ASSERT_TRUE(s.h.tapNode("AddCoinsButton"));
        s.h.advance(2.0);
        ASSERT_NE(s.Shop(), nullptr);
        EXPECT_TRUE(s.Shop()->IsPointsShown);
        EXPECT_FALSE(s.Shop()->IsDetailOpen);
    }
    {
        ShopScreen s;
        s.store().setInteger(kUserTutEvent, 0);
        s.h.runScene(Maps::createScene());
        s.h.frame();
        s.h.advance(2.0);
        ASSERT_TRUE(s.Tap("EnergyBarButton"));
        ASSERT_TRUE(s.h.tapNode("BuyEnergyButton"));
        s.h.advance(2.0);
        ASSERT_NE(s.Shop(), nullptr);
        EXPECT_TRUE(s.Shop()->IsPointsShown);
        ASSERT_TRUE(s.Shop()->IsDetailOpen);
        EXPECT_EQ(s.Text(s.Shop()->DetailTitleLabel), "FULL ENERGY");
    }
}

TEST_F(ShopsTest, NoPageUntilATabIsPressed) {
    store().setInteger(kUserShopMode, 7);
    Open();
    Shops* shop = Shop();
    EXPECT_FALSE(shop->IsSalesShown || shop->IsPointsShown || shop->IsChestShown);
    EXPECT_TRUE(shop->SalesTabButton->isEnabled());
    ASSERT_TRUE(Tap("SalesTabButton"));
    EXPECT_TRUE(shop->IsSalesShown);
    EXPECT_TRUE(shop->SalesPanel->isVisible());
    EXPECT_EQ(shop->SalesTabButton->getShownImage(), "MenuShopClick.png");
    EXPECT_EQ(shop->SalesTabLabel->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_FALSE(shop->SalesTabButton->isEnabled());  // pressed, while its page shows
    ASSERT_TRUE(Tap("ChestsTabButton", 0.8));
    EXPECT_FALSE(shop->IsSalesShown);
    EXPECT_FALSE(shop->SalesPanel->isVisible());
    EXPECT_EQ(shop->SalesTabButton->getShownImage(), "MenuShop.png");
    EXPECT_TRUE(shop->IsChestShown);
    EXPECT_TRUE(shop->ChestButtons[2]->isEnabled());
}

// Switching away from the sales page within its 0.15 s wait does not bring it back over the next.
TEST_F(ShopsTest, AQuickTabSwitchLeavesOnePage) {
    store().setInteger(kUserShopMode, 6);
    Open();
    ASSERT_TRUE(h.tapNode("SalesTabButton"));
    ASSERT_TRUE(h.tapNode("ChestsTabButton"));
    h.advance(0.8);
    EXPECT_FALSE(Shop()->SalesPanel->isVisible());
    EXPECT_TRUE(Shop()->IsChestShown);
}

// The cards of the points and chest pages as the tree dump shows them: place, visibility,
// opacity and scale of every node whose name starts with "Points" or "Chest".
std::string PageCards() {
    std::istringstream dump(eng::TreeDump::dumpRunning());
    std::string cards, line;
    while (std::getline(dump, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        if (name.rfind("Points", 0) == 0 || name.rfind("Chest", 0) == 0) cards += line + "\n";
    }
    return cards;
}

// A tab pressed again while its page still slides in (another tab pressed between), at any pace:
// the cards end where slow presses put them, and the tab column takes its taps again.
TEST(ShopsCases, TabsPressedDuringTheirSlideLeaveTheCardsWhereTheyBelong) {
    const struct {
        std::vector<const char*> tabs;
        int framesBetween;  // from one press to the next (a tap takes two frames)
    } cases[] = {{{"ChestsTabButton", "SalesTabButton", "ChestsTabButton"}, 2},
                 {{"ChestsTabButton", "SalesTabButton", "ChestsTabButton"}, 4},
                 {{"ChestsTabButton", "PointsTabButton", "ChestsTabButton"}, 2},
                 {{"PointsTabButton", "SalesTabButton", "PointsTabButton"}, 2},
                 {{"PointsTabButton", "SalesTabButton", "PointsTabButton"}, 4},
                 {{"PointsTabButton", "ChestsTabButton", "PointsTabButton"}, 4},
                 {{"PointsTabButton", "ChestsTabButton", "SalesTabButton", "ChestsTabButton"}, 2}};
    for (const auto& c : cases) {
        std::string order;
        for (const char* tab : c.tabs) order += std::string(tab) + " ";
        SCOPED_TRACE(order + std::to_string(c.framesBetween) + " frames apart");
        ShopScreen s;
        s.store().setInteger(kUserShopMode, 7);  // no page until a tab is pressed
        s.Open();
        for (const char* tab : c.tabs) {
            ASSERT_TRUE(s.h.tapNode(tab));
            for (int f = 2; f < c.framesBetween; ++f) s.h.frame();
        }
        s.h.advance(1.5);
        const std::string quick = PageCards();
        // The same last page by slow presses.
        ASSERT_TRUE(s.Tap("SalesTabButton", 0.8));
        ASSERT_TRUE(s.Tap(c.tabs.back(), 1.5));
        EXPECT_EQ(quick, PageCards());
        // Nothing of the page lies over the tab column: its tab opens its page.
        ASSERT_TRUE(s.Tap("SalesTabButton", 0.8));
        EXPECT_TRUE(s.Shop()->IsSalesShown);
        EXPECT_FALSE(s.Shop()->IsDetailOpen);
    }
}

// The points page shown again while its slide in still runs (the bought offer's display closed
// by the touch after a tab press) leaves its cards where one slow press puts them.
TEST_F(ShopsTest, ThePointsPageShownAgainDuringItsSlideKeepsItsCardsInPlace) {
    store().setInteger(kUserShopMode, 6);
    Open();
    Shops* shop = Shop();
    ASSERT_TRUE(Tap("PointsOfferButtons[1]", 0.4));
    ASSERT_TRUE(h.tapNodesApart({"DetailBuyButton", "DetailCloseButton"}, 1));
    h.advance(0.5);
    ASSERT_TRUE(shop->IsBuySuccessShown);
    // The tab, and at once a touch that closes the display.
    ASSERT_TRUE(h.tapNodesApart({"PointsTabButton", "PointsOfferButtons[2]"}, 1));
    h.advance(1.5);
    ASSERT_FALSE(shop->IsBuySuccessShown);
    ASSERT_TRUE(shop->IsPointsShown);
    const std::string quick = PageCards();
    ASSERT_TRUE(Tap("SalesTabButton", 0.8));
    ASSERT_TRUE(Tap("PointsTabButton", 1.5));
    EXPECT_EQ(quick, PageCards());
}

// Whatever the pace of the presses, only the tab of the page shown stays disabled.
TEST_F(ShopsTest, EveryTabButTheShownPagesTakesAPressAtAnyPace) {
    store().setInteger(kUserShopMode, 6);
    Open();
    Shops* shop = Shop();
    const std::vector<std::pair<std::string, eng::MenuItemImage*>> tabs{
        {"SalesTabButton", shop->SalesTabButton}, {"PointsTabButton", shop->PointsTabButton},
        {"ChestsTabButton", shop->ChestsTabButton}};
    const std::pair<const char*, const char*> orders[] = {{"SalesTabButton", "PointsTabButton"},
                                                          {"ChestsTabButton", "SalesTabButton"},
                                                          {"PointsTabButton", "ChestsTabButton"},
                                                          {"SalesTabButton", "ChestsTabButton"}};
    for (int gap : {1, 2, 3, 5, 8, 14}) {
        for (const auto& [first, second] : orders) {
            SCOPED_TRACE(std::string(first) + " then " + second + ", " + std::to_string(gap) + " frames apart");
            ASSERT_TRUE(Tap("AddCoinsButton", 0.8));  // the points page, every tab live
            ASSERT_TRUE(h.tapNodesApart({first, second}, gap));
            h.advance(0.8);
            for (const auto& [name, tab] : tabs) EXPECT_EQ(tab->isEnabled(), name != second) << name;
        }
    }
}

TEST_F(ShopsTest, TheFrameComesInAndTheBackWaysLeadHome) {
    store().setInteger(kUserGems, 0);
    store().setInteger(kUserCoins, 123456);
    h.runScene(Shops::createScene());
    h.frame();
    h.advance(0.3);
    Shops* shop = Shop();
    // Before the opening sequence nothing of the frame can be pressed.
    EXPECT_FALSE(shop->Kit.Bar.EnergyButton->isVisible());
    EXPECT_FALSE(shop->Kit.Bar.CoinsButton->isEnabled());
    EXPECT_LT(shop->SalesTabButton->getPositionX(), 0);
    h.tap(1297, 724);  // where the back button will rest
    h.frame();
    EXPECT_NE(Running<Shops>(), nullptr);
    h.advance(1.0);
    const DesignLayout design = DesignLayout::Current();
    EXPECT_NEAR(shop->SalesTabButton->getPositionX(), design.FromCentre(-580, 0).x, 0.01);
    EXPECT_NEAR(shop->ChestsTabIcon->getPositionX(), design.FromCentre(-590, 0).x, 0.01);
    EXPECT_NEAR(shop->BackButton->getPositionY(), design.FromCentre(0, 340).y, 0.01);
    EXPECT_EQ(Text(shop->Kit.Bar.GemsLabel), "0");
    EXPECT_EQ(Text(shop->Kit.Bar.CoinsLabel), "123456");
    EXPECT_EQ(shop->TabBarBg->getOpacity(), 120);
    EXPECT_TRUE(ButtonsLive());
    ASSERT_TRUE(h.tapNode("BackButton"));
    h.frame();
    EXPECT_NE(Running<HomeMenu>(), nullptr);
}

TEST(ShopsCases, TheBackKeyLeavesWhateverIsOpen) {
    for (bool chestOpening : {false, true}) {
        ShopScreen s;
        s.Open();
        if (chestOpening) {
            s.ShowPage("ChestsTabButton");
            s.Buy("ChestButtons[0]");
            ASSERT_TRUE(s.Shop()->IsChestWaiting);
        } else {
            ASSERT_TRUE(s.Tap("RefreshButton"));
            ASSERT_TRUE(s.Shop()->Kit.Message.IsOpen());
        }
        s.h.key(6);
        s.h.frame();
        EXPECT_NE(s.Running<HomeMenu>(), nullptr) << chestOpening;
    }
}

TEST(ShopsCases, TheBackgroundIsTheLastMapsSaga) {
    for (auto [map, picture] : {std::pair{11, "ChinaStory.jpg"}, {12, "LasvegasStory.jpg"}, {34, "NinjaStory.jpg"},
                                {0, "ChinaStory.jpg"}, {56, "ChinaStory.jpg"}}) {
        ShopScreen s;
        s.store().setInteger(kUserLastMap, map);
        s.Open();
        EXPECT_EQ(s.Shop()->StoryBg->getImage(), picture) << map;
    }
}

// ---------------------------------------------------------------- the daily draw

// With the engine clock at each visit: whether the stored offers are drawn again.
TEST(ShopsCases, TheDailyDrawAcrossDaysAndMonths) {
    const struct {
        const char* what;
        const char* stored;  // the first piece of kUserRefreshShop
        eng::LocalTime now;
        bool drawn;
        int countdown;
    } cases[] = {
        {"first visit ever at 05:00", "0", {2024, 3, 1, 5, 0, 0}, true, 7200},
        {"a later day at 06:30", "20240229", {2024, 3, 1, 6, 30, 0}, false, 1800},
        {"a later day after 07:00", "20240229", {2024, 3, 1, 7, 30, 0}, true, 84600},
        {"the same day after 07:00", "20240301", {2024, 3, 1, 15, 0, 0}, false, 57600},
        {"the 31st, then the 1st at 06:00", "20240331", {2024, 4, 1, 6, 0, 0}, false, 3600},
        {"the 28th, then the 3rd of a later month at 05:00", "20240128", {2024, 3, 3, 5, 0, 0}, false, 7200},
        {"the 5th, then the 5th of a later month", "20240205", {2024, 3, 5, 9, 0, 0}, true, 79200},
        {"the day number alone", "5", {2024, 3, 5, 6, 0, 0}, true, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShopScreen s;
        s.h.setClock(c.now);
        s.StoreEnergy("10;0");
        const std::string stored = std::string(c.stored) + ",3,12,21,33,44,55,False,True,True,True,True,False";
        s.store().setString(kUserRefreshShop, stored);
        s.Open();
        Shops* shop = s.Shop();
        const std::string text = s.store().getString(kUserRefreshShop);
        if (c.drawn) {
            EXPECT_EQ(text.substr(0, 9), std::to_string(s.Today()) + ",");
            EXPECT_EQ(text.substr(text.size() - 29), "True,True,True,True,True,True");
            EXPECT_FALSE(shop->SoldOutMarks[0]->isVisible());
        } else {
            EXPECT_EQ(text, stored);
            EXPECT_TRUE(shop->SoldOutMarks[0]->isVisible());  // a sold offer stays sold
            EXPECT_FALSE(shop->SalesButtons[0]->isEnabled());
            EXPECT_TRUE(shop->SalesButtons[1]->isEnabled());
        }
        EXPECT_NEAR(shop->TimeRefreshShop(), c.countdown, 2);
    }
}

// The countdown ends at 07:00: a draw, and a whole day to the next; the chest levels too.
TEST_F(ShopsTest, TheCountdownRedrawsAtSeven) {
    h.setClock({2024, 3, 1, 6, 59, 57});
    StoreEnergy("10;0");
    store().setString(kUserRefreshShop, "20240229,3,12,21,33,44,55,False,True,True,True,True,True");
    store().setInteger(kUserRefreshChest, 20240229);
    store().setString(kUserChestShop, "3;4;5");
    Open();  // 1.3 s: 06:59:58
    Shops* shop = Shop();
    EXPECT_EQ(store().getString(kUserRefreshShop).substr(0, 8), "20240229");
    EXPECT_EQ(Text(shop->ChestLevelLabels[1]), "Lv.4");
    h.advance(2.0);
    EXPECT_EQ(store().getString(kUserRefreshShop).substr(0, 9), "20240301,");
    EXPECT_FALSE(shop->SoldOutMarks[0]->isVisible());
    EXPECT_GT(shop->TimeRefreshShop(), 86395);
    EXPECT_EQ(store().getString(kUserChestShop), "1;1;1");
    EXPECT_EQ(store().getInteger(kUserRefreshChest), 20240301);
    EXPECT_EQ(Text(shop->ChestLevelLabels[1]), "Lv.1");
    EXPECT_GT(shop->TimeRefreshChest(), 86395);
    h.advance(1.1);
    EXPECT_EQ(Text(shop->TimeRefreshShopLabel).substr(0, 6), "23:59:");
}

// After the background the daily checks run again on the clock of the return.
TEST_F(ShopsTest, TheCountdownsCatchUpAfterTheBackground) {
    h.setClock({2024, 3, 31, 23, 0, 0});
    StoreEnergy("10;0");
    StoreSales({3, 12, 21, 33, 44, 55}, "False,True,True,True,True,True");
    store().setString(kUserChestShop, "2;2;2");
    Open();
    Shops* shop = Shop();
    EXPECT_NEAR(shop->TimeRefreshShop(), 28800, 2);
    // Nine hours away: 08:00 on the 1st of April.
    h.advanceClock(9 * 3600);
    store().setInteger(kUserIsContinue, 1);
    h.advance(0.1);
    EXPECT_EQ(store().getString(kUserRefreshShop).substr(0, 9), "20240401,");
    EXPECT_FALSE(shop->SoldOutMarks[0]->isVisible());
    EXPECT_NEAR(shop->TimeRefreshShop(), 82800, 2);
    EXPECT_EQ(store().getString(kUserChestShop), "1;1;1");
    EXPECT_NEAR(shop->TimeRefreshChest(), 82800, 2);
}

// ---------------------------------------------------------------- the paid refresh

TEST(ShopsCases, APaidRefreshCostsTwentyGems) {
    for (int gems : {20, 19}) {
        SCOPED_TRACE(gems);
        ShopScreen s;
        s.store().setInteger(kUserGems, gems);
        s.StoreSales({3, 12, 21, 33, 44, 55}, "False,True,True,True,True,True");
        const std::string before = s.store().getString(kUserRefreshShop);
        s.Open();
        Shops* shop = s.Shop();
        ASSERT_TRUE(s.Tap("RefreshButton"));
        ASSERT_TRUE(shop->Kit.Message.IsOpen());
        EXPECT_TRUE(shop->IsMessRefresh);
        EXPECT_EQ(s.Text(shop->Kit.Message.Text1), "Cost:");
        EXPECT_EQ(s.Text(shop->Kit.Message.Text2), "Are You Want Refresh Now?");
        EXPECT_TRUE(shop->MessagePriceLabel->isVisible());
        EXPECT_FALSE(shop->RefreshButton->isEnabled());
        ASSERT_TRUE(s.Tap("OkButton"));
        if (gems == 20) {
            EXPECT_FALSE(shop->Kit.Message.IsOpen());
            EXPECT_EQ(shop->UserGems, 0);
            EXPECT_EQ(s.store().getInteger(kUserGems), 0);
            EXPECT_EQ(s.Text(shop->Kit.Bar.GemsLabel), "0");
            EXPECT_NE(s.store().getString(kUserRefreshShop), before);
            EXPECT_EQ(s.store().getString(kUserRefreshShop).substr(0, 9), std::to_string(s.Today()) + ",");
            EXPECT_FALSE(shop->SoldOutMarks[0]->isVisible());
            EXPECT_TRUE(shop->SalesButtons[0]->isEnabled());
            EXPECT_EQ(s.Text(shop->Kit.Notify.Label), "Refresh Shop Success!");
            EXPECT_TRUE(shop->RefreshButton->isEnabled());
            continue;
        }
        // Short of gems the question becomes the not-enough-gems message; nothing changes.
        ASSERT_TRUE(shop->Kit.Message.IsOpen());
        EXPECT_TRUE(shop->IsMessNoGems);
        EXPECT_FALSE(shop->IsMessRefresh);
        EXPECT_EQ(s.Text(shop->Kit.Message.Text1), "Not Enough Gems");
        EXPECT_FALSE(shop->MessagePriceLabel->isVisible());
        EXPECT_EQ(s.store().getInteger(kUserGems), 19);
        EXPECT_EQ(s.store().getString(kUserRefreshShop), before);
        ASSERT_TRUE(s.Tap("OkButton"));
        EXPECT_FALSE(shop->Kit.Message.IsOpen());
        EXPECT_EQ(s.store().getInteger(kUserGems), 19);
        EXPECT_TRUE(s.ButtonsLive());
        EXPECT_TRUE(shop->RefreshButton->isEnabled());
    }
}

// A refresh bought at 06:00 on a later day counts for that day: 07:00 draws nothing more.
TEST_F(ShopsTest, ARefreshBeforeSevenCountsForTheDay) {
    h.setClock({2024, 3, 2, 6, 0, 0});
    StoreEnergy("10;0");
    store().setString(kUserRefreshShop, "20240301,3,12,21,33,44,55,True,True,True,True,True,True");
    Open();
    ASSERT_TRUE(Tap("RefreshButton"));
    ASSERT_TRUE(Tap("OkButton"));
    const std::string bought = store().getString(kUserRefreshShop);
    EXPECT_EQ(bought.substr(0, 9), "20240302,");
    h.advanceClock(3600);
    store().setInteger(kUserIsContinue, 1);
    h.advance(0.1);
    EXPECT_EQ(store().getString(kUserRefreshShop), bought);
}

// ---------------------------------------------------------------- the frame's popup and box

TEST_F(ShopsTest, TheAddEnergyPopupAndItsOffers) {
    store().setInteger(kUserShopMode, 6);
    Open();
    Shops* shop = Shop();
    ASSERT_TRUE(Tap("AddEnergyButton"));
    ASSERT_TRUE(shop->IsAddShopShown());
    EXPECT_TRUE(shop->Kit.Message.Shade->isVisible());  // the dimmer stands behind it
    const eng::Rect box = shop->Kit.Popup.Back->getBoundingBox();
    h.tap(box.minX() + 4, box.maxY() - 4);  // inside its panel, on no button
    EXPECT_TRUE(shop->IsAddShopShown());
    TapScreen();
    EXPECT_FALSE(shop->IsAddShopShown());
    // The coins bar closes it and shows the points page.
    ASSERT_TRUE(Tap("AddEnergyButton"));
    ASSERT_TRUE(Tap("ChestsTabButton", 0.8));
    EXPECT_FALSE(shop->IsAddShopShown());
    ASSERT_TRUE(Tap("AddEnergyButton"));
    ASSERT_TRUE(Tap("AddCoinsButton", 0.5));
    EXPECT_FALSE(shop->IsAddShopShown());
    EXPECT_TRUE(shop->IsPointsShown);
    // Its energy offer is the full-energy offer's panel.
    ASSERT_TRUE(Tap("AddEnergyButton"));
    ASSERT_TRUE(Tap("BuyEnergyButton"));
    EXPECT_TRUE(shop->IsPointsShown);
    EXPECT_TRUE(shop->IsDetailOpen);
    EXPECT_EQ(Text(shop->DetailTitleLabel), "FULL ENERGY");
    EXPECT_EQ(Text(shop->DetailPriceLabel), "50");
}

// ---------------------------------------------------------------- the detail panel's close

// A panel closed and another offer tapped at once (or the same offer again, closed as soon as it
// showed): the new panel takes its close, and once it has gone the screen takes presses again.
TEST(ShopsCases, APanelOpenedJustAfterACloseCloses) {
    const struct {
        const char* tab;  // nullptr: the sales page the screen opens on
        const char* first;
        double shownFor;  // seconds from the first offer's tap to the close's
        int frames;       // from the close's tap to the next offer's
        const char* next;
    } cases[] = {{nullptr, "SalesButtons[0]", 0.3, 9, "SalesButtons[1]"},
                 {nullptr, "SalesButtons[0]", 0.3, 8, "SalesButtons[1]"},
                 {nullptr, "SalesButtons[0]", 0.3, 10, "SalesButtons[1]"},
                 {nullptr, "SalesButtons[0]", 0.1, 9, "SalesButtons[0]"},
                 {"PointsTabButton", "PointsOfferButtons[0]", 0.3, 9, "PointsOfferButtons[1]"},
                 {"PointsTabButton", "PointsOfferButtons[1]", 0.1, 30, "PointsOfferButtons[1]"},
                 {"ChestsTabButton", "ChestButtons[0]", 0.3, 9, "ChestButtons[1]"},
                 {"ChestsTabButton", "ChestButtons[2]", 0.1, 30, "ChestButtons[2]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.next + " after " + std::to_string(c.frames) + " frames");
        ShopScreen s;
        s.StoreSales({3, 12, 21, 33, 44, 55});
        s.Open();
        if (c.tab) s.ShowPage(c.tab);
        Shops* shop = s.Shop();
        ASSERT_TRUE(s.Tap(c.first, c.shownFor));
        ASSERT_TRUE(shop->IsDetailOpen);
        ASSERT_TRUE(s.h.tapNode("DetailCloseButton"));  // a tap takes two frames
        for (int f = 2; f < c.frames; ++f) s.h.frame();
        ASSERT_TRUE(s.Tap(c.next, 0.5));
        EXPECT_TRUE(shop->IsDetailOpen);
        EXPECT_TRUE(shop->DetailCloseButton->isEnabled());
        EXPECT_TRUE(s.Tap("DetailCloseButton", 0.5));
        EXPECT_FALSE(shop->IsDetailOpen);
        EXPECT_FALSE(shop->DetailBg->isVisible());
        EXPECT_TRUE(s.ButtonsLive());
        // The page's offers too, the one pressed first among them.
        for (const auto& b : shop->PointsOfferButtons) EXPECT_TRUE(b->isEnabled() || !shop->IsPointsShown);
        for (const auto& b : shop->ChestButtons) EXPECT_TRUE(b->isEnabled() || !shop->IsChestShown);
    }
}

// ---------------------------------------------------------------- the lock and the reward message

// While the detail panel is open nothing else of the screen takes a press, the refresh included.
TEST_F(ShopsTest, TheRefreshButtonIsUnderTheLock) {
    StoreSales({3, 12, 21, 33, 44, 55});
    Open();
    Shops* shop = Shop();
    EXPECT_TRUE(shop->RefreshButton->isEnabled());
    ASSERT_TRUE(Tap("SalesButtons[1]"));
    ASSERT_TRUE(shop->IsDetailOpen);
    EXPECT_FALSE(shop->RefreshButton->isEnabled());
    EXPECT_FALSE(shop->SalesButtons[2]->isEnabled());
    h.tapNode("RefreshButton");
    h.advance(0.3);
    EXPECT_FALSE(shop->Kit.Message.IsOpen());
    EXPECT_FALSE(shop->IsMessRefresh);
    ASSERT_TRUE(Tap("DetailCloseButton"));
    EXPECT_TRUE(shop->RefreshButton->isEnabled());
    EXPECT_TRUE(shop->SalesButtons[2]->isEnabled());
}

TEST_F(ShopsTest, TheRewardMessageWaitsForThePanelAndReleasesOnlyItsHold) {
    StoreEnergy("4;2160");
    StoreSales({3, 12, 21, 33, 44, 55});
    Open();
    Shops* shop = Shop();
    ASSERT_TRUE(Tap("SalesButtons[1]"));
    ASSERT_TRUE(shop->IsDetailOpen);
    store().setInteger(kUserEnergyReward, 2);
    h.advance(0.5);
    EXPECT_FALSE(shop->Kit.Message.IsOpen());
    EXPECT_EQ(store().getInteger(kUserEnergyReward), 2);  // it waits in its inbox
    EXPECT_EQ(shop->Timers.Energy, 4);
    ASSERT_TRUE(Tap("DetailCloseButton"));
    ASSERT_TRUE(shop->Kit.Message.IsOpen());
    EXPECT_TRUE(shop->IsMessEnergyReward);
    EXPECT_EQ(shop->Timers.Energy, 6);
    EXPECT_EQ(store().getInteger(kUserEnergyReward), 0);
    EXPECT_EQ(Text(shop->Kit.Message.Amount), "+2");
    EXPECT_FALSE(ButtonsLive());
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_FALSE(shop->IsMessEnergyReward);
    EXPECT_TRUE(ButtonsLive());
    // Over a buy's result the message waits too, and its close gives back only its own hold.
    ASSERT_TRUE(Tap("SalesButtons[3]"));
    ASSERT_TRUE(Tap("DetailBuyButton"));
    ASSERT_TRUE(shop->IsBuySuccessShown);
    store().setInteger(kUserEnergyReward, 1);
    h.advance(0.5);
    EXPECT_FALSE(shop->Kit.Message.IsOpen());
    TapScreen(0.2);
    ASSERT_TRUE(shop->Kit.Message.IsOpen());
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_TRUE(ButtonsLive());
}

// The energy video watched on the home screen just before its coins bar opened the shop pays
// about when a buy there says what the player is short of. Its message waits for that box and
// opens as the box's OK closes it, within the OK's squeeze: its own OK closes it all the same.
TEST(ShopsCases, AVideosRewardAfterTheShortOfMessageCloses) {
    const struct {
        const char* tab;  // nullptr: the points page the coins bar opens
        const char* offer;
        int paid;  // the frame the video pays, from the frame the short-of message's OK is pressed
    } cases[] = {{nullptr, "PointsOfferButtons[0]", -33}, {nullptr, "PointsOfferButtons[0]", -32},
                 {nullptr, "PointsOfferButtons[0]", -31}, {nullptr, "PointsOfferButtons[0]", 0},
                 {nullptr, "PointsOfferButtons[0]", 6},   {nullptr, "PointsOfferButtons[0]", 20},
                 {"SalesTabButton", "SalesButtons[0]", -32}, {"ChestsTabButton", "ChestButtons[0]", -32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.offer) + " paid at " + std::to_string(c.paid));
        ShopScreen s;
        s.store().setInteger(kUserTutChest, 0);
        s.store().setInteger(kUserGems, 0);
        s.store().setInteger(kUserCoins, 0);
        s.StoreSales({3, 12, 21, 33, 44, 55});
        s.h.runScene(HomeMenu::createScene());
        s.h.frame();
        s.h.advance(1.5);
        ASSERT_TRUE(s.h.tapNode("EnergyBarButton"));
        s.h.advance(0.1);
        ASSERT_TRUE(s.h.tapNode("WatchEnergyButton"));
        ASSERT_TRUE(s.h.tapNode("AddCoinsButton"));
        s.h.advance(2.0);
        int videos = 0;
        for (const auto& call : s.h.hostCalls()) videos += call.op == "showVideo" && call.video == "energy";
        EXPECT_EQ(videos, 1);
        Shops* shop = s.Shop();
        ASSERT_NE(shop, nullptr);
        if (c.tab) s.ShowPage(c.tab);
        ASSERT_TRUE(s.Tap(c.offer, 0.3));
        ASSERT_TRUE(shop->IsDetailOpen);
        // The buy's press comes two frames on, the OK's 32 frames after it.
        const uint64_t now = s.h.director().frameNumber();
        s.h.host().deliverOnFrame(now + static_cast<uint64_t>(34 + c.paid), "energy", 1);
        ASSERT_TRUE(s.h.tapNode("DetailBuyButton"));
        for (int f = 0; f < 30; ++f) s.h.frame();
        ASSERT_TRUE(s.Shop()->Kit.Message.IsOpen());
        ASSERT_FALSE(shop->IsMessEnergyReward);
        ASSERT_TRUE(s.Tap("OkButton", 0.6));
        ASSERT_TRUE(shop->Kit.Message.IsOpen());
        EXPECT_TRUE(shop->IsMessEnergyReward);
        EXPECT_EQ(shop->Timers.Energy, 11);
        EXPECT_TRUE(s.Tap("OkButton", 0.4));
        EXPECT_FALSE(shop->Kit.Message.IsOpen());
        EXPECT_FALSE(shop->Kit.Message.Box->isVisible());
        EXPECT_TRUE(s.ButtonsLive());
    }
}

// A video that brings nothing gives the screen back.
TEST_F(ShopsTest, NoSoftLockAfterAnEnergyVideoThatBringsNothing) {
    Open();
    h.host().setReady(true);
    h.host().setComplete(false);
    ASSERT_TRUE(Tap("AddEnergyButton"));
    ASSERT_TRUE(Tap("WatchEnergyButton"));
    EXPECT_FALSE(ButtonsLive());
    h.advance(1.0);
    h.host().setComplete(true);  // over, and no reward
    h.advance(0.1);
    EXPECT_TRUE(ButtonsLive());
    EXPECT_FALSE(Shop()->Kit.Message.IsOpen());
}

}  // namespace
