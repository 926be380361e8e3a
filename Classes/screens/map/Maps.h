#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "kit/ScreenKit.h"
#include "rules/MapRules.h"
#include "records/DataHero.h"
#include "records/DataMap.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace eng {
class Action;
class Button;
class Label;
class ListView;
class Menu;
class MenuItemImage;
class Node;
class PageView;
class ProgressBar;
class Scene;
class Sprite;
class TouchListener;
struct Touch;
}  // namespace eng

// The map screen: the player picks a saga (arrows, swipes or the saga list), one of its eleven
// story maps or its event map, a difficulty and the heroes, and starts the fight. Split by concern:
// Maps.cpp (set-up, entry, the per-frame update, the kit's pieces), MapsMenu.cpp (the node tree),
// MapsSaga.cpp (paging and the map nodes), MapsDetail.cpp (the map panel and the fight start),
// MapsHeroes.cpp (the hero slots) and MapsMessages.cpp (the message box and the event tutorial).
class Maps : public eng::Layer {
public:
    static constexpr int kNodes = MapRules::kNodes;
    static constexpr int kStoryNodes = MapRules::kMapsPerSaga;
    static constexpr int kEventNode = MapRules::kEventNode;
    static constexpr const char* kNoHero = "Hero";  // a team slot without a hero
    // The hold the event tutorial keeps on the screen's buttons while it shows.
    static constexpr const char* kTutorialHold = "EventTutorial";
    // The map panel's hold on them, from its opening until it has gone.
    static constexpr const char* kDetailHold = "DetailPanel";
    static constexpr int kTutorialMap = 4;  // the event tutorial shows once this map is open

    // A new scene holding one map screen.
    static eng::Scene* createScene();
    static Maps* create();

    Maps();
    ~Maps() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // ---- set-up and the node tree (Maps.cpp, MapsMenu.cpp)
    void CreateMenu();

    // ---- timekeeping (the screen's StoredTimers through its TimerScreen)
    void CheckLogChest();
    void SetEnergy();
    void SaveData();
    static std::string CalculatorTime(float seconds);

    // ---- saga paging and map nodes (MapsSaga.cpp)
    void GetSortMap();
    void ChangeSaga();
    eng::Vec2 GetPostion(int node) const;
    void ShowMap(bool show, float delay);
    void CheckSelectMapNext();
    void ChangeSagaClick();
    void TapLeftClick();
    void TapRightClick();
    void SagaListButtonTouch(int sagaIndex, eng::Button* button);
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // ---- the map detail panel and the fight start (MapsDetail.cpp)
    void Map1Click() { MapClick(1); }
    void Map2Click() { MapClick(2); }
    void Map3Click() { MapClick(3); }
    void Map4Click() { MapClick(4); }
    void Map5Click() { MapClick(5); }
    void Map6Click() { MapClick(6); }
    void Map7Click() { MapClick(7); }
    void Map8Click() { MapClick(8); }
    void Map9Click() { MapClick(9); }
    void Map10Click() { MapClick(10); }
    void Map11Click() { MapClick(11); }
    void MapEventClick();
    void ChangeDetailMap();
    void ShowDetailMap(bool show);
    void EasyClick();
    void NormalClick();
    void HardClick();
    void ResetLevelButton(bool restyle);
    void ChangeDropMap();
    void ChangeDropEvent();
    void CloseDetailClick();
    void BattleBtClick();

    // ---- hero slots (MapsHeroes.cpp)
    void Hero1Select() { HeroSelect(0); }
    void Hero2Select() { HeroSelect(1); }
    void ChangeListHero(const std::string& highlightName);
    void HeroCardTouch(int place, int perPage, int page, eng::Button* card);
    void HeroBoxClick();
    void ShowHeroDetail(bool show);
    void ChangeDetailHero();
    float GetGrowUpStat(bool atk, bool def, bool hp, bool crit) const;
    int NextLvHero() const;
    DataHero GetHeroByName(const std::string& name) const;
    void DetailHeroClick();
    void SelectHeroClick();
    void BackHeroClick();

    // ---- add-energy popup, back key and button lock (the kit, with this screen's values)
    void BackClick();
    void AddEnergyClick() { Kit.AddEnergyClick(); }
    void BuyEnergyClick() { Kit.BuyEnergyClick(); }
    void WatchEnergyClick() { Kit.WatchEnergyClick(); }
    void ShowAddShop(bool show) { Kit.ShowAddShop(show); }
    void EnableButton(bool enable) { Kit.Lock.Switch(kLockHold, enable); }
    void EffectBtClick(eng::MenuItemImage* button, bool enable) { Kit.EffectBtClick(button, enable); }
    void BackKeyPressed(int keyCode) { Kit.BackKeyPressed(keyCode); }

    // ---- messages and the event tutorial (MapsMessages.cpp)
    void CreateMessage();
    void ShowMessage(bool show);
    void OkMessClick();
    void CancelMessClick() { Kit.CancelMessClick(); }
    void CloseMessClick() { Kit.CloseMessClick(); }
    void ShowNotify(bool show) { Kit.ShowNotify(show); }
    void CreateTutorial();

    // ---- state read at set-up
    bool IsMusicOn = false;
    int Tutorial = 0;
    int TutEvent = 0;
    std::string LastHero;
    int LastMap = 0;
    int UserGems = 0;
    int UserCoins = 0;
    int ModeGame = 0;
    int GameLevel = 0;
    std::vector<DataMap> ListDataMap;
    // The shown saga's rows by node, found by their ID (node i of saga s is map 11 s + i + 1); a
    // node whose row is missing has none and stays hidden.
    std::array<std::optional<DataMap>, kStoryNodes> ListSagaMap;
    bool SagaBuilt = false;  // GetSortMap has run
    std::vector<DataHero> ListDataHero;
    std::vector<std::string> ListTeam;  // always two names; kNoHero marks an empty slot
    int PlayerLevel = 0;
    int SagaIndex = 0;
    int MapIndex = 0;
    std::string SagaCode;  // of the saga shown at entry
    int EnergyCost = 0;
    bool IsDetailOpen = false;
    bool IsSagaMoving = false;
    bool IsEventOpen = false;
    bool IsRewardMessage = false;
    bool IsInfoMessage = false;
    eng::Vec2 TouchBegin, TouchEnd;

    // ---- hero slots
    int SlotIndex = 0;
    DataHero PanelHero;  // the record's defaults: Lee at level 1
    int HeroCardIndex = 0;
    float GrowAtk = 0, GrowDef = 0, GrowHp = 0, GrowCrit = 0;

    // ---- the kit and the timers
    ScreenKit Kit;
    StoredTimers Timers;
    TimerScreen Timekeeping{TimerScreen::Screen::Map, Timers};

    // ---- nodes (MapsMenu.cpp builds them)
    eng::RefPtr<eng::Sprite> MapBackground;
    eng::RefPtr<eng::Menu> MenuTop, MenuPopup, MenuClose;
    eng::RefPtr<eng::MenuItemImage> CloseButton;
    eng::RefPtr<eng::Sprite> BannerBack;
    eng::RefPtr<eng::MenuItemImage> SagaTitleButton, SagaBackButton, SagaNextButton;
    eng::RefPtr<eng::Label> SagaTitleLabel;
    eng::RefPtr<eng::Sprite> SagaTitleGlow, SagaBackGlow, SagaNextGlow;
    eng::RefPtr<eng::Sprite> ScreenShade, SagaListBack;
    eng::RefPtr<eng::ListView> SagaList;
    std::vector<eng::RefPtr<eng::Button>> SagaListButtons;
    std::vector<eng::RefPtr<eng::Sprite>> SagaHighlights;
    std::vector<eng::RefPtr<eng::MenuItemImage>> MapButtons;
    std::vector<eng::RefPtr<eng::Sprite>> MapStars;
    std::vector<eng::RefPtr<eng::Label>> MapNameLabels;
    eng::RefPtr<eng::Sprite> MapMarker, MapMarker2, MapSelectFrame;

    // the map detail panel
    eng::RefPtr<eng::Sprite> DetailShade, DetailBack, DetailInfo1, DetailInfo2, DetailInfo3;
    eng::RefPtr<eng::Sprite> DetailMapPicture, DetailStars;
    eng::RefPtr<eng::Label> StageCaption, StageLabel, MissionCaption, MissionLabel, MissionLabel2;
    eng::RefPtr<eng::Label> RequireCaption, NeedLabel, EnergyCostLabel, HeroNeedLabel, RewardCaption;
    eng::RefPtr<eng::Sprite> EnergyCostIcon;
    eng::RefPtr<eng::Sprite> RewardCoinsIcon, RewardCardIcon, RewardGemsIcon, RewardGemsIcon2;
    eng::RefPtr<eng::Label> RewardCoinsLabel, RewardCardLabel, RewardGemsLabel, RewardGemsLabel2;
    eng::RefPtr<eng::Label> FirstWinLabel, FirstWinLabel2;
    eng::RefPtr<eng::Label> EasyLabel, NormalLabel, HardLabel;
    eng::RefPtr<eng::MenuItemImage> BattleButton, EasyButton, NormalButton, HardButton;
    eng::RefPtr<eng::Sprite> BattleGlow, HeroesBack, DifficultyWarning;
    eng::RefPtr<eng::Label> HeroesCaption, ChangeLabel1, ChangeLabel2;
    eng::RefPtr<eng::MenuItemImage> Hero1Button, Hero2Button, ChangeHeroButton, CloseDetailButton;

    // the hero panel
    eng::RefPtr<eng::Sprite> HeroPanelBack, HeroPanelTitleBack, HeroCardBarBack, HeroLevelStar;
    eng::RefPtr<eng::Label> HeroPanelTitle, HeroNameLabel, HeroLevelLabel, HeroCardLabel;
    eng::RefPtr<eng::PageView> HeroCards;
    eng::RefPtr<eng::ProgressBar> HeroCardBar, HeroCardBarFull;
    std::array<eng::RefPtr<eng::Sprite>, 4> StatFields;
    std::array<eng::RefPtr<eng::Label>, 4> StatCaptions, StatLabels, StatGrowLabels;
    eng::RefPtr<eng::MenuItemImage> DetailHeroButton, SelectHeroButton, BackHeroButton;
    eng::RefPtr<eng::Label> DetailHeroLabel, SelectHeroLabel, BackHeroLabel;
    std::vector<eng::RefPtr<eng::Button>> HeroCardButtons;
    std::vector<eng::RefPtr<eng::Sprite>> HeroCardMarks, HeroUsedMarks;

    // the event tutorial (built only while it is pending)
    eng::RefPtr<eng::Sprite> TutorialShade, TutorialBox, TutorialEvent, TutorialEventPulse, TutorialHand;
    eng::RefPtr<eng::Label> TutorialText;

private:
    // The hold EnableButton(false) takes on the screen's buttons.
    static constexpr const char* kLockHold = "EnableButton";

    // set-up
    void ReadDatabase();
    void ChooseSaga();
    void StartIntro();
    void EntranceIn();
    void EntranceTutorial();
    void EndTutorial();
    void BindTimers();
    void EventOpened();
    // map nodes
    bool HasNode(int node) const;  // the shown saga has a row for it
    const DataMap* GateMap() const;  // the shown saga's first map
    int MapOfNode(int node) const;   // the ID of a story node's map in the shown saga
    void SetMapButtons(bool enabled);
    void SetScreenButtons(bool enabled);  // CloseButton, EnergyBarButton, SagaTitleButton, MapButtons
    void SetArrows(bool enabled);        // each saga arrow that is visible
    void ShowHighlight(int sagaIndex);
    // The rebuild 1.5 s after a saga change began; `settled` 2 s after that.
    void ChangeSagaLater(std::function<void()> settled);
    void CloseSagaList();
    void PageSaga(int step, eng::MenuItemImage* arrow);
    // the panel
    void MapClick(int node);
    void ShowDetailContents();
    void ShowDetailNodes(bool show);
    void SetRewardOpacity(int opacity);
    void SelectLevel(int level, eng::MenuItemImage* button, eng::Label* label);
    void PaintHeroSlots();
    void Notify(const std::string& text, float scaleX);
    // hero slots
    void HeroSelect(int slot);
    // The hero panel's own nodes shown, or hidden (its buttons enabled only while shown).
    void SetHeroPanel(bool show);
    const std::string& Team(int slot) const { return ListTeam[slot]; }
    // groups of nodes
    using Nodes = std::vector<eng::Node*>;
    static void SetVisible(const Nodes& nodes, bool visible);
    Nodes PanelMiddle() const;     // the middle of the map panel, which gives way to the hero panel
    Nodes RewardNodes() const;     // the preview's icons and labels and both first-win tags
    Nodes LevelNodes() const;      // the three difficulty buttons and their labels
    Nodes HeroPanelNodes() const;  // every node of the hero panel but its card bars
    // design scales and places
    eng::Action* ScaleTo(double seconds, float sx, float sy) const;
    eng::Action* ScaleTo(double seconds, float s) const { return ScaleTo(seconds, s, s); }
    eng::Action* Pulse(float from, float toX, float toY, double seconds) const;
    void Place(eng::Node* node, float dx, float dy) const;
    void SetScale(eng::Node* node, float sx, float sy) const;

    eng::RefPtr<eng::TouchListener> touches_;
    bool nodesArriving_ = false;       // ShowMap(true) is bringing the nodes in
    eng::RefPtr<eng::Action> nodesInWait_;  // the title's wait for them
    bool eventRebuildPending_ = false; // the event games opened while the nodes were moving
};
