#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "kit/ScreenKit.h"
#include "rules/CraftRules.h"
#include "rules/RangeDraw.h"
#include "records/DataHero.h"
#include "records/DataItem.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace eng {
class Action;
class Button;
class Label;
class Menu;
class MenuItemImage;
class Node;
class PageView;
class ProgressBar;
class Scene;
class Sprite;
class Widget;
struct Touch;
}  // namespace eng

// The inventory screen: every item the player owns in one grid, by slot type on seven tabs, the
// selected item's detail with its upgrade, sell mode with its running total, and crafting an item
// into the next colour with a second item as material, with its animation and result popup.
//
// The class is split by concern: Inventory.cpp (scene, set-up, entry, exit, frame, the opening,
// back, the button lock), InventoryBuild.cpp (the node tree and the message box), InventoryList.cpp
// (the list order, the grid, the tabs, the slot touches), InventoryDetail.cpp (the detail panel),
// InventorySell.cpp (selling), InventoryUpgrade.cpp (the item upgrade), InventoryCraft.cpp (the
// craft mode, its panel, confirmation and result animation), InventorySuccess.cpp (the craft
// result popup) and InventoryMessages.cpp (the message box's answers, the notify banner, the top
// bar's buttons and the writing of a unit).
class Inventory : public eng::Layer {
public:
    static constexpr int kPageSlots = 24;   // six columns, four rows
    static constexpr int kCraftSlots = 12;  // six columns, two rows in craft mode
    static constexpr int kColumns = 6;
    // The holds this screen takes on its buttons besides the kit's (one per owner).
    static constexpr const char* kCraftAskHold = "CraftAsk";  // the craft confirmation popup
    static constexpr const char* kCraftHold = "Craft";        // from the confirmed craft to the panel's reset
    static constexpr const char* kSuccessHold = "Success";    // the result popup's card
    // Seconds from a confirmed craft to the panel's reset.
    static constexpr double kCraftTime = 7.8;

    static eng::Scene* createScene();
    static Inventory* create();
    Inventory();
    ~Inventory() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch);

    // ---- set-up
    void CreateBackground();  // the background and the upgrade's flash
    void CreateMenu();
    void CreateMessage();
    void CheckLogChest();
    void SetEnergy();
    void BackClick();
    void BackKeyPressed(int keyCode) { Kit.BackKeyPressed(keyCode); }

    // ---- the list, the grid and the tabs
    void GetSortItem(const std::string& type);
    void GetSortItem(const std::string& type, int star);  // the materials of a craft
    void ChangeListItem();
    void AllBtClick();
    void GlovesBtClick();
    void HelmsBtClick();
    void ArmorBtClick();
    void BootsBtClick();
    void PantsBtClick();
    void RingsBtClick();
    void ResetMenuBt();
    void ItemBoxClick();
    // The slots a page holds now: 12 in craft mode, else 24.
    int SlotsPerPage() const { return IsCraftItem ? kCraftSlots : kPageSlots; }

    // ---- the detail panel
    void ChangeDetailItem(DataItem item);
    int CheckHeroFullSet(const std::string& heroName) const;
    DataItem GetItemById(int id) const;

    // ---- selling
    void SellItemClick();
    void ClearItemClick();
    void ShowSellItem(bool show);
    float GetCoinSell() const;
    // Takes the item with that ID out of `items` and answers its statement, for the caller's unit.
    static std::string DeleteItemInData(std::vector<DataItem>& items, int id);

    // ---- the item upgrade
    void UpgradeItemClick();

    // ---- crafting
    void CraftItemClick();
    void CraftClick();
    void Craft();
    void CancelCraftClick();
    void ShowCraftMess(bool show);
    void GetCraftRate();
    static DataItem GetNextItem(const DataItem& item) { return CraftRules::GetNextItem(item); }
    // The success draw: the engine's generator unless a test hands in its own.
    RangeDraw Draw;

    // ---- the result popup
    void ShowItemSuccess(bool show);

    // ---- message box, notify banner, top bar, popups
    void EffectBtClick(eng::MenuItemImage* button, bool enable) { Kit.EffectBtClick(button, enable); }
    // The screen's buttons given back (true) or held under `hold` (false).
    void EnableClick(bool enable, const char* hold);
    void ShowMessage(bool show);
    void ShowNotify(bool show) { Kit.ShowNotify(show); }
    void ShowAddShop(bool show) { Kit.ShowAddShop(show); }
    void OkMessClick();
    void CancelMessClick();
    void CloseMessClick();
    void AddEnergyClick() { Kit.AddEnergyClick(); }
    void AddGemsClick() { Kit.AddGemsClick(); }
    void AddCoinsClick() { Kit.AddCoinsClick(); }
    void WatchEnergyClick() { Kit.WatchEnergyClick(); }
    void BuyEnergyClick() { Kit.BuyEnergyClick(); }

    // printf-style text of the game's formats ("%d", "%0.1f", statement texts).
    template <class... Args>
    static std::string Format(const char* format, Args... args) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, format, args...);
        return buffer;
    }

    // ---- stored values read at set-up
    int IdCraft = 0;  // the item the hero screen handed over for crafting; 0: opened normally
    int Gems = 0;
    int Coins = 0;
    bool IsMusicOn = false;
    std::string NameHero;
    float TimeEvent = 0;

    // ---- records
    std::vector<DataHero> ListHero;
    std::vector<DataItem> ListItem;
    std::vector<DataItem> ListItemSort;  // what the grid shows, in grid order
    DataItem ItemSelect;                 // shown in the detail panel; ID 0: none
    DataItem ItemCraft;                  // the item to craft, as it was chosen
    DataItem ItemCraftResult;            // its preview
    std::vector<int> ListSellId;         // marked for sale, in marking order

    // ---- state
    bool IsTabAll = true, IsTabGloves = false, IsTabHelms = false, IsTabArmor = false, IsTabBoots = false,
         IsTabPants = false, IsTabRings = false;
    int IndexSlot = 0;
    float GainAtk = 0, GainDef = 0, GainHp = 0, GainCrit = 0;
    bool IsSellItem = false;
    int TotalSell = 0;
    int CostUpgrade = 0;
    bool IsConfirmUpgrade = false;
    bool IsUpgradeOn = true;  // the panel offers its upgrade (below level 10, not paying one)
    bool IsCraftOn = true;    // the panel offers its craft button
    bool IsShowItemSuccess = false;
    bool IsCraftItem = false;
    int IdItemCraft = 0;
    int IdItemMaterial = 0;
    int CostCraft = 0;
    int RateCraft = 0;
    bool IsCrafting = false;      // from the confirmed craft to the panel's reset
    bool IsEnergyReward = false;  // the message box shows an energy video's reward
    bool IsOpened = false;        // the opening has enabled the tabs and the sell button

    StoredTimers Timers;
    TimerScreen Timekeeping;
    ScreenKit Kit;  // the top bar, the add-energy popup, the message box and the notify banner

    // ---- menus and background
    eng::RefPtr<eng::Sprite> BgInventory, UpEffect;
    eng::RefPtr<eng::Menu> MenuMain, MenuTop;
    eng::RefPtr<eng::Sprite> BgBanner1, BgBanner2;
    eng::RefPtr<eng::MenuItemImage> BackBt;

    // ---- the detail panel
    eng::RefPtr<eng::Sprite> BgDetailItem, DetailPicture, DetailUsedMark, DetailUpLvBg;
    eng::RefPtr<eng::ProgressBar> DetailUpLvBar;
    eng::RefPtr<eng::Sprite> DetailStarIcon;
    eng::RefPtr<eng::Label> DetailStar, DetailUpLv;
    eng::RefPtr<eng::MenuItemImage> UpgradeBt;
    eng::RefPtr<eng::Label> UpgradeLabel, UpgradeCostLabel;
    eng::RefPtr<eng::Sprite> UpgradeCoinIcon;
    eng::RefPtr<eng::MenuItemImage> CraftBt;
    eng::RefPtr<eng::Label> CraftLabel;
    eng::RefPtr<eng::Sprite> DetailField1, DetailField2, DetailField3, DetailField4;
    eng::RefPtr<eng::Label> DetailName1, DetailValue1, DetailGain1;
    eng::RefPtr<eng::Label> DetailName2, DetailValue2, DetailGain2;
    eng::RefPtr<eng::Label> DetailReqName, DetailReq, DetailAddName, DetailAdd;
    eng::RefPtr<eng::Label> NoneItemLabel;

    // ---- the list box and its grid
    eng::RefPtr<eng::Sprite> BgBoxItem;
    eng::RefPtr<eng::PageView> PageItem;
    std::vector<eng::RefPtr<eng::Button>> ListItemBox;
    std::vector<eng::RefPtr<eng::Sprite>> ListItemMark;
    std::vector<eng::RefPtr<eng::Sprite>> ListItemUsed;

    // ---- the sell row
    eng::RefPtr<eng::Sprite> SellBar, SellCoinIcon;
    eng::RefPtr<eng::Label> SellTotalLabel;
    eng::RefPtr<eng::MenuItemImage> SellBt, BackSellBt;
    eng::RefPtr<eng::Label> SellLabel, BackSellLabel;

    // ---- the craft result popup
    eng::RefPtr<eng::Sprite> SuccessOverlay, SuccessEffect, SuccessPicture, SuccessUpLvBg, SuccessStarIcon;
    eng::RefPtr<eng::Label> SuccessUpLv, SuccessStar;
    eng::RefPtr<eng::Sprite> SuccessField1, SuccessField2, SuccessField3, SuccessField4;
    eng::RefPtr<eng::Label> SuccessName1, SuccessValue1, SuccessGain1;
    eng::RefPtr<eng::Label> SuccessName2, SuccessValue2, SuccessGain2;
    eng::RefPtr<eng::Label> SuccessReqName, SuccessReq, SuccessAddName, SuccessAdd;

    // ---- the tabs, in the order All, Gloves, Helms, Armor, Boots, Pants, Rings
    eng::RefPtr<eng::MenuItemImage> AllBt, GlovesBt, HelmsBt, ArmorBt, BootsBt, PantsBt, RingsBt;
    eng::RefPtr<eng::Label> AllLabel, GlovesLabel, HelmsLabel, ArmorLabel, BootsLabel, PantsLabel, RingsLabel;

    // ---- the craft panel
    eng::RefPtr<eng::Label> CraftItemLabel, CraftMaterialLabel;
    eng::RefPtr<eng::Sprite> CraftSlotItem, CraftSlotMaterial;
    eng::RefPtr<eng::MenuItemImage> CraftStartBt;
    eng::RefPtr<eng::Sprite> CraftItemPicture, CraftMaterialPicture, CraftGlow, CraftBar, CraftEffect;
    eng::RefPtr<eng::Sprite> CraftResultPicture, CraftCoinIcon;
    eng::RefPtr<eng::Label> CraftRateName, CraftRateLabel, CraftCostLabel, CraftResultLabel;

    // ---- the craft confirmation popup (the message box and notify banner are the kit's:
    // Kit.Message, Kit.Notify)
    eng::RefPtr<eng::Sprite> BgCraftMessage, CraftMessageCoinIcon;
    eng::RefPtr<eng::Label> CraftMessageTitle, CraftMessageTake, CraftMessageCost, CraftMessageAsk;
    eng::RefPtr<eng::MenuItemImage> CraftOkButton, CraftCancelButton;
    eng::RefPtr<eng::Label> CraftOkLabel, CraftCancelLabel;

    // The seven tabs with their labels, flags and type words, in tab order.
    struct Tab {
        eng::MenuItemImage* Button;
        eng::Label* Label;
        bool* Flag;
        const char* Type;
    };
    std::array<Tab, 7> Tabs();
    std::array<const eng::MenuItemImage*, 7> TabButtons() const;

private:
    // Stretches of CreateMenu, in build order.
    void CreateTopBar();
    void CreateDetailPanel();
    void CreateListBox();
    void CreateSellRow();
    void CreateSuccessPopup();
    void CreateTabs();
    void CreateCraftPanel();
    void CreateCraftMessage();
    void JoinLock();

    // The opening's three steps.
    void OpeningTopBar();
    void OpeningPanels();
    void OpeningButtons();

    // The button lock: each control's state while nothing holds the screen.
    std::optional<bool> ButtonRule(const eng::Node* control) const;
    void ApplyRule(eng::MenuItemImage* button);
    void ApplyRule(eng::Widget* widget);
    void ShowButton(eng::MenuItemImage* button, bool shown);
    // The press effect, then the state the button's rule gives it.
    void Press(eng::MenuItemImage* button);

    // The list.
    void TabClick(const Tab& tab);
    void OpenTab(const Tab& tab);
    void SlotTouched(int page, int slot, int perPage);
    std::string CurrentTabType() const;  // "" when no tab is current
    void MarkSelected();                 // only the slot of ItemSelect shows its mark
    void SetPageFrame(float height, float boxScaleY, float boxY);

    // The detail panel.
    void SetStatRows(const DataItem& item, eng::Label* name1, eng::Label* value1, eng::Label* name2,
                     eng::Label* value2, eng::Label* reqName, eng::Label* req, eng::Label* addName,
                     eng::Label* add) const;
    void WarnInUse();

    // The upgrade's feedback.
    void UpgradeFeedback();
    void UpgradePanelRefresh();
    void UpgradeSettled();

    // Crafting.
    void ChooseCraftItem();
    void ChooseMaterial();
    void ShowCraftOffer();
    void CraftAnimation(bool success);
    void CraftAtOnePointThree();
    void CraftResult(bool success);
    void CraftReset();
    void ResetCraftPanel();
    void PlaceCraftPanel();
    void ShowCraftMess(bool show, bool giveBack);
    DataItem StoredCraftItem() const { return GetItemById(IdItemCraft); }

    // The result popup's card.
    void SuccessCard();
    void SetSuccessCard(bool shown);

    // Messages and units.
    void Notify(float barWidth, const std::string& text, const char* font);
    void AskForCoins();
    // The top bar's coin count after a payment or a sale.
    void CoinsPop();
    // Writes the statements as one unit with the stored settings `stores` sets (the payment: only
    // on the store, the screen's copies follow once this answers true); false (nothing written or
    // stored, the reason in WhyNotSaved) when the database cannot be opened, a statement or the
    // commit fails or the settings cannot be saved.
    bool Commit(const std::vector<std::string>& statements, const std::function<void(eng::Store& store)>& stores = {});
    void NotSaved(const std::string& what);

    // Design helpers: points from the visible origin, scales as design scales.
    eng::Vec2 At(float x, float y) const { return design_.Point(x, y); }
    void Place(eng::Node* node, float x, float y) const;
    void DesignScale(eng::Node* node, float sx, float sy) const;
    eng::Action* MoveTo(double seconds, float x, float y) const;
    eng::Action* ScaleTo(double seconds, float sx, float sy) const;
    eng::Action* ScaleTo(double seconds, float s) const { return ScaleTo(seconds, s, s); }
    void PlayEffect(const char* file) const { Kit.PlayEffect(file); }

    std::string WhyNotSaved;
    DesignLayout design_;
};
