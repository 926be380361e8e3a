// The chest page: the three chests' levels and their daily reset at 07:00, the cards with their
// level, price and contents (one table, ShopChestRules), the pop-in by columns and the press that
// opens a chest's detail. Places are design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "rules/LevelRules.h"
#include "screens/shop/Shops.h"
#include "save/StoredKeys.h"

namespace {

constexpr float kHiddenShift = 1000;  // the cards wait this far to the right
constexpr float kRowY[5] = {-25, -65, -105, -145, -185};

float Column(int chest) { return -235.0f + 345.0f * static_cast<float>(chest); }

std::string Indexed(const char* list, int i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

// ---------------------------------------------------------------- levels and their daily reset

ShopChestRules::Contents Shops::ChestContents(int chest) const {
    const int k = ShopChestRules::ChestIndex(chest);
    return ShopChestRules::Offer(k, ChestShopLevels[static_cast<size_t>(k)], LevelRules::LevelBand(PlayerLevel));
}

void Shops::CheckRefreshChest() {
    eng::Store& store = eng::Engine::get().store();
    const eng::LocalTime now = eng::Engine::get().clock().now();
    const int today = ShopRules::DateNumber(now.year, now.month, now.day);
    RefreshChestDay = store.getInteger(kUserRefreshChest);
    const ShopRules::DailyCheck check =
        ShopRules::Daily(RefreshChestDay, today, now.hour * 3600 + now.minute * 60 + now.second);
    Timekeeping.Countdowns[kChestCountdown].Seconds = static_cast<float>(check.Countdown);
    if (TimeRefreshChestLabel) TimeRefreshChestLabel->setString(CalculatorTime(TimeRefreshChest()));
    if (!check.Due) return;
    RefreshChestDay = today;
    ChestShopLevels = {1, 1, 1};
    store.setString(kUserChestShop, ShopChestRules::LevelsText(ChestShopLevels));
    store.setInteger(kUserRefreshChest, RefreshChestDay);
    ChangeChestShop();
}

// ---------------------------------------------------------------- the page

void Shops::CreateChestPage() {
    using namespace eng;
    RefreshChestCaption = Text("RefreshChestCaption", Shops::kGrayFont, "Refresh:", {-380, 295}, {0.7f, 0.65f}, 0, KitNodes::kMiddleLeft);
    TimeRefreshChestLabel = Text("TimeRefreshChestLabel", Shops::kYellowFont, CalculatorTime(TimeRefreshChest()), {-235, 295},
                                 {0.7f, 0.65f}, 0, KitNodes::kMiddleLeft);
    RefreshChestCaption->setVisible(false);
    TimeRefreshChestLabel->setVisible(false);
    for (auto& places : chestPlaces_) places.clear();
    // Each card node is built at its shown place, remembered, and waits 1000 units to the right.
    auto card = [this](int chest, Node* node, Vec2 shown) {
        chestPlaces_[static_cast<size_t>(chest)].push_back({node, shown});
        PutAway(node, {shown.x + kHiddenShift, shown.y});
    };
    static const char* const kTitles[kChests] = {"GOLD CHEST", "PLATIUM CHEST", "DIAMOND CHEST"};
    static const char* const kLevels[kChests] = {"Lv.3", "Lv.4", "Lv.5"};
    static const char* const kPrices[kChests] = {"200", "500", "1000"};
    static const char* const kItemFonts[kChests] = {Shops::kBlueFont, Shops::kRedFont, Shops::kYellowFont};
    for (int k = 0; k < kChests; ++k) {
        const Vec2 at{Column(k), 235};
        card(k, ChestTitleLabels[static_cast<size_t>(k)] = Text(Indexed("ChestTitleLabels", k), Shops::kGrayFont, kTitles[k], at,
                                                                 {0.65f, 0.65f}, 50, KitNodes::kMiddle), at);
    }
    for (int k = 0; k < kChests; ++k) {
        const bool diamond = k == 2;
        const Vec2 at{Column(k) - 20, diamond ? 105.0f : 110.0f};
        card(k, ChestShopImages[static_cast<size_t>(k)] = Image(Indexed("ChestShopImages", k),
                                                                 std::string(ShopChestRules::Key(k)) + ".png", at,
                                                                 diamond ? Vec2{1.4f, 1.3f} : Vec2{1.5f, 1.5f}, 50), at);
    }
    for (int k = 0; k < kChests; ++k) {
        const Vec2 at{Column(k), 0};
        card(k, ChestButtons[static_cast<size_t>(k)] = MenuButton(ButtonMenu, Indexed("ChestButtons", k), "ShopChests.png",
                                                                  at, {0.92f, 1}, [this, k] { ShopChestClick(k); }), at);
        ChestButtons[static_cast<size_t>(k)]->setEnabled(false);
    }
    for (int k = 0; k < kChests; ++k) {
        const Vec2 at{Column(k), 175};
        card(k, ChestLevelLabels[static_cast<size_t>(k)] = Text(Indexed("ChestLevelLabels", k), Shops::kYellowFont, kLevels[k], at,
                                                                 {0.8f, 0.75f}, 50, KitNodes::kMiddle), at);
    }
    for (int k = 0; k < kChests; ++k) {
        const Vec2 at{Column(k) - 25, -245};
        card(k, ChestPriceLabels[static_cast<size_t>(k)] = Text(Indexed("ChestPriceLabels", k), Shops::kGreenFont, kPrices[k], at,
                                                                 {0.8f, 0.8f}, 50, KitNodes::kMiddleLeft), at);
    }
    for (int k = 0; k < kChests; ++k) {
        const Vec2 at{Column(k) - 55, -237};
        card(k, ChestGemIcons[static_cast<size_t>(k)] = Image(Indexed("ChestGemIcons", k), "GemIcon.png", at, {1, 1}, 50), at);
    }
    // The contents rows, each an icon and a label a chest; row 4 is the Gold chest's item and the
    // others' skill points, row 5 the others' item.
    auto row = [&](int chest, int line, RefPtr<Sprite>& icon, const std::string& iconName, const char* image,
                   float iconScale, RefPtr<Label>& label, const std::string& labelName, const char* font,
                   const std::string& text) {
        const float y = kRowY[line];
        const Vec2 iconAt{Column(chest) - 35, y};
        const Vec2 labelAt{Column(chest) - 10, y - 5};
        card(chest, icon = Image(iconName, image, iconAt, {iconScale, iconScale}, 50), iconAt);
        card(chest, label = Text(labelName, font, text, labelAt, {0.6f, 0.6f}, 50, KitNodes::kMiddleLeft), labelAt);
    };
    static const char* const kCoins[kChests] = {"500", "1000", "1500"};
    static const char* const kCards[kChests] = {"x50", "x75", "x100"};
    static const char* const kPoints[kChests] = {"x5", "x5", "x10"};
    for (int k = 0; k < kChests; ++k) {
        const size_t i = static_cast<size_t>(k);
        row(k, 0, ChestCoinIcons[i], Indexed("ChestCoinIcons", k), "CoinIcon.png", 0.7f, ChestCoinsLabels[i],
            Indexed("ChestCoinsLabels", k), Shops::kYellowFont, kCoins[k]);
    }
    for (int k = 0; k < kChests; ++k) {
        const size_t i = static_cast<size_t>(k);
        row(k, 1, ChestCardIcons[i], Indexed("ChestCardIcons", k), "CardHero.png", 0.26f, ChestCardsLabels[i],
            Indexed("ChestCardsLabels", k), Shops::kGrayFont, kCards[k]);
    }
    for (int k = 0; k < kChests; ++k) {
        const size_t i = static_cast<size_t>(k);
        row(k, 2, ChestPointIcons[i], Indexed("ChestPointIcons", k), "CardPoint.png", 0.26f, ChestPointsLabels[i],
            Indexed("ChestPointsLabels", k), Shops::kGreenFont, kPoints[k]);
    }
    for (int k = 0; k < kChests; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (k == 0)
            row(k, 3, ChestItemIcons[i], Indexed("ChestItemIcons", k), "CardItem.png", 0.26f, ChestItemLabels[i],
                Indexed("ChestItemLabels", k), kItemFonts[k], "x1 Item");
        else
            row(k, 3, ChestSkillIcons[i], Indexed("ChestSkillIcons", k), "CardSkill.png", 0.26f, ChestSkillLabels[i],
                Indexed("ChestSkillLabels", k), Shops::kYellowFont, k == 1 ? "x5" : "x10");
    }
    for (int k = 1; k < kChests; ++k) {
        const size_t i = static_cast<size_t>(k);
        row(k, 4, ChestItemIcons[i], Indexed("ChestItemIcons", k), "CardItem.png", 0.26f, ChestItemLabels[i],
            Indexed("ChestItemLabels", k), kItemFonts[k], "x1 Item");
    }
}

// Every node of a chest's card, in the page's creation order.
std::vector<eng::Node*> Shops::ChestCardNodes(int chest) const {
    std::vector<eng::Node*> nodes;
    for (const auto& [node, shown] : chestPlaces_[static_cast<size_t>(chest)]) nodes.push_back(node);
    return nodes;
}

void Shops::ChangeChestShop() {
    for (int k = 0; k < kChests; ++k) {
        const size_t i = static_cast<size_t>(k);
        const ShopChestRules::Contents c = ChestContents(k);
        ChestLevelLabels[i]->setString("Lv." + std::to_string(ShopChestRules::Level(ChestShopLevels[i])));
        ChestPriceLabels[i]->setString(std::to_string(c.Price));
        ChestCoinsLabels[i]->setString(std::to_string(c.Coins));
        ChestCardsLabels[i]->setString("x" + std::to_string(c.Cards));
        ChestPointsLabels[i]->setString("x" + std::to_string(c.Points));
        if (ChestSkillLabels[i]) ChestSkillLabels[i]->setString("x" + std::to_string(c.SkillPoints));
    }
    ChestCardsLabels[1]->setBMFontFilePath(Shops::kBlueFont);
    ChestCardsLabels[2]->setBMFontFilePath(Shops::kRedFont);
}

void Shops::ChangeDetailChest(int chest) {
    const ShopChestRules::Contents c = ChestContents(chest);
    ShopOffer offer;
    offer.PriceGems = c.Price;
    offer.Coins = c.Coins;
    offer.Cards = c.Cards;
    offer.Points = c.Points;
    offer.SkillPoints = c.SkillPoints;
    SetOffer(offer);
}

void Shops::ShowChestShop(bool show) {
    using namespace eng;
    if (!show) {
        RefreshChestCaption->setVisible(false);
        TimeRefreshChestLabel->setVisible(false);
        for (const auto& places : chestPlaces_)
            for (const auto& [node, shown] : places) PutAway(node, {shown.x + kHiddenShift, shown.y});
        for (auto& b : ChestButtons) Kit.Lock.Set(b, false);
        return;
    }
    RefreshChestCaption->setVisible(true);
    TimeRefreshChestLabel->setVisible(true);
    for (int k = 0; k < kChests; ++k)
        for (Node* n : ChestCardNodes(k)) n->setVisible(true);
    SelectTab(ChestsTabButton, ChestsTabLabel);
    IsChestShown = true;
    for (int k = 0; k < kChests; ++k)
        for (const auto& [n, shown] : chestPlaces_[static_cast<size_t>(k)]) {
            Action* in = Spawn::create(FadeIn::create(0.2), MoveTo::create(0.2, design_.FromCentre(shown)));
            std::vector<Action*> steps;
            if (k > 0) steps.push_back(DelayTime::create(0.2 * k));
            steps.push_back(in);
            if (n == ChestButtons[2].get())
                steps.push_back(CallFunc::create([this] {
                    for (auto& b : ChestButtons) Kit.Lock.Set(b, true);
                }));
            Action* running = SlideIn(n, Sequence::create(steps));
            MenuItemImage* button = ChestButtons[static_cast<size_t>(k)];
            if (n == button) Kit.Lock.ComeIn(button, running);  // a card takes presses once it is in
        }
}

void Shops::ShopChestClick(int chest) {
    EffectBtClick(ChestButtons[static_cast<size_t>(chest)], false);
    ChangeDetailShop(chest);
    PlayEffect(ScreenKit::kClickSound);
}
