// The points page: six cards in two rows (full energy, the stat and skill point packs with their
// growing prices, three coin packs), their pop-in and the press that opens an offer's detail.
// Places are design offsets from the visible centre.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "screens/shop/Shops.h"

namespace {

// A card's button picture and the amount it shows; its picture and font are its look's.
struct PointsCard {
    const char* Button;
    const char* Amount;
};

constexpr PointsCard kCards[Shops::kPointsOffers] = {
    {"ShopPoints.png", "10"},  {"ShopPoints.png", "10"},  {"ShopPoints.png", "10"},
    {"ShopCoins.png", "1000"}, {"ShopCoins.png", "6000"}, {"ShopCoins.png", "15000"},
};

// A card's five nodes, in their order: button, picture, amount, gem icon, price. The x offset from
// the card's column, then its y when shown, hidden and built, for the upper row; the lower row's
// are given apart.
struct NodePlace {
    float dx;
    float shown[2], hidden[2], built[2];  // upper, lower row
};
constexpr NodePlace kPlaces[5] = {
    {0, {150, -150}, {650, -650}, {650, -650}},
    {0, {190, -110}, {720, -600}, {690, -600}},
    {0, {115, -185}, {615, -685}, {615, -685}},
    {-55, {64, -237}, {564, -737}, {564, -737}},
    {-25, {55, -245}, {558, -742}, {558, -742}},
};

constexpr Shops::PointsLook kLooks[Shops::kPointsOffers] = {
    {"FULL ENERGY", "EnergyShop.png", "EnergyIcon.png", 1, Shops::kRedFont},
    {"PACK POINTS", "PointsShop.png", "CardPoint.png", 0.31f, Shops::kGreenFont},
    {"PACK SKILLS", "PointsSkill.png", "CardSkill.png", 0.31f, Shops::kYellowFont},
    {"SMALL COINS", "CoinsSmall.png", "CoinIcon.png", 1, Shops::kYellowFont},
    {"PILE COINS", "CoinsPile.png", "CoinIcon.png", 1, Shops::kYellowFont},
    {"CHEST COINS", "CoinsChest.png", "CoinIcon.png", 1, Shops::kYellowFont},
};

float Column(int offer) { return -235.0f + 345.0f * static_cast<float>(offer % 3); }

eng::Vec2 PlaceOf(int offer, int node, const float (&ys)[2]) {
    return {Column(offer) + kPlaces[node].dx, ys[offer < 3 ? 0 : 1]};
}

}  // namespace

const Shops::PointsLook& Shops::PointsLookOf(int index) { return kLooks[ShopRules::PointsIndex(index)]; }

void Shops::CreatePointsPage() {
    using namespace eng;
    for (int i = 0; i < kPointsOffers; ++i) {
        const size_t k = static_cast<size_t>(i);
        const std::string index = "[" + std::to_string(i) + "]";
        PointsOfferButtons[k] = MenuButton(ButtonMenu, "PointsOfferButtons" + index, kCards[i].Button,
                                           PlaceOf(i, 0, kPlaces[0].built), {0.92f, 1}, [this, i] { PointsShopClick(i); });
    }
    for (int i = 0; i < kPointsOffers; ++i)
        PointsOfferImages[static_cast<size_t>(i)] = Image("PointsOfferImages[" + std::to_string(i) + "]",
                                                          kLooks[i].Picture, PlaceOf(i, 1, kPlaces[1].built), {1, 1}, 50);
    for (int i = 0; i < kPointsOffers; ++i)
        PointsAmountLabels[static_cast<size_t>(i)] =
            Text("PointsAmountLabels[" + std::to_string(i) + "]", kLooks[i].GetsFont, kCards[i].Amount,
                 PlaceOf(i, 2, kPlaces[2].built), {0.8f, 0.8f}, 50, KitNodes::kMiddle);
    for (int i = 0; i < kPointsOffers; ++i)
        PointsGemIcons[static_cast<size_t>(i)] = Image("PointsGemIcons[" + std::to_string(i) + "]", "GemIcon.png",
                                                       PlaceOf(i, 3, kPlaces[3].built), {1, 1}, 50);
    for (int i = 0; i < kPointsOffers; ++i) {
        const ShopOffer offer = ShopRules::PointsOffer(i, TimeBuyPoint, TimeBuySkill);
        PointsPriceLabels[static_cast<size_t>(i)] =
            Text("PointsPriceLabels[" + std::to_string(i) + "]", Shops::kGreenFont, std::to_string(offer.PriceGems),
                 PlaceOf(i, 4, kPlaces[4].built), {0.8f, 0.8f}, 50, KitNodes::kMiddleLeft);
    }
    for (int i = 0; i < kPointsOffers; ++i)
        for (Node* n : PointsNodes(i)) {
            n->setOpacity(0);
            n->setVisible(false);
        }
    for (auto& b : PointsOfferButtons) b->setEnabled(false);
}

std::vector<eng::Node*> Shops::PointsNodes(int offer) const {
    const size_t k = static_cast<size_t>(offer);
    return {PointsOfferButtons[k], PointsOfferImages[k], PointsAmountLabels[k], PointsGemIcons[k], PointsPriceLabels[k]};
}

void Shops::ShowPointsShop(bool show) {
    using namespace eng;
    if (show) {
        for (int i = 0; i < kPointsOffers; ++i)
            for (Node* n : PointsNodes(i)) n->setVisible(true);
        IsPointsShown = true;
        SelectTab(PointsTabButton, PointsTabLabel);
        for (int node = 0; node < 5; ++node)
            for (int i = 0; i < kPointsOffers; ++i) {
                Node* n = PointsNodes(i)[static_cast<size_t>(node)];
                Action* in = Spawn::create(FadeIn::create(0.2),
                                           MoveTo::create(0.2, design_.FromCentre(PlaceOf(i, node, kPlaces[node].shown))));
                if (node == 0 && i == kPointsOffers - 1) {
                    // The cards take presses once they are in (through the lock: not while a panel holds them).
                    in = Sequence::create(in, CallFunc::create([this] {
                                              for (auto& b : PointsOfferButtons) Kit.Lock.Set(b, true);
                                          }));
                }
                Action* running = SlideIn(n, in);
                if (node == 0) Kit.Lock.ComeIn(PointsOfferButtons[static_cast<size_t>(i)], running);
            }
        return;
    }
    for (int i = 0; i < kPointsOffers; ++i)
        for (int node = 0; node < 5; ++node)
            PutAway(PointsNodes(i)[static_cast<size_t>(node)], PlaceOf(i, node, kPlaces[node].hidden));
    for (auto& b : PointsOfferButtons) Kit.Lock.Set(b, false);
}

void Shops::PointsShopClick(int index) {
    EffectBtClick(PointsOfferButtons[static_cast<size_t>(index)], false);
    ChangeDetailShop(index);
    PlayEffect(ScreenKit::kClickSound);
}
