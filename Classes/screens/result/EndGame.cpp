/*
 * Builds the result screen shown after a game and runs its frame. init() first reads the stored
 * values and the map and hero tables, then makes the background, buttons, panel and cards, and
 * only then starts the effects. Nodes meant to appear later are built hidden, transparent or at
 * zero scale. From there update() drives the timers, the end of the reveal and the moving band.
 * Positions are offsets from the screen's centre in design units, turned into screen values
 * through design_. onEnter() hands out a callback into this object and onExit() takes it back, so
 * the two must stay paired.
 */
#include "screens/result/EndGame.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "rules/LevelRules.h"
#include "rules/MapRules.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

namespace {

constexpr const char* kYellowFont = "fonts/YellowFont.fnt";
constexpr const char* kGreenFont = "fonts/GreenFont.fnt";
constexpr const char* kGrayFont = "fonts/GrayFont.fnt";

// The saga backgrounds, the boss map's own, and the one for a map outside the sagas.
struct SagaBackground {
    const char* Picture;
    const char* BossPicture;
};
// Indexed by SagaIndex, so the rows must keep the order of the sagas in MapRules. A row left out
// would still compile and leave null picture names for the last saga.
constexpr SagaBackground kBackgrounds[MapRules::kSagas] = {
    {"Map_ChinaTown.jpg", "Map_ChinaTown_Boss.jpg"},   {"Map_Lasvegas.jpg", "Map_Lasvegas_Boss.jpg"},
    {"Map_NewYork.jpg", "Map_NewYork_Boss.jpg"},       {"Map_NinjaVilla.jpg", "Map_NinjaVilla_Boss.jpg"},
    {"Map_CenterCity.jpg", "Map_CenterCity_Boss.jpg"},
};
constexpr const char* kNoSagaBackground = "ChinaStory.jpg";

// The cards' build pictures, stand-ins until the rewards set theirs.
constexpr const char* kCardPictures[EndGame::kCards] = {"CoinsSmall.png",  "CardHero.png",     "CardPoint.png",
                                                        "CardSkill.png",   "BronzeChest.png",  "Gloves1StarGold.png",
                                                        "CardPoint.png"};

// Every card is built on this one spot, and the captions and flashes likewise share theirs, so
// each set lies stacked until something moves it.
constexpr eng::Vec2 kCardStart{0, -50};
constexpr eng::Vec2 kCaptionStart{70, -110};
constexpr eng::Vec2 kFlashStart{0, -70};
// Not scaled by the frame time, so the band's speed follows the frame rate: 480 units a second at
// 60 frames, 240 at 30.
constexpr float kBandStep = 8;  // design units a frame

}  // namespace

// When create() gives null the scene is still returned, only without a layer, so a caller can't
// tell a failed start from the scene pointer.
eng::Scene* EndGame::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (EndGame* layer = create()) scene->addChild(layer);
    return scene;
}

EndGame* EndGame::create() { return eng::makeAutoreleased<EndGame>(); }

EndGame::EndGame()
    : Kit(this, TimerScreen::Screen::Result),
      Timekeeping(TimerScreen::Screen::Result, Timers),
      design_(DesignLayout::Current()) {}

EndGame::~EndGame() = default;

// scheduleUpdate() comes after CreateMenu() because ScrollBand() uses PanelBack2 without a null
// check: no frame may run before the panel exists.
bool EndGame::init() {
    if (!eng::Layer::init()) return false;
    setName("EndGame");
    ReadStoredValues();
    ReadDatabase();
    PickBackground();
    CreateMenu();
    CheckLogChest();
    ChangeDrop();
    EffectEndGame();
    scheduleUpdate();
    return true;
}

void EndGame::ReadStoredValues() {
    eng::Store& store = eng::Engine::get().store();
    IsMusicOn = store.getBool(kUserMusic);
    TutorialStep = store.getInteger(kUserTutorial);
    LastHero = store.getString(kUserLastHero);
    LastMap = store.getInteger(kUserLastMap);
    UserGems = store.getInteger(kUserGems);
    UserCoins = store.getInteger(kUserCoins);
    UserPoints = store.getInteger(kUserPoints);
    UserSkillPoints = store.getInteger(kUserSkillPoints);
    ModeGame = store.getInteger(kUserModeGame);
    GameLevel = store.getInteger(kUserGameLevel);
    WinGame = store.getInteger(kUserWinGame);
    EventTime = store.getFloat(kEventTime);
    // Event coins count only in modes above 10: mode 10 gives 0 whatever the store holds, mode 11
    // takes the stored amount.
    CoinReward = ModeGame > 10 ? store.getInteger(kUserEventCoins) : 0;
    // Only a video asked for on this screen doubles its coins: a reward left from before is void.
    store.setInteger(kUserDoubleReward, 0);
    // Kit and Timekeeping each keep a sound flag of their own, so a change to IsMusicOn has to be
    // copied to both.
    Kit.SoundOn = IsMusicOn;
    Timekeeping.SoundOn = IsMusicOn;
}

// The lists are emptied first, so a database that can't be opened leaves them empty instead of
// holding old rows. CloseDB() is called only after a successful open.
void EndGame::ReadDatabase() {
    ListDataMap.clear();
    ListDataHero.clear();
    ListTeam.clear();
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {
        ListDataMap = db->GetDataMap();
        ListDataHero = db->GetDataHero();
        ListTeam = db->GetData2Player();
        db->CloseDB();
    }
    // Worked out even when the open failed, in which case it gets an empty hero list.
    PlayerLevel = LevelRules::PlayerLevel(ListDataHero, 0);
}

void EndGame::PickBackground() {
    SagaIndex = MapRules::SagaIndex(LastMap);
    MapPosition = MapRules::MapPosition(LastMap);
    const char* picture = kNoSagaBackground;
    // SagaIndex is used as an array index only inside this check. A LastMap that is no map of the
    // sagas keeps the fallback picture and never touches kBackgrounds.
    if (MapRules::IsMap(LastMap)) {
        const SagaBackground& b = kBackgrounds[SagaIndex];
        picture = MapPosition == MapRules::kBossPosition ? b.BossPicture : b.Picture;
    }
    Background = KitNodes::Image(this, {"Background", {0, -80}, {1.8f, 1.8f}, 0}, picture, design_);
}

// ---------------------------------------------------------------- layout

void EndGame::CreateMenu() {
    // Has to come before Kit.CreateMessage(), which is handed the MessageMenu made here.
    BuildButtons();
    BuildPanel();
    BuildCards();
    Kit.CreateMessage(MessageMenu, {[this] { OkMessClick(); }, [this] { CancelMessClick(); },
                                    [this] { CloseMessClick(); }});
    Kit.BindTimers(Timekeeping);
}

void EndGame::BuildButtons() {
    ButtonMenu = eng::Menu::create();
    ButtonMenu->setName("ButtonMenu");
    addChild(ButtonMenu, 100);
    MessageMenu = eng::Menu::create();
    MessageMenu->setName("MessageMenu");
    // 1100 puts the message box's menu above everything else built here; the next highest is
    // PlusLabel at 500.
    addChild(MessageMenu, 1100);

    BackButton = KitNodes::Button(ButtonMenu, {"BackButton", {460, 150}, {1.2f, 1.2f}}, "CloseBt.png",
                                  [this] { BackClick(); }, design_);
    DoubleButton = KitNodes::Button(ButtonMenu, {"DoubleButton", {-260, -235}, {0.65f, 1.3f}}, "SpeedBt.png",
                                    [this] { DoubleClick(); }, design_);
    // Same picture, place and scale as DoubleButton, so it covers the button exactly. The ripple,
    // label and two icons are children of the screen, not of the button, so hiding or moving the
    // button leaves them where they are.
    DoubleRipple = KitNodes::Image(this, {"DoubleRipple", {-260, -235}, {0.65f, 1.3f}, 100}, "SpeedBt.png", design_);
    DoubleLabel = KitNodes::Text(this, {"DoubleLabel", {-255, -240}, {0.9f, 0.9f}, 100}, kGreenFont, "x2",
                                 KitNodes::kMiddle, design_);
    VideoIcon = KitNodes::Image(this, {"VideoIcon", {-315, -235}, {0.8f, 1.0f}, 100}, "IconVideo.png", design_);
    DoubleCoinIcon = KitNodes::Image(this, {"DoubleCoinIcon", {-195, -235}, {0.9f, 0.9f}, 100}, "CoinIcon.png", design_);
    ReplayButton = KitNodes::Button(ButtonMenu, {"ReplayButton", {260, -235}, {0.6f, 1.3f}}, "SpeedBt.png",
                                    [this] { ReplayClick(); }, design_);
    ReplayLabel = KitNodes::Text(this, {"ReplayLabel", {260, -240}, {0.75f, 0.75f}, 100}, kYellowFont, "Replay",
                                 KitNodes::kMiddle, design_);
    for (eng::MenuItemImage* b : {BackButton.get(), DoubleButton.get(), ReplayButton.get()}) {
        b->setVisible(false);
        b->setEnabled(false);
        // The message box holds them; when it has gone each one that shows is given back.
        Kit.Lock.Add(b, ButtonLock::WhileVisible(b));
    }
    // The casts give the braced list one element type; with sprites and labels mixed the loop
    // could not deduce it.
    for (eng::Node* n : {static_cast<eng::Node*>(DoubleRipple), static_cast<eng::Node*>(DoubleLabel),
                         static_cast<eng::Node*>(VideoIcon), static_cast<eng::Node*>(DoubleCoinIcon),
                         static_cast<eng::Node*>(ReplayLabel)})
        n->setVisible(false);
}

// Nodes are held back in up to three ways: not visible, opacity 0, scale 0. Whatever brings one in
// must undo each that was used: NewStarGlow needs all three, Ribbon only its opacity and scale.
void EndGame::BuildPanel() {
    // Black, as wide as the screen and a little higher than it.
    DarkLayer = eng::Sprite::create();
    DarkLayer->setName("DarkLayer");
    const eng::Size visible = design_.VisibleSize();
    DarkLayer->setTextureRect({0, 0, visible.width, visible.height * (1 + 20 / DesignLayout::kDesignHeight)});
    DarkLayer->setColor({0, 0, 0});
    DarkLayer->setPosition(design_.FromCentre(0, 0));
    design_.SetScale(DarkLayer, 1.2f, 1.2f);
    addChild(DarkLayer, 0);
    DarkLayer->setVisible(false);
    // 100 out of 255, about 39 percent, so the background still shows through once the layer is
    // made visible.
    DarkLayer->setOpacity(100);

    PanelBar = KitNodes::Image(this, {"PanelBar", {0, -40}, {1.0f, 0}, 10}, "BarDetailSelect.png", design_);
    PanelBack = KitNodes::Image(this, {"PanelBack", {0, -40}, {1.0f, 0}, 10}, "BgSet.png", design_);
    PanelBack->setVisible(false);
    // Starts one design width to the right of PanelBack, so that the two strips join up. Its
    // visibility is also the switch that ScrollBand() checks, so showing it sets the band moving.
    PanelBack2 = KitNodes::Image(this, {"PanelBack2", {DesignLayout::kDesignWidth, -40}, {1.0f, 1.1f}, 10},
                                 "BgSet.png", design_);
    PanelBack2->setVisible(false);
    for (int i = 0; i < kCards; ++i) {
        CardFlashes[i] = KitNodes::Image(this, {"", kFlashStart, {0, 0}, 10}, "EffectReward.png", design_);
        CardFlashes[i]->setName(eng::NodeNames::indexed("CardFlashes", i));
        CardFlashes[i]->setVisible(false);
        CardFlashes[i]->setOpacity(0);
    }
    Ribbon = KitNodes::Image(this, {"Ribbon", {0, 600}, {0, 0}, 80}, "RuyBangDo.png", design_);
    Ribbon->setOpacity(0);
    Title = KitNodes::Image(this, {"Title", {-5, 250}, {8, 8}, 100}, "VictoryText.png", design_);
    Title->setOpacity(0);
    TitleGlow = KitNodes::Image(this, {"TitleGlow", {-5, 250}, {1.5f, 1.5f}, 100}, "VictoryText.png", design_);
    TitleGlow->setOpacity(0);
    for (int i = 0; i < kStars; ++i) {
        Stars[i] = KitNodes::Image(this, {"", {0, 250}, {0, 0}, 90}, "StarIcon.png", design_);
        Stars[i]->setName(eng::NodeNames::indexed("Stars", i));
        Stars[i]->setVisible(false);
    }
    NewStar = KitNodes::Image(this, {"NewStar", {0, 0}, {10, 10}, 200}, "StarIcon.png", design_);
    NewStar->setVisible(false);
    NewStar->setOpacity(0);
    NewStarGlow = KitNodes::Image(this, {"NewStarGlow", {0, -20}, {0, 0}, 10}, "EffectReward.png", design_);
    NewStarGlow->setVisible(false);
    NewStarGlow->setOpacity(0);
    NewLevelLabel = KitNodes::Text(this, {"NewLevelLabel", {0, -150}, {0, 0}, 200}, kYellowFont, "New Level",
                                   KitNodes::kMiddle, design_);
    NewLevelLabel->setVisible(false);
}

void EndGame::BuildCards() {
    for (int i = 0; i < kCards; ++i) {
        // Each card lies 10 above the one before, and its caption gets the same order: card 3 and
        // its caption are both at 130. A later card therefore covers the captions of earlier ones.
        RewardCards[i] = KitNodes::Image(this, {"", kCardStart, {1, 1}, 100 + 10 * i}, kCardPictures[i], design_);
        RewardCards[i]->setName(eng::NodeNames::indexed("RewardCards", i));
        RewardCards[i]->setVisible(false);
        RewardCards[i]->setOpacity(0);
    }
    PlusLabel = KitNodes::Text(this, {"PlusLabel", {70, -130}, {0.925f, 0.85f}, 500}, kGreenFont, "",
                               KitNodes::kMiddleRight, design_);
    PlusLabel->setVisible(false);
    for (int i = 0; i < kCards; ++i) {
        RewardLabels[i] = KitNodes::Text(this, {"", kCaptionStart, {0, 0}, 100 + 10 * i}, kYellowFont, "x10",
                                         KitNodes::kMiddleRight, design_);
        RewardLabels[i]->setName(eng::NodeNames::indexed("RewardLabels", i));
        RewardLabels[i]->setOpacity(0);
    }
    SkipLabel = KitNodes::Text(this, {"SkipLabel", {660, -190}, {0.6f, 0.6f}, 150}, kGrayFont,
                               "<<Double Tap To Skip>>", KitNodes::kMiddleRight, design_);
    SkipLabel->setVisible(false);
}

// ---------------------------------------------------------------- entry, exit, the frame

void EndGame::onEnter() {
    eng::Layer::onEnter();
    eng::TouchListener* touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    eng::Engine::get().events().addTouchListener(touches, this);
    Kit.BannerRule();
    if (IsMusicOn) eng::Engine::get().audio().playMusic("BgSound.mp3", true);
    // The callback captures this, so it must not outlive the layer; onExit() replaces it with an
    // empty one.
    AdmobHelper::SetDoubleTaker([this](int waiting) { return TakeDouble(waiting); });
}

void EndGame::onExit() {
    AdmobHelper::SetDoubleTaker({});
    // The children are made only in init(), not in onEnter(), so a layer that has left stays empty
    // and can't be entered again; a new one has to be created.
    removeAllChildren();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}

void EndGame::update(float dt) {
    Kit.Update(dt);  // the timers' frame, the notify banner's countdown among it
    // Polled every frame: as long as the flag stays set, EndOfReveal() is called again on the next
    // one.
    if (RevealDone) EndOfReveal();
    ScrollBand();
}

// The two strips of the reward band follow each other to the left, each going round again once
// it has left the screen.
void EndGame::ScrollBand() {
    if (!PanelBack2->isVisible()) return;
    const float step = kBandStep * design_.UnitX();
    // A strip's position is its middle, so one as wide as the screen is fully out at minus half
    // the width. With a width of 1280 and a unit of 1, a strip runs from 1920 to -640, which takes
    // 320 frames; the other is then at 640, and the gap is 1280 again.
    const float gone = -design_.VisibleSize().width / 2;
    for (eng::Sprite* strip : {PanelBack.get(), PanelBack2.get()}) {
        strip->setPositionX(strip->getPositionX() - step);
        // The same offset BuildPanel() gives PanelBack2; change both together or the strips no
        // longer meet.
        if (strip->getPositionX() <= gone) KitNodes::Place(strip, {DesignLayout::kDesignWidth, -40}, design_);
    }
}

// ---------------------------------------------------------------- helpers

eng::Action* EndGame::ScaleTo(double t, float sx, float sy) const {
    return eng::ScaleTo::create(t, design_.ScaleX(sx), design_.ScaleY(sy));
}

// The offset is an absolute target measured from the screen's centre, not a distance from where
// the node is now.
eng::Action* EndGame::MoveTo(double t, eng::Vec2 offset) const {
    return eng::MoveTo::create(t, design_.FromCentre(offset));
}

// The action holds only a weak pointer, so a step that comes due after the screen has gone does
// nothing. Steps should use the EndGame& they are given and not capture this, which would bypass
// that check.
eng::CallFunc* EndGame::Step(std::function<void(EndGame&)> step) {
    eng::WeakPtr<EndGame> self(this);
    return eng::CallFunc::create([self, step] {
        if (EndGame* screen = self.get()) step(*screen);
    });
}
