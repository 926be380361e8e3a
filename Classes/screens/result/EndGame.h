#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "kit/ScreenKit.h"
#include "rules/FightRewards.h"
#include "records/DataHero.h"
#include "records/DataItem.h"
#include "records/DataMap.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace eng {
class Action;
class CallFunc;
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
struct Touch;
}  // namespace eng

// The result screen after every fight: on the saga's background the ribbon, the title and the
// stars drop in, the fight's rewards are credited at once and then revealed card by card (two
// touches skip), and the back cross, the replay and the double-reward buttons appear.
//
// One class over four files: EndGame.cpp (set-up, layout, entry, exit, the per-frame update),
// EndGameRewards.cpp (what the fight pays and its writing), EndGameReveal.cpp (the opening, the
// stars and the cards), EndGameButtons.cpp (back, replay, double, the message box).
class EndGame : public eng::Layer {
public:
    // Every reward one fight can pay gets a card (FightRewards::kMaxCards).
    static constexpr int kCards = FightRewards::kMaxCards;
    static constexpr int kStars = 3;
    // The hold the double's video keeps on the back, replay and double buttons while it plays.
    static constexpr const char* kDoubleVideoHold = "DoubleVideo";

    // A new scene holding one result screen; the scene alone when the set-up fails.
    static eng::Scene* createScene();
    static EndGame* create();

    EndGame();
    ~EndGame() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // ---- set-up and layout (EndGame.cpp)
    void CreateMenu();
    void CheckLogChest() { Timekeeping.CheckLogChest(); }

    // ---- rewards (EndGameRewards.cpp)
    // Credits everything the fight pays, in one unit of work, and fills the reward cards.
    void ChangeDrop();
    int RandomIdHero(const std::string& chestKind, int cardLevel);
    // A new item of that colour and star in a drawn slot ("Gloves" during the first fight's
    // tutorial), stored as a new row.
    DataItem CreateItem(const std::string& itemLv, int itemStar);

    // ---- the reveal (EndGameReveal.cpp)
    void EffectEndGame();
    void ChangePostionStar(int n);
    void ChangeUpMapStar();
    void EffectItem(int i);
    void PastReward();
    // Design offset from the centre of card i's place among RewardCount cards.
    eng::Vec2 GetPostionReward(int i) const;
    static eng::Vec2 GetPostionReward(int i, int count);
    bool onTouchBegan(eng::Touch* touch);

    // ---- leaving, replay and double reward (EndGameButtons.cpp)
    void BackClick();
    void ReplayClick();
    void DoubleClick();
    // The fight's coins paid once more, saved at once (with the double reward's inbox emptied);
    // false when that cannot be kept: nothing is paid and the banner says why.
    bool DoubleReward();

    // ---- the screen kit
    void EffectBtClick(eng::MenuItemImage* button, bool enable) { Kit.EffectBtClick(button, enable); }
    void ShowMessage(bool show) { Kit.ShowMessage(show); }
    void OkMessClick();
    void CancelMessClick() { Kit.CancelMessClick(); }
    void CloseMessClick() { Kit.CloseMessClick(); }
    void ShowNotify(bool show) { Kit.ShowNotify(show); }
    // The banner's line, shown with its sound.
    void Notify(const std::string& text);

    // ---- stored values read at set-up
    bool IsMusicOn = false;
    int TutorialStep = 0;
    std::string LastHero;
    int LastMap = 0;
    int UserGems = 0;
    int UserCoins = 0;
    int UserPoints = 0;
    int UserSkillPoints = 0;
    int ModeGame = 0;
    int GameLevel = 0;
    int WinGame = 0;
    float EventTime = 0;
    // The coins picked up in an event fight (kUserEventCoins); 0 after a story fight, which picks
    // up none.
    int CoinReward = 0;
    std::vector<DataMap> ListDataMap;
    std::vector<DataHero> ListDataHero;
    std::vector<std::string> ListTeam;
    int PlayerLevel = 0;
    int SagaIndex = 0;
    int MapPosition = 0;
    DataItem NewItem;

    // ---- what the fight paid
    FightRewards::Result Rewards;
    int RewardCoins = 0;
    int RewardHeroCards = 0;
    int RewardPoints = 0;
    int RewardSkillPoints = 0;
    int CardLevel = 0;
    int NextCard = 0;
    int RewardCount = 0;
    bool StarRaised = false;
    bool RewardsStored = false;  // the database unit opened and took the rows

    // ---- the reveal and the buttons
    bool RevealRunning = false;
    bool RevealDone = false;
    int TapCount = 0;
    bool DoubleAsked = false;

    // ---- nodes
    eng::RefPtr<eng::Sprite> Background;
    eng::RefPtr<eng::Menu> ButtonMenu;
    eng::RefPtr<eng::Menu> MessageMenu;
    eng::RefPtr<eng::MenuItemImage> BackButton;
    eng::RefPtr<eng::MenuItemImage> DoubleButton;
    eng::RefPtr<eng::Sprite> DoubleRipple;
    eng::RefPtr<eng::Label> DoubleLabel;
    eng::RefPtr<eng::Sprite> VideoIcon;
    eng::RefPtr<eng::Sprite> DoubleCoinIcon;
    eng::RefPtr<eng::MenuItemImage> ReplayButton;
    eng::RefPtr<eng::Label> ReplayLabel;
    eng::RefPtr<eng::Sprite> DarkLayer;
    eng::RefPtr<eng::Sprite> PanelBar;
    eng::RefPtr<eng::Sprite> PanelBack;
    eng::RefPtr<eng::Sprite> PanelBack2;
    std::array<eng::RefPtr<eng::Sprite>, kCards> CardFlashes;
    eng::RefPtr<eng::Sprite> Ribbon;
    eng::RefPtr<eng::Sprite> Title;
    eng::RefPtr<eng::Sprite> TitleGlow;
    std::array<eng::RefPtr<eng::Sprite>, kStars> Stars;
    eng::RefPtr<eng::Sprite> NewStar;
    eng::RefPtr<eng::Sprite> NewStarGlow;
    eng::RefPtr<eng::Label> NewLevelLabel;
    std::array<eng::RefPtr<eng::Sprite>, kCards> RewardCards;
    eng::RefPtr<eng::Label> PlusLabel;
    std::array<eng::RefPtr<eng::Label>, kCards> RewardLabels;
    eng::RefPtr<eng::Label> SkipLabel;

    ScreenKit Kit;
    StoredTimers Timers;  // energy, chests, free chests and event time, as this screen keeps them
    TimerScreen Timekeeping;

private:
    // EndGame.cpp
    void ReadStoredValues();
    void ReadDatabase();
    void PickBackground();
    void BuildButtons();
    void BuildPanel();
    void BuildCards();
    void ScrollBand();
    // EndGameRewards.cpp
    void FillCards();
    void ShowDefeat();
    // EndGameReveal.cpp
    void TitleStep();
    void PanelStep();
    void RevealStep();
    void CardArrived(int i);
    void EndOfReveal();
    // EndGameButtons.cpp
    // The double-reward video asked for here has paid off (AdmobHelper::SetDoubleTaker): its coins
    // are paid as the reward comes in (or refused, with the banner saying why). False when no
    // video was asked for here: the reward then waits in its inbox, unpaid.
    bool TakeDouble(int waiting);

    // Actions in design units: a scale (sx, sy) and a move to an offset from the visible centre.
    eng::Action* ScaleTo(double t, float s) const { return ScaleTo(t, s, s); }
    eng::Action* ScaleTo(double t, float sx, float sy) const;
    eng::Action* MoveTo(double t, eng::Vec2 offset) const;
    // A call-back on another node that reaches this screen only while it is alive.
    eng::CallFunc* Step(std::function<void(EndGame&)> step);

    DesignLayout design_;
};
