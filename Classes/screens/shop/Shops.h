#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "kit/ScreenKit.h"
#include "rules/ChestItems.h"
#include "rules/RangeDraw.h"
#include "rules/ShopChestRules.h"
#include "rules/ShopRules.h"
#include "records/DataHero.h"
#include "records/DataItem.h"
#include "records/DataMap.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace eng {
class Button;
class Label;
class Layout;
class Menu;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
class Store;
struct Touch;
}  // namespace eng

// The shop screen: the daily sales page (six offers drawn every day after 07:00, or at once for
// 20 gems), the points page (full energy, stat and skill point packs whose price grows, coins for
// gems) and the chest page (three chests whose level rises with each purchase and returns to 1
// every day), one detail panel before every purchase, the bought-item and bought-offer displays
// and the opening of a bought chest. Other screens open it on a page through kUserShopMode; it
// goes back to the home screen by its back button or the back key.
//
// The class is split by concern: Shops.cpp (scene, set-up, the opening sequence, entry and exit,
// touches, timekeeping), ShopsFrame.cpp (top bar, tabs, back button, add-energy popup, message box,
// notify banner), ShopsSales.cpp (the daily draw, the sales page, a sales offer's detail and the
// bought item), ShopsPoints.cpp, ShopsChests.cpp (levels, their daily reset, the chest page),
// ShopsDetail.cpp (the detail panel and its filling), ShopsBuy.cpp (buying an offer and the
// bought-offer display) and ShopsOpening.cpp (the chest opening and its reveal).
class Shops : public eng::Layer {
public:
    static constexpr int kSlots = ShopRules::kSalesSlots;
    static constexpr int kPointsOffers = ShopRules::kPointsOffers;
    static constexpr int kChests = ShopChestRules::kChests;
    static constexpr int kRewardCards = 7;
    static constexpr const char* kGrayFont = "fonts/GrayFont.fnt";
    static constexpr const char* kYellowFont = "fonts/YellowFont.fnt";
    static constexpr const char* kGreenFont = "fonts/GreenFont.fnt";
    static constexpr const char* kRedFont = "fonts/RedFont.fnt";
    static constexpr const char* kBlueFont = "fonts/BlueFont.fnt";
    // The holds this screen takes on its buttons (the kit's lock), one per owner; the kit's own
    // are the message box's and the energy video's.
    static constexpr const char* kDetailHold = "DetailPanel";  // the detail panel, open to closed
    static constexpr const char* kBuyingHold = "Buying";       // a buy press, to the end of its result

    static eng::Scene* createScene();
    static Shops* create();
    Shops();
    ~Shops() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch) {}
    void onTouchEnded(eng::Touch* touch) {}

    // ---- timekeeping (the screen's StoredTimers through its TimerScreen)
    void CheckLogChest() { Timekeeping.CheckLogChest(); }
    void SetEnergy() { Timekeeping.SetEnergy(); }
    void SaveData() { Timers.SaveData(); }
    static std::string CalculatorTime(float seconds) { return StoredTimers::CalculatorTime(seconds); }
    static std::vector<std::string> split(const std::string& text, char separator);
    // The two daily countdowns (seconds to the next check).
    float TimeRefreshShop() const { return Timekeeping.Countdowns[kSalesCountdown].Seconds; }
    float TimeRefreshChest() const { return Timekeeping.Countdowns[kChestCountdown].Seconds; }
    float TimeNotify() const { return Timekeeping.NotifyTimer; }

    // ---- the frame, tabs, popups and message box (ShopsFrame.cpp)
    void CreateMenu();
    void CreateMessage();
    void EffectBtClick(eng::MenuItemImage* button, bool enable) { Kit.EffectBtClick(button, enable); }
    // Disables (false) or gives back (true) the screen's buttons for one owner's hold.
    void EnableShopClick(bool enable, const char* owner) { Kit.Lock.Switch(owner, enable); }
    void ShowShopMenu(bool show);
    void ResetMenuClick();
    void SalesShopClick();
    void PointShopClick();
    void ChestShopClick();
    void BackClick();
    void AddEnergyClick() { Kit.AddEnergyClick(); }
    void AddCoinsClick();
    void ShowAddShop(bool show) { Kit.ShowAddShop(show); }
    bool IsAddShopShown() const { return Kit.Popup.IsOpen(); }
    void BuyEnergyClick() { Kit.BuyEnergyClick(); }
    void WatchEnergyClick() { Kit.WatchEnergyClick(); }
    void ShowMessage(bool show);
    void OkMessClick();
    void CancelMessClick() { Kit.CancelMessClick(); }
    void CloseMessClick() { Kit.CloseMessClick(); }
    void ShowNotify(bool show) { Kit.ShowNotify(show); }
    // Sets the banner's line (and its font, if not the gray one) and shows it.
    void Notify(const std::string& text, const char* font = nullptr, float barWidth = 1.1f);
    // The message box's mode: at most one is set, and setting one clears the others.
    enum class MessageMode { None, NoGems, NoCoins, Refresh, EnergyReward };
    void SetMessageMode(MessageMode mode);
    MessageMode Mode() const;

    // ---- the sales page (ShopsSales.cpp)
    void CreateShop();
    void CheckRefreshShop();
    void RandomSalesShop();
    // The six offers drawn, on the screen's copies, in the store and on the sales page.
    void SetSales(const std::array<int, kSlots>& ids);
    int GetStarSalesItem() const { return ShopRules::OfferStar(PlayerLevel, ListDataMap); }
    void CreateSalesShop(int slot, int id);
    void ShowSalesShop(bool show);
    void ResetTimeClick();
    void ChangeDetailSales(int id);
    static int GetReqLvHero(const std::string& rarity, int star, const std::string& type);
    DataItem CreateItem(const std::string& rarity, int star, const std::string& type);
    void ShowBuyItemSuccess(bool show);
    // What a sales offer shows on its slot, in the detail panel and once bought.
    struct SalesLook {
        const char* Background = "ShopPoints.png";  // the slot's button
        std::string Picture;                       // slot, panel and bought picture
        const char* SlotFont = "fonts/YellowFont.fnt";
        bool ShowsAmount = true;
        const char* Title = "";                    // the detail panel's
        const char* GetsIcon = "";                 // the detail panel's card icon; "": the picture
        float GetsScale = 0.35f;
        const char* GetsFont = "fonts/YellowFont.fnt";
        const char* BoughtFont = "fonts/YellowFont.fnt";
    };
    static SalesLook LookOf(int id, int offerStar);
    ShopOffer SalesOffer(int id) const;

    // ---- the points page (ShopsPoints.cpp)
    void ShowPointsShop(bool show);
    void PointsShop1Click() { PointsShopClick(0); }
    void PointsShop2Click() { PointsShopClick(1); }
    void PointsShop3Click() { PointsShopClick(2); }
    void PointsShop4Click() { PointsShopClick(3); }
    void PointsShop5Click() { PointsShopClick(4); }
    void PointsShop6Click() { PointsShopClick(5); }
    void PointsShopClick(int index);
    // A points offer as the detail panel and the bought display show it.
    struct PointsLook {
        const char* Title;
        const char* Picture;
        const char* GetsIcon;
        float GetsScale;
        const char* GetsFont;  // also the bought amount's
    };
    static const PointsLook& PointsLookOf(int index);

    // ---- the chest page (ShopsChests.cpp)
    void CheckRefreshChest();
    void ChangeChestShop();
    void ChangeDetailChest(int chest);
    void ShowChestShop(bool show);
    void ShopChest1BtClick() { ShopChestClick(0); }
    void ShopChest2BtClick() { ShopChestClick(1); }
    void ShopChest3BtClick() { ShopChestClick(2); }
    void ShopChestClick(int chest);
    ShopChestRules::Contents ChestContents(int chest) const;

    // ---- the detail panel (ShopsDetail.cpp)
    void ChangeDetailShop(int offer);
    void ShowDetailShop(bool show);
    void CloseDetailClick();

    // ---- buying (ShopsBuy.cpp)
    void BuyPackageClick();
    void ShowBuySuccess(bool show);

    // ---- the chest opening (ShopsOpening.cpp)
    // Opens the chest on offer as one unit with its price and its new level; false (nothing paid,
    // granted or raised) when it cannot be written.
    bool OpenChest();
    void OpenChestTouch();
    void EffectCollectItem(int n);
    eng::Vec2 GetPostionReward(int i, int n) const;
    void ChangeColorLb(eng::Label* label, int hero, const std::string& rarity, const std::string& type);
    void EffectLabel(eng::Label* label);
    void EffectEndOpenChest();

    // ---- stored values read at set-up, and the screen's state
    int Tutorial = 0;
    int LastMap = 0;
    int UserSkillPoints = 0;
    int UserPoints = 0;
    int UserGems = 0;
    int UserCoins = 0;
    int PlayerLevel = 0;
    // The offer in the detail panel, as ShopRules prices it.
    int IdDetail = 0;
    int PriceGems = 0;
    int PriceCoins = 0;
    int OfferCoins = 0;
    int OfferEnergy = 0;
    int OfferPoints = 0;
    int OfferSkillPoints = 0;
    int OfferCards = 0;
    int OfferHero = -1;
    std::string OfferItemLv;
    int OfferItemStar = 0;
    std::string OfferItemType;
    // The chest on offer (its contents at its level), read by the opening.
    std::string ChestImageName;
    int RewardCount = 0;
    int RewardCoins = 0;
    int RewardCards = 0;
    int RewardPoints = 0;
    int RewardSkillPoints = 0;
    int RefreshChestDay = 0;  // DateNumber of the chests' last reset; 0 never
    int SalesDay = 0;         // DateNumber of the last sales draw; 0 never
    int ShopMode = 0;
    int TimeBuyPoint = 0;
    int TimeBuySkill = 0;
    bool IsMusicOn = false;
    bool IsSalesShown = false;
    bool IsPointsShown = false;
    bool IsChestShown = false;
    bool IsDetailOpen = false;
    bool IsCollectDone = false;
    bool IsBuySuccessShown = false;
    bool IsBuying = false;
    bool IsBuyItemShown = false;
    bool IsChestWaiting = false;
    bool IsMessNoGems = false;
    bool IsMessNoCoins = false;
    bool IsMessRefresh = false;
    bool IsMessEnergyReward = false;
    std::string RefreshShopText;
    std::vector<DataHero> ListDataHero;
    std::vector<DataMap> ListDataMap;
    std::vector<int> SalesIds;
    std::vector<std::string> SalesFlags;
    std::array<int, kChests> ChestShopLevels{1, 1, 1};
    std::vector<ChestItems> ChestRewards;

    StoredTimers Timers;
    TimerScreen Timekeeping;
    ScreenKit Kit;

    // ---- nodes of the set-up and the frame
    eng::RefPtr<eng::Sprite> StoryBg;
    eng::RefPtr<eng::Sprite> BoxItemBg;
    eng::RefPtr<eng::Menu> ButtonMenu;
    eng::RefPtr<eng::Menu> PopupMenu;
    eng::RefPtr<eng::Sprite> BannerBg;
    eng::RefPtr<eng::MenuItemImage> BackButton;
    eng::RefPtr<eng::MenuItemImage> SalesTabButton, PointsTabButton, ChestsTabButton;
    eng::RefPtr<eng::Sprite> TabBarBg;
    eng::RefPtr<eng::Sprite> SalesTabIcon, PointsTabIcon, ChestsTabIcon;
    eng::RefPtr<eng::Label> SalesTabLabel, PointsTabLabel, ChestsTabLabel;
    eng::RefPtr<eng::Label> MessagePriceLabel;
    eng::RefPtr<eng::Sprite> MessageGemIcon;

    // ---- the sales page
    eng::RefPtr<eng::Layout> SalesPanel;
    eng::RefPtr<eng::Label> RefreshCaption, TimeRefreshShopLabel, RefreshNowLabel;
    eng::RefPtr<eng::MenuItemImage> RefreshButton;
    std::vector<eng::RefPtr<eng::Button>> SalesButtons;
    std::vector<eng::RefPtr<eng::Button>> SoldOutMarks;
    std::vector<eng::RefPtr<eng::Sprite>> SalesPictures;
    std::vector<eng::RefPtr<eng::Label>> SalesAmountLabels;
    std::vector<eng::RefPtr<eng::Sprite>> SalesCurrencyIcons;
    std::vector<eng::RefPtr<eng::Label>> SalesPriceLabels;

    // ---- the points page
    std::array<eng::RefPtr<eng::MenuItemImage>, kPointsOffers> PointsOfferButtons;
    std::array<eng::RefPtr<eng::Sprite>, kPointsOffers> PointsOfferImages;
    std::array<eng::RefPtr<eng::Label>, kPointsOffers> PointsAmountLabels;
    std::array<eng::RefPtr<eng::Sprite>, kPointsOffers> PointsGemIcons;
    std::array<eng::RefPtr<eng::Label>, kPointsOffers> PointsPriceLabels;

    // ---- the chest page (entry 0 of the skill rows is empty: the Gold chest has none)
    eng::RefPtr<eng::Label> RefreshChestCaption, TimeRefreshChestLabel;
    std::array<eng::RefPtr<eng::Label>, kChests> ChestTitleLabels;
    std::array<eng::RefPtr<eng::Sprite>, kChests> ChestShopImages;
    std::array<eng::RefPtr<eng::MenuItemImage>, kChests> ChestButtons;
    std::array<eng::RefPtr<eng::Label>, kChests> ChestLevelLabels, ChestPriceLabels;
    std::array<eng::RefPtr<eng::Sprite>, kChests> ChestGemIcons;
    std::array<eng::RefPtr<eng::Sprite>, kChests> ChestCoinIcons, ChestCardIcons, ChestPointIcons, ChestSkillIcons,
        ChestItemIcons;
    std::array<eng::RefPtr<eng::Label>, kChests> ChestCoinsLabels, ChestCardsLabels, ChestPointsLabels,
        ChestSkillLabels, ChestItemLabels;

    // ---- the detail panel
    eng::RefPtr<eng::Sprite> DetailDimmer, DetailBg, DetailInfoBg, DetailImage, DetailCurrencyIcon;
    eng::RefPtr<eng::Label> DetailLevelLabel, DetailPriceLabel, DetailTitleLabel, DetailBuyLabel;
    eng::RefPtr<eng::MenuItemImage> DetailCloseButton, DetailBuyButton;
    eng::RefPtr<eng::Sprite> DetailContentIcon1, DetailContentIcon2, DetailContentIcon3, DetailContentIcon4,
        DetailContentIcon5;
    eng::RefPtr<eng::Label> DetailContentLabel1, DetailContentLabel2, DetailContentLabel3, DetailContentLabel4,
        DetailContentLabel5;
    eng::RefPtr<eng::Label> DetailGradeLabel, DetailGetsCaption, DetailGetsLabel;
    eng::RefPtr<eng::Sprite> DetailGetsIcon;
    eng::RefPtr<eng::Sprite> DetailUpBar, DetailStarIcon;
    eng::RefPtr<eng::Label> DetailUpLabel, DetailStarsLabel;
    eng::RefPtr<eng::Sprite> DetailRowBg1, DetailRowBg2, DetailRowBg3, DetailRowBg4;
    eng::RefPtr<eng::Label> DetailStat1Caption, DetailStat1Label, DetailStat1NoteLabel;
    eng::RefPtr<eng::Label> DetailStat2Caption, DetailStat2Label, DetailStat2NoteLabel;
    eng::RefPtr<eng::Label> DetailReqCaption, DetailReqLabel, DetailAddCaption, DetailAddLabel;

    // ---- the chest opening and the bought displays
    eng::RefPtr<eng::Sprite> ChestImage;
    eng::RefPtr<eng::Label> ChestCountLabel, OpenChestLabel;
    std::array<eng::RefPtr<eng::Sprite>, kRewardCards> RewardImages;
    std::array<eng::RefPtr<eng::Label>, kRewardCards> RewardLabels;
    eng::RefPtr<eng::Sprite> BlackLayer, BuyItemImage, RewardEffect;
    eng::RefPtr<eng::Label> BuyItemLabel;

private:
    static constexpr size_t kSalesCountdown = 0;
    static constexpr size_t kChestCountdown = 1;

    // Set-up.
    void ReadDatabase();
    void BindTimers();
    void JoinLock();
    void OpeningSequence();
    void CreateSalesPage();
    void CreatePointsPage();
    void CreateChestPage();
    void CreateDetailPanel();
    void CreateOpeningOverlay();

    // Frame steps.
    void SelectTab(eng::MenuItemImage* tab, eng::Label* caption);
    void HideSalesPage();
    // BackButton shows, and takes touches when nothing holds the screen, unless the detail panel
    // or a buy's result is up.
    void UpdateBackButton();
    // A buy in progress: its flag and its hold.
    void SetBuying(bool buying);
    void PaidRefresh();
    // The message box may show a video's energy now: nothing but the video itself holds the screen.
    bool RewardMayOpen() const;

    // Sales steps.
    void SalesSlotPressed(int slot);
    // Every slot of the offer shows its sold mark; the sales text is stored.
    // The offer sold, on the screen's copy and in the store; ShowSold(id) marks its slot.
    void MarkSold(int id, eng::Store& store);
    void ShowSold(int id);

    // Points and chest pages.
    std::vector<eng::Node*> PointsNodes(int offer) const;
    std::vector<eng::Node*> ChestCardNodes(int chest) const;

    // Detail panel steps.
    void DetailPeak();
    void DetailClosing();
    void DetailClosed();
    void ShowItemView(bool show);
    void ShowGetsView(bool show);
    void ShowContentsView(bool show);
    void PlaceItemViewInPanel();
    void SetOffer(const ShopOffer& offer);

    // Buying steps.
    void BuySales();
    void BuyPoints();
    void BuyChest();
    // The balance test; short of it, the message box says what is missing and the panel closes.
    bool Affords(bool inCoins, int price);
    // A purchase that could not be written: nothing is paid, the banner says why and the screen
    // comes back.
    void PurchaseFailed(const std::string& whyNot);
    // A payment without rows, saved at once (PurchaseUnit::StoreNow); when it cannot be kept the
    // screen's copies that `pay` changed go back with the store.
    bool PayNow(const std::function<void(eng::Store& store)>& pay, std::string& whyNot);
    void PayGems(int price, eng::Store& store);
    void PayCoins(int price, eng::Store& store);
    void BounceGems();
    void BounceCoins();
    // The coin count's later bounce over the dark layer (points coin packs, the chest's burst).
    void RaiseCoins();
    // The counts back under the dark layer's depth.
    void LowerCounts();

    // The chest opening's steps.
    void ShowClosedChest();
    void FillRewardCard(int index);

    RangeDraw Draw() const;
    void PlayEffect(const char* file) const { Kit.PlayEffect(file); }
    void Place(eng::Node* node, eng::Vec2 offset) const;
    // A card of a page that goes: its slide in stopped, hidden, transparent, waiting at `hidden`.
    void PutAway(eng::Node* node, eng::Vec2 hidden) const;
    // A card's slide in, started afresh: one still running stops first. Answers the slide.
    static eng::Action* SlideIn(eng::Node* node, eng::Action* slide);
    void DesignScale(eng::Node* node, float sx, float sy) const;
    eng::Sprite* Image(const std::string& name, const std::string& image, eng::Vec2 at, eng::Vec2 scale, int z);
    eng::Label* Text(const std::string& name, const std::string& font, const std::string& text, eng::Vec2 at,
                     eng::Vec2 scale, int z, eng::Vec2 anchor);
    eng::MenuItemImage* MenuButton(eng::Menu* menu, const std::string& name, const std::string& image, eng::Vec2 at,
                                   eng::Vec2 scale, std::function<void()> press);

    DesignLayout design_;
    bool initialCatchUpDone_ = false;
    // The chest cards' nodes with their shown places (design offsets), chest by chest.
    std::array<std::vector<std::pair<eng::Node*, eng::Vec2>>, kChests> chestPlaces_;
};
