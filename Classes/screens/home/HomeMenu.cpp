/*
 * Builds the home screen and decides what a touch outside its buttons does. init reads the stored
 * settings, then maps and heroes from the database, and only then creates the nodes, since
 * background, tutorial and level depend on those values. Once the nodes exist the buttons join the
 * lock, the timers are bound and the per-frame update starts. The touch handler follows the chest
 * reveal through flags and a stage number shared with the effect methods. The small helpers at the
 * end supply random draws and turn design coordinates into node positions and scales.
 */
#include "screens/home/HomeMenu.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "rules/ItemRules.h"
#include "rules/LevelRules.h"
#include "save/Database.h"
#include "save/ItemMaker.h"
#include "save/StoredKeys.h"

// The scene is returned even when the layer could not be created; it is then empty.
eng::Scene* HomeMenu::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (HomeMenu* layer = create()) scene->addChild(layer);
    return scene;
}

HomeMenu* HomeMenu::create() { return eng::makeAutoreleased<HomeMenu>(); }

HomeMenu::HomeMenu()
    : Timekeeping(TimerScreen::Screen::Home, Timers),
      Kit(this, TimerScreen::Screen::Home),
      design_(DesignLayout::Current()) {}

HomeMenu::~HomeMenu() = default;

bool HomeMenu::init() {
    using namespace eng;
    if (!Layer::init()) return false;
    setName("HomeMenu");
    Store& store = Engine::get().store();
    IsMusicOn = store.getBool(kUserMusic);
    TutChest = store.getInteger(kUserTutChest);
    WinChest = store.getInteger(kUserWinChest);
    LastHero = store.getString(kUserLastHero);
    LastMap = store.getInteger(kUserLastMap);
    UserGems = store.getInteger(kUserGems);
    UserCoins = store.getInteger(kUserCoins);
    EventTime = store.getFloat(kEventTime);
    MissionProcess = store.getInteger(kMissionProcess);
    // The kit and the timekeeping each hold a sound flag of their own, so both are set along with
    // IsMusicOn.
    Kit.SoundOn = Timekeeping.SoundOn = IsMusicOn;

    ChestRewards.clear();
    ListDataMap.clear();
    ListDataHero.clear();
    Timers.ChestUnlocking = StoredTimers::kNoChest;
    Timers.FreeChests = 0;
    // The level used when the database does not open. The maps and heroes then stay empty and the
    // screen is still built.
    PlayerLevel = 1;
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {
        ListDataMap = db->GetDataMap();
        ListDataHero = db->GetDataHero();
        PlayerLevel = LevelRules::PlayerLevel(ListDataHero, PlayerLevel);
        db->CloseDB();
    }

    HomeBackground = Sprite::create(BackgroundFor(LastMap));
    HomeBackground->setName("HomeBackground");
    HomeBackground->setPosition(design_.Centre());
    DesignScale(HomeBackground, 1.8f, 1.53f);
    addChild(HomeBackground, 0);
    HomeBackground->setOpacity(0);

    CreateMenu();
    CreateMessage();
    CreateMission();
    // Any value but 0 means that the chest tutorial is still to be shown.
    if (TutChest != 0) CreateTutorial();
    // Comes after the Create calls because it hands over the button pointers as they are at this
    // moment.
    JoinLock();
    BindTimers();
    CheckLogChest();
    CheckRefreshMission();
    ShowHome(true);
    // From here on update is called each frame and passes the time on to the kit.
    scheduleUpdate();
    return true;
}

void HomeMenu::onEnter() {
    using namespace eng;
    Layer::onEnter();
    TouchListener* touches = TouchListener::create();
    // onTouchBegan returns true for each touch it gets, so with swallowing on, no touch goes on to
    // listeners behind this one.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    Engine::get().events().addTouchListener(touches, this);
    Kit.BannerRule();
    Kit.ListenForBackKey();
}

// The children go before the purge, so that they no longer hold on to cached data when it is
// cleared.
void HomeMenu::onExit() {
    removeAllChildren();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}

void HomeMenu::update(float dt) { Kit.Update(dt); }

// Touches that no enabled button claimed: they close the add-energy popup, drive the chest reveal
// and close the detail popup and the mission note.
bool HomeMenu::onTouchBegan(eng::Touch* touch) {
    Kit.Popup.CloseIfOutside(touch->location);
    // A tap that starts a skip also counts once toward putting the skipped card away.
    if (CanSkipReveal && RevealStage == 0 && SkipTapCount++ >= 1) EffectSkipChest();
    // The counter is compared before it rises: from 0 the first tap only counts and the second one
    // acts.
    if (CanEndSkip && RevealStage == 0 && SkipTapCount++ >= 1) EffectEndSkipChest();
    // The order matters: a finished reveal is closed before its stage number is looked at, and the
    // detail popup reacts only when no reveal is under way.
    if (RevealDone) {
        EffectEndOpenChest();
    } else if (RevealStage >= 1) {
        EffectRewardChest();
    } else if (IsDetailShown && TutChest == 0 && !Kit.Lock.Holds(kSpeedVideoHold)) {
        // Reached only outside the chest tutorial and while no speed-up video holds the lock; in
        // those cases the popup stays open.
        IsDetailShown = false;
        ShowDetailChest(false);
    }
    // Stands apart from the chain above, so one touch can close the detail popup and the mission
    // note together.
    if (IsMissionSuccessShown) ShowMissionSuccess(false);
    return true;
}

// Puts the chest slots and the main buttons under one lock, so they can be held and released
// together.
void HomeMenu::JoinLock() {
    ButtonLock& lock = Kit.Lock;
    for (auto& b : ChestSlotButtons) lock.Add(b);
    for (eng::MenuItemImage* b : {StoryButton.get(), MissionButton.get(), HeroesButton.get(), ItemsButton.get(),
                                  ShopButton.get(), RewardButton.get(), ChannelButton.get(), VolumeButton.get(),
                                  FreeBoxButton.get(), VictoryBoxButton.get()})
        lock.Add(b);
}

void HomeMenu::CheckLogChest() { Timekeeping.CheckLogChest(); }

std::string HomeMenu::CalculatorTime(float seconds) { return StoredTimers::CalculatorTime(seconds); }

// Each named range spans eleven maps: 33 still gives New York and 34 already the ninja picture.
// Numbers below 12 or above 55 fall through to the China picture.
std::string HomeMenu::BackgroundFor(int lastMap) {
    if (lastMap >= 12 && lastMap <= 22) return "LasvegasStory.jpg";
    if (lastMap >= 23 && lastMap <= 33) return "NewYorkStory.jpg";
    if (lastMap >= 34 && lastMap <= 44) return "NinjaStory.jpg";
    if (lastMap >= 45 && lastMap <= 55) return "CenterCityStory.jpg";
    return "ChinaStory.jpg";
}

// While TutChest is 1 the slot is fixed to armor; otherwise it is drawn at random. Level and star
// come from the caller in both cases.
DataItem HomeMenu::CreateItem(const std::string& itemLv, int itemStar) {
    return ItemMaker::CreateItem(itemLv, itemStar, TutChest == 1 ? "Armor" : ItemRules::DrawSlot(Draw()));
}

// The returned function captures nothing of the screen and asks the engine's generator at each
// call, so it can outlive this object.
RangeDraw HomeMenu::Draw() const {
    return [](int lo, int hi) { return eng::Engine::get().random().rangeInt(lo, hi); };
}

// Takes an offset from the centre of the design, while PlaceAt takes a design point; the same
// numbers give different places.
void HomeMenu::Place(eng::Node* node, float dx, float dy) const { node->setPosition(design_.FromCentre(dx, dy)); }

void HomeMenu::PlaceAt(eng::Node* node, float x, float y) const { node->setPosition(design_.Point(x, y)); }

void HomeMenu::DesignScale(eng::Node* node, float sx, float sy) const { design_.SetScale(node, sx, sy); }
