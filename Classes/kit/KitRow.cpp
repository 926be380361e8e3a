/*
 * Builds the six rows of layout data that tell the shared pieces how each screen differs. A row
 * function calls Start for the reference message box and banner, then overwrites the fields that
 * differ; the bar and popup come from CurrencyBar and CurrencyPopup, except on the map, which
 * writes out its own, and the result screen, which has no bar. Order matters, because assigning a
 * whole KitPlace replaces its name, place, scale and depth together, so changes must follow the
 * helper calls. KitRow::For hands out the finished rows.
 */
#include "kit/KitRow.h"

#include "save/StoredKeys.h"

namespace {

using Screen = TimerScreen::Screen;

// The message box as the result screen lays it out; the other screens start from it.
MessageRow ReferenceMessage() {
    // Fields not set here keep the defaults of MessageRow: shade opacity 120 and the buttons held
    // until the close starts. Amount and Icon stay nameless, so there is no reward line until a
    // row names them.
    MessageRow m;
    // The last number is the shade's depth, which puts it behind the box at 1010. Its opacity
    // comes from ShadeOpacity.
    m.Shade = {"MessageShade", {0, 0}, {1.2f, 1.1f}, 200};
    // Scale 0 keeps the box without size until the opening effect scales it up.
    m.Box = {"MessageBox", {0, 50}, {0, 0}, 1010};
    m.Title = {"MessageTitle", {0, 175}, {0.85f, 0.75f}, 1010};
    m.Text1 = {"MessageText1", {0, 90}, {0.72f, 0.65f}, 1010};
    m.Text2 = {"MessageText2", {0, 10}, {0.72f, 0.65f}, 1010};
    // The three buttons give no depth, because KitNodes::Button would not use one. Their captions
    // are separate nodes on the layer and do need one.
    m.Ok = {"OkButton", {110, -72}, {1.2f, 1}};
    m.Cancel = {"CancelButton", {-110, -72}, {1.2f, 1}};
    m.Close = {"MessageCloseButton", {222, 178}, {1.05f, 1.05f}};
    m.OkLabel = {"OkLabel", {110, -73}, {0.72f, 0.65f}, 1110};
    m.CancelLabel = {"CancelLabel", {-110, -73}, {0.72f, 0.65f}, 1110};
    // The Home places are not used at build; MessageBox::Reset moves the nodes to them. A row that
    // changes an At and wants the node to return there must change the matching Home too.
    m.TitleHome = {0, 175};
    m.Text1Home = {0, 90};
    m.Text2Home = {0, 10};
    m.OkHome = {110, -72};
    m.CancelHome = {-110, -72};
    m.CloseHome = {222, 178};
    // After a close the captions of most screens sit two units lower than built.
    m.OkLabelHome = {110, -75};
    m.CancelLabelHome = {-110, -75};
    m.Large = PopScales::Of(1.15f);
    m.Small = PopScales::Of(0.9f);
    m.CancelSound = "BtBack.mp3";
    m.CloseSound = "BtClose.mp3";
    return m;
}

NotifyRow ReferenceNotify() {
    NotifyRow n;
    // The y of -50 equals the default NotifyRow::From, where the rise begins. A row that builds
    // the banner elsewhere has to change From as well, as the hero row does.
    n.Bar = {"NotifyBar", {0, -50}, {1.1f, 1}, 1200};
    n.Label = {"NotifyLabel", {0, -50}, {0.6f, 0.6f}, 1200};
    return n;
}

// The top bar of the screens with currencies, at its final places.
TopBarRow CurrencyBar(const char* strip, const char* pips, int pipZ, const char* gemsIcon, const char* gemsLabel,
                      const char* coinsIcon, const char* coinsLabel, int z) {
    TopBarRow b;
    // The strip starts 200 units above its home, at 552 against 352, and the entrance brings it
    // down. The other nodes are given at their final places.
    b.Strip = {strip, {0, 552}, {1, 1.05f}, 0};
    b.StripHome = {0, 352};
    b.PipsName = pips;
    // With a step of 22 the ten pips run from -216 to -216 + 9 * 22 = -18, which leaves them left
    // of the gems icon at 80.
    b.FirstPip = {-216, 356};
    b.PipZ = pipZ;
    b.GemsIcon = {gemsIcon, {80, 356}, {0.75f, 0.75f}, z};
    b.GemsLabel = {gemsLabel, {100, 350}, {0.75f, 0.75f}, z};
    b.CoinsIcon = {coinsIcon, {360, 356}, {0.7f, 0.7f}, z};
    b.CoinsLabel = {coinsLabel, {380, 350}, {0.75f, 0.75f}, z};
    b.EnergyButton = {"AddEnergyButton", {-136, 355}};
    b.CoinsButton = {"AddCoinsButton", {430, 355}};
    return b;
}

// The hero and inventory screens build their bar 100 units up, opaque, and slide it down; they
// also sell gems from it.
void SlidingBar(TopBarRow& b, const char* gemsButton) {
    // Call this after CurrencyBar, since it changes the strip that call placed. Rise does not
    // apply to the strip, so its 100 units are written into its own start: 352 + 100 = 452.
    // Changing Rise means changing this number too.
    b.Strip.At = {0, 452};
    b.StripTransparent = false;
    b.GemsButton = {gemsButton, {147, 355}};
    // The places in the row stay the final ones; the gems icon at y 356, for example, is built at
    // 456 and slides down.
    b.Rise = 100;
    b.NodesTransparent = false;
    b.ComeIn = TopBarRow::Entrance::SlideDown;
}

// The add-energy popup of the screens with currencies: its names and depths.
AddEnergyRow CurrencyPopup(const char* back, const char* arrow, const char* clock, const char* time,
                           const char* buy, const char* watch, const char* watchIcon, const char* watchLabel,
                           const char* buyIcon, const char* buyLabel, int backZ, int z, int countsZ) {
    // The icons and counts on the two offers have their own depth, countsZ, so a screen can draw
    // them above the panel: home and shop pass 1100 against 1000. The panel itself starts at scale
    // 0, like the message box.
    AddEnergyRow p;
    p.Back = {back, {0, 220}, {0, 0}, backZ};
    p.Arrow = {arrow, {-220, 310}, {0.6f, 0.6f}, z};
    p.Clock = {clock, {-130, 245}, {1.2f, 1.2f}, z};
    p.Time = {time, {-100, 240}, {0.7f, 0.7f}, z};
    p.Buy = {buy, {110, 175}, {1.2f, 1}};
    p.Watch = {watch, {-110, 175}, {1.2f, 1}};
    p.WatchIcon = {watchIcon, {-130, 175}, {0.72f, 0.72f}, countsZ};
    p.WatchLabel = {watchLabel, {-110, 170}, {0.7f, 0.7f}, countsZ};
    p.BuyIcon = {buyIcon, {75, 175}, {0.72f, 0.72f}, countsZ};
    p.BuyLabel = {buyLabel, {95, 170}, {0.72f, 0.65f}, countsZ};
    return p;
}

// A row with the reference message box and banner, to be changed where the screen differs.
KitRow Start(Screen kind, const char* className, PressRow press) {
    // The reference parts are returned by value, so a change to one row cannot reach another. Bar
    // and Popup are left at their defaults for the caller to fill.
    KitRow r;
    r.Kind = kind;
    r.ClassName = className;
    r.Press = press;
    r.Message = ReferenceMessage();
    r.Notify = ReferenceNotify();
    return r;
}

KitRow ResultRow() {
    // The press numbers are FirstTime, FirstFactor, SecondTime, ThirdFactor and TapFirst. With the
    // two fixed steps the press lasts 0.05 + 0.10 + 0.05 + 0.02 = 0.22 s; a SecondTime of 0.12
    // makes it 0.24 s.
    KitRow r = Start(Screen::Result, "EndGame", {0.05f, 0.9f, 0.10f, 0.95f, false});
    r.Message.OkLabelHome = r.Message.OkLabel.At;  // nothing moves them here
    r.Message.CancelLabelHome = r.Message.CancelLabel.At;
    r.Message.Large = r.Message.Small = {{1.15f, 1.15f}, {0.97f, 0.97f}, {1.05f, 1.05f}};
    // The shade does not stop touches: the box holds the screen's buttons until it has gone,
    // and then each visible one of them is given back.
    r.Message.Lock = MessageRow::Hold::UntilClosed;
    r.Message.CancelSound = r.Message.CloseSound = nullptr;
    r.HasTopBar = false;
    r.Back = KitRow::BackKey::None;
    r.TutorialKey = kUserTutorial;
    return r;
}

KitRow MapRow() {
    KitRow r = Start(Screen::Map, "Maps", {0.05f, 0.9f, 0.10f, 0.95f, false});
    r.Message.Amount = {"RewardPlusLabel", {0, 50}, {1.2f, 1.2f}, 1010};
    r.Message.Icon = {"RewardEnergyIcon", {45, 60}, {1.2f, 1.2f}, 1010};
    // A close leaves the captions at y -75, and this makes the next question lift them back to the
    // built -73.
    r.Message.QuestionAtBuild = true;
    TopBarRow& b = r.Bar;
    b.Strip = {"TopBarStrip", {0, 552}, {1, 1.05f}, 20};
    b.StripHome = {0, 352};
    b.PipsName = "EnergyIcons";
    // The pips run from 363 to 561, on the side where CurrencyBar would put the coins; this bar
    // has no currencies.
    b.FirstPip = {363, 356};
    b.PipZ = 40;
    b.Currencies = false;
    b.EnergyButton = {"EnergyBarButton", {440, 355}};
    b.LocksButtons = true;
    AddEnergyRow& p = r.Popup;
    // The panel and the two offers are CurrencyPopup's places moved 340 to the right: Watch goes
    // from -110 to 230 and Buy from 110 to 450. The arrow stands at the panel's own x instead.
    p.Back = {"AddShopBack", {340, 220}, {0, 0}, 200};
    p.Arrow = {"AddShopArrow", {340, 310}, {0.6f, 0.6f}, 600};
    p.Clock = {"AddShopClock", {110, 245}, {1.2f, 1.2f}, 600};
    p.Time = {"AddShopTimeLabel", {240, 240}, {0.7f, 0.7f}, 600};
    p.Buy = {"BuyEnergyButton", {450, 175}, {1.2f, 1}};
    p.Watch = {"WatchEnergyButton", {230, 175}, {1.2f, 1}};
    p.WatchIcon = {"WatchEnergyIcon", {210, 175}, {0.72f, 0.72f}, 600};
    p.WatchLabel = {"WatchEnergyLabel", {230, 170}, {0.7f, 0.7f}, 600};
    p.BuyIcon = {"BuyEnergyIcon", {415, 175}, {0.72f, 0.72f}, 600};
    p.BuyLabel = {"BuyEnergyLabel", {435, 170}, {0.72f, 0.65f}, 600};
    r.TutorialKey = kUserTutorial;
    return r;
}

KitRow HomeRow() {
    KitRow r = Start(Screen::Home, "HomeMenu", {0.05f, 0.9f, 0.12f, 0.95f, true});
    MessageRow& m = r.Message;
    // An empty place has no Name, which makes MessageBox::Create use the shade passed to it
    // instead of building one.
    m.Shade = {};  // the screen's ScreenCover
    m.Title = {"MessageTitle", {0, 173}, {0.85f, 0.85f}, 1010};
    m.Amount = {"MessageAmount", {0, 50}, {1.2f, 1.2f}, 1010};
    m.Icon = {"MessageIcon", {45, 60}, {1.2f, 1.2f}, 1010};
    m.AmountText = "+5";
    m.IconImage = "GemIcon.png";
    m.Text1.Scale = m.Text2.Scale = {0.75f, 0.75f};
    m.Ok.At = {110, -74};
    m.Cancel.At = {-110, -74};
    m.Close = {"CloseButton", {222, 177}, {1.05f, 1.05f}};
    m.OkLabel = {"OkLabel", {110, -76}, {0.72f, 0.72f}, 1110};
    m.CancelLabel = {"CancelLabel", {-110, -76}, {0.72f, 0.72f}, 1110};
    m.TitleHome = {0, 173};
    // Copied from the changed places above, so these lines must come after them. A close then
    // returns buttons and captions exactly to where they were built, without the reference's
    // two-unit drop.
    m.OkHome = m.Ok.At;
    m.CancelHome = m.Cancel.At;
    m.CloseHome = m.Close.At;
    m.OkLabelHome = m.OkLabel.At;
    m.CancelLabelHome = m.CancelLabel.At;
    m.HidesBoxWhenClosed = false;
    m.CloseSound = "BtBack.mp3";
    r.Notify.Label.Scale = {0.65f, 0.65f};
    r.Notify.BarOpacity = 200;
    r.Bar = CurrencyBar("TopBarStrip", "EnergyIcons", 20, "GemsIcon", "GemsLabel", "CoinsIcon", "CoinsLabel", 20);
    r.Bar.StripImage = "BgBar.png";
    // Replaces the strip place that CurrencyBar set, so it has to follow that call. The strip
    // travels 550 - 348 = 202 units here.
    r.Bar.Strip = {"TopBarStrip", {0, 550}, {1, 1}, 0};
    r.Bar.StripHome = {0, 348};
    r.Bar.StripTransparent = false;
    r.Bar.EnergyButton.Name = "EnergyBarButton";
    r.Bar.ComeIn = TopBarRow::Entrance::ByScreen;
    r.Popup = CurrencyPopup("AddShopPanel", "AddShopArrow", "AddShopClock", "AddShopTimeLabel", "BuyEnergyButton",
                            "WatchEnergyButton", "WatchEnergyIcon", "WatchEnergyCount", "BuyEnergyIcon",
                            "BuyEnergyCount", 1000, 1000, 1100);
    r.Popup.ExtraTap = true;
    r.Popup.AsksReadiness = true;
    r.Popup.LocksButtons = true;
    r.Back = KitRow::BackKey::Quit;
    r.TutorialKey = kUserTutChest;
    return r;
}

KitRow HeroRow() {
    KitRow r = Start(Screen::Hero, "SelectMenu", {0.05f, 0.9f, 0.12f, 0.95f, false});
    MessageRow& m = r.Message;
    m.Shade.Name = "PopupDim";
    // Only the depth changes, from 1010 to 200; places and scales stay those of the reference.
    for (KitPlace* p : {&m.Box, &m.Title, &m.Text1, &m.Text2}) p->Z = 200;
    m.Amount = {"MessageAmount", {0, 50}, {1.2f, 1.2f}, 200};
    m.Icon = {"MessageIcon", {45, 60}, {1.2f, 1.2f}, 200};
    m.Close.Name = "CloseButton";
    m.OkLabel.Z = 300;
    m.CancelLabel.Z = 1000;
    m.Lock = MessageRow::Hold::UntilClosed;
    r.Notify.Bar = {"NotifyBar", {0, -90}, {1.1f, 0.9f}, 1000};
    r.Notify.Label = {"NotifyLabel", {0, -90}, {0.6f, 0.6f}, 1000};
    r.Notify.LabelText = "Add 5 Point For New Level Hero.";
    // Matches the y at which the bar and label above are built, so the banner rises 130 units from
    // there without a jump.
    r.Notify.From = -90;
    r.Notify.To = 40;
    r.Bar = CurrencyBar("TopBarBg", "EnergyPips", 30, "GemIcon", "GemsLabel", "CoinIcon", "CoinsLabel", 30);
    SlidingBar(r.Bar, "AddGemsButton");
    r.Bar.LocksButtons = true;
    r.Popup = CurrencyPopup("AddShopPanel", "AddShopArrow", "AddShopClock", "AddShopTimeLabel", "BuyEnergyButton",
                            "WatchEnergyButton", "WatchEnergyIcon", "WatchEnergyCount", "BuyEnergyIcon",
                            "BuyEnergyCount", 10, 30, 30);
    r.Popup.LocksButtons = true;
    r.TutorialKey = kUserTutHero;
    return r;
}

KitRow InventoryRow() {
    KitRow r = Start(Screen::Inventory, "Inventory", {0.05f, 0.9f, 0.12f, 0.95f, false});
    MessageRow& m = r.Message;
    m.Box = {"BgMessage", {0, 50}, {0, 0}, 200};
    m.Title = {"MessageTitle", {0, 172}, {0.85f, 0.8f}, 200};
    m.Text1 = {"MessageText1", {0, 85}, {0.72f, 0.72f}, 200};
    m.Text2 = {"MessageText2", {0, 5}, {0.72f, 0.72f}, 200};
    m.Amount = {"RewardAmountLabel", {0, 50}, {1.2f, 1.2f}, 200};
    m.Icon = {"RewardEnergyIcon", {45, 60}, {1.2f, 1.2f}, 200};
    m.Ok.Scale = m.Cancel.Scale = {1.2f, 1.2f};
    m.Close.Name = "CloseButton";
    // Built at y -75, which is already the reference's home for the captions, so a close does not
    // shift them.
    m.OkLabel = {"OkLabel", {110, -75}, {0.72f, 0.72f}, 300};
    m.CancelLabel = {"CancelLabel", {-110, -75}, {0.72f, 0.72f}, 1000};
    // With None, neither Open nor Close touches the box's own hold on the buttons. Closing a
    // reward message still releases the video hold.
    m.Lock = MessageRow::Hold::None;
    r.Notify.Bar.Z = 1000;
    r.Notify.Label = {"NotifyLabel", {0, -52}, {0.63f, 0.63f}, 1000};
    r.Notify.LabelText = "Text Message Text Message Text Message Text Message";
    r.Bar = CurrencyBar("BarTop", "ListEnergy", 310, "GemIcon", "GemLabel", "CoinIcon", "CoinLabel", 310);
    SlidingBar(r.Bar, "AddGemsBt");
    // Raised from CurrencyBar's 0, but still below the pips, icons and counts at 310.
    r.Bar.Strip.Z = 100;
    r.Bar.EnergyButton.Name = "AddEnergyBt";
    r.Bar.CoinsButton.Name = "AddCoinsBt";
    r.Popup = CurrencyPopup("BgAddShop", "ArrowAddShop", "ClockBox", "TimeEnergyLabel", "BuyEnergyBt",
                            "WatchEnergyBt", "IconVideoEnergy", "VideoEnergyLabel", "IconBuyEnergy",
                            "BuyEnergyLabel", 200, 200, 310);
    r.Popup.ShowsShade = true;
    r.TutorialKey = kUserTutorial;
    return r;
}

KitRow ShopRow() {
    // Buttons give way less here: they squeeze to 0.95 and then 0.98, where the other rows use 0.9
    // and 0.95.
    KitRow r = Start(Screen::Shop, "Shops", {0.05f, 0.95f, 0.12f, 0.98f, false});
    MessageRow& m = r.Message;
    m.Shade.Name = "PopupDimmer";
    m.ShadeOpacity = 180;
    m.Box.Name = "MessageBg";
    m.Amount = {"MessageAmountLabel", {0, 50}, {1.2f, 1.2f}, 1010};
    m.Icon = {"MessageEnergyIcon", {45, 60}, {1.2f, 1.2f}, 1010};
    r.Bar = CurrencyBar("TopBarBg", "EnergyPips", 20, "TopGemIcon", "TopGemsLabel", "TopCoinIcon", "TopCoinsLabel", 20);
    r.Bar.Strip.Z = 1;
    r.Bar.LocksButtons = true;
    r.Popup = CurrencyPopup("AddShopBg", "AddShopArrow", "EnergyClockBox", "EnergyClockLabel", "BuyEnergyButton",
                            "WatchEnergyButton", "WatchEnergyIcon", "WatchEnergyLabel", "BuyEnergyIcon",
                            "BuyEnergyLabel", 1000, 1000, 1100);
    r.Popup.ShowsShade = true;
    r.Popup.BuyOpensShop = false;  // the shop opens its own energy offer
    r.TutorialKey = kUserTutorial;
    return r;
}

}  // namespace

const KitRow& KitRow::For(Screen screen) {
    // All six rows are built once, on the first call for any screen, and live until the program
    // ends. Callers may therefore keep the reference, as MessageBox does.
    static const KitRow result = ResultRow(), home = HomeRow(), map = MapRow(), hero = HeroRow(),
                        inventory = InventoryRow(), shop = ShopRow();
    switch (screen) {
        case Screen::Result: return result;
        case Screen::Home: return home;
        case Screen::Map: return map;
        case Screen::Hero: return hero;
        case Screen::Inventory: return inventory;
        case Screen::Shop: return shop;
    }
    // Reached only with a value outside the enumerators; the result row then serves as the
    // fallback.
    return result;
}
