// The shop screen's scene, its set-up in the game's order, the opening sequence, entry and exit,
// the touches its popups and overlays take, and its timekeeping.
#include "screens/shop/Shops.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "rules/LevelRules.h"
#include "rules/MapRules.h"
#include "rules/Split.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

eng::Scene* Shops::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (Shops* layer = create()) scene->addChild(layer);
    return scene;
}

Shops* Shops::create() { return eng::makeAutoreleased<Shops>(); }

Shops::Shops()
    : Timekeeping(TimerScreen::Screen::Shop, Timers),
      Kit(this, TimerScreen::Screen::Shop),
      design_(Kit.Design()) {
    Timekeeping.Countdowns.resize(2);  // the sales draw's and the chest levels'
}

Shops::~Shops() = default;

// ---------------------------------------------------------------- set-up

bool Shops::init() {
    using namespace eng;
    if (!Layer::init()) return false;
    setName("Shops");
    const Store& store = Engine::get().store();
    IsMusicOn = store.getBool(kUserMusic);
    Kit.SoundOn = Timekeeping.SoundOn = IsMusicOn;
    Tutorial = store.getInteger(kUserTutorial);
    LastMap = store.getInteger(kUserLastMap);
    UserSkillPoints = store.getInteger(kUserSkillPoints);
    UserPoints = store.getInteger(kUserPoints);
    UserGems = store.getInteger(kUserGems);
    UserCoins = store.getInteger(kUserCoins);
    ShopMode = store.getInteger(kUserShopMode);
    RefreshShopText = store.getString(kUserRefreshShop);
    Timers.EventTime = store.getFloat(kEventTime);
    TimeBuyPoint = store.getInteger(kUserTimeBuyPoint);
    TimeBuySkill = store.getInteger(kUserTimeBuySkill);
    RefreshChestDay = store.getInteger(kUserRefreshChest);
    ChestShopLevels = ShopChestRules::ReadLevels(store.getString(kUserChestShop));
    SalesIds.clear();
    SalesFlags.clear();
    ChestRewards.clear();
    ReadDatabase();

    StoryBg = Image("StoryBg", MapRules::SagaAt(MapRules::SagaIndex(LastMap)).Background, {0, 0}, {1.8f, 1.53f}, 0);
    StoryBg->setOpacity(0);
    BoxItemBg = Image("BoxItemBg", "BgBoxItem.png", {110, 2}, {1.27f, 1.12f}, 0);
    BoxItemBg->setOpacity(0);
    CheckRefreshShop();

    CreateMenu();
    CreateMessage();
    CreateShop();
    JoinLock();
    BindTimers();
    CheckLogChest();
    initialCatchUpDone_ = true;
    CheckRefreshChest();

    StoryBg->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.5), ScaleTo::create(0.5, design_.ScaleX(1), design_.ScaleY(0.85f))),
        CallFunc::create([this] { OpeningSequence(); })));
    Kit.Lock.ComeIn(BackButton, BackButton->runAction(Sequence::create(
                                    DelayTime::create(0.5), MoveTo::create(0.1, design_.FromCentre(630, 340)))));
    scheduleUpdate();
    return true;
}

void Shops::ReadDatabase() {
    ListDataMap.clear();
    ListDataHero.clear();
    PlayerLevel = 0;
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {
        ListDataMap = db->GetDataMap();
        ListDataHero = db->GetDataHero();
        PlayerLevel = LevelRules::PlayerLevel(ListDataHero, 0);
        db->CloseDB();
    }
}

// The frame fades and slides in, the tab column comes in and the requested page opens.
void Shops::OpeningSequence() {
    using namespace eng;
    BoxItemBg->runAction(FadeIn::create(0.2));
    Kit.ComeIn();
    BannerBg->runAction(Sequence::create(FadeIn::create(0.2), MoveTo::create(0.1, design_.FromCentre(0, -354))));
    ShowShopMenu(true);
    switch (ShopMode) {
        case 0: ShowSalesShop(true); break;
        case 3:
        case 4:
        case 5:
            ShowPointsShop(true);
            ChangeDetailShop(ShopMode - 3);
            break;
        case 6: ShowPointsShop(true); break;
        default: break;  // no page until a tab is pressed
    }
}

void Shops::JoinLock() {
    ButtonLock& lock = Kit.Lock;
    lock.Add(BackButton);
    for (eng::MenuItemImage* tab : {SalesTabButton.get(), PointsTabButton.get(), ChestsTabButton.get()}) lock.Add(tab);
    lock.Add(RefreshButton, ButtonLock::WhileVisible(RefreshButton));
    for (auto& b : PointsOfferButtons) lock.Add(b);
    for (auto& b : ChestButtons) lock.Add(b);
}

// ---------------------------------------------------------------- entry and exit

void Shops::onEnter() {
    using namespace eng;
    Layer::onEnter();
    TouchListener* touches = TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    Engine::get().events().addTouchListener(touches, this);
    Kit.BannerRule();
    Kit.ListenForBackKey();
}

void Shops::onExit() {
    removeAllChildren();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}

// A touch that no button took: it closes the add-energy popup (outside it), a bought display, the
// revealed chest opening, or opens the waiting chest.
bool Shops::onTouchBegan(eng::Touch* touch) {
    if (IsAddShopShown()) Kit.Popup.CloseIfOutside(touch->location);
    if (IsBuySuccessShown) {
        if (IsBuyItemShown) ShowBuyItemSuccess(false);
        else ShowBuySuccess(false);
    }
    if (IsCollectDone) EffectEndOpenChest();
    if (IsChestWaiting) OpenChestTouch();
    return true;
}

// ---------------------------------------------------------------- timekeeping

void Shops::update(float dt) { Kit.Update(dt); }

void Shops::BindTimers() {
    Kit.BindTimers(Timekeeping);
    TimerScreen::Hooks& hooks = Timekeeping.hooks;
    hooks.ShowMessage = [this](bool show) {
        if (show) SetMessageMode(MessageMode::EnergyReward);
        ShowMessage(show);
    };
    hooks.MayTakeEnergy = [this] { return RewardMayOpen(); };
    // After the background the two daily checks run again: the clock moved on while their
    // countdowns stood still.
    hooks.CaughtUp = [this] {
        if (!initialCatchUpDone_) return;
        CheckRefreshShop();
        CheckRefreshChest();
    };
    TimerScreen::Countdown& sales = Timekeeping.Countdowns[kSalesCountdown];
    sales.ShowText = [this](const std::string& time) { TimeRefreshShopLabel->setString(time); };
    sales.Refresh = [this] { CheckRefreshShop(); };
    TimerScreen::Countdown& chests = Timekeeping.Countdowns[kChestCountdown];
    chests.ShowText = [this](const std::string& time) { TimeRefreshChestLabel->setString(time); };
    chests.Refresh = [this] { CheckRefreshChest(); };
}

bool Shops::RewardMayOpen() const {
    for (const std::string& hold : Kit.Lock.HoldNames())
        if (hold != AddEnergyPopup::kVideoHold) return false;
    return true;
}

std::vector<std::string> Shops::split(const std::string& text, char separator) { return ::split(text, separator); }

// ---------------------------------------------------------------- small helpers

RangeDraw Shops::Draw() const {
    return [](int lo, int hi) { return eng::Engine::get().random().rangeInt(lo, hi); };
}

void Shops::Place(eng::Node* node, eng::Vec2 offset) const { KitNodes::Place(node, offset, design_); }

// Moves are relative: a slide left running would go on adding its way from the shown place to the
// waiting one, and a page opened again would come to rest that far off.
void Shops::PutAway(eng::Node* node, eng::Vec2 hidden) const {
    node->stopAllActions();
    node->setVisible(false);
    node->setOpacity(0);
    Place(node, hidden);
}

// Two slides at once would add up: a page shown again while it still slides in (the bought offer's
// display closed just after a tab press) went past its places by the rest of the first.
eng::Action* Shops::SlideIn(eng::Node* node, eng::Action* slide) {
    node->stopAllActions();
    return node->runAction(slide);
}

void Shops::DesignScale(eng::Node* node, float sx, float sy) const { design_.SetScale(node, sx, sy); }

eng::Sprite* Shops::Image(const std::string& name, const std::string& image, eng::Vec2 at, eng::Vec2 scale, int z) {
    return KitNodes::Image(this, {name.c_str(), at, scale, z}, image, design_);
}

eng::Label* Shops::Text(const std::string& name, const std::string& font, const std::string& text, eng::Vec2 at,
                        eng::Vec2 scale, int z, eng::Vec2 anchor) {
    return KitNodes::Text(this, {name.c_str(), at, scale, z}, font, text, anchor, design_);
}

eng::MenuItemImage* Shops::MenuButton(eng::Menu* menu, const std::string& name, const std::string& image,
                                      eng::Vec2 at, eng::Vec2 scale, std::function<void()> press) {
    return KitNodes::Button(menu, {name.c_str(), at, scale, 0}, image, std::move(press), design_);
}
