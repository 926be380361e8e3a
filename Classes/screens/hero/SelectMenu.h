#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "kit/ScreenKit.h"
#include "rules/StatVector.h"
#include "records/DataHero.h"
#include "records/DataItem.h"
#include "records/DataSkill.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace eng {
class Action;
class Animation;
class Button;
class Label;
class Layout;
class ListView;
class Menu;
class MenuItemImage;
class Node;
class PageView;
class ProgressBar;
class Scene;
class SkeletonData;
class SkeletonNode;
class Sprite;
struct Touch;
}  // namespace eng

// The hero screen: one hero at a time among the six, with the roster's figures, the stat panel
// (level-up for cards and coins, stat points placed, undone, saved or reset for gems), the skill
// list with its detail and upgrades, the six equipment slots with the item picker (equip, take
// off, swap, the full-set bonus, the item upgrade and the hand-off to crafting), the top bar, the
// message box and the hero tutorial.
//
// The class is split by concern: SelectMenu.cpp (scene, set-up, entry, exit, frame, the opening,
// the button lock), SelectMenuBuild.cpp (the node tree), SelectMenuRoster.cpp (figures, changing
// hero, the avatar strip and list, touches, the warning bar), SelectMenuStats.cpp (the stat panel,
// its layouts and the stat points), SelectMenuLevel.cpp (the level-up), SelectMenuItems.cpp (the
// slots, the picker and equipping), SelectMenuUpgrade.cpp (the item upgrade), SelectMenuSkills.cpp
// (the skill list, its detail and upgrades), SelectMenuMessages.cpp (the message box, its answers,
// the stat reset, the panels' reset and the back button) and SelectMenuTutorial.cpp.
class SelectMenu : public eng::Layer {
public:
    static constexpr int kSlots = 6;
    static constexpr int kGridPage = 12;  // item boxes a picker page holds
    // The holds this screen takes on its buttons besides the kit's (one per owner).
    static constexpr const char* kOpeningHold = "Opening";    // from the set-up to the end of the opening
    static constexpr const char* kHeroListHold = "HeroList";  // while the hero list is open
    static constexpr const char* kSwapHold = "Swap";          // the 2.35 s of a swap
    // The roster's figures' box before their scale (their bounds; a stand-in figure stands
    // about the skeleton's origin whatever the box).
    static constexpr eng::Size kFigureSize{440, 880};

    static eng::Scene* createScene();
    static SelectMenu* create();
    SelectMenu();
    ~SelectMenu() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // ---- set-up
    void GetHeroByName();
    void CreateEffect();
    void CreateMenu();
    void CreateMessage();
    void CreateTutorial();
    void CheckLogChest();
    void SetEnergy();

    // ---- the roster (figures, hero changes, the avatar strip and list, the warning bar)
    void InitHeroes();
    void ChangeHero(bool next);
    void HeroRunWithPostion(eng::Vec2 target, float delay);
    void ChangePostionAvatar(bool animate, float time);
    void SelectAvatarClick();
    void HeroListCellClick(int index);
    void ShowWarnning(bool show, float delay);

    // ---- the stat panel
    void ChangeDetailHero();
    float GetGrowUpStat(bool atk, bool def, bool hp, bool crit) const;
    void ShowBarStat(bool show, float delay);
    void ShowDetailStat(float delay);
    void MoveStatBarUp(float time);
    void MoveStatBarDown(float time);
    void ShowUpgrade(bool upgrade);
    void ShowUpdateBt(bool show);
    void ResetGrowUpText();
    void UpAtkBtClick();
    void UpDefBtClick();
    void UpHpBtClick();
    void UpCritBtClick();
    void UpPointBtClick();
    void UndoBtClick();
    void SaveStatClick();
    // The panel's edit that no save wrote (points placed, pool points moved to the hero) is dropped:
    // the hero as saved, the pool as stored.
    void DropPendingStats();
    bool HasPendingStats() const;

    // ---- the level-up
    void UpHeroBtClick();
    void UpgradeHeroClick();

    // ---- the equipment slots, the item picker and equipping
    void GlovesSlotClick() { SlotClick(0); }
    void HelmsSlotClick() { SlotClick(1); }
    void ArmorSlotClick() { SlotClick(2); }
    void BootsSlotClick() { SlotClick(3); }
    void PantsSlotClick() { SlotClick(4); }
    void RingsSlotClick() { SlotClick(5); }
    void ResetItemBt();
    void ChangeItemHero();
    void ShowItemSkill(bool show, float delay);
    void GetSortItem(const std::string& type);
    void ItemBoxClick();
    void SetStatUp(const DataItem& from, const DataItem& to);
    void ChangeDetailItem();
    void ShowDetailItem(bool show, float duration);
    void ActionItemClick();
    void EquipItemHero();
    void DropItemHero();
    void ChangeItemAction(int wornId);
    void UpgradeItemClick();
    void GetCostUprade();
    std::string GetImageById(int id) const;
    DataItem GetItemById(int id) const;
    int GetItemHeroIdByType() const;
    int CheckHeroFullSet() const;

    // ---- skills
    void GetSortSkill();
    void ChangeDetailSkill();
    void ShowDetailSkill(bool show, float duration);
    void ShowBarSkill(bool open, float delay);
    void SkillBtClick();
    void UpgradeSkillClick();
    void EffectUpSkill();

    // ---- message box, notify banner, popups, the panels' reset, back
    void EffectBtClick(eng::MenuItemImage* button, bool enable) { Kit.EffectBtClick(button, enable); }
    void ShowMessage(bool show);
    void ShowNotify(bool show) { Kit.ShowNotify(show); }
    void OkMessClick();
    void CancelMessClick();
    void CloseMessClick();
    void ResetBarMenu(bool keepItem);
    void BackClick();
    void AddEnergyClick() { Kit.AddEnergyClick(); }
    void AddCoinsClick() { Kit.AddCoinsClick(); }
    void AddGemsClick() { Kit.AddGemsClick(); }
    void BuyEnergyClick() { Kit.BuyEnergyClick(); }
    void WatchEnergyClick() { Kit.WatchEnergyClick(); }
    void ShowAddShop(bool show) { Kit.ShowAddShop(show); }
    void BackKeyPressed(int keyCode) { Kit.BackKeyPressed(keyCode); }

    // ---- the tutorial
    void SetTutorial();

    // ---- the two frame animations, kept by reference
    eng::Animation* getHeroUpAnimate() const { return HeroUpAnimate.get(); }
    void setHeroUpAnimate(eng::Animation* animation);
    eng::Animation* getSkillUpAnimate() const { return SkillUpAnimate.get(); }
    void setSkillUpAnimate(eng::Animation* animation);

    // printf-style text of the game's formats ("%d", "%0.1f", statement texts).
    template <class... Args>
    static std::string Format(const char* format, Args... args) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, format, args...);
        return buffer;
    }

    // ---- stored values read at set-up
    bool IsMusicOn = false;
    std::string LastHero;  // the shown hero's name, kept as kUserLastHero
    int UserGems = 0;
    int UserCoins = 0;
    int UserPoints = 0;       // the stat point pool while editing
    int UserSkillPoints = 0;  // the skill point pool
    float EventTime = 0;
    int TutorialStep = 0;

    // ---- records
    std::vector<DataHero> HeroList;
    std::vector<DataItem> ItemList;
    std::vector<DataSkill> SkillList;
    std::vector<DataSkill> HeroSkillList;  // the shown hero's skills, table order
    std::vector<DataItem> ListItemSort;    // the picker's items, grid order
    int HeroIndex = 0;
    DataHero CurrentHero;  // the shown hero; the stat edit changes only this copy until saved
    DataItem ItemSelect;
    DataSkill SkillSelect;

    // ---- state
    bool IsHeroMoving = false;
    int HeroPointLeft = 0;
    int ItemBoxIndex = 0;
    int SkillRowIndex = 0;
    bool IsResetStat = true;
    int AtkPoint = 0, DefPoint = 0, HpPoint = 0, CritPoint = 0;
    float GrowAtk = 0, GrowDef = 0, GrowHp = 0, GrowCrit = 0;
    int CostUpHero = 0;
    int CostUpItem = 0;
    int CostUpSkill = 0;
    StatVector UpgradeStat;
    bool IsShowStat = false;        // the stat panel is in its detail layout
    bool IsShowUpgrade = false;     // ... showing the level-up view
    bool IsShowDetailItem = false;  // the item panel and picker are open
    bool IsShowBarSkill = false;    // the skill bar is open to full height
    bool IsShowDetailSkill = false;
    bool IsShowAvatar = false;      // the hero list is open
    bool IsUnlockNotice = false;    // a level-up notice waits in the warning bar
    bool IsEquipItem = true;        // the action button equips (or swaps in); false: takes off
    bool IsCraftItem = false;
    bool IsConfirmUpgrade = false;
    bool IsUpgradeItemOn = false;   // the item panel offers its upgrade button
    bool IsSkillCostPending = false;  // an upgrade was paid and its new cost is not shown yet
    // The one question the message box asks (every close clears them all).
    bool IsBuyCoins = false;
    bool IsBuyGems = false;
    bool IsBuyPoints = false;
    bool IsBuySkillPoints = false;
    bool IsEnergyReward = false;
    bool IsResetAsked = false;
    eng::Vec2 TouchBegin, TouchEnd;

    StoredTimers Timers;
    TimerScreen Timekeeping;
    ScreenKit Kit;

    // ---- button containers and the room
    eng::RefPtr<eng::Menu> MainMenu, StatMenu, MessageMenu;
    eng::RefPtr<eng::Sprite> RoomBg;

    // ---- the stat panel
    eng::RefPtr<eng::Sprite> StatPanelBg, StatRowBg1, StatRowBg2, StatRowBg3, StatRowBg4, StatRowBg5;
    eng::RefPtr<eng::Label> HeroNameLabel;
    eng::RefPtr<eng::Sprite> CardBarFrame;
    eng::RefPtr<eng::ProgressBar> CardBar;      // the cards held, below a full bar
    eng::RefPtr<eng::ProgressBar> CardBarFull;  // shown at 100 %: enough cards for a level
    eng::RefPtr<eng::Sprite> LevelStar;
    eng::RefPtr<eng::Label> LevelLabel, CardLabel;
    eng::RefPtr<eng::Label> AtkCaption, AtkLabel, AtkGrowLabel;
    eng::RefPtr<eng::Label> DefCaption, DefLabel, DefGrowLabel;
    eng::RefPtr<eng::Label> HpCaption, HpLabel, HpGrowLabel;
    eng::RefPtr<eng::Label> CritCaption, CritLabel, CritGrowLabel;
    eng::RefPtr<eng::Label> PointCaption, PointLabel, PoolLabel;
    eng::RefPtr<eng::Label> SaveCaption;
    eng::RefPtr<eng::MenuItemImage> SaveButton, UpgradeHeroButton;
    eng::RefPtr<eng::Label> UpgradeHeroCaption;
    eng::RefPtr<eng::Sprite> LevelButtonBg;  // the glow that pulses behind the level button
    eng::RefPtr<eng::MenuItemImage> LevelButton;
    eng::RefPtr<eng::Label> LevelCaption;
    eng::RefPtr<eng::Sprite> CostIcon;
    eng::RefPtr<eng::Label> CostLabel;
    eng::RefPtr<eng::MenuItemImage> UpAtkButton, UpDefButton, UpHpButton, UpCritButton, UpPointButton;
    eng::RefPtr<eng::Label> UndoCaption;
    eng::RefPtr<eng::MenuItemImage> UndoButton;
    eng::RefPtr<eng::Label> ResetPriceLabel;
    eng::RefPtr<eng::Sprite> ResetPriceIcon;

    // ---- the skill panel and its detail
    eng::RefPtr<eng::Sprite> SkillPanelBg, SkillHeadBg, SkillIcon;
    eng::RefPtr<eng::Label> SkillNameLabel;
    eng::RefPtr<eng::Sprite> SkillBarFrame;
    eng::RefPtr<eng::ProgressBar> SkillBar;
    eng::RefPtr<eng::Label> SkillLockLabel;
    eng::RefPtr<eng::Sprite> SkillStar;
    eng::RefPtr<eng::Label> SkillLevelLabel, SkillProgressLabel;
    eng::RefPtr<eng::Sprite> SkillNowBg, SkillNextBg;
    // Each of the now and next rows: the effect, the description and (red) the unlock line.
    eng::RefPtr<eng::Label> SkillNowLabel1, SkillNowLabel2, SkillNowLabel3;
    eng::RefPtr<eng::Label> SkillNextLabel1, SkillNextLabel2, SkillNextLabel3;
    eng::RefPtr<eng::Label> SkillDetailTitle, SkillNextTitle;
    eng::RefPtr<eng::Sprite> SkillPointBg;
    eng::RefPtr<eng::Label> SkillPointCaption, SkillPointLabel, SkillCostLabel;
    eng::RefPtr<eng::MenuItemImage> UpgradeSkillButton;
    eng::RefPtr<eng::Label> UpgradeSkillCaption;
    eng::RefPtr<eng::ListView> SkillListView;
    std::vector<eng::RefPtr<eng::Layout>> SkillRows;
    std::vector<eng::RefPtr<eng::Button>> SkillRowButtons;

    // ---- the item panel and its picker
    eng::RefPtr<eng::Sprite> ItemBar;      // the panel's backdrop, flat while it is closed
    eng::RefPtr<eng::Sprite> ItemBigSlot;  // the item's picture
    eng::RefPtr<eng::Label> NoItemLabel;
    eng::RefPtr<eng::Sprite> ItemBarFrame;
    eng::RefPtr<eng::ProgressBar> ItemUpBar;
    eng::RefPtr<eng::Sprite> ItemStar;
    eng::RefPtr<eng::Label> ItemStarLabel, ItemUpLabel;
    eng::RefPtr<eng::MenuItemImage> ItemActionButton;
    eng::RefPtr<eng::Label> ItemActionCaption;
    eng::RefPtr<eng::MenuItemImage> UpgradeItemButton;
    eng::RefPtr<eng::Label> UpgradeItemCaption, ItemCostLabel;
    eng::RefPtr<eng::Sprite> ItemCostIcon;
    eng::RefPtr<eng::Sprite> ItemRowBg1, ItemRowBg2, ItemRowBg3, ItemRowBg4;
    // The four rows: the item's first stat and its gain per upgrade, its second stat and gain,
    // then the hero level it needs ("REQ") and its full-set rate ("ADD").
    eng::RefPtr<eng::Label> ItemAtkCaption, ItemAtkLabel, ItemAtkGainLabel;
    eng::RefPtr<eng::Label> ItemDefCaption, ItemDefLabel, ItemDefGainLabel;
    eng::RefPtr<eng::Label> ItemHpCaption, ItemHpLabel;
    eng::RefPtr<eng::Label> ItemCritCaption, ItemCritLabel;
    eng::RefPtr<eng::Sprite> ItemListBg;
    eng::RefPtr<eng::PageView> ItemPageView;
    std::vector<eng::RefPtr<eng::Button>> ListItemBox;
    std::vector<eng::RefPtr<eng::Sprite>> ListItemMark;
    std::vector<eng::RefPtr<eng::Label>> ListItemLabel;

    // ---- the equipment slots, in slot order Gloves, Helms, Armor, Boots, Pants, Rings
    eng::RefPtr<eng::Sprite> SlotPanelBg, SlotFrame;
    eng::RefPtr<eng::Label> GlovesCaption, HelmsCaption, ArmorCaption, BootsCaption, PantsCaption, RingsCaption;
    eng::RefPtr<eng::MenuItemImage> GlovesSlot, HelmsSlot, ArmorSlot, BootsSlot, PantsSlot, RingsSlot;

    // ---- the hero selector and the hero list
    eng::RefPtr<eng::MenuItemImage> SelectAvatarButton;
    std::vector<eng::RefPtr<eng::Sprite>> HeroCards;
    eng::RefPtr<eng::Sprite> HeroListShade, HeroListBand;
    eng::RefPtr<eng::ListView> HeroListView;
    std::vector<eng::RefPtr<eng::Sprite>> HeroListFrames;
    std::vector<eng::RefPtr<eng::Button>> HeroListButtons;

    // ---- the frame (the top bar and the add-energy popup are the kit's: Kit.Bar, Kit.Popup)
    eng::RefPtr<eng::Sprite> BannerBg1, BannerBg2;
    eng::RefPtr<eng::MenuItemImage> BackButton;

    // ---- effects
    eng::RefPtr<eng::Sprite> HeroUpEffect, ItemUpEffect, SkillUpEffect;
    eng::RefPtr<eng::Animation> HeroUpAnimate, SkillUpAnimate;

    // ---- the warning bar (the message box and notify banner are the kit's: Kit.Message, Kit.Notify)
    eng::RefPtr<eng::Sprite> WarningBar;
    eng::RefPtr<eng::Label> WarningLabel;

    // ---- the roster's figures; the screen owns the skeleton data they play
    std::vector<eng::RefPtr<eng::SkeletonNode>> HeroSkeletons;
    std::vector<eng::RefPtr<eng::Sprite>> HeroShadows;
    std::vector<std::shared_ptr<eng::SkeletonData>> HeroSkeletonData;

    // ---- the tutorial (made only while it runs)
    eng::RefPtr<eng::Sprite> TutorialOverlay, TutorialPanel, TutorialSprite1, TutorialSprite2, HandPointer;
    eng::RefPtr<eng::Label> TutorialText;

private:
    // Stretches of CreateMenu, in build order.
    void CreateStatPanel();
    void CreateSkillPanel();
    void CreateItemPanel();
    void CreateSlotPanel();
    void CreateHeroSelector();
    void CreateFrame();
    void BindTimers();
    void JoinLock();

    // The opening.
    void OpeningSlide();
    void OpeningDone();

    // The button lock: each button's state while nothing holds the screen.
    std::optional<bool> ButtonRule(const eng::Node* button) const;
    bool TutorialAllows(const eng::Node* button) const;
    bool SkillUpgradable() const;
    void ApplyRule(eng::MenuItemImage* button);
    // Shows a button (and gives it its rule's state) or hides and disables it.
    void ShowButton(eng::MenuItemImage* button, bool shown);
    std::array<eng::MenuItemImage*, kSlots> Slots() const;
    std::array<eng::Label*, kSlots> SlotCaptions() const;
    std::array<eng::MenuItemImage*, 5> PlusButtons() const;
    std::array<eng::Label*, 4> GrowLabels() const;

    // The roster.
    bool IsLocked(const DataHero& hero) const;
    void ShowHeroShown();  // the panels or the lock warning of the hero just shown
    void ChooseHero(int index);
    void LeaveHero();
    void Face(int index, bool left);
    void CloseHeroList();

    // The stat panel.
    struct PanelPlace {
        eng::Node* node;
        eng::Vec2 at;
        eng::Vec2 scale;
        int fade;  // 1 fade in, -1 fade out, 0 neither
    };
    enum class StatLayout { Bar, Detail, Raised };
    std::vector<PanelPlace> StatPlaces(StatLayout layout) const;
    void PlacePoint(int& points, eng::Label* value, eng::Label* grow, float base, float add, float growth,
                    eng::MenuItemImage* button, bool crit);
    void LiftStatPanel();
    void PointsMoved();
    // The stat panel's rows, bars and labels (its background aside).
    std::vector<eng::Node*> StatPanelNodes() const;
    // The index in HeroList of the shown hero's row; -1 without one.
    int CurrentRow() const;
    void RunStatLayout(StatLayout layout, double delay, double time, std::function<void()> onPanel,
                       std::function<void()> onPoints);
    // Runs a move of a panel node, first stopping the move it still runs (moves are relative, so
    // two at once would add up); its other actions go on. `opacity` is the opacity the move fades
    // the node to, -1 when it fades nothing: a move that fades nothing and cuts short one that
    // did fades the node there itself, so a panel touched while it still fades in ends opaque.
    // Answers the move that runs.
    eng::Action* RunMove(eng::Node* node, eng::Action* action, int opacity = -1);
    void ShowGrowBonus(const StatVector& bonus, bool grant);
    void SetGrowOpacity(int opacity);

    // Whether the shown hero can level up now: he holds the cards for it, or the tutorial's
    // level-up step raises him without them (Lee, the hero it is written for, alone).
    bool CanLevelUp() const;
    bool TutorialRaises() const;
    // The level-up's two finishing steps.
    void LevelUpEffectDone();
    void LevelUpShortcut();
    void PointAtLevelUp();

    // The slots.
    void SlotClick(int slot);
    void FirstSelection(int slot);
    void GridEntryClick(int index);
    void ShowItemRows(bool shown);
    void Notify(float barWidth, const std::string& text, const char* font);
    void FullSetHint();
    std::string WornPiece(const std::string& itemType, int id) const;
    void ItemUpgradeFeedback();
    void ItemPanelRefresh();

    // Skills.
    void SkillRowClick(int index);
    void LayoutSkillList(bool open);

    // The message box's one question.
    void Ask(bool& question, const std::string& text1, const std::string& text2);
    void ClearQuestions();
    void StatReset();
    // Writes the statements as one unit, with the stored settings `stores` sets (the payment: only
    // on the store, the screen's copies follow once this answers true); false (and nothing
    // written or stored) when the database cannot be opened, a statement or the commit fails or
    // the settings cannot be saved, with the reason in WhyNotSaved.
    bool Commit(const std::vector<std::string>& statements, const std::function<void(eng::Store& store)>& stores = {});
    void NotSaved(const std::string& what);
    // The coin count after a payment.
    void CoinsPop();

    // The tutorial's steps.
    void TutorialStepIn();
    void HandComesIn(std::function<void()> then = {});
    void HandPulses();
    void TutorialTour();

    void PlayEffect(const char* file) const { Kit.PlayEffect(file); }
    void Place(eng::Node* node, float dx, float dy) const;
    void DesignScale(eng::Node* node, float sx, float sy) const;
    eng::Action* MoveTo(double seconds, float dx, float dy) const;
    eng::Action* ScaleTo(double seconds, float sx, float sy) const;

    std::string WhyNotSaved;
    struct Move {
        eng::RefPtr<eng::Node> node;
        eng::RefPtr<eng::Action> action;
        int opacity;  // where it fades the node, -1 for nowhere
    };
    std::vector<Move> moves_;  // each panel node's last move
    DesignLayout design_;
};
