// The one detail panel every offer is shown in before it is bought: its frame and three views
// (what an offer gives, a chest's contents, an item's stats), its filling for the points and chest
// pages (the sales page's is in ShopsSales.cpp), its pop-in and pop-out and its close button.
// Places are design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "kit/PopInEffect.h"
#include "screens/shop/Shops.h"
#include "save/StoredKeys.h"

namespace {

constexpr PopScales kDetailPop{{1.4f, 1.4f}, {1.3f, 1.3f}, {1.35f, 1.35f}};

// The chests as the panel shows them: title, the hero-card row's icon and font, and row 5's font.
struct ChestLook {
    const char* Title;
    const char* CardIcon;
    const char* CardFont;
    const char* RareFont;
};
constexpr ChestLook kChestLooks[Shops::kChests] = {
    {"GOLD CHESTS", "CardHero.png", Shops::kGrayFont, Shops::kBlueFont},
    {"PLATIUM CHESTS", "CardHeroBlue.png", Shops::kBlueFont, Shops::kRedFont},
    {"DIAMOND CHESTS", "CardHeroRed.png", Shops::kRedFont, Shops::kYellowFont},
};

}  // namespace

// ---------------------------------------------------------------- building

void Shops::CreateDetailPanel() {
    using namespace eng;
    const Vec2 kMiddle = KitNodes::kMiddle, kLeft = KitNodes::kMiddleLeft, kRight = KitNodes::kMiddleRight;
    DetailDimmer = KitNodes::Shade(this, {"DetailDimmer", {0, 0}, {1.2f, 1.1f}, 200}, 180, design_);
    DetailBg = Image("DetailBg", "BgDetail.png", {110, 0}, {0, 0}, 500);
    DetailInfoBg = Image("DetailInfoBg", "BgInfoDetailChest.png", {290, 3}, {1.35f, 1.35f}, 500);
    DetailImage = Image("DetailImage", "DiamondChest.png", {-90, 10}, {1.5f, 1.5f}, 500);
    DetailLevelLabel = Text("DetailLevelLabel", Shops::kYellowFont, "Lv.5", {-80, 105}, {0.9f, 0.85f}, 500, kMiddle);
    DetailLevelLabel->setOpacity(0);
    DetailCurrencyIcon = Image("DetailCurrencyIcon", "GemIcon.png", {-130, -115}, {0.9f, 0.9f}, 500);
    DetailPriceLabel = Text("DetailPriceLabel", Shops::kGreenFont, "200", {-105, -123}, {0.85f, 0.8f}, 500, kLeft);
    DetailTitleLabel = Text("DetailTitleLabel", Shops::kGrayFont, "BRONZE CHEST", {-250, 190}, {0.85f, 0.8f}, 500, kLeft);
    DetailBuyLabel = Text("DetailBuyLabel", Shops::kYellowFont, "BUY", {110, -200}, {0.9f, 0.8f}, 1200, kMiddle);
    DetailCloseButton = MenuButton(PopupMenu, "DetailCloseButton", "CloseBt.png", {490, 230}, {1, 1},
                                   [this] { CloseDetailClick(); });
    DetailBuyButton = MenuButton(PopupMenu, "DetailBuyButton", "SpeedBt.png", {110, -195}, {0.85f, 1.25f},
                                 [this] { BuyPackageClick(); });
    DetailCloseButton->setEnabled(false);
    DetailBuyButton->setEnabled(false);

    struct ContentRow {
        RefPtr<Sprite>* icon;
        RefPtr<Label>* label;
        const char* image;
        float scale;
        const char* font;
    };
    const ContentRow rows[] = {{&DetailContentIcon1, &DetailContentLabel1, "CoinIcon.png", 1, Shops::kYellowFont},
                               {&DetailContentIcon2, &DetailContentLabel2, "CardHero.png", 0.3f, Shops::kGrayFont},
                               {&DetailContentIcon3, &DetailContentLabel3, "CardPoint.png", 0.3f, Shops::kGreenFont},
                               {&DetailContentIcon4, &DetailContentLabel4, "CardSkill.png", 0.3f, Shops::kYellowFont},
                               {&DetailContentIcon5, &DetailContentLabel5, "CardItem.png", 0.3f, Shops::kBlueFont}};
    for (int i = 0; i < 5; ++i) {
        const ContentRow& r = rows[i];
        const float dy = -50.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        *r.icon = Image("DetailContentIcon" + n, r.image, {160, 105 + dy}, {r.scale, r.scale}, 500);
        *r.label = Text("DetailContentLabel" + n, r.font, "100", {190, 97 + dy}, {0.75f, 0.75f}, 500, kLeft);
    }
    DetailContentIcon5->setOpacity(0);
    DetailContentLabel5->setOpacity(0);
    DetailGradeLabel = Text("DetailGradeLabel", Shops::kYellowFont, "(Gold)", {345, -103}, {0.75f, 0.75f}, 500, kLeft);
    DetailGradeLabel->setOpacity(0);
    DetailGetsCaption = Text("DetailGetsCaption", Shops::kGrayFont, "Gets:", {130, 90}, {0.8f, 0.75f}, 500, kLeft);
    DetailGetsLabel = Text("DetailGetsLabel", Shops::kGreenFont, "100", {260, 90}, {0.8f, 0.75f}, 500, kLeft);
    DetailGetsIcon = Image("DetailGetsIcon", "CardPoint.png", {280, 95}, {0.31f, 0.31f}, 500);
    DetailUpBar = Image("DetailUpBar", "EmptyHp.png", {-90, -65}, {0.7f, 0.8f}, 500);
    DetailUpLabel = Text("DetailUpLabel", Shops::kYellowFont, "1/10", {-90, -68}, {0.7f, 0.65f}, 500, kMiddle);
    DetailStarIcon = Image("DetailStarIcon", "StarLv.png", {-185, -60}, {0.9f, 0.9f}, 500);
    DetailStarsLabel = Text("DetailStarsLabel", Shops::kYellowFont, "1", {-190, -68}, {1.1f, 0.9f}, 500, kMiddle);

    const Vec2 cell{0.7f, 0.6f};
    auto rowBg = [this](const std::string& name, int k) {
        Sprite* bg = Image(name, "TextField.png", {290, 95 - 60.0f * static_cast<float>(k)}, {1.1f, 1}, 500);
        bg->setOpacity(150);
        return bg;
    };
    auto at = [](float x, int k) { return Vec2{x, 90 - 60.0f * static_cast<float>(k)}; };
    DetailRowBg1 = rowBg("DetailRowBg1", 0);
    DetailStat1Caption = Text("DetailStat1Caption", Shops::kGrayFont, "ATK", at(125, 0), cell, 500, kLeft);
    DetailStat1Label = Text("DetailStat1Label", Shops::kGreenFont, "100", at(210, 0), cell, 500, kLeft);
    DetailStat1NoteLabel = Text("DetailStat1NoteLabel", Shops::kGreenFont, "(10)", at(455, 0), cell, 500, kRight);
    DetailRowBg2 = rowBg("DetailRowBg2", 1);
    DetailStat2Caption = Text("DetailStat2Caption", Shops::kGrayFont, "DEF", at(125, 1), cell, 500, kLeft);
    DetailStat2Label = Text("DetailStat2Label", Shops::kGreenFont, "10", at(210, 1), cell, 500, kLeft);
    DetailStat2NoteLabel = Text("DetailStat2NoteLabel", Shops::kGreenFont, "(10)", at(455, 1), cell, 500, kRight);
    DetailRowBg3 = rowBg("DetailRowBg3", 2);
    DetailReqCaption = Text("DetailReqCaption", Shops::kYellowFont, "REQ", at(125, 2), cell, 500, kLeft);
    DetailReqLabel = Text("DetailReqLabel", Shops::kYellowFont, "Need Hero Lv.10", at(210, 2), {0.6f, 0.6f}, 500, kLeft);
    DetailRowBg4 = rowBg("DetailRowBg4", 3);
    DetailAddCaption = Text("DetailAddCaption", Shops::kGreenFont, "ADD", at(125, 3), cell, 500, kLeft);
    DetailAddLabel = Text("DetailAddLabel", Shops::kGreenFont, "+10% Full Set", at(210, 3), {0.65f, 0.6f}, 500, kLeft);

    for (Node* n : {static_cast<Node*>(DetailDimmer), static_cast<Node*>(DetailBg), static_cast<Node*>(DetailInfoBg),
                    static_cast<Node*>(DetailImage), static_cast<Node*>(DetailLevelLabel),
                    static_cast<Node*>(DetailCurrencyIcon), static_cast<Node*>(DetailPriceLabel),
                    static_cast<Node*>(DetailTitleLabel), static_cast<Node*>(DetailBuyLabel),
                    static_cast<Node*>(DetailCloseButton), static_cast<Node*>(DetailBuyButton)})
        n->setVisible(false);
    ShowItemView(false);
    ShowGetsView(false);
    ShowContentsView(false);
}

// The item view, as it stands in the panel (the bought-item display borrows it).
void Shops::PlaceItemViewInPanel() {
    using namespace eng;
    struct At {
        Node* node;
        Vec2 at, scale;
    };
    const At places[] = {{DetailUpBar, {-90, -65}, {0.7f, 0.8f}},          {DetailUpLabel, {-90, -68}, {0.7f, 0.65f}},
                         {DetailStarIcon, {-185, -60}, {0.9f, 0.9f}},       {DetailStarsLabel, {-190, -68}, {1.1f, 0.9f}},
                         {DetailRowBg1, {290, 95}, {1.1f, 1}},              {DetailRowBg2, {290, 35}, {1.1f, 1}},
                         {DetailRowBg3, {290, -25}, {1.1f, 1}},             {DetailRowBg4, {290, -85}, {1.1f, 1}},
                         {DetailStat1Caption, {125, 90}, {0.7f, 0.6f}},     {DetailStat1Label, {210, 90}, {0.7f, 0.6f}},
                         {DetailStat1NoteLabel, {455, 90}, {0.7f, 0.6f}},   {DetailStat2Caption, {125, 30}, {0.7f, 0.6f}},
                         {DetailStat2Label, {210, 30}, {0.7f, 0.6f}},       {DetailStat2NoteLabel, {455, 30}, {0.7f, 0.6f}},
                         {DetailReqCaption, {125, -30}, {0.7f, 0.6f}},      {DetailReqLabel, {210, -30}, {0.6f, 0.6f}},
                         {DetailAddCaption, {125, -90}, {0.7f, 0.6f}},      {DetailAddLabel, {210, -90}, {0.65f, 0.6f}}};
    for (const At& a : places) {
        Place(a.node, a.at);
        DesignScale(a.node, a.scale.x, a.scale.y);
    }
}

void Shops::ShowItemView(bool show) {
    for (eng::Node* n : {static_cast<eng::Node*>(DetailRowBg1), static_cast<eng::Node*>(DetailRowBg2),
                         static_cast<eng::Node*>(DetailRowBg3), static_cast<eng::Node*>(DetailRowBg4),
                         static_cast<eng::Node*>(DetailStat1Caption), static_cast<eng::Node*>(DetailStat1Label),
                         static_cast<eng::Node*>(DetailStat1NoteLabel), static_cast<eng::Node*>(DetailStat2Caption),
                         static_cast<eng::Node*>(DetailStat2Label), static_cast<eng::Node*>(DetailStat2NoteLabel),
                         static_cast<eng::Node*>(DetailReqCaption), static_cast<eng::Node*>(DetailReqLabel),
                         static_cast<eng::Node*>(DetailAddCaption), static_cast<eng::Node*>(DetailAddLabel),
                         static_cast<eng::Node*>(DetailStarIcon), static_cast<eng::Node*>(DetailStarsLabel),
                         static_cast<eng::Node*>(DetailUpBar), static_cast<eng::Node*>(DetailUpLabel)})
        n->setVisible(show);
}

void Shops::ShowGetsView(bool show) {
    for (eng::Node* n : {static_cast<eng::Node*>(DetailGetsCaption), static_cast<eng::Node*>(DetailGetsLabel),
                         static_cast<eng::Node*>(DetailGetsIcon)})
        n->setVisible(show);
}

void Shops::ShowContentsView(bool show) {
    for (eng::Node* n : {static_cast<eng::Node*>(DetailContentIcon1), static_cast<eng::Node*>(DetailContentIcon2),
                         static_cast<eng::Node*>(DetailContentIcon3), static_cast<eng::Node*>(DetailContentIcon4),
                         static_cast<eng::Node*>(DetailContentIcon5), static_cast<eng::Node*>(DetailContentLabel1),
                         static_cast<eng::Node*>(DetailContentLabel2), static_cast<eng::Node*>(DetailContentLabel3),
                         static_cast<eng::Node*>(DetailContentLabel4), static_cast<eng::Node*>(DetailContentLabel5),
                         static_cast<eng::Node*>(DetailGradeLabel)})
        n->setVisible(show);
}

// ---------------------------------------------------------------- filling

// Every field of the offer state at once, so an offer never keeps another's values.
void Shops::SetOffer(const ShopOffer& offer) {
    PriceGems = offer.PriceGems;
    PriceCoins = offer.PriceCoins;
    OfferCoins = offer.Coins;
    OfferEnergy = offer.Energy;
    OfferPoints = offer.Points;
    OfferSkillPoints = offer.SkillPoints;
    OfferCards = offer.Cards;
    OfferHero = offer.Hero;
    OfferItemLv = offer.ItemLv;
    OfferItemStar = offer.ItemStar;
    OfferItemType = offer.ItemType;
}

void Shops::ChangeDetailShop(int offer) {
    if (IsAddShopShown()) ShowAddShop(false);
    Place(DetailCurrencyIcon, {-130, -115});
    Place(DetailImage, {-90, 10});
    DesignScale(DetailImage, 1.5f, 1.5f);
    IdDetail = offer;
    if (IsSalesShown) {
        ChangeDetailSales(offer);
    } else if (IsPointsShown) {
        const int index = ShopRules::PointsIndex(offer);
        const PointsLook& look = PointsLookOf(index);
        SetOffer(ShopRules::PointsOffer(index, TimeBuyPoint, TimeBuySkill));
        Place(DetailGetsLabel, {310, 90});
        DetailTitleLabel->setString(look.Title);
        DetailImage->setImage(look.Picture);
        DetailGetsIcon->setImage(look.GetsIcon);
        DesignScale(DetailGetsIcon, look.GetsScale, look.GetsScale);
        DetailGetsLabel->setBMFontFilePath(look.GetsFont);
        int amount = 0;
        for (int a : {OfferEnergy, OfferPoints, OfferSkillPoints, OfferCoins}) amount = a ? a : amount;
        DetailGetsLabel->setString(std::to_string(amount));
        DetailCurrencyIcon->setImage("GemIcon.png");
        DetailPriceLabel->setString(std::to_string(PriceGems));
        DetailPriceLabel->setBMFontFilePath(Shops::kGreenFont);
        Place(DetailPriceLabel, {-105, -123});
    } else if (IsChestShown) {
        const int chest = ShopChestRules::ChestIndex(offer);
        const ChestLook& look = kChestLooks[chest];
        DesignScale(DetailContentIcon2, 0.3f, 0.3f);
        Place(DetailImage, {-100, 10});
        DetailContentLabel2->setBMFontFilePath(look.CardFont);
        DetailContentIcon2->setImage(look.CardIcon);
        DetailContentLabel3->setBMFontFilePath(Shops::kGreenFont);
        DetailContentIcon3->setImage("CardPoint.png");
        DetailContentIcon1->setImage("CoinIcon.png");
        DetailContentIcon5->setOpacity(255);
        DetailContentLabel5->setOpacity(255);
        DetailGradeLabel->setOpacity(255);
        DetailGradeLabel->setString("");
        ChangeDetailChest(chest);
        DetailTitleLabel->setString(look.Title);
        DetailLevelLabel->setString("Lv." + std::to_string(ShopChestRules::Level(ChestShopLevels[static_cast<size_t>(chest)])));
        DetailImage->setImage(std::string(ShopChestRules::Key(chest)) + ".png");
        if (chest == 0) {
            // Four rows: the Gold chest's item stands in row 4, in blue.
            DetailContentIcon4->setImage("CardItem.png");
            DetailContentLabel4->setString("x1 Rare");
            DetailContentLabel4->setBMFontFilePath(Shops::kBlueFont);
            DetailContentIcon5->setOpacity(0);
            DetailContentLabel5->setOpacity(0);
        } else {
            DetailContentIcon4->setImage("CardSkill.png");
            DetailContentLabel4->setString("x" + std::to_string(OfferSkillPoints));
            DetailContentLabel4->setBMFontFilePath(Shops::kYellowFont);
            DetailContentLabel5->setString("x1 Rare");
            DetailContentLabel5->setBMFontFilePath(look.RareFont);
        }
        ChestImageName = ShopChestRules::Key(chest);
        RewardCount = ShopChestRules::RewardCount(chest);
        DetailContentLabel1->setString(std::to_string(OfferCoins));
        DetailContentLabel2->setString("x" + std::to_string(OfferCards));
        DetailContentLabel3->setString("x" + std::to_string(OfferPoints));
        RewardCoins = OfferCoins;
        RewardCards = OfferCards;
        RewardPoints = OfferPoints;
        RewardSkillPoints = OfferSkillPoints;
        DetailCurrencyIcon->setImage("GemIcon.png");
        Place(DetailPriceLabel, {-105, -123});
        DetailPriceLabel->setBMFontFilePath(Shops::kGreenFont);
        DetailPriceLabel->setString(std::to_string(PriceGems));
        DetailLevelLabel->setOpacity(255);
    }
    ShowDetailShop(true);
}

// ---------------------------------------------------------------- opening and closing

void Shops::ShowDetailShop(bool show) {
    using namespace eng;
    if (!show) {
        DetailBg->stopAllActions();
        DetailBg->runAction(Sequence::create(CallFunc::create([this] { DetailClosing(); }),
                                             Spawn::create(FadeOut::create(PopInEffect::kShrinkTime),
                                                           ScaleTo::create(PopInEffect::kShrinkTime, 0.0f)),
                                             CallFunc::create([this] { DetailClosed(); })));
        return;
    }
    Place(DetailBg, {110, 0});
    DetailDimmer->setVisible(true);
    IsDetailOpen = true;
    EnableShopClick(false, kDetailHold);
    UpdateBackButton();
    PopInEffect::Open(DetailBg, kDetailPop, [this] { DetailPeak(); }, design_);
}

void Shops::DetailPeak() {
    DetailInfoBg->setVisible(true);
    DetailImage->setVisible(true);
    DetailCloseButton->setVisible(true);
    DetailCloseButton->setEnabled(true);
    DetailBuyButton->setVisible(true);
    DetailBuyButton->setEnabled(true);
    DetailBuyLabel->setVisible(true);
    DetailTitleLabel->setVisible(true);
    DetailLevelLabel->setVisible(true);  // transparent unless a chest made it opaque
    DetailPriceLabel->setVisible(true);
    DetailCurrencyIcon->setVisible(true);
    if (IsPointsShown) ShowGetsView(true);
    else if (IsChestShown) ShowContentsView(true);
    else if (ShopRules::IsItemOffer(IdDetail)) ShowItemView(true);
    else ShowGetsView(true);
}

void Shops::DetailClosing() {
    if (ShopMode > 0) {
        // The next visit without a page request opens on the sales page.
        ShopMode = 0;
        eng::Engine::get().store().setInteger(kUserShopMode, 0);
    }
    IsDetailOpen = false;
    for (eng::Node* n : {static_cast<eng::Node*>(DetailInfoBg), static_cast<eng::Node*>(DetailImage),
                         static_cast<eng::Node*>(DetailLevelLabel), static_cast<eng::Node*>(DetailCurrencyIcon),
                         static_cast<eng::Node*>(DetailPriceLabel), static_cast<eng::Node*>(DetailTitleLabel),
                         static_cast<eng::Node*>(DetailBuyLabel), static_cast<eng::Node*>(DetailCloseButton),
                         static_cast<eng::Node*>(DetailBuyButton)})
        n->setVisible(false);
    ShowItemView(false);
    ShowGetsView(false);
    ShowContentsView(false);
    DetailCloseButton->setEnabled(false);
    DetailBuyButton->setEnabled(false);
    DetailLevelLabel->setOpacity(0);
    DetailCurrencyIcon->setImage("GemIcon.png");
}

void Shops::DetailClosed() {
    DetailDimmer->setVisible(false);
    DetailBg->setVisible(false);
    // A buy's result (or its message) keeps the screen until it ends.
    EnableShopClick(true, kDetailHold);
    UpdateBackButton();
}

void Shops::CloseDetailClick() {
    EffectBtClick(DetailCloseButton, false);
    // A buy pressed just before (the panel shows until the next frame) has started its result,
    // which ends the buy itself: the close takes nothing back.
    PlayEffect("BtBack.mp3");
    if (IsDetailOpen) ShowDetailShop(false);
}
