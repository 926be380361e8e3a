// The daily sales page: its draw and the daily check at 07:00, the paid refresh's question, the six
// slots, a sales offer's detail panel, the shop's item maker and the bought-item display. Places
// are design offsets from the visible centre; the slots' nodes are placed inside their panels.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "rules/ItemRules.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/ItemMaker.h"
#include "save/StoredKeys.h"

namespace {

// Used both to create SalesPanel and to turn slot offsets into positions inside it. Both uses must
// take the same size, or the slots shift off the panel's centre.
constexpr eng::Size kPanelSize{1080, 650};
constexpr eng::Size kSlotSize{300, 250};

// Formats one number into a 32-byte buffer; snprintf cuts longer text short instead of overrunning
// it. The value is passed as a double, so `format` must hold exactly one floating-point
// conversion, such as "%0.1f".
std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A place inside a panel of that size, given from its centre.
eng::Vec2 FromPanelCentre(eng::Size panel, float dx, float dy) { return {panel.width / 2 + dx, panel.height / 2 + dy}; }

}  // namespace

// ---------------------------------------------------------------- the daily draw

void Shops::CheckRefreshShop() {
    const eng::LocalTime now = eng::Engine::get().clock().now();
    // The stored text is read back into the members before anything is decided, so when no new
    // draw is due the page still gets its day, six ids and sold flags from the last one.
    // CreateSalesPage indexes SalesIds without a check, so this has to run before the page is
    // built.
    const ShopRules::Sales sales = ShopRules::ReadSales(RefreshShopText);
    SalesDay = sales.Day;
    SalesIds.assign(sales.Ids.begin(), sales.Ids.end());
    SalesFlags.assign(sales.Flags.begin(), sales.Flags.end());
    // The time of day goes in as seconds since midnight: 06:59:30 becomes 6 * 3600 + 59 * 60 + 30
    // = 25170. The answer carries both the countdown and whether a new draw is due.
    const ShopRules::DailyCheck check = ShopRules::Daily(
        SalesDay, ShopRules::DateNumber(now.year, now.month, now.day), now.hour * 3600 + now.minute * 60 + now.second);
    Timekeeping.Countdowns[kSalesCountdown].Seconds = static_cast<float>(check.Countdown);
    // The label does not exist until CreateSalesPage has run, and the check may come earlier. The
    // page then fills the label itself when it creates it.
    if (TimeRefreshShopLabel) TimeRefreshShopLabel->setString(CalculatorTime(TimeRefreshShop()));
    if (!check.Due) return;
    // The day must change before the draw, because SetSales writes SalesDay into the stored text.
    // With the old day stored, the next check would judge the new draw by the wrong date.
    SalesDay = ShopRules::DateNumber(now.year, now.month, now.day);
    RandomSalesShop();
}

void Shops::RandomSalesShop() { SetSales(ShopRules::DrawSales(Draw())); }

// Makes `ids` the current offers, all for sale, in the members and in the store, and rebuilds the
// slots if the page exists. The day is not touched: it is stored as SalesDay holds it, so a caller
// that starts a new day sets that first.
void Shops::SetSales(const std::array<int, kSlots>& ids) {
    ShopRules::Sales sales;
    sales.Day = SalesDay;
    sales.Ids = ids;
    SalesIds.assign(ids.begin(), ids.end());
    SalesFlags.assign(kSlots, ShopRules::kForSale);
    // The member is renewed along with the store, since CheckRefreshShop reads RefreshShopText and
    // not the store. Left old, it would bring back the previous ids at the next check.
    RefreshShopText = ShopRules::SalesText(sales);
    eng::Engine::get().store().setString(kUserRefreshShop, RefreshShopText);
    if (SalesButtons.empty()) return;  // the page is built later
    // The buttons leave the lock while their nodes still exist; removeAllChildren below takes them
    // off the panel, and the lock must not keep entries for them. The lists are emptied for the
    // same reason, and because CreateSalesShop appends: slot i must again land at index i.
    for (auto& button : SalesButtons) Kit.Lock.Remove(button);
    SalesButtons.clear();
    SoldOutMarks.clear();
    SalesPictures.clear();
    SalesAmountLabels.clear();
    SalesCurrencyIcons.clear();
    SalesPriceLabels.clear();
    SalesPanel->removeAllChildren();
    for (int i = 0; i < kSlots; ++i) CreateSalesShop(i, SalesIds[static_cast<size_t>(i)]);
}

// ---------------------------------------------------------------- what a sales offer shows

ShopOffer Shops::SalesOffer(int id) const {
    // Only the id of an offer is stored. Its contents are worked out at each call from the current
    // sales star and the player's level band, so slot and detail panel agree as long as neither
    // input changes between them.
    return ShopRules::SalesOffer(id, GetStarSalesItem(), ShopRules::BandFactor(PlayerLevel));
}

Shops::SalesLook Shops::LookOf(int id, int offerStar) {
    using Kind = ShopRules::SalesKind;
    static const char* const kCards[6] = {"CardLee.png", "CardStone.png", "CardRocky.png",
                                          "CardFuji.png", "CardBenny.png", "CardLady.png"};
    // Fields not set below keep the defaults of SalesLook, so each case names only what differs.
    // Skill points, for example, set no font and no background of their own.
    SalesLook look;
    // A band factor of 1 will do here, because only the hero and the item's type, star and rarity
    // are read from this offer. Amounts and prices must come from SalesOffer, which applies the
    // player's real factor.
    const ShopOffer offer = ShopRules::SalesOffer(id, offerStar, 1);
    const Kind kind = ShopRules::KindOf(id);
    if (ShopRules::IsItemOffer(id)) {
        // Background and font test different kinds: a blue item gets the points background and the
        // blue font, a red one the gems background and the red font, and any other item kind the
        // gems background with the blue font.
        look.Background = kind == Kind::BlueItem ? "ShopPoints.png" : "ShopGems.png";
        look.Picture = ItemRules::ItemPicture(offer.ItemType, offer.ItemStar, offer.ItemLv);
        look.SlotFont = kind == Kind::RedItem ? Shops::kRedFont : Shops::kBlueFont;
        look.ShowsAmount = false;
        look.Title = "RARE ITEM";
        return look;
    }
    switch (kind) {
        case Kind::GemCards:
        case Kind::CoinCards:
            look.Background = kind == Kind::GemCards ? "ShopCoins.png" : "ShopPoints.png";
            // Hero indexes the six pictures directly, so it must lie in 0 to 5; 0 gives
            // CardLee.png and 5 gives CardLady.png.
            look.Picture = kCards[offer.Hero];
            look.Title = "HERO CARD";
            look.GetsIcon = kCards[offer.Hero];
            look.BoughtFont = kind == Kind::GemCards ? Shops::kYellowFont : Shops::kGrayFont;
            break;
        case Kind::StatPoints:
            look.Picture = "CardPoint.png";
            look.SlotFont = look.GetsFont = look.BoughtFont = Shops::kGreenFont;
            look.Title = "POINT STAT";
            look.GetsIcon = "CardPoint.png";
            break;
        case Kind::SkillPoints:
            look.Picture = "CardSkill.png";
            look.Title = "SKILL POINT";
            look.GetsIcon = "CardSkill.png";
            break;
        case Kind::Energy:
            look.Picture = "EnergyShop.png";
            look.SlotFont = look.GetsFont = look.BoughtFont = Shops::kRedFont;
            look.Title = "DRINK ENERGY";
            look.GetsIcon = "EnergyIcon.png";
            look.GetsScale = 0.8f;
            break;
        default: break;
    }
    return look;
}

// ---------------------------------------------------------------- the page

// Every page and overlay of the screen, built hidden, in the game's order.
void Shops::CreateShop() {
    CreateSalesPage();
    CreatePointsPage();
    CreateChestPage();
    CreateDetailPanel();
    CreateOpeningOverlay();
}

void Shops::CreateSalesPage() {
    using namespace eng;
    SalesPanel = Layout::create(kPanelSize);
    SalesPanel->setName("SalesPanel");
    SalesPanel->setAnchorPoint(KitNodes::kMiddle);
    Place(SalesPanel, {110, 0});
    DesignScale(SalesPanel, 1, 1);
    addChild(SalesPanel, 0);
    SalesPanel->setVisible(false);
    RefreshCaption = Text("RefreshCaption", Shops::kGrayFont, "Refresh:", {-380, 285}, {0.7f, 0.65f}, 0, KitNodes::kMiddleLeft);
    TimeRefreshShopLabel = Text("TimeRefreshShopLabel", Shops::kYellowFont, CalculatorTime(TimeRefreshShop()), {-235, 285},
                                {0.7f, 0.65f}, 0, KitNodes::kMiddleLeft);
    RefreshCaption->setVisible(false);
    TimeRefreshShopLabel->setVisible(false);
    // Slots are made in rising order because each one is appended to the lists, and the rest of
    // the page finds a slot's nodes by its number.
    for (int i = 0; i < kSlots; ++i) CreateSalesShop(i, SalesIds[static_cast<size_t>(i)]);
    RefreshButton = MenuButton(ButtonMenu, "RefreshButton", "MenuShop.png", {120, 290}, {1.1f, 0.47f},
                               [this] { ResetTimeClick(); });
    RefreshButton->setVisible(false);
    RefreshButton->setEnabled(false);
    RefreshNowLabel = Text("RefreshNowLabel", "fonts/PinkFont.fnt", "Refresh Now", {118, 290}, {0.7f, 0.65f}, 20,
                           KitNodes::kMiddle);
    RefreshNowLabel->setVisible(false);
}

void Shops::CreateSalesShop(int slot, int id) {
    using namespace eng;
    const int star = GetStarSalesItem();
    const ShopOffer offer = SalesOffer(id);
    const SalesLook look = LookOf(id, star);
    const std::string index = "[" + std::to_string(slot) + "]";
    Layout* panel = Layout::create(kSlotSize);
    panel->setName("SalesSlots" + index);
    panel->setAnchorPoint(KitNodes::kMiddle);
    // Three columns, 345 apart, and two rows. Slot 4 is column 4 % 3 = 1 in the lower row, so its
    // offset is (-340 + 345, -160) = (5, -160), which in the 1080 by 650 panel is the point (545,
    // 165).
    panel->setPosition(FromPanelCentre(kPanelSize, -340.0f + 345.0f * static_cast<float>(slot % 3), slot < 3 ? 130.0f : -160.0f));
    auto at = [](float dx, float dy) { return FromPanelCentre(kSlotSize, dx, dy); };

    Button* button = Button::create(look.Background, look.Background);
    button->setName("SalesButtons" + index);
    button->setPosition(at(0, 0));
    button->setScale(0.92f, 1);
    // The handler captures the slot number and not the id; SalesSlotPressed looks the id up in
    // SalesIds when the press comes.
    button->addClickEventListener([this, slot](Ref*) { SalesSlotPressed(slot); });
    Sprite* picture = Sprite::create(look.Picture);
    picture->setName("SalesPictures" + index);
    picture->setPosition(at(0, 40));
    int amount = 0;
    // Picks the one amount the offer has: each non-zero value replaces the one before, and zeros
    // are skipped. Points of 20 with the other three at 0 give 20; if two were set, the later in
    // the list would win.
    for (int a : {offer.Cards, offer.Points, offer.SkillPoints, offer.Energy}) amount = a ? a : amount;
    Label* amountLabel = Label::createWithBMFont(look.SlotFont, look.ShowsAmount ? "x" + std::to_string(amount) : "");
    amountLabel->setName("SalesAmountLabels" + index);
    amountLabel->setAnchorPoint(KitNodes::kMiddleLeft);
    amountLabel->setPosition(id >= 31 && id <= 33 ? at(-25, -32) : at(-35, -32));
    amountLabel->setScale(0.75f);
    const bool coins = ShopRules::PaidInCoins(id);
    Sprite* currency = Sprite::create(coins ? "CoinIcon.png" : "GemIcon.png");
    currency->setName("SalesCurrencyIcons" + index);
    currency->setPosition(at(-50, -90));
    Label* price = Label::createWithBMFont(coins ? Shops::kYellowFont : Shops::kGreenFont, std::to_string(coins ? offer.PriceCoins : offer.PriceGems));
    price->setName("SalesPriceLabels" + index);
    price->setAnchorPoint(KitNodes::kMiddleLeft);
    price->setPosition(at(-20, -95));
    price->setScale(0.8f);
    Button* sold = Button::create("SoldOut.png", "SoldOut.png");
    sold->setName("SoldOutMarks" + index);
    sold->setPosition(at(0, 40));
    sold->setScale(1.5f);
    sold->setEnabled(false);
    sold->setVisible(false);
    for (Node* n : {static_cast<Node*>(button), static_cast<Node*>(picture), static_cast<Node*>(amountLabel),
                    static_cast<Node*>(currency), static_cast<Node*>(price), static_cast<Node*>(sold)})
        panel->addChild(n);
    SalesPanel->addChild(panel);

    // These six lists run in parallel, and an entry's index is its slot. A node added to or
    // dropped from one list alone would make later lookups reach another slot's nodes.
    SalesButtons.push_back(button);
    SoldOutMarks.push_back(sold);
    SalesPictures.push_back(picture);
    SalesAmountLabels.push_back(amountLabel);
    SalesCurrencyIcons.push_back(currency);
    SalesPriceLabels.push_back(price);
    // The flags come from the stored text, so a slot already bought today opens greyed out with
    // its mark. The mark's visibility is from then on what ShowSalesShop and the lock read to tell
    // that a slot is sold.
    if (static_cast<size_t>(slot) < SalesFlags.size() && SalesFlags[static_cast<size_t>(slot)] == ShopRules::kSold) {
        button->setEnabled(false);
        sold->setVisible(true);
    }
    // A slot takes part in the lock while its page shows and it is for sale.
    Kit.Lock.Add(button, [this, slot]() -> std::optional<bool> {
        // The mark is looked up by slot at each call, and the size check covers the time in which
        // SetSales has emptied the lists and not yet refilled them.
        const size_t k = static_cast<size_t>(slot);
        if (!IsSalesShown || k >= SoldOutMarks.size() || SoldOutMarks[k]->isVisible()) return std::nullopt;
        return true;
    });
}

void Shops::ShowSalesShop(bool show) {
    using namespace eng;
    // Set before the rest, since the slots' lock entries and the delayed callback below both read
    // it.
    IsSalesShown = show;
    if (!show) {
        HideSalesPage();
        return;
    }
    SelectTab(SalesTabButton, SalesTabLabel);
    RefreshButton->setVisible(true);
    Kit.Lock.Set(RefreshButton, true);
    RefreshNowLabel->setVisible(true);
    // Brings every slot's button in line with its state on each showing: a sold slot stays off,
    // and so does one the lock is holding at that moment.
    for (size_t i = 0; i < SalesButtons.size(); ++i)
        SalesButtons[i]->setEnabled(!SoldOutMarks[i]->isVisible() && !Kit.Lock.Locks(SalesButtons[i]));
    // A page switched away from within the wait does not come back.
    SalesPanel->runAction(Sequence::create(DelayTime::create(0.15), CallFunc::create([this] {
                                               // Hiding the page does not stop this pending action,
                                               // so the flag is read when the 0.15 seconds are
                                               // over, not when the action starts.
                                               if (!IsSalesShown) return;
                                               SalesPanel->setVisible(true);
                                               TimeRefreshShopLabel->setVisible(true);
                                               RefreshCaption->setVisible(true);
                                           })));
}

// Only hides the nodes and turns the refresh button off. IsSalesShown is left as it is, so a
// caller that closes the page goes through ShowSalesShop(false), which clears it first.
void Shops::HideSalesPage() {
    TimeRefreshShopLabel->setVisible(false);
    RefreshCaption->setVisible(false);
    SalesPanel->setVisible(false);
    RefreshButton->setVisible(false);
    Kit.Lock.Set(RefreshButton, false);
    RefreshNowLabel->setVisible(false);
}

void Shops::SalesSlotPressed(int slot) {
    // A slot number outside the current offers is dropped before the sound plays or IdDetail
    // changes.
    if (slot < 0 || static_cast<size_t>(slot) >= SalesIds.size()) return;
    PlayEffect(ScreenKit::kClickSound);
    IdDetail = SalesIds[static_cast<size_t>(slot)];
    IsSalesShown = true;
    ChangeDetailShop(IdDetail);  // the panel holds the screen's buttons while it is open
    AdmobHelper::TapTic();
}

// The refresh button asks first; the OK of its question pays (PaidRefresh).
void Shops::ResetTimeClick() {
    // It ends enabled: the box's hold keeps it off until the question closes.
    EffectBtClick(RefreshButton, true);
    SetMessageMode(MessageMode::Refresh);
    Kit.Message.Text1->setString("Cost:");
    Kit.Message.Text2->setString("Are You Want Refresh Now?");
    PlayEffect("Warning.mp3");
    ShowMessage(true);
}

// ---------------------------------------------------------------- a sales offer's detail

void Shops::ChangeDetailSales(int id) {
    // Starts from the place used for gem prices. The label is shared by all offers, and a coin
    // offer shown earlier has moved it to -125.
    Place(DetailPriceLabel, {-105, -123});
    const int star = GetStarSalesItem();
    const ShopOffer offer = SalesOffer(id);
    const SalesLook look = LookOf(id, star);
    // Must come before the lines below, which read the prices, item fields and amounts from the
    // members and not from `offer`.
    SetOffer(offer);
    const bool coins = ShopRules::PaidInCoins(id);
    DetailPriceLabel->setBMFontFilePath(coins ? Shops::kYellowFont : Shops::kGreenFont);
    DetailPriceLabel->setString(std::to_string(coins ? PriceCoins : PriceGems));
    DetailCurrencyIcon->setImage(coins ? "CoinIcon.png" : "GemIcon.png");
    if (coins) {
        Place(DetailCurrencyIcon, {-150, -115});
        Place(DetailPriceLabel, {-125, -123});
    }
    DetailImage->setImage(look.Picture);
    DetailTitleLabel->setString(look.Title);
    if (ShopRules::IsItemOffer(id)) {
        Place(DetailImage, {-90, 50});
        DesignScale(DetailImage, 1.3f, 1.3f);
        const StatVector stats = ItemRules::NewItemStats(OfferItemType, OfferItemLv, OfferItemStar);
        const ItemRules::DetailRows rows = ItemRules::DetailStats(OfferItemType);
        // Fills one stat row: name, value, and the same value in brackets. Crit keeps one decimal,
        // so 2.5 shows as "2.5" and "(2.5)"; other stats lose their fraction by truncation, so
        // 12.9 shows as "12".
        auto fill = [&stats](eng::Label* caption, eng::Label* value, eng::Label* note, ItemRules::Stat stat) {
            const float v = ItemRules::StatOf(stats, stat);
            caption->setString(ItemRules::StatName(stat));
            const bool crit = stat == ItemRules::Stat::Crit;
            value->setString(crit ? Number("%0.1f", v) : std::to_string(static_cast<int>(v)));
            note->setString(crit ? Number("(%0.1f)", v) : "(" + std::to_string(static_cast<int>(v)) + ")");
        };
        fill(DetailStat1Caption, DetailStat1Label, DetailStat1NoteLabel, rows.First);
        fill(DetailStat2Caption, DetailStat2Label, DetailStat2NoteLabel, rows.Second);
        DetailReqLabel->setString("Need Hero Lv." + std::to_string(GetReqLvHero(OfferItemLv, OfferItemStar, OfferItemType)));
        DetailAddLabel->setString("+18% Full Set");
        DetailStarsLabel->setString(std::to_string(OfferItemStar));
        DetailUpLabel->setString("0/10");
        // Items end here: the icon and amount below belong to offers that are counted, and an item
        // has no such amount.
        return;
    }
    DetailGetsIcon->setImage(look.GetsIcon);
    DesignScale(DetailGetsIcon, look.GetsScale, look.GetsScale);
    Place(DetailGetsLabel, {310, 90});
    DetailGetsLabel->setBMFontFilePath(look.GetsFont);
    int amount = 0;
    // The same pick as in CreateSalesShop, so the detail shows the amount the slot showed; the two
    // loops must keep the same order.
    for (int a : {OfferCards, OfferPoints, OfferSkillPoints, OfferEnergy}) amount = a ? a : amount;
    DetailGetsLabel->setString("x" + std::to_string(amount));
}

int Shops::GetReqLvHero(const std::string& rarity, int star, const std::string& type) {
    return ItemRules::GetReqLvHero(rarity, star, type);
}

DataItem Shops::CreateItem(const std::string& rarity, int star, const std::string& type) {
    return ItemMaker::CreateItem(rarity, star, type);
}

// ---------------------------------------------------------------- the bought item

void Shops::ShowBuyItemSuccess(bool show) {
    using namespace eng;
    // Stops a display still opening. Otherwise its callback could run after a close and lay the
    // stat card out on the screen again.
    BuyItemImage->stopAllActions();
    for (Node* n : {static_cast<Node*>(BlackLayer), static_cast<Node*>(BuyItemImage), static_cast<Node*>(RewardEffect)})
        n->setVisible(show);
    IsBuySuccessShown = show;
    if (show) {
        // The picture fades in, grows to 1.7 and moves up together in 0.2 seconds. Only then does
        // the card appear, and the picture settles by way of 1.5 to 1.6.
        BuyItemImage->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(1.7f), design_.ScaleY(1.7f)),
                          MoveTo::create(0.2, design_.FromCentre(0, 200))),
            CallFunc::create([this] {
                // The item's stat card under its picture, made of the detail panel's item view.
                struct At {
                    Node* node;
                    Vec2 at;
                };
                // Rows are 60 apart, at -20, -80, -140 and -200, and each row's background sits 5
                // higher, at -15, -75, -135 and -195. These nodes are borrowed from the detail
                // panel, and the closing branch below puts them back.
                const At card[] = {{DetailStat1Caption, {-165, -20}}, {DetailStat1Label, {-80, -20}},
                                   {DetailStat1NoteLabel, {165, -20}}, {DetailStat2Caption, {-165, -80}},
                                   {DetailStat2Label, {-80, -80}},     {DetailStat2NoteLabel, {165, -80}},
                                   {DetailReqCaption, {-165, -140}},   {DetailReqLabel, {-80, -140}},
                                   {DetailRowBg1, {0, -15}},           {DetailAddCaption, {-165, -200}},
                                   {DetailAddLabel, {-80, -200}},      {DetailRowBg2, {0, -75}},
                                   {DetailRowBg3, {0, -135}},          {DetailRowBg4, {0, -195}},
                                   {DetailStarIcon, {-105, 50}},       {DetailStarsLabel, {-110, 42}},
                                   {DetailUpBar, {10, 50}},            {DetailUpLabel, {10, 42}}};
                for (const At& a : card) {
                    Place(a.node, a.at);
                    a.node->setVisible(true);
                }
            }),
            ScaleTo::create(0.02, design_.ScaleX(1.5f), design_.ScaleY(1.5f)),
            ScaleTo::create(0.05, design_.ScaleX(1.6f), design_.ScaleY(1.6f))));
        RewardEffect->runAction(Spawn::create(FadeIn::create(0.2),
                                              ScaleTo::create(0.2, design_.ScaleX(2.5f), design_.ScaleY(2.5f)),
                                              MoveTo::create(0.2, design_.FromCentre(0, 120))));
        return;
    }
    // Closing also sets up the next opening: with opacity and scale at 0 and the place at (0,
    // -190), the fade, growth and move all start from the same state each time.
    BuyItemImage->setOpacity(0);
    BuyItemImage->setScale(0);
    RewardEffect->stopAllActions();
    RewardEffect->setScale(0);
    RewardEffect->setOpacity(0);
    Place(RewardEffect, {0, -190});
    IsBuyItemShown = false;
    SetBuying(false);
    // The borrowed nodes are hidden before they are moved back, so they are not left showing in
    // the panel's layout.
    ShowItemView(false);
    PlaceItemViewInPanel();
    Place(BuyItemImage, {0, -190});
}
