// The shop's frame: the two button menus, the top bar, the bottom strip, the add-energy popup, the
// back button, the tab column and its switch between pages, the message box with its four modes
// and the notify banner. Places are design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "kit/ScreenId.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

namespace {

// Builds the shop's lasting furniture and routes the presses that move between its pages. A tab
// press goes through ResetMenuClick, which puts away whatever page is up, and then shows the
// chosen one, so reset comes before show. The message box works from a mode: a caller sets it,
// ShowMessage picks the box's look, OkMessClick acts on it and the closing hook clears it. Presses
// pass through Kit.Lock, whose detail and buying holds also decide whether the back button is
// there. CreateMenu has to run before CreateMessage, which puts the box into PopupMenu.
constexpr const char* kTabImage = "MenuShop.png";
constexpr const char* kTabSelected = "MenuShopClick.png";
// The column's resting x. The tabs are built at -900, so ShowShopMenu slides them 320 units to the
// right.
constexpr float kTabX = -580;

// The disabled picture is set as well, so a tab keeps its look while the lock has it switched off.
void SetImages(eng::MenuItemImage* button, const char* image) {
    button->setNormalImage(image);
    button->setSelectedImage(image);
    button->setDisabledImage(image);
}

}  // namespace

// ---------------------------------------------------------------- building

void Shops::CreateMenu() {
    using namespace eng;
    // Two menus because of their depth: tabs and top bar sit at 10, below the page pictures at 20
    // and 50, while the back button and the popups sit at 1100 above them.
    ButtonMenu = Menu::create();
    ButtonMenu->setName("ButtonMenu");
    addChild(ButtonMenu, 10);
    PopupMenu = Menu::create();
    PopupMenu->setName("PopupMenu");
    addChild(PopupMenu, 1100);

    TopBar::Handlers bar;
    bar.Coins = [this] { AddCoinsClick(); };
    Kit.CreateTopBar(ButtonMenu, UserGems, UserCoins, bar);
    BannerBg = Image("BannerBg", "BgAdmob.png", {0, -550}, {1, 1}, 20);
    BannerBg->setOpacity(0);
    Kit.CreateAddEnergyPopup(PopupMenu);
    // The popup's energy offer is this screen's own full-energy offer.
    Kit.OnBuy = [this] {
        // The reset also closes the popup that was pressed. The points page is shown next, and
        // detail 0 is its first card, FULL ENERGY.
        ResetMenuClick();
        ShowPointsShop(true);
        ChangeDetailShop(0);
    };

    BackButton = MenuButton(PopupMenu, "BackButton", "CloseBt.png", {630, 440}, {0.85f, 0.85f}, [this] { BackClick(); });
    // The tabs, their icons and captions start at the left at x -900 and stay there until
    // ShowShopMenu brings them in.
    SalesTabButton = MenuButton(ButtonMenu, "SalesTabButton", kTabImage, {-900, 254}, {1, 1}, [this] { SalesShopClick(); });
    PointsTabButton = MenuButton(ButtonMenu, "PointsTabButton", kTabImage, {-900, -127}, {1, 1}, [this] { PointShopClick(); });
    ChestsTabButton = MenuButton(ButtonMenu, "ChestsTabButton", kTabImage, {-900, -254}, {1, 1}, [this] { ChestShopClick(); });
    // A black strip behind the column, ten units wider than a tab and as high as the screen.
    TabBarBg = Sprite::create();
    TabBarBg->setName("TabBarBg");
    // The width is read from the sales tab's picture, so that button has to exist by now.
    TabBarBg->setTextureRect({0, 0, SalesTabButton->getContentSize().width + 10, DesignLayout::kDesignHeight});
    TabBarBg->setColor({0, 0, 0});
    TabBarBg->setAnchorPoint(KitNodes::kMiddle);
    Place(TabBarBg, {-900, 0});
    DesignScale(TabBarBg, 1, 1);
    addChild(TabBarBg, 0);
    TabBarBg->setOpacity(0);
    SalesTabIcon = Image("SalesTabIcon", "SaleDecoy.png", {-900, 250}, {1.1f, 1.1f}, 20);
    SalesTabIcon->setRotation(-20);
    PointsTabIcon = Image("PointsTabIcon", "PointDecoy.png", {-900, -120}, {1, 1}, 20);
    ChestsTabIcon = Image("ChestsTabIcon", "DiamondChest.png", {-910, -250}, {0.8f, 0.8f}, 20);
    SalesTabLabel = Text("SalesTabLabel", Shops::kYellowFont, "Sales", {-900, 217}, {0.85f, 0.75f}, 20, KitNodes::kMiddle);
    PointsTabLabel = Text("PointsTabLabel", Shops::kYellowFont, "Points", {-900, -163}, {0.85f, 0.75f}, 20, KitNodes::kMiddle);
    ChestsTabLabel = Text("ChestsTabLabel", Shops::kYellowFont, "Chests", {-900, -291}, {0.85f, 0.75f}, 20, KitNodes::kMiddle);
    // The casts give the list one element type; a braced list of different node pointers would not
    // compile in this loop. Opacity 0 is where the FadeIn of ShowShopMenu starts.
    for (Node* n : {static_cast<Node*>(SalesTabIcon), static_cast<Node*>(PointsTabIcon),
                    static_cast<Node*>(ChestsTabIcon), static_cast<Node*>(SalesTabLabel),
                    static_cast<Node*>(PointsTabLabel), static_cast<Node*>(ChestsTabLabel)})
        n->setOpacity(0);
}

void Shops::CreateMessage() {
    ScreenKit::MessageHandlers handlers;
    handlers.Ok = [this] { OkMessClick(); };
    Kit.CreateMessage(PopupMenu, handlers);
    MessagePriceLabel = Text("MessagePriceLabel", Shops::kGreenFont, "20", {20, 90}, {0.8f, 0.75f}, 1010, KitNodes::kMiddleRight);
    MessageGemIcon = Image("MessageGemIcon", "GemIcon.png", {50, 97}, {0.75f, 0.75f}, 1010);
    // Both stay hidden until a refresh question fills the box, as the box is shared by all four
    // modes.
    MessagePriceLabel->setVisible(false);
    MessageGemIcon->setVisible(false);
    // The paid refresh's question shows its price beside its first line.
    Kit.Message.OnContents = [this] {
        // The other modes keep the first line where the kit puts it. For the refresh it moves 70
        // units left to make room for the price and the gem.
        if (!IsMessRefresh) return;
        Place(Kit.Message.Text1, {-70, 90});
        MessagePriceLabel->setVisible(true);
        MessageGemIcon->setVisible(true);
    };
    // Whatever closes the box ends its mode and a buy it told about; the screen's buttons come
    // back through the lock.
    Kit.OnMessageClosing = [this] {
        MessagePriceLabel->setVisible(false);
        MessageGemIcon->setVisible(false);
        SetMessageMode(MessageMode::None);
        // SetBuying updates the back button itself; the call after it covers a box that closed
        // with no buy running.
        if (IsBuying) SetBuying(false);
        UpdateBackButton();
    };
}

// ---------------------------------------------------------------- the tab column

void Shops::ShowShopMenu(bool show) {
    using namespace eng;
    if (!show) return;  // the column never leaves
    struct Group {
        MenuItemImage* button;
        Node* caption;
        Node* icon;
        double delay;
        float y, captionY, iconX, iconY;
    };
    // Delays stagger the tabs: sales is in after 0.1 s, points waits 0.4 and is in at 0.5, chests
    // at 0.6. The chest icon rests ten units further left than the others, just as it was built.
    const Group groups[] = {{SalesTabButton, SalesTabLabel, SalesTabIcon, 0, 254, 217, kTabX, 250},
                            {PointsTabButton, PointsTabLabel, PointsTabIcon, 0.4, -125, -163, kTabX, -120},
                            {ChestsTabButton, ChestsTabLabel, ChestsTabIcon, 0.5, -254, -291, -590, -250}};
    for (const Group& g : groups) {
        // Starts the fade and the slide together, after the group's delay if it has one, and
        // returns the running action so that the lock can follow the button's arrival.
        auto comeIn = [&g](Node* node, Vec2 to) {
            Action* pair = Spawn::create(FadeIn::create(0.1), MoveTo::create(0.1, to));
            return node->runAction(g.delay > 0 ? static_cast<Action*>(Sequence::create(DelayTime::create(g.delay), pair))
                                               : pair);
        };
        Kit.Lock.ComeIn(g.button, comeIn(g.button, design_.FromCentre(kTabX, g.y)));  // a tab takes presses once in
        comeIn(g.caption, design_.FromCentre(kTabX, g.captionY));
        comeIn(g.icon, design_.FromCentre(g.iconX, g.iconY));
    }
    // The strip darkens first and slides second, as these two are in sequence and not side by
    // side. It has no delay, so it is in place after 0.2 s, before the points tab starts at 0.4.
    TabBarBg->runAction(Sequence::create(FadeTo::create(0.1, 120), MoveTo::create(0.1, design_.FromCentre(kTabX, 0))));
}

// Marks one tab and leaves the others alone, so it relies on ResetMenuClick having set them all
// back first.
void Shops::SelectTab(eng::MenuItemImage* tab, eng::Label* caption) {
    SetImages(tab, kTabSelected);
    caption->setBMFontFilePath(Shops::kGreenFont);
}

// Returns the column to no tab chosen and no page shown. Each page is put away only if its flag
// says it is up, so a hidden page is not sent off again.
void Shops::ResetMenuClick() {
    for (eng::MenuItemImage* tab : {SalesTabButton.get(), PointsTabButton.get(), ChestsTabButton.get()}) {
        SetImages(tab, kTabImage);
        Kit.Lock.Set(tab, true);
    }
    for (eng::Label* caption : {SalesTabLabel.get(), PointsTabLabel.get(), ChestsTabLabel.get()})
        caption->setBMFontFilePath(Shops::kYellowFont);
    if (IsAddShopShown()) ShowAddShop(false);
    if (IsSalesShown) HideSalesPage();
    if (IsPointsShown) ShowPointsShop(false);
    if (IsChestShown) ShowChestShop(false);
    // ShowPointsShop(false) leaves its flag standing, so the flags are cleared here, after the
    // checks above have read them.
    IsSalesShown = IsPointsShown = IsChestShown = false;
}

void Shops::SalesShopClick() {
    // The reset has to come first: run after ShowSalesShop it would put the new page away again.
    ResetMenuClick();
    EffectBtClick(SalesTabButton, false);
    ShowSalesShop(true);
    PlayEffect(ScreenKit::kClickSound);
}

void Shops::PointShopClick() {
    ResetMenuClick();
    EffectBtClick(PointsTabButton, false);
    ShowPointsShop(true);
    PlayEffect(ScreenKit::kClickSound);
}

void Shops::ChestShopClick() {
    ResetMenuClick();
    EffectBtClick(ChestsTabButton, false);
    ChangeChestShop();
    ShowChestShop(true);
    PlayEffect(ScreenKit::kClickSound);
}

void Shops::BackClick() {
    EffectBtClick(BackButton, false);
    // The banner is hidden before leaving only when the stored flag is set and Tutorial is 0.
    if (eng::Engine::get().store().getBool(kUserShowAd) && Tutorial == 0) AdmobHelper::hideBannerBotAd();
    PlayEffect("BtClose.mp3");
    GoToScreen(ScreenId::Home);
}

void Shops::AddCoinsClick() {
    EffectBtClick(Kit.Bar.CoinsButton, true);
    PlayEffect(ScreenKit::kClickSound);
    // From here on this is the same path as a press on the points tab, which is where the coin
    // packs are.
    ResetMenuClick();
    ShowPointsShop(true);
}

// Shows the button only while neither the detail nor a buy holds the screen. With one of two holds
// lifted it stays hidden, so this is to be called after either of them changes.
void Shops::UpdateBackButton() {
    const bool shown = !Kit.Lock.Holds(kDetailHold) && !Kit.Lock.Holds(kBuyingHold);
    BackButton->setVisible(shown);
    Kit.Lock.Set(BackButton, shown);
}

void Shops::SetBuying(bool buying) {
    IsBuying = buying;
    // The hold changes before UpdateBackButton runs, because that method reads it.
    EnableShopClick(!buying, kBuyingHold);
    UpdateBackButton();
}

// ---------------------------------------------------------------- the message box

void Shops::SetMessageMode(MessageMode mode) {
    // Every flag is written on each call, so at most one is true and None clears all four.
    IsMessNoGems = mode == MessageMode::NoGems;
    IsMessNoCoins = mode == MessageMode::NoCoins;
    IsMessRefresh = mode == MessageMode::Refresh;
    IsMessEnergyReward = mode == MessageMode::EnergyReward;
}

Shops::MessageMode Shops::Mode() const {
    if (IsMessNoGems) return MessageMode::NoGems;
    if (IsMessNoCoins) return MessageMode::NoCoins;
    if (IsMessRefresh) return MessageMode::Refresh;
    if (IsMessEnergyReward) return MessageMode::EnergyReward;
    return MessageMode::None;
}

// The mode has to be set before the box is shown: the kind is chosen from it here, and OnContents
// reads it to decide on the price.
void Shops::ShowMessage(bool show) {
    if (!show) {
        Kit.ShowMessage(false);
        return;
    }
    // The add-energy popup would stand over the box with its two offers live.
    if (IsAddShopShown()) ShowAddShop(false);
    Kit.ShowMessage(true, IsMessEnergyReward ? MessageBox::Kind::Reward : MessageBox::Kind::Question);
}

void Shops::OkMessClick() {
    // The mode is read once, before any case closes the box, since closing resets it to None.
    switch (Mode()) {
        case MessageMode::NoGems:
            EffectBtClick(Kit.Message.Ok, false);
            ShowMessage(false);
            PlayEffect(ScreenKit::kClickSound);
            break;
        case MessageMode::NoCoins:
            EffectBtClick(Kit.Message.Ok, false);
            ShowMessage(false);
            ResetMenuClick();
            PlayEffect(ScreenKit::kClickSound);
            ShowPointsShop(true);  // coins are sold for gems there
            break;
        case MessageMode::Refresh: PaidRefresh(); break;
        case MessageMode::EnergyReward:
            PlayEffect(ScreenKit::kClickSound);
            ShowMessage(false);
            break;
        case MessageMode::None: break;
    }
}

// The OK of the refresh's question: 20 gems pay for six new offers at once; short of them, the box
// turns into the not-enough-gems message and nothing changes.
void Shops::PaidRefresh() {
    MessageBox& box = Kit.Message;
    // Exactly 20 gems are enough and leave 0; with 19 the question changes into the message.
    if (UserGems < ShopRules::kRefreshPrice) {
        EffectBtClick(box.Ok, true);
        PlayEffect("Warning.mp3");
        box.Text1->setString("Not Enough Gems");
        box.Text2->setString("Buy More Gems?");
        // The box stays open, so the closing hook has not hidden the price; it is done by hand,
        // and the first line goes back from x -70 to the middle.
        MessagePriceLabel->setVisible(false);
        MessageGemIcon->setVisible(false);
        Place(box.Text1, {0, 90});
        SetMessageMode(MessageMode::NoGems);
        ShowMessage(true);
        return;
    }
    EffectBtClick(box.Ok, false);
    ShowMessage(false);
    // The new offers and their price are saved together before the page shows them.
    const eng::LocalTime now = eng::Engine::get().clock().now();
    // The offers are drawn into a local first. If the payment fails they are dropped, and SalesDay
    // and the shown offers stay as they were.
    ShopRules::Sales sales;
    sales.Day = ShopRules::DateNumber(now.year, now.month, now.day);
    sales.Ids = ShopRules::DrawSales(Draw());
    std::string whyNot;
    const bool paid = PayNow(
        [&](eng::Store& store) {
            // The price and the offers' text go through the same store that PayNow hands in, so
            // neither is written without the other being asked for.
            PayGems(ShopRules::kRefreshPrice, store);
            store.setString(kUserRefreshShop, ShopRules::SalesText(sales));
        },
        whyNot);
    if (!paid) {
        Notify("The shop cannot be refreshed now: " + whyNot + ".");
        return;
    }
    // Only a payment that went through reaches the members and the page.
    SalesDay = sales.Day;
    SetSales(sales.Ids);
    BounceGems();
    PlayEffect("Notify.mp3");
    Notify("Refresh Shop Success!", Shops::kYellowFont, 0.9f);
}

void Shops::Notify(const std::string& text, const char* font, float barWidth) {
    Kit.Notify.Tell(barWidth, text, font);
}
