/*
 * Buys offers in the shop by tapping its buttons, then compares the stored settings, the database
 * rows and what the screen shows. Balances and offers are stored first, then the screen opens, an
 * offer is tapped and its detail panel's buy button pressed. A successful or refused buy leaves a
 * result on the screen, such as a bought display, a closed chest or a message, which holds the
 * buttons until it is ended, so a test that buys again ends it first. Two tests change the
 * database once the screen is open, to make a purchase fail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/nodes/NodeNames.h"
#include "kit/DesignLayout.h"
#include "rules/ItemRules.h"
#include "game/screens/shop/ShopTesting.h"

namespace {

using shoptest::ShopScreen;

// TEST_F builds a new object for each test, so each starts with its own screen and store. The
// table-driven tests use plain TEST and make a ShopScreen inside their loops, because one fixture
// object would carry balances and sold offers from case to case.
class ShopsBuyTest : public ::testing::Test, public ShopScreen {};

// The sales offers of the tests: one id a slot, the offer under test in its own slot.
std::vector<int> SalesWith(int id) {
    // One default id for each slot, in slot order. SalesWith(14) swaps only the second, giving 3,
    // 14, 21, 33, 44, 55. An id that fits no slot leaves the defaults as they are, without an
    // error.
    std::vector<int> ids{3, 12, 21, 33, 44, 55};
    // There is no break, so an id that fitted several slots would land in each of them. The list
    // has six entries: kSalesSlots must not grow past six unless the defaults grow with it.
    for (int slot = 0; slot < ShopRules::kSalesSlots; ++slot)
        if (ShopRules::IdFitsSlot(slot, id)) ids[static_cast<size_t>(slot)] = id;
    return ids;
}

// Returns the first slot the id fits, the same rule SalesWith places it by, so both agree on the
// button to press. The callers cast the result to size_t, which would turn -1 into a huge index:
// the sales ids in the table must fit a slot.
int SlotOf(int id) {
    for (int slot = 0; slot < ShopRules::kSalesSlots; ++slot)
        if (ShopRules::IdFitsSlot(slot, id)) return slot;
    return -1;
}

// Every kind of offer, bought with its exact price and with one less. PlayerLevel 1: offer star
// 1, band 1.
TEST(ShopsBuyCases, EachOfferKindWithEnoughAndTooLittle) {
    using Check = std::function<void(ShopScreen&, Shops*)>;
    // Builds the check for an item offer. The pointers are captured by value and point to string
    // literals, so they outlive the call that made the check. A failed ASSERT inside leaves only
    // this check; the test goes on after it.
    auto items = [](const char* lv, int star, const char* type) -> Check {
        return [=](ShopScreen& s, Shops* shop) {
            const std::vector<DataItem> stored = s.StoredItems();
            ASSERT_FALSE(stored.empty());
            // The bought item is expected as the last stored row, so back() is enough to find it.
            EXPECT_EQ(stored.back().ItemLv, lv);
            EXPECT_EQ(stored.back().ItemStar, star);
            EXPECT_EQ(stored.back().ItemType, type);
            EXPECT_TRUE(shop->IsBuyItemShown);
            // The expected picture comes from the same rule function for type, star and level, so
            // this proves that the display matches the stored item, not which file name is right.
            EXPECT_EQ(shop->BuyItemImage->getImage(), ItemRules::ItemPicture(type, star, lv));
        };
    };
    // Hero 0 starts with one card and the others with none: 10 of Lee's cards make 11, 10 of
    // Fuji's make 10. The stored row and the shop's own list are both compared, so a buy that
    // updates just one of them fails.
    auto cards = [](int hero, int amount) -> Check {
        return [=](ShopScreen& s, Shops* shop) {
            EXPECT_EQ(s.StoredHeroes()[static_cast<size_t>(hero)].HeroNumber, (hero == 0 ? 1 : 0) + amount);
            EXPECT_EQ(shop->ListDataHero[static_cast<size_t>(hero)].HeroNumber, (hero == 0 ? 1 : 0) + amount);
            EXPECT_EQ(s.Text(shop->BuyItemLabel), "x" + std::to_string(amount));
        };
    };
    // The value is the total after the buy, not the amount added: the small coins offer adds 1000
    // to the starting 5000, hence 6000.
    auto key = [](const char* k, int value) -> Check {
        return [=](ShopScreen& s, Shops*) { EXPECT_EQ(s.store().getInteger(k), value) << k; };
    };
    // For settings kept as text with semicolons. The energy offer adds 5 to a starting 10 with no
    // refill time left, hence "15;0"; a Gold chest raises the first of three levels, hence
    // "2;1;1".
    auto text = [](const char* k, const char* value) -> Check {
        return [=](ShopScreen& s, Shops*) { EXPECT_EQ(s.store().getString(k), value) << k; };
    };
    const struct {
        const char* what;
        const char* tab;  // nullptr: the sales page
        int offer;        // sales id, points index or chest
        bool coins;
        int price;
        Check granted;
    } cases[] = {
        {"White Helms", nullptr, 2, false, 100, items("White", 2, "Helms")},
        {"Red Boots", nullptr, 44, false, 50, items("Red", 1, "Boots")},
        {"Blue Armor", nullptr, 53, true, 200, items("Blue", 1, "Armor")},
        {"Fuji's cards", nullptr, 12, false, 25, cards(3, 10)},
        {"Lady's cards", nullptr, 14, false, 50, cards(5, 7)},
        {"Lee's cards", nullptr, 21, true, 500, cards(0, 10)},
        {"stat points", nullptr, 31, true, 500, key(kUserPoints, 2)},
        {"skill points", nullptr, 32, true, 500, key(kUserSkillPoints, 1)},
        {"energy", nullptr, 33, true, 250, text(kUserEnergy, "15;0")},
        {"full energy", "PointsTabButton", 0, false, 50, text(kUserEnergy, "20;0")},
        {"stat pack", "PointsTabButton", 1, false, 200, key(kUserTimeBuyPoint, 1)},
        {"skill pack", "PointsTabButton", 2, false, 300, key(kUserSkillPoints, 10)},
        {"small coins", "PointsTabButton", 3, false, 100, key(kUserCoins, 6000)},
        {"pile of coins", "PointsTabButton", 4, false, 500, key(kUserCoins, 11000)},
        {"chest of coins", "PointsTabButton", 5, false, 1000, key(kUserCoins, 20000)},
        {"Gold chest", "ChestsTabButton", 0, false, 75, text(kUserChestShop, "2;1;1")},
        {"Platium chest", "ChestsTabButton", 1, false, 95, text(kUserChestShop, "1;2;1")},
        {"Diamond chest", "ChestsTabButton", 2, false, 120, text(kUserChestShop, "1;1;2")},
    };
    for (const auto& c : cases) {
        // Each offer runs twice, on a new screen each time, so the refused buy can't inherit
        // anything from the successful one.
        for (bool enough : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (enough ? " with its price" : " one short"));
            ShopScreen s;
            const int balance = enough ? c.price : c.price - 1;
            // Only the currency the offer costs is changed. The other keeps its starting amount,
            // 1000 gems or 5000 coins, which is how a charge to the wrong balance shows up below.
            s.store().setInteger(c.coins ? kUserCoins : kUserGems, balance);
            // For offers of the other two pages the sales list plays no part, and SalesWith(3)
            // simply gives the defaults.
            s.StoreSales(c.tab ? SalesWith(3) : SalesWith(c.offer));
            const size_t itemsBefore = s.StoredItems().size();
            s.Open();
            Shops* shop = s.Shop();
            std::string node;
            if (!c.tab) node = "SalesButtons[" + std::to_string(SlotOf(c.offer)) + "]";
            else {
                s.ShowPage(c.tab);
                // The first letter tells the two tabs apart, P for points and anything else for
                // chests. Offer 3 of the points tab becomes "PointsOfferButtons[3]". Another tab
                // starting with P would be taken for the points page.
                node = std::string(c.tab[0] == 'P' ? "PointsOfferButtons[" : "ChestButtons[") + std::to_string(c.offer) + "]";
            }
            ASSERT_TRUE(s.Tap(node, 0.3));
            ASSERT_TRUE(shop->IsDetailOpen);
            EXPECT_EQ(s.Text(shop->DetailPriceLabel), std::to_string(c.price));
            ASSERT_TRUE(s.Tap("DetailBuyButton", 0.5));
            EXPECT_FALSE(shop->IsDetailOpen);
            // One short of the price, nothing may have moved: not the balance, the items, the
            // chest levels, the chest mission count or the sold-out mark.
            if (!enough) {
                ASSERT_TRUE(shop->Kit.Message.IsOpen());
                EXPECT_EQ(s.Text(shop->Kit.Message.Text1), c.coins ? "Not Enough Coins" : "Not Enough Gems");
                EXPECT_EQ(s.Text(shop->Kit.Message.Text2), c.coins ? "Buy More Coins?" : "Buy More Gems?");
                EXPECT_EQ(s.store().getInteger(c.coins ? kUserCoins : kUserGems), balance);
                EXPECT_EQ(s.StoredItems().size(), itemsBefore);
                EXPECT_EQ(s.store().getString(kUserChestShop), "1;1;1");
                EXPECT_EQ(s.store().getInteger(kMissionChest), 0);
                if (!c.tab) {
                    EXPECT_FALSE(shop->SoldOutMarks[static_cast<size_t>(SlotOf(c.offer))]->isVisible());
                }
                // The message still holds the screen after a refusal. Cancelling it must end the
                // buy and give the buttons back.
                ASSERT_TRUE(s.Tap("CancelButton"));
                EXPECT_FALSE(shop->IsBuying);
                EXPECT_TRUE(s.ButtonsLive());
                continue;
            }
            // The balance was exactly the price, so it must end at zero, both in the store and in
            // the copy the shop keeps in memory.
            EXPECT_EQ(s.store().getInteger(c.coins ? kUserCoins : kUserGems), 0);
            EXPECT_EQ(c.coins ? shop->UserCoins : shop->UserGems, 0);
            // The currency that was not charged must stand. For gem prices this is checked on
            // sales offers only, since the coin packs and the chests add coins themselves.
            if (c.coins) {
                EXPECT_EQ(s.store().getInteger(kUserGems), 1000);
            } else if (!c.tab) {
                EXPECT_EQ(s.store().getInteger(kUserCoins), 5000);
            }
            c.granted(s, shop);
            if (!c.tab) {
                const size_t slot = static_cast<size_t>(SlotOf(c.offer));
                EXPECT_TRUE(shop->SoldOutMarks[slot]->isVisible());
                EXPECT_FALSE(shop->SalesButtons[slot]->isEnabled());
                // The setting holds the day, six ids and six flags, so the ids are at 1 to 6 and
                // the flags at 7 to 12. Slot 1 has its flag at index 8, and "False" means sold.
                const std::vector<std::string> flags = Shops::split(s.store().getString(kUserRefreshShop), ',');
                EXPECT_EQ(flags[7 + slot], "False");
            }
            EXPECT_FALSE(s.ButtonsLive());  // the result holds the screen
        }
    }
}

// The stat pack costs 200, 300 and 400 in turn: 900 of the 1000 gems, leaving 100. Each pack gives
// 10 points, hence 30 after three. The skill pack's price stays at 300, so the purchases of one
// pack don't raise the price of the other.
TEST_F(ShopsBuyTest, PackPricesGrowWithEachPurchase) {
    store().setInteger(kUserGems, 1000);
    // Mode 6 opens the screen straight on the points page, with no detail panel.
    store().setInteger(kUserShopMode, 6);
    Open();
    Shops* shop = Shop();
    EXPECT_EQ(Text(shop->PointsPriceLabels[1]), "200");
    for (int price : {200, 300, 400}) {
        const int before = shop->UserGems;
        Buy("PointsOfferButtons[1]");
        EXPECT_EQ(shop->UserGems, before - price);
        TapScreen(0.5);  // the bought display goes, the page comes back
        EXPECT_TRUE(ButtonsLive());
    }
    EXPECT_EQ(store().getInteger(kUserGems), 100);
    EXPECT_EQ(store().getInteger(kUserTimeBuyPoint), 3);
    EXPECT_EQ(store().getInteger(kUserPoints), 30);
    EXPECT_EQ(Text(shop->PointsPriceLabels[1]), "500");
    EXPECT_EQ(Text(shop->PointsPriceLabels[2]), "300");
    // The panel opens and shows the raised price even though only 100 gems are left; the balance
    // matters when the buy button is pressed.
    ASSERT_TRUE(Tap("PointsOfferButtons[1]"));
    EXPECT_EQ(Text(shop->DetailPriceLabel), "500");
}

TEST_F(ShopsBuyTest, ChestLevelsRiseAndStayAtSix) {
    store().setString(kUserChestShop, "6;2;1");
    // Marks the chest levels as already refreshed today. With an older day the opening could put
    // them back to 1;1;1 before the test reads them.
    store().setInteger(kUserRefreshChest, Today());
    Open();
    Shops* shop = Shop();
    ShowPage("ChestsTabButton");
    EXPECT_EQ(Text(shop->ChestLevelLabels[1]), "Lv.2");
    // Each level adds 5 gems to a chest's price: Platium costs 95 at level 1, so 100 at level 2
    // and 105 at level 3. Gold starts at 75 and reaches 100 at level 6.
    EXPECT_EQ(Text(shop->ChestPriceLabels[1]), "100");
    Buy("ChestButtons[1]");
    EXPECT_EQ(store().getInteger(kUserGems), 900);
    // The Platium card shows level 3 of band 1; the others stand.
    EXPECT_EQ(Text(shop->ChestLevelLabels[1]), "Lv.3");
    EXPECT_EQ(Text(shop->ChestPriceLabels[1]), "105");
    EXPECT_EQ(Text(shop->ChestCoinsLabels[1]), "390");
    EXPECT_EQ(Text(shop->ChestCardsLabels[1]), "x9");
    EXPECT_EQ(Text(shop->ChestPointsLabels[1]), "x1");
    EXPECT_EQ(Text(shop->ChestSkillLabels[1]), "x1");
    EXPECT_EQ(shop->ChestCardsLabels[1]->getBMFontFilePath(), "fonts/BlueFont.fnt");
    EXPECT_EQ(shop->ChestCardsLabels[0]->getBMFontFilePath(), "fonts/GrayFont.fnt");
    EXPECT_EQ(Text(shop->ChestPriceLabels[0]), "100");
    // Through the opening, then the Gold chest at level 6 stays at 6.
    TapScreen(2.5);
    // The touch before this one burst the chest and left time for its cards to land. This one ends
    // the opening; without it the buttons would stay off and the next buy could not start.
    TapScreen(0.5);
    ASSERT_TRUE(ButtonsLive());
    Buy("ChestButtons[0]");
    EXPECT_EQ(store().getInteger(kUserGems), 800);
    EXPECT_EQ(store().getString(kUserChestShop), "6;3;1");
    EXPECT_EQ(Text(shop->ChestLevelLabels[0]), "Lv.6");
    EXPECT_EQ(Text(shop->ChestPriceLabels[0]), "100");
}

// In "0;9;x" the first piece is too low, the second is above the highest level, 6, and the third
// is no number. Each reads as 1; the 9 is not cut down to 6. With "3" the first level is kept and
// the absent ones read as 1.
TEST(ShopsBuyCases, DamagedChestLevelsReadAsOne) {
    for (const char* stored : {"", "0;9;x", "3"}) {
        SCOPED_TRACE(stored);
        ShopScreen s;
        s.store().setString(kUserChestShop, stored);
        // Today's mark keeps the daily reset away. Otherwise the levels could read as 1 because
        // they were reset, not because the damaged text was read that way.
        s.store().setInteger(kUserRefreshChest, s.Today());
        s.Open();
        Shops* shop = s.Shop();
        s.ShowPage("ChestsTabButton");
        const bool first = std::string(stored) == "3";
        EXPECT_EQ(s.Text(shop->ChestLevelLabels[0]), first ? "Lv.3" : "Lv.1");
        EXPECT_EQ(s.Text(shop->ChestLevelLabels[1]), "Lv.1");
        EXPECT_EQ(s.Text(shop->ChestPriceLabels[2]), "120");
        // What the card shows is what the panel shows and what the buy charges.
        s.Buy("ChestButtons[2]");
        EXPECT_EQ(s.store().getInteger(kUserGems), 880);
        EXPECT_EQ(shop->RewardCoins, 500);
        // The buy writes back all three levels as they were read, with the Diamond one raised, so
        // damaged text is replaced by a whole list.
        EXPECT_EQ(s.store().getString(kUserChestShop), first ? "3;1;2" : "1;1;2");
    }
}

// A Gold chest: granted at once, shown closed; a touch bursts it and deals five cards into their
// grid; a touch while they fly does nothing; the first touch after the last lands ends it.
TEST_F(ShopsBuyTest, TheChestOpeningAndItsReveal) {
    Open();
    Shops* shop = Shop();
    ShowPage("ChestsTabButton");
    const size_t items = StoredItems().size();
    int cards = 0;
    // The cards are summed over all heroes, so the test does not depend on which heroes the chest
    // picks.
    for (const DataHero& hero : StoredHeroes()) cards += hero.HeroNumber;
    Buy("ChestButtons[0]");
    ASSERT_TRUE(shop->IsChestWaiting);
    EXPECT_EQ(Text(shop->ChestCountLabel), "x5");
    EXPECT_EQ(Text(shop->OpenChestLabel), "Touch Sceen To Open Chest.");
    EXPECT_EQ(shop->ChestImage->getImage(), "GoldChest.png");
    EXPECT_TRUE(shop->BlackLayer->isVisible());
    EXPECT_FALSE(shop->BackButton->isVisible());
    EXPECT_FALSE(ButtonsLive());
    // Everything is stored before the chest opens.
    EXPECT_EQ(store().getInteger(kUserCoins), 5200);
    EXPECT_EQ(store().getInteger(kMissionChest), 1);
    EXPECT_EQ(StoredItems().size(), items + 1);
    EXPECT_EQ(StoredItems().back().ItemLv, "Blue");
    int cardsAfter = 0;
    for (const DataHero& hero : StoredHeroes()) cardsAfter += hero.HeroNumber;
    EXPECT_EQ(cardsAfter, cards + 10);
    // An ASSERT, because the loop further down reads rewards 0 to 4.
    ASSERT_EQ(shop->ChestRewards.size(), 5u);
    EXPECT_EQ(Text(shop->Kit.Bar.CoinsLabel), "5000");  // the count changes with the burst

    TapScreen(0.7);  // the burst at 0.45 s, the first cards fly
    EXPECT_FALSE(shop->IsChestWaiting);
    EXPECT_EQ(shop->ChestImage->getImage(), "GoldChestOpen.png");
    EXPECT_FALSE(shop->IsCollectDone);
    TapScreen(0.1);  // while they fly: nothing
    EXPECT_TRUE(shop->RewardImages[4]->isVisible());
    // By now 2.1 s have passed since the touch that burst the chest, and all five cards have
    // landed.
    h.advance(1.3);
    ASSERT_TRUE(shop->IsCollectDone);
    EXPECT_EQ(Text(shop->Kit.Bar.CoinsLabel), "5200");
    EXPECT_EQ(shop->Kit.Bar.CoinsLabel->getLocalZOrder(), 1100);
    for (int i = 0; i < 5; ++i) {
        // The expected place comes from the shop's own method for card i of five. This checks that
        // each card reached its place, not where the grid lies.
        EXPECT_EQ(shop->RewardImages[static_cast<size_t>(i)]->getPosition(), shop->GetPostionReward(i, 5)) << i;
        EXPECT_EQ(shop->RewardImages[static_cast<size_t>(i)]->getImage(), shop->ChestRewards[static_cast<size_t>(i)].RewardImage + ".png");
    }
    EXPECT_EQ(Text(shop->RewardLabels[0]), "x200");
    EXPECT_EQ(Text(shop->RewardLabels[1]), "x5");
    EXPECT_FALSE(shop->RewardLabels[4]->isVisible());  // the item shows no amount
    EXPECT_EQ(shop->RewardLabels[4]->getOpacity(), 0);
    // The shop has more reward images than this chest needs; the sixth must stay hidden when five
    // are dealt.
    EXPECT_FALSE(shop->RewardImages[5]->isVisible());
    TapScreen(0.5);
    EXPECT_FALSE(shop->IsCollectDone);
    EXPECT_FALSE(shop->BlackLayer->isVisible());
    EXPECT_FALSE(shop->RewardImages[0]->isVisible());
    EXPECT_FALSE(shop->ChestImage->isVisible());
    EXPECT_EQ(shop->Kit.Bar.CoinsLabel->getLocalZOrder(), 20);
    EXPECT_TRUE(ButtonsLive());
    EXPECT_TRUE(shop->ChestButtons[0]->isEnabled());
}

TEST_F(ShopsBuyTest, TheBoughtDisplaysCloseOnATouch) {
    store().setInteger(kUserShopMode, 6);
    Open();
    Shops* shop = Shop();
    Buy("PointsOfferButtons[3]");
    ASSERT_TRUE(shop->IsBuySuccessShown);
    EXPECT_EQ(shop->BuyItemImage->getImage(), "CoinsSmall.png");
    EXPECT_EQ(Text(shop->BuyItemLabel), "x1000");
    EXPECT_EQ(shop->Kit.Bar.CoinsLabel->getLocalZOrder(), 1100);
    TapScreen(0.5);
    EXPECT_FALSE(shop->IsBuySuccessShown);
    EXPECT_EQ(shop->Kit.Bar.CoinsLabel->getLocalZOrder(), 20);
    EXPECT_TRUE(ButtonsLive());
    EXPECT_TRUE(shop->PointsOfferButtons[3]->isEnabled());
    // A touch during the display's pop-in closes it at once.
    ASSERT_TRUE(Tap("PointsOfferButtons[4]", 0.3));
    // The press is made with tapNode and a short advance, since a longer wait would let the pop-in
    // finish before the touch that is meant to interrupt it.
    ASSERT_TRUE(h.tapNode("DetailBuyButton"));
    h.advance(0.05);
    ASSERT_TRUE(shop->IsBuySuccessShown);
    TapScreen(0.3);
    EXPECT_FALSE(shop->IsBuySuccessShown);
    EXPECT_TRUE(ButtonsLive());
}

TEST_F(ShopsBuyTest, TheBoughtItemShowsItsStatCardUntilATouch) {
    StoreSales({1, 12, 21, 33, 44, 56});
    Open();
    Shops* shop = Shop();
    ASSERT_TRUE(Tap("SalesButtons[0]", 0.3));
    // Offer star 1: a two-star White Gloves item for 100 gems.
    EXPECT_EQ(Text(shop->DetailTitleLabel), "RARE ITEM");
    EXPECT_EQ(Text(shop->DetailStat1Caption), "ATK");
    EXPECT_EQ(Text(shop->DetailStat1Label), "765");
    EXPECT_EQ(Text(shop->DetailStat1NoteLabel), "(765)");
    EXPECT_EQ(Text(shop->DetailStat2Label), "51");
    EXPECT_EQ(Text(shop->DetailReqLabel), "Need Hero Lv.11");
    EXPECT_EQ(Text(shop->DetailStarsLabel), "2");
    EXPECT_EQ(Text(shop->DetailPriceLabel), "100");
    EXPECT_EQ(shop->DetailCurrencyIcon->getImage(), "GemIcon.png");
    EXPECT_TRUE(shop->DetailRowBg1->isVisible());
    EXPECT_FALSE(shop->DetailGetsLabel->isVisible());
    ASSERT_TRUE(Tap("DetailBuyButton", 0.5));
    ASSERT_TRUE(shop->IsBuyItemShown);
    const DesignLayout design = DesignLayout::Current();
    EXPECT_TRUE(shop->DetailStat1Label->isVisible());
    // The bought item's card reuses the detail panel's stat labels and moves this one from 90
    // above the centre to 20 below it. Closing must move it back, or the next panel would show it
    // in the wrong place.
    EXPECT_NEAR(shop->DetailStat1Label->getPositionY(), design.FromCentre(0, -20).y, 0.01);
    EXPECT_FALSE(ButtonsLive());
    TapScreen(0.3);
    EXPECT_FALSE(shop->IsBuySuccessShown);
    EXPECT_FALSE(shop->DetailStat1Label->isVisible());
    EXPECT_NEAR(shop->DetailStat1Label->getPositionY(), design.FromCentre(0, 90).y, 0.01);
    EXPECT_TRUE(ButtonsLive());
    EXPECT_FALSE(shop->SalesButtons[0]->isEnabled());  // sold
    EXPECT_TRUE(shop->SalesButtons[1]->isEnabled());
    // A coin-priced offer moved the currency icon; the next gem offer shows the gem again.
    ASSERT_TRUE(Tap("SalesButtons[5]", 0.3));
    EXPECT_EQ(shop->DetailCurrencyIcon->getImage(), "CoinIcon.png");
    EXPECT_EQ(Text(shop->DetailStat2Caption), "CRIT");
    // While a panel is open the other offers take no press, so it has to close before the next
    // slot is tapped.
    ASSERT_TRUE(Tap("DetailCloseButton"));
    ASSERT_TRUE(Tap("SalesButtons[4]", 0.3));
    EXPECT_EQ(shop->DetailCurrencyIcon->getImage(), "GemIcon.png");
}

TEST_F(ShopsBuyTest, NotEnoughCoinsLeadsToThePointsPage) {
    store().setInteger(kUserCoins, 10);
    StoreSales(SalesWith(21));
    Open();
    Shops* shop = Shop();
    // The offer costs 500 coins against a balance of 10. The message for missing coins is then
    // confirmed, and its OK leads to the points page, where coins are sold.
    Buy("SalesButtons[2]");
    ASSERT_TRUE(shop->IsMessNoCoins);
    ASSERT_TRUE(Tap("OkButton", 0.5));
    EXPECT_FALSE(shop->Kit.Message.IsOpen());
    EXPECT_TRUE(shop->IsPointsShown);
    EXPECT_FALSE(shop->IsSalesShown);
    EXPECT_TRUE(ButtonsLive());
}

// ---------------------------------------------------------------- decided faults

// The panel's close pressed just after its buy, while the panel still shows (its close starts in
// the frame after the buy's), leaves the buy's result holding the screen until it ends: the bought displays,
// the chest opening, the message of what is missing. Until then no tab or back button takes a
// press; then they all do.
TEST(ShopsBuyCases, TheCloseJustAfterABuyLeavesItsResultHoldingTheScreen) {
    using Phase = eng::EventDispatcher::TouchPhase;
    // One kind of result: how to reach it, how to tell that it shows, and what is left to do to
    // end it once a tab has been touched. That touch already closes a bought display, so those
    // cases have an empty end; the message needs its own Cancel.
    struct Case {
        const char* what;
        int gems;
        const char* tab;  // nullptr: the sales page
        const char* offer;
        std::function<bool(Shops*)> shows;
        std::function<void(ShopScreen&)> end;  // after the touch on a tab
    };
    const Case cases[] = {
        {"a bought offer", 1000, "PointsTabButton", "PointsOfferButtons[3]",
         [](Shops* s) { return s->IsBuySuccessShown && !s->IsBuyItemShown; }, [](ShopScreen&) {}},
        {"a bought item", 1000, nullptr, "SalesButtons[0]", [](Shops* s) { return s->IsBuyItemShown; },
         [](ShopScreen&) {}},
        {"a chest", 1000, "ChestsTabButton", "ChestButtons[0]", [](Shops* s) { return s->IsChestWaiting; },
         [](ShopScreen& s) {
             s.h.advance(2);  // the touch on the tab burst it
             s.TapScreen(0.5);
         }},
        {"too few gems", 10, "PointsTabButton", "PointsOfferButtons[1]",
         [](Shops* s) { return s->Kit.Message.IsOpen(); }, [](ShopScreen& s) { ASSERT_TRUE(s.Tap("CancelButton")); }},
    };
    for (const Case& c : cases) {
        // Frames from the buy's press to the close's: in the frame after the buy, or coming down
        // then and lifting once the close has started (a touch after that closes a bought display).
        for (int gap : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + ", the close " + std::to_string(gap) + " frames after the buy");
            ShopScreen s;
            s.store().setInteger(kUserGems, c.gems);
            s.StoreSales({1, 12, 21, 33, 44, 56});
            s.Open();
            Shops* shop = s.Shop();
            if (c.tab) s.ShowPage(c.tab);
            ASSERT_TRUE(s.Tap(c.offer, 0.3));
            ASSERT_TRUE(shop->IsDetailOpen);
            // Both points are read while the panel rests open, so the touches below need no lookup
            // once it has begun to close.
            const eng::Vec2 buy = eng::NodeNames::tapPoint(*shop->DetailBuyButton);
            const eng::Vec2 close = eng::NodeNames::tapPoint(*shop->DetailCloseButton);
            // Raw touches with two ids let the presses overlap, which whole taps of two frames
            // each could not do. With gap 1 the buy lifts and the close comes down in the same
            // frame, and the close lifts in the next. With gap 2 one more frame runs between the
            // buy's lift and the close's press.
            s.h.queueTouch(Phase::Began, 1, buy.x, buy.y);
            s.h.frame();
            s.h.queueTouch(Phase::Ended, 1, buy.x, buy.y);
            for (int f = 1; f < gap; ++f) s.h.frame();
            s.h.queueTouch(Phase::Began, 2, close.x, close.y);
            s.h.frame();
            s.h.queueTouch(Phase::Ended, 2, close.x, close.y);
            s.h.frame();
            s.h.advance(0.3);
            ASSERT_TRUE(c.shows(shop));
            EXPECT_TRUE(shop->IsBuying);
            EXPECT_FALSE(shop->BackButton->isVisible());
            // The page flags are remembered here and compared after the tab is touched, since a
            // tab that took the press would change them.
            const bool sales = shop->IsSalesShown, points = shop->IsPointsShown, chests = shop->IsChestShown;
            for (eng::MenuItemImage* tab : {shop->SalesTabButton.get(), shop->PointsTabButton.get(),
                                            shop->ChestsTabButton.get()})
                EXPECT_FALSE(tab->isEnabled()) << tab->getName();
            // Picks a tab other than the one whose page shows, so that an accepted press would be
            // seen. The tab is disabled, but the touch still reaches the screen and ends a bought
            // display or bursts the chest.
            ASSERT_TRUE(s.h.tapNode(c.tab && c.tab[0] == 'P' ? "ChestsTabButton" : "PointsTabButton"));
            s.h.advance(0.3);
            EXPECT_EQ(shop->IsSalesShown, sales);
            EXPECT_EQ(shop->IsPointsShown, points);
            EXPECT_EQ(shop->IsChestShown, chests);
            c.end(s);
            s.h.advance(0.3);
            EXPECT_FALSE(shop->IsBuying);
            EXPECT_TRUE(s.ButtonsLive());
        }
    }
}


// What a slot shows is what the buy charges and grants: Lee's cards at player level 15 (map 12
// locked) cost the band's 1000 coins for 20 cards on the slot too.
TEST_F(ShopsBuyTest, ASlotShowsWhatTheBuyChargesAndGrants) {
    // Raises the hero's level before the screen opens. At level 1 the same offer is 10 cards for
    // 500 coins; here it is 20 for 1000, so the balance ends at 4000 and the hero's one card
    // becomes 21.
    Sql("UPDATE DataHeros SET HeroLv = 15 WHERE ID = 1");
    StoreSales({3, 12, 21, 32, 44, 55});
    Open();
    Shops* shop = Shop();
    EXPECT_EQ(Text(shop->SalesAmountLabels[2]), "x20");
    EXPECT_EQ(Text(shop->SalesPriceLabels[2]), "1000");
    EXPECT_EQ(Text(shop->SalesAmountLabels[3]), "x2");
    EXPECT_EQ(Text(shop->SalesPriceLabels[3]), "1000");
    EXPECT_EQ(Text(shop->SalesPriceLabels[0]), "100");  // star 1: a two-star White item
    ASSERT_TRUE(Tap("SalesButtons[2]", 0.3));
    EXPECT_EQ(Text(shop->DetailGetsLabel), "x20");
    EXPECT_EQ(Text(shop->DetailPriceLabel), "1000");
    ASSERT_TRUE(Tap("DetailBuyButton", 0.5));
    EXPECT_EQ(store().getInteger(kUserCoins), 4000);
    EXPECT_EQ(StoredHeroes()[0].HeroNumber, 21);
}

// The energy offers are stored at once and, during the refill, shorten it: the next ticks keep them.
TEST_F(ShopsBuyTest, EnergyBoughtOrRewardedIsKept) {
    // Energy 2 with 2880 s to full is 8 missing at 360 s each. Buying 5 makes 7, with 3 missing,
    // so 1080 s remain; the few seconds that pass bring the label to 17 minutes.
    StoreEnergy("2;2880");
    StoreSales(SalesWith(33));
    Open();
    Shops* shop = Shop();
    Buy("SalesButtons[3]");
    EXPECT_EQ(shop->Timers.Energy, 7);
    EXPECT_EQ(store().getString(kUserEnergy).substr(0, 2), "7;");
    // Closes the bought display. The reward stored further down opens its message only when no
    // result holds the screen.
    TapScreen(0.2);
    h.advance(3.0);
    EXPECT_EQ(shop->Timers.Energy, 7);
    EXPECT_NEAR(shop->Timers.TimeFullEnergy, 1080 - 4, 2);
    EXPECT_EQ(Text(shop->Kit.Popup.TimeLabel).substr(0, 12), "Full In : 17");
    store().setInteger(kUserEnergyReward, 2);
    h.advance(0.2);
    EXPECT_EQ(shop->Timers.Energy, 9);
    ASSERT_TRUE(Tap("OkButton"));
    h.advance(2.0);
    EXPECT_EQ(shop->Timers.Energy, 9);
    // Full energy on the points page: 9 becomes 19, the refill stops.
    ASSERT_TRUE(Tap("PointsTabButton", 0.8));
    Buy("PointsOfferButtons[0]");
    EXPECT_EQ(shop->Timers.Energy, 19);
    EXPECT_EQ(store().getString(kUserEnergy), "19;0");
    EXPECT_EQ(shop->Kit.Bar.EnergyPips[9]->getImage(), "EnergyIcon.png");
}

// Hero cards and chests need the hero rows: read short in the purchase's unit, the buy is refused
// before anything is paid.
TEST_F(ShopsBuyTest, AShortHeroListRefusesCardsAndChests) {
    StoreSales(SalesWith(14));
    Open();
    Shops* shop = Shop();
    // The rows go after the screen has opened, so the shop's list in memory is still whole. The
    // refusal must come from reading the rows again during the purchase.
    Sql("DELETE FROM DataHeros WHERE ID >= 5");
    Buy("SalesButtons[1]");
    EXPECT_EQ(store().getInteger(kUserGems), 1000);
    EXPECT_FALSE(shop->SoldOutMarks[1]->isVisible());
    EXPECT_NE(Text(shop->Kit.Notify.Label).find("cannot be made"), std::string::npos);
    h.advance(0.3);
    EXPECT_TRUE(ButtonsLive());
    ShowPage("ChestsTabButton");
    Buy("ChestButtons[1]");
    EXPECT_FALSE(shop->IsChestWaiting);
    EXPECT_EQ(store().getInteger(kUserGems), 1000);
    EXPECT_EQ(store().getInteger(kUserCoins), 5000);
    EXPECT_EQ(store().getString(kUserChestShop), "1;1;1");
    EXPECT_EQ(store().getInteger(kMissionChest), 0);
    h.advance(0.3);
    EXPECT_TRUE(ButtonsLive());
}

// A purchase whose rows cannot be written pays nothing and says so; the screen comes back.
TEST_F(ShopsBuyTest, NothingIsPaidForWhatCannotBeWritten) {
    StoreSales({3, 12, 21, 33, 44, 55});
    Open();
    Shops* shop = Shop();
    // Made unwritable only now, because the screen has to open normally first. The item and the
    // card offers both need database rows, so both are refused with balance and sold flags
    // unchanged.
    MakeDatabaseUnwritable();
    for (const char* slot : {"SalesButtons[0]", "SalesButtons[1]"}) {
        SCOPED_TRACE(slot);
        Buy(slot);
        EXPECT_EQ(store().getInteger(kUserGems), 1000);
        EXPECT_EQ(shop->UserGems, 1000);
        EXPECT_FALSE(shop->IsBuySuccessShown);
        EXPECT_NE(Text(shop->Kit.Notify.Label).find("The purchase cannot be made now"), std::string::npos);
        EXPECT_NE(store().getString(kUserRefreshShop).find("True,True,True,True,True,True"), std::string::npos);
        h.advance(0.3);
        EXPECT_TRUE(ButtonsLive());
    }
    ShowPage("ChestsTabButton");
    Buy("ChestButtons[2]");
    EXPECT_FALSE(shop->IsChestWaiting);
    EXPECT_EQ(store().getInteger(kUserGems), 1000);
    EXPECT_EQ(store().getString(kUserChestShop), "1;1;1");
    // An offer of the stored settings alone is still sold.
    ASSERT_TRUE(Tap("PointsTabButton", 0.8));
    // Coins and gems live in the stored settings, not in the database, so this buy goes through:
    // 5000 coins become 6000 and 1000 gems become 900.
    Buy("PointsOfferButtons[3]");
    EXPECT_EQ(store().getInteger(kUserCoins), 6000);
    EXPECT_EQ(store().getInteger(kUserGems), 900);
}

}  // namespace
