#include "screens/map/Maps.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/KitNodes.h"
#include "kit/ScreenId.h"
#include "rules/LevelRules.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

eng::Scene* Maps::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (Maps* layer = create()) scene->addChild(layer);
    return scene;
}

Maps* Maps::create() { return eng::makeAutoreleased<Maps>(); }

Maps::Maps() : Kit(this, TimerScreen::Screen::Map) {}

Maps::~Maps() = default;

// ---------------------------------------------------------------- set-up

bool Maps::init() {
    if (!eng::Layer::init()) return false;
    setName("Maps");
    const eng::Store& store = eng::Engine::get().store();
    IsMusicOn = store.getBool(kUserMusic);
    Tutorial = store.getInteger(kUserTutorial);
    TutEvent = store.getInteger(kUserTutEvent);
    LastHero = store.getString(kUserLastHero);
    LastMap = store.getInteger(kUserLastMap);
    UserGems = store.getInteger(kUserGems);
    UserCoins = store.getInteger(kUserCoins);
    ModeGame = store.getInteger(kUserModeGame);
    GameLevel = store.getInteger(kUserGameLevel);
    ReadDatabase();
    ChooseSaga();

    MapBackground = KitNodes::Image(this, {"MapBackground", {0, 0}, {1.8f, 1.53f}, 0},
                                    MapRules::SagaAt(SagaIndex).Background, Kit.Design());
    MapBackground->setOpacity(0);
    CreateMenu();
    CreateMessage();
    BindTimers();
    CheckLogChest();
    // Nothing else ever asks for the event tutorial: the first visit with the event games open
    // does, and it shows once map 4 is open.
    if (IsEventOpen && !store.has(kUserTutEvent)) {
        TutEvent = 1;
        eng::Engine::get().store().setInteger(kUserTutEvent, TutEvent);
    }
    GetSortMap();
    ChangeSaga();
    if (MapRules::IsMapOpen(ListDataMap, kTutorialMap) && TutEvent > 0) CreateTutorial();
    StartIntro();
    Kit.Lock.ComeIn(CloseButton, CloseButton->runAction(eng::Sequence::create(
                                     eng::DelayTime::create(0.5),
                                     eng::MoveTo::create(0.1, Kit.Design().FromCentre(630, 340)))));
    scheduleUpdate();
    return true;
}

void Maps::ReadDatabase() {
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {
        ListDataMap = db->GetDataMap();
        ListDataHero = db->GetDataHero();
        ListTeam = db->GetData2Player();
        PlayerLevel = LevelRules::PlayerLevel(ListDataHero, PlayerLevel);
        db->CloseDB();
    }
    // Without the row the team has two empty slots.
    ListTeam.resize(2, kNoHero);
}

void Maps::ChooseSaga() {
    SagaIndex = MapRules::SagaIndex(LastMap);
    SagaCode = MapRules::SagaAt(SagaIndex).Code;
    MapIndex = std::max(0, MapRules::MapPosition(LastMap));  // ChangeSaga keeps it to the nodes
    IsDetailOpen = false;
    IsSagaMoving = false;
}

void Maps::StartIntro() {
    using namespace eng;
    Action* intro = MapBackground->runAction(
        Sequence::create(Spawn::create(FadeIn::create(0.5), ScaleTo(0.5, 1.0f, 0.85f)),
                         CallFunc::create([this] { EntranceIn(); }), DelayTime::create(0.3),
                         CallFunc::create([this] { EntranceTutorial(); })));
    // The arrows already show, transparent, until the intro fades them in.
    for (MenuItemImage* arrow : {SagaNextButton.get(), SagaBackButton.get()}) Kit.Lock.ComeInAfter(arrow, intro);
}

// The top bar, the title, the arrows and the banner strip come in, then the map nodes.
void Maps::EntranceIn() {
    using namespace eng;
    // Each button takes presses once it is in (the title once the nodes are, ShowMap).
    for (MenuItemImage* arrow : {SagaNextButton.get(), SagaBackButton.get()})
        Kit.Lock.ComeIn(arrow, arrow->runAction(FadeIn::create(0.2)));
    Kit.ComeIn([this] { SetEnergy(); });
    BannerBack->runAction(
        Sequence::create(FadeIn::create(0.2), MoveTo::create(0.1, Kit.Design().FromCentre(0, -354))));
    SagaTitleLabel->runAction(FadeIn::create(0.2));
    SagaTitleButton->setVisible(true);
    Kit.Lock.ComeIn(SagaTitleButton, SagaTitleButton->runAction(FadeIn::create(0.2)));
    SagaTitleGlow->setVisible(true);
    Kit.Lock.Set(SagaTitleButton, true);
    for (Sprite* glow : {SagaTitleGlow.get(), SagaNextGlow.get(), SagaBackGlow.get()})
        glow->runAction(Pulse(1, 1.07f, 1.4f, 1.2));
    ShowMap(true, 0);
    SetEnergy();
}

// ---------------------------------------------------------------- entry and exit

void Maps::onEnter() {
    eng::Layer::onEnter();
    eng::TouchListener* touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    touches->onTouchMoved = [this](eng::Touch* t) { onTouchMoved(t); };
    touches->onTouchEnded = [this](eng::Touch* t) { onTouchEnded(t); };
    touches_ = touches;
    eng::Engine::get().events().addTouchListener(touches, this);
    Kit.BannerRule();
    Kit.ListenForBackKey();
}

void Maps::onExit() {
    removeAllChildren();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}

// ---------------------------------------------------------------- timekeeping

void Maps::update(float dt) { Kit.Update(dt); }

void Maps::BindTimers() {
    Kit.BindTimers(Timekeeping);
    TimerScreen::Hooks& hooks = Timekeeping.hooks;
    hooks.ShowMessage = [this](bool show) {
        IsRewardMessage = true;
        IsInfoMessage = false;
        ShowMessage(show);
    };
    hooks.ShowEventTime = [this](const std::string& time) { MapNameLabels[kEventNode]->setString(time); };
    hooks.EventOpened = [this] { EventOpened(); };
    hooks.CaughtUp = [this] {
        const bool opened = !IsEventOpen && Timers.EventTime <= 0;
        IsEventOpen = Timers.EventTime <= 0;
        // The set-up's own catch-up comes before the saga is built; a later one (after the
        // background) may find the cooldown over.
        if (opened && SagaBuilt) EventOpened();
    };
}

// The event countdown is over: the event node opens, by one rebuild of the saga. While the nodes
// are moving the rebuild waits for them.
void Maps::EventOpened() {
    IsEventOpen = true;
    if (IsSagaMoving || nodesArriving_) {
        eventRebuildPending_ = true;
        return;
    }
    ChangeSaga();
}

void Maps::CheckLogChest() { Timekeeping.CheckLogChest(); }

void Maps::SetEnergy() { Timekeeping.SetEnergy(); }

void Maps::SaveData() { Timers.SaveData(true); }

std::string Maps::CalculatorTime(float seconds) { return StoredTimers::CalculatorTime(seconds); }

// ---------------------------------------------------------------- the back button

void Maps::BackClick() {
    EffectBtClick(CloseButton, false);
    if (eng::Engine::get().store().getBool(kUserShowAd) && Tutorial == 0) AdmobHelper::hideBannerBotAd();
    Kit.PlayEffect("BtClose.mp3");
    GoToScreen(ScreenId::Home);
}

// ---------------------------------------------------------------- design scales and places

eng::Action* Maps::ScaleTo(double seconds, float sx, float sy) const {
    return eng::ScaleTo::create(seconds, Kit.Design().ScaleX(sx), Kit.Design().ScaleY(sy));
}

// Jumps to `from` at full opacity, then grows to (toX, toY) while fading out; again and again.
eng::Action* Maps::Pulse(float from, float toX, float toY, double seconds) const {
    using namespace eng;
    return RepeatForever::create(Sequence::create(Spawn::create(ScaleTo(0.001, from), FadeTo::create(0.001, 255)),
                                                  Spawn::create(ScaleTo(seconds, toX, toY), FadeOut::create(seconds))));
}

void Maps::Place(eng::Node* node, float dx, float dy) const { KitNodes::Place(node, {dx, dy}, Kit.Design()); }

void Maps::SetScale(eng::Node* node, float sx, float sy) const { Kit.Design().SetScale(node, sx, sy); }
