#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "kit/ScreenId.h"
#include "kit/ScreenKit.h"
#include "rules/ChestDetail.h"
#include "rules/ChestItems.h"
#include "rules/MissionRules.h"
#include "rules/RangeDraw.h"
#include "records/DataHero.h"
#include "records/DataItem.h"
#include "records/DataMap.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace eng {
class Action;
class Button;
class Label;
class Layout;
class ListView;
class Menu;
class MenuItemImage;
class ProgressBar;
class Scene;
class Sprite;
struct Touch;
}  // namespace eng

// The home screen, the hub of the game: the top bar, the five chest slots with their unlocks and
// detail popup, the victory and free chest boxes, the chest opening and its reveal, and the ten
// buttons that lead to the other screens and services. It builds its whole node tree once and
// brings it in with ShowHome(true); the back key ends the game.
//
// The class is split by concern: HomeMenu.cpp (scene, set-up, frame, touches, keys), HomeMenuBuild.cpp
// (the node tree), HomeMenuPanel.cpp (coming in, going out, navigation, marks), HomeMenuChests.cpp
// (slots, detail popup, boxes), HomeMenuReveal.cpp (opening and reveal), HomeMenuMessages.cpp
// (message box and notify banner), HomeMenuVideo.cpp (the reward-video panel and its tiers),
// HomeMenuMissions.cpp (the daily missions: their board, claims, milestones and the daily reset)
// and HomeMenuTutorial.cpp (the home tutorial).
class HomeMenu : public eng::Layer {
public:
    static constexpr int kSlots = StoredTimers::kSlots;
    static constexpr int kRewards = 6;
    static constexpr int kTiers = 5;
    static constexpr int kMissions = 17;
    static constexpr int kMilestones = 5;
    // The holds this screen takes on its buttons (the kit's lock), one per owner.
    static constexpr const char* kDetailHold = "ChestDetail";    // the chest detail popup
    static constexpr const char* kOpeningHold = "ChestOpening";  // from a chest's opening to the reveal's end
    static constexpr const char* kVideoPanelHold = "RewardVideo";
    static constexpr const char* kSpeedVideoHold = "SpeedVideo";  // the chest popup's video plays
    static constexpr const char* kMissionHold = "MissionBoard";
    static constexpr const char* kTutorialHold = "Tutorial";     // the home tutorial's steps
    static constexpr double kLeaveDelay = 0.4;

    static eng::Scene* createScene();
    static HomeMenu* create();
    HomeMenu();
    ~HomeMenu() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch);

    // ---- set-up
    void CreateMenu();
    void CreateMessage();
    void CreateMission();
    void CreateTutorial();
    // The timer catch-up, the energy display and, once the panel is in, the chests redrawn.
    void CheckLogChest();
    // The daily check: resets the day's missions when a new mission day has begun, and sets the
    // countdown to the next check.
    void CheckRefreshMission();
    // Seconds until the next daily check.
    float MissionRefreshTime() const;
    static std::string CalculatorTime(float seconds);
    // The saga picture behind the screen for the last map played.
    static std::string BackgroundFor(int lastMap);

    // ---- the panel
    void ShowHome(bool show);
    void ShowMission(bool show);
    void ShowAddShop(bool show) { Kit.ShowAddShop(show); }
    void EffectBtClick(eng::MenuItemImage* button, bool enable) { Kit.EffectBtClick(button, enable); }
    void StoryClick();
    void MissionClick();
    void HeroesClick();
    void ItemsClick();
    void ShopClick();
    void RewardClick();
    void ScoreClick();
    void VolumeClick();
    void AddEnergyClick() { Kit.AddEnergyClick(); }
    void AddCoinsClick();
    void BuyEnergyClick() { Kit.BuyEnergyClick(); }
    void WatchEnergyClick() { Kit.WatchEnergyClick(); }
    void BackKeyPressed(int keyCode) { Kit.BackKeyPressed(keyCode); }
    void SetTutorial();

    // ---- the daily missions
    void ChangeRefreshMission();
    void ChangeProcessMission(bool animate);
    void ItemMissionClick();
    void BackMissionClick();
    void ShowMissionSuccess(bool show);
    void MissionReward1Click() { MissionRewardClick(1); }
    void MissionReward2Click() { MissionRewardClick(2); }
    void MissionReward3Click() { MissionRewardClick(3); }
    void MissionReward4Click() { MissionRewardClick(4); }
    void MissionReward5Click() { MissionRewardClick(5); }
    void MissionRewardClick(int milestone);

    // ---- message box and notify banner
    void ShowMessage(bool show);
    void ShowNotify(bool show) { Kit.ShowNotify(show); }
    // Sets the banner's width and line, then shows it.
    void Notify(float barWidth, const std::string& text);
    void OkMessClick();
    void CancelMessClick();
    void CloseMessClick();
    // The count on the top bar bounces and takes its new value.
    void TopBarBump(eng::Label* label, int value);

    // ---- chest slots, the detail popup and the boxes
    void ChangeUserChest(int slot);
    void EffectChest(eng::Sprite* picture);
    void ChangeVictoryChest();
    void ChangeFreeChest();
    void Ruong1BoxClick() { UserBoxClick(0); }
    void Ruong2BoxClick() { UserBoxClick(1); }
    void Ruong3BoxClick() { UserBoxClick(2); }
    void Ruong4BoxClick() { UserBoxClick(3); }
    void Ruong5BoxClick() { UserBoxClick(4); }
    void UserBoxClick(int slot);
    ::ChestDetail GetChestDetail(int slot);
    static float GetTimeChest(const std::string& kind);
    void SetPostionDetail(int slot);
    void ChangeChestDetail(int slot);
    void ShowDetailChest(bool unlockingLayout);
    void SpeedGemsClick();
    void SpeedWatchClick();
    // The detail popup held while its speed-up video plays (its buttons take no press and it
    // stays up), or given back.
    void HoldDetail(bool held);
    void OpenChestClick();
    void VictoryBoxClick();
    void FreeBoxClick();

    // ---- the opening and its reveal
    // Opens the current chest as one unit. `takeOut` takes the chest out of its slot or box (and
    // pays a skip's gems) on the screen's state and stores it, inside the unit, so it goes in the
    // same commit as the rewards; `redraw` shows it once the unit stands. When the unit fails
    // nothing is paid or granted, the chest stays, the banner says so and the screen is given back.
    bool OpenChest(const std::function<void(eng::Store& store)>& takeOut = {},
                   const std::function<void()>& redraw = {});
    // The ready chest of a slot opened and taken out of it.
    bool OpenSlotChest(int slot);
    DataItem CreateItem(const std::string& itemLv, int itemStar);
    void EffectRewardChest();
    void EffectOpenChest();
    void EffectSkipChest();
    void EffectEndSkipChest();
    void EffectEndOpenChest();
    eng::Vec2 GetPostionReward(int index, int count) const;
    void ChangeColorLb(eng::Label* label, int hero, const std::string& rarity, const std::string& kind);

    // ---- the reward-video panel
    void ShowRewardVideo(bool show);
    void ChangeVideoReward();
    void VideoReward1Click() { VideoRewardClick(1); }
    void VideoReward2Click() { VideoRewardClick(2); }
    void VideoReward3Click() { VideoRewardClick(3); }
    void VideoReward4Click() { VideoRewardClick(4); }
    void VideoReward5Click() { VideoRewardClick(5); }
    void VideoRewardClick(int tier);
    void WatchVideoClick();
    void CloseRewardClick();

    // ---- stored values read at set-up
    bool IsMusicOn = false;
    int TutChest = 0;
    int WinChest = 0;
    std::string LastHero;
    int LastMap = 0;
    int UserGems = 0;
    int UserCoins = 0;
    float EventTime = 0;
    int MissionProcess = 0;
    std::vector<DataMap> ListDataMap;
    std::vector<DataHero> ListDataHero;
    int PlayerLevel = 1;

    // ---- state
    ::ChestDetail ChestDetail;
    std::vector<ChestItems> ChestRewards;
    bool IsDetailShown = false;
    bool IsOpenWithGems = false;
    int SkipPrice = 0;  // gems, a whole number: what the popup shows is what is paid
    bool IsOpeningChest = false;
    int RevealStage = 0;
    int RevealIndex = 0;
    int SkipTapCount = 0;
    bool CanSkipReveal = false;
    bool CanEndSkip = false;
    bool RevealDone = false;
    bool IsGemReward = false;
    bool IsCoinReward = false;
    bool IsEnergyReward = false;
    bool IsGemShortage = false;
    bool IsMissionSuccessShown = false;
    bool IsVideoPanelShown = false;
    bool PanelIn = false;  // the entrance has drawn the chests

    StoredTimers Timers;
    TimerScreen Timekeeping;
    ScreenKit Kit;

    // ---- nodes of the set-up
    eng::RefPtr<eng::Sprite> HomeBackground;
    eng::RefPtr<eng::Menu> MainButtonMenu;
    eng::RefPtr<eng::Menu> PopupButtonMenu;
    eng::RefPtr<eng::Sprite> HomePanel;
    eng::RefPtr<eng::Sprite> ScreenCover;
    eng::RefPtr<eng::Sprite> VideoCover;
    eng::RefPtr<eng::Sprite> BannerBack;
    eng::RefPtr<eng::Sprite> VideoPanelWindow;
    eng::RefPtr<eng::MenuItemImage> VideoCloseButton;
    eng::RefPtr<eng::Sprite> ChestBoxBack;
    eng::RefPtr<eng::Sprite> VictoryChestSprite;
    eng::RefPtr<eng::Sprite> VictoryTitleBar;
    std::array<eng::RefPtr<eng::Sprite>, 5> VictoryBars;
    eng::RefPtr<eng::Sprite> VictoryClock;
    eng::RefPtr<eng::Label> VictoryOpenLabel;
    eng::RefPtr<eng::Sprite> FreeChestSprite;
    eng::RefPtr<eng::Sprite> FreeChestSprite2;
    eng::RefPtr<eng::Sprite> FreeClock;
    eng::RefPtr<eng::Label> FreeTimeLabel;

    // ---- the chest slots
    std::array<eng::RefPtr<eng::Sprite>, kSlots> ChestSprites;
    std::array<eng::RefPtr<eng::Sprite>, kSlots> ChestTitleBars;
    std::array<eng::RefPtr<eng::Label>, kSlots> ChestTimeLabels;
    std::array<eng::RefPtr<eng::Label>, kSlots> ChestLevelLabels;
    std::array<eng::RefPtr<eng::Sprite>, kSlots> ChestClocks;
    std::array<eng::RefPtr<eng::MenuItemImage>, kSlots> ChestSlotButtons;

    // ---- navigation and the chest boxes
    eng::RefPtr<eng::MenuItemImage> StoryButton, MissionButton, HeroesButton, ItemsButton, ShopButton;
    eng::RefPtr<eng::MenuItemImage> RewardButton, ChannelButton, VolumeButton, VictoryBoxButton, FreeBoxButton;
    eng::RefPtr<eng::Sprite> VictoryBoxShade, FreeBoxShade;

    // ---- the chest detail popup
    eng::RefPtr<eng::Sprite> DetailPanel, DetailInfoBox, DetailArrow, DetailChestSprite, DetailClock;
    eng::RefPtr<eng::Label> DetailTimeLabel, DetailNameLabel, DetailLevelLabel;
    eng::RefPtr<eng::Sprite> DetailCoinIcon;
    eng::RefPtr<eng::Label> DetailCoinLabel;
    // The four reward-card rows from the top: hero cards, then the rows a chest kind fills.
    eng::RefPtr<eng::Sprite> DetailCardHero, DetailCardPoint, DetailCardSkill, DetailCardItem;
    eng::RefPtr<eng::Label> DetailCardHeroLabel, DetailCardPointLabel, DetailCardSkillLabel, DetailCardItemLabel;
    eng::RefPtr<eng::MenuItemImage> SpeedGemsButton;
    eng::RefPtr<eng::Label> SpeedGemsLabel, SpeedGemsPrice;
    eng::RefPtr<eng::Sprite> SpeedGemsIcon;
    eng::RefPtr<eng::MenuItemImage> SpeedWatchButton;
    eng::RefPtr<eng::Label> WatchAdsLabel, ReduceTimeLabel;
    eng::RefPtr<eng::MenuItemImage> OpenChestButton;
    eng::RefPtr<eng::Label> OpenChestLabel, OpenChestPrice;
    eng::RefPtr<eng::Sprite> OpenChestIcon;

    // ---- the chest reward display
    eng::RefPtr<eng::Sprite> RewardGlow, RewardChest;
    eng::RefPtr<eng::Label> RewardLeftLabel, RewardTitleLabel;
    eng::RefPtr<eng::ProgressBar> RewardCardBar;
    eng::RefPtr<eng::Label> RewardCardCounter;
    std::vector<eng::RefPtr<eng::Sprite>> RewardPictures;
    std::vector<eng::RefPtr<eng::Label>> RewardAmountLabels;

    // ---- marks on the mission, shop and reward buttons
    eng::RefPtr<eng::Sprite> MissionBadge, MissionBadgeRipple, ShopBadge, ShopBadgeRipple;
    eng::RefPtr<eng::Label> ShopNewLabel, ShopNewRipple, RewardFreeLabel, RewardFreeRipple;

    // ---- the reward-video panel (tiers 1 to 5 at index 0 to 4)
    eng::RefPtr<eng::Label> VideoTitleLabel;
    eng::RefPtr<eng::Sprite> VideoBarBack;
    eng::RefPtr<eng::ProgressBar> VideoBar;
    std::array<eng::RefPtr<eng::Sprite>, 6> VideoDots;
    std::array<eng::RefPtr<eng::MenuItemImage>, kTiers> VideoTierButtons;
    eng::RefPtr<eng::MenuItemImage> WatchVideoButton;
    eng::RefPtr<eng::Label> WatchVideoLabel;
    std::array<eng::RefPtr<eng::Label>, kTiers> VideoAmountLabels;
    eng::RefPtr<eng::Label> VideoTotalLabel, VideoCountLabel;
    std::array<eng::RefPtr<eng::Label>, 6> VideoStepLabels;
    eng::RefPtr<eng::Label> VideoCoinsText, VideoFullText, VideoResetText;
    std::array<eng::RefPtr<eng::Label>, kTiers> VideoClaimedLabels;
    std::array<eng::RefPtr<eng::Sprite>, kTiers> VideoTierGlows;

    // ---- the daily missions (milestone k and video tier k at index k - 1)
    int SelectedMission = 0;
    std::vector<std::string> MissionClaimedFlags;
    std::vector<std::string> MilestoneClaimedFlags;
    std::vector<std::string> VideoClaimFlags;
    std::array<int, kTiers> VideoTierAmounts{};

    // ---- the mission panel
    eng::RefPtr<eng::Menu> MissionMenu;
    eng::RefPtr<eng::Sprite> MissionBackdrop;
    eng::RefPtr<eng::MenuItemImage> MissionCloseButton;
    eng::RefPtr<eng::Sprite> MissionPointsBoard;
    eng::RefPtr<eng::Label> MissionPointsLabel;
    eng::RefPtr<eng::Sprite> MissionMedalIcon, MissionBarBack;
    eng::RefPtr<eng::ProgressBar> MissionBar;
    std::array<eng::RefPtr<eng::Sprite>, kMilestones> MilestoneDots;
    std::array<eng::RefPtr<eng::Label>, 6> MissionScaleLabels;
    std::array<eng::RefPtr<eng::Sprite>, kMilestones> MilestoneHints;
    std::array<eng::RefPtr<eng::MenuItemImage>, kMilestones> MilestoneButtons;
    std::array<eng::RefPtr<eng::Label>, kMilestones> MilestoneLabels;
    std::array<eng::RefPtr<eng::Label>, kMilestones> MilestoneClaimedLabels;
    eng::RefPtr<eng::ListView> MissionList;
    eng::RefPtr<eng::Sprite> SuccessDimmer, SuccessGlow, SuccessIcon;
    eng::RefPtr<eng::Label> SuccessAmount;
    // The board's rows, rebuilt at each opening (row i is mission i).
    std::vector<eng::RefPtr<eng::Layout>> MissionRows;
    std::vector<eng::RefPtr<eng::Button>> MissionButtons;
    std::vector<eng::RefPtr<eng::Label>> MissionStateLabels;
    std::vector<eng::RefPtr<eng::Label>> MissionRewardLabels;
    std::vector<eng::RefPtr<eng::Label>> MissionProgressLabels;

    // ---- the home tutorial (built only while it runs)
    eng::RefPtr<eng::Sprite> TutorialOverlay, TutorialPanel;
    eng::RefPtr<eng::Label> TutorialText;
    eng::RefPtr<eng::Sprite> TutorialSprite1, TutorialSprite2, HandPointer;

private:
    // Stretches of CreateMenu, in build order.
    void CreateTopStretch();
    void CreateChestBoxes();
    void CreateChestSlots();
    void CreateNavigation();
    void CreateDetailPopup();
    void CreateRewardDisplay();
    void CreateBadges();
    void CreateVideoPanel();
    void BindTimers();
    void JoinLock();

    // The entrance's steps and the marks.
    void SlideIn();
    void FinishComingIn();
    void ShowMarks(bool show);
    void RippleEffect(eng::Node* node, float from, float to);
    void RippleEffect(eng::Node* node, eng::Vec2 from, eng::Vec2 to);
    void LeaveFor(ScreenId screen, const std::function<void()>& handOff = {});
    void RedrawChests();
    void OpenPulse(eng::Label* label);
    void GemShortage();
    void ClearMessageKinds();
    void ShowDetailRow(int row, const std::string& picture, const std::string& text);
    // Whether the popup is up on the unlocking chest, offering its gem skip.
    bool OffersSkip() const;
    // The skip's price for the time left, shown and kept for the charge.
    void PriceSkip();
    // The chest leaves its slot on the timers, stored; ChangeUserChest(slot) shows it.
    void TakeChestOut(int slot, eng::Store& store);

    // The daily missions' steps.
    void AddMissionRow(int index, const MissionRules::Counters& counters);
    void MissionGoes(int index);
    void ClaimedPopup(const std::string& picture, int amount);
    // A claim as one unit of work: `stores` sets its payment and its flags on the store, kept with
    // `cards` of `hero`'s cards when a hero is named. False, with the banner saying why, when it
    // cannot be kept; then nothing is paid or marked.
    bool PayClaim(const std::string& hero, int cards, const std::function<void(eng::Store& store)>& stores);
    void MissionDayReset();
    void ClearMilestones();
    void RewardPulse(eng::Sprite* hint);

    // The home tutorial's steps and its branches in the chest handlers.
    void TutorialChestStep();
    void TutorialHeroesStep();
    void TutorialMissionStep();
    void TutorialSlotTapped(bool unlocking);
    void TutorialUnlockStarted();
    void TutorialSkipped();
    void TutorialChestOpens();
    void TutorialMissionOpened();
    void LiftFirstSlot(bool lift);
    // The tutorial's hold on every button; the buttons it left live take part in the lock again.
    void HoldForTutorial();
    // The one live button of a step: it takes no part in the lock while the step runs.
    void OnlyLive(eng::MenuItemImage* button);
    void HandAppears(float dx, float dy);
    void HandMoves(float dx, float dy);
    void GlowPulse(eng::Node* node, eng::Vec2 base, eng::Vec2 peak);
    void PointSprite2At(float dx, float dy, eng::Vec2 scale, eng::Vec2 peak);
    eng::Action* PanelOpen();
    eng::Action* PanelFold();
    eng::Action* PanelUnfold(float width);
    bool TutorialBuilt() const { return TutorialPanel; }

    // The reveal's steps.
    void PresentChest();
    void CardRises(int index);
    void ChestSettles(int index, double lastPause);
    void PutCardAway(int index);
    void ShowSummary();
    void ShowCaption(int index);
    void ShowCardProgress(int index, bool atOnce);
    void HideCardProgress();
    eng::Vec2 ChestRestPlace() const;

    RangeDraw Draw() const;
    void PlayEffect(const char* file) const { Kit.PlayEffect(file); }
    void Place(eng::Node* node, float dx, float dy) const;
    void PlaceAt(eng::Node* node, float x, float y) const;
    void DesignScale(eng::Node* node, float sx, float sy) const;

    DesignLayout design_;
};
