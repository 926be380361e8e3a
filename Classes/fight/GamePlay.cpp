// The fight scene: its factory, entry and exit, and the initialiser that reads the hand-off keys
// and the database, resets the fight, lays out the stage, builds the HUD, the player's side, the
// first wave and the dialog, sets up the first fight's intro cast and starts the music and the
// frame update.
#include "fight/GamePlay.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notices.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputMap.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/DesignLayout.h"
#include "kit/ScreenId.h"
#include "rules/FightRules.h"
#include "rules/MapRules.h"
#include "save/Database.h"
#include "save/DatabaseSeed.h"
#include "save/StoredKeys.h"

namespace {

constexpr const char* kDatabaseFile = "db.db";

}  // namespace

// ---- the scene

eng::Scene* GamePlay::createScene() { return SceneFor(create()); }

eng::Scene* GamePlay::SceneFor(GamePlay* layer) {
    if (!layer) {
        eng::Engine::get().notices().programNotice("the fight could not be set up; opening the home screen instead");
        return BuildScreen(ScreenId::Home);
    }
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

GamePlay* GamePlay::create() { return eng::makeAutoreleased<GamePlay>(); }

GamePlay::GamePlay() = default;

GamePlay::~GamePlay() = default;

void GamePlay::onEnter() {
    eng::Layer::onEnter();
    TouchListener = eng::TouchListener::create();
    TouchListener->setSwallowTouches(true);
    // The listener goes with the layer (at its exit at the latest); each call keeps the layer alive
    // while it runs.
    TouchListener->onTouchBegan = [this](eng::Touch* touch) {
        const eng::RefPtr<GamePlay> keep(this);
        return onTouchBegan(touch);
    };
    TouchListener->onTouchMoved = [this](eng::Touch* touch) {
        const eng::RefPtr<GamePlay> keep(this);
        onTouchMoved(touch);
    };
    TouchListener->onTouchEnded = [this](eng::Touch* touch) {
        const eng::RefPtr<GamePlay> keep(this);
        onTouchEnded(touch);
    };
    eng::Engine::get().events().addTouchListener(TouchListener.get(), this);
    RegisterControls();
}

void GamePlay::onExit() {
    UnregisterControls();
    if (TouchListener) {
        eng::Engine::get().events().removeListener(TouchListener.get());
        TouchListener = nullptr;
    }
    removeAllChildren();
    eng::Director* director = eng::Director::getInstance();
    director->dropUnusedFrames();
    director->purgeCachedData();
    unscheduleUpdate();
    eng::Layer::onExit();
}

// ---- the initialiser

bool GamePlay::init() {
    if (!eng::Layer::init()) return false;
    setName("GamePlay");
    ReadSettings();
    // The whole set-up is one unit of the database: the rows read here, then the skill rows each
    // combatant reads as it is made (nested opens only count), closed once at the end.
    const bool unit = ReadDatabase();
    const FightRules::Tutorials tutorials = FightRules::TutorialsFor(LastMap, Tutorial, Tutorial2);
    IsIntro = tutorials.IsIntro;
    IsTutorial1 = tutorials.IsTutorial1;
    IsTutorial2 = tutorials.IsTutorial2;
    Tutorial2 = tutorials.Tutorial2;
    ResetFightState();
    ChooseStage();
    LayOutStage(background_);

    CreateText();
    GetDataHero();
    GetDataEnemy();
    CreateMessage();

    if (FightRules::IsIntroStep(Tutorial)) {
        CreateIntroCast();
    } else if (Tutorial == 0 && Tutorial2 >= 1 && IsTutorial2) {
        CreateTutorial();
        BeforGameStart();
    } else {
        BeforGameStart();
    }
    if (unit) Database::sharedDB()->CloseDB();
    PlayFightMusic();
    scheduleUpdate();
    return true;
}

void GamePlay::ReadSettings() {
    eng::Engine& engine = eng::Engine::get();
    eng::Store& store = engine.store();
    IsMusicOn = store.getBool(kUserMusic);
    LastHero = store.getString(kUserLastHero);
    ModeGame = store.getInteger(kUserModeGame);
    GameLevel = static_cast<float>(store.getInteger(kUserGameLevel));
    LastMap = store.getInteger(kUserLastMap);
    Tutorial2 = store.getInteger(kUserTutorial2);
    // Every fight starts with empty reward inboxes.
    store.setInteger(kUserReplayReward, 0);
    store.setInteger(kUserRecoverReward, 0);
    if (ModeGame == 0) ModeGame = ModeQuest1;
    if (LastMap == 0) LastMap = 1;
    Tutorial = FightRules::StoredTutorialStep(store.getInteger(kUserTutorial), ModeGame);
}

bool GamePlay::ReadDatabase() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kDatabaseFile)) return false;  // the lists stay empty
    ListDataHero = db->GetDataHero();
    ListDataMap = db->GetDataMap();
    if (ModeGame == ModeQuest3 || ModeGame == ModeQuest4) ListData2Player = db->GetData2Player();
    return true;  // the caller closes the unit
}

void GamePlay::ResetFightState() {
    IdBoxNear = 0;
    IsContinued = false;
    IndexHero = 0;
    TimeSpecSkill = 0;
    TimeChange = 0;
    CountSurrender = 0;
    TimeSecond = 0;
    IsBossMap = false;
    IsBossRound = false;
    Round = 1;
    IsHoldGame = true;
    IsPauseGame = false;
    IsGoNext = false;
    IsRoundOver = false;
    Heroes.clear();
    Enemies.clear();
    ActionBar.clear();
    CoinBags.clear();
    ListCars.clear();
    ListBoxes.clear();
    EnemyTypes.clear();
    CountEnemy = 6;
}

void GamePlay::ChooseStage() {
    const FightRules::Stage stage = FightRules::StageFor(ModeGame, LastMap);
    background_ = stage.Background;
    MusicFile = IsMusicOn ? stage.Music : FightRules::Stage{}.Music;
    TimeLeft = stage.TimeLeft;
    IsBossMap = stage.BossMap;
    if (stage.Bags > 0) CountBags = stage.Bags;
}

void GamePlay::LayOutStage(const std::string& background) {
    const DesignLayout layout = DesignLayout::Current();
    // Two copies side by side, 2668 units apart, for the scrolling.
    BgMap1 = eng::Sprite::create(background);
    BgMap1->setName("BgMap1");
    layout.SetScale(BgMap1.get(), 1, 1);
    BgMap1->setPosition(layout.Point(333.5f, 384));
    addChild(BgMap1.get(), 0);
    BgMap2 = eng::Sprite::create(background);
    BgMap2->setName("BgMap2");
    layout.SetScale(BgMap2.get(), 1, 1);
    BgMap2->setPosition(layout.Point(3001.5f, 384));
    addChild(BgMap2.get(), 0);

    for (auto [panel, name] : {std::pair{&ScrollPanel, "ScrollPanel"}, std::pair{&ScrollPanelTop, "ScrollPanelTop"}}) {
        *panel = eng::Layer::create();
        (*panel)->setName(name);
        (*panel)->setContentSize(getContentSize());
        (*panel)->setPosition(0, 0);
        addChild(panel->get(), 1);
    }
}

std::string GamePlay::SagaCode() const {
    // The map's row is found by its ID, never by its place: a row deleted by hand shifts the rest.
    if (const DataMap* row = MapRules::FindMap(ListDataMap, LastMap)) return row->SagaName;
    // Without its row (the database could not be opened, or the row is gone), the map's starting
    // row says it; a number outside the maps is the first saga.
    static const std::vector<DataMap> seed = DatabaseSeed::Maps();
    if (const DataMap* row = MapRules::FindMap(seed, LastMap)) return row->SagaName;
    return DataMap{}.SagaName;
}

void GamePlay::PlayFightMusic() {
    if (!IsMusicOn) return;
    eng::Audio& audio = eng::Engine::get().audio();
    audio.playMusic(FightRules::IsIntroStep(Tutorial) ? EventMusic::kTutorial : MusicFile, true);
}

// ---- the first fight's intro cast

void GamePlay::CreateIntroCast() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    const Size visible = layout.VisibleSize();
    auto blackBar = [&](const char* name, float y) {
        RefPtr<Sprite> bar = Sprite::create();
        bar->setName(name);
        bar->setTextureRect({0, 0, visible.width, visible.height * 200 / 768});
        bar->setColor({0, 0, 0});
        bar->setAnchorPoint({0.5f, 0.5f});
        bar->setPosition(layout.Point(667, y));
        layout.SetScale(bar.get(), 1.2f, 1);
        bar->setOpacity(0);  // it fades in
        bar->setVisible(false);
        addChild(bar.get(), 9999);
        return bar;
    };
    BlackBarTop = blackBar("BlackBarTop", 934);
    BlackBarBottom = blackBar("BlackBarBottom", -166);

    // The hostage, with her HUD hidden.
    DataHero girl;
    girl.ID = 99;
    girl.HeroName = "Girl";
    girl.HeroStar = 1;
    girl.HeroLv = 1;
    girl.Atk = 100;
    girl.Def = 100;
    girl.Hp = 50;
    girl.Crit = 0;
    girl.AtkAdd = 10;
    girl.DefAdd = 10;
    girl.HpAdd = 50;
    girl.CritAdd = 0;
    TutorialGirl = MakeCharacter(1, girl, true, false, false);
    if (TutorialGirl) {
        TutorialGirl->setName("TutorialGirl");
        for (Node* node : std::initializer_list<Node*>{
                 TutorialGirl->FaceSkeleton.get(), TutorialGirl->HpLabel.get(), TutorialGirl->AvatarBarSprite.get(),
                 TutorialGirl->AvatarEffectSprite.get(), TutorialGirl->HpBarBack.get(), TutorialGirl->LostHpBar.get(),
                 TutorialGirl->HpBar.get(), TutorialGirl->ComboBar.get(), TutorialGirl->ComboBarBack.get()})
            node->setVisible(false);
    }

    // The boss, hidden until the intro brings him in.
    DataHero boss = girl;
    boss.HeroName = "Boss_CC";
    TutorialBoss = MakeCharacter(0, boss, false, false, true);
    if (TutorialBoss) {
        TutorialBoss->setName("TutorialBoss");
        TutorialBoss->SetVisiableHero(false);
    }

    CreateIntroCar();

    for (Sprite* bar : {BlackBarTop.get(), BlackBarBottom.get()}) bar->setVisible(true);
    BlackBarTop->runAction(Spawn::create(FadeIn::create(0.35), MoveTo::create(0.35, layout.Point(667, 734))));
    BlackBarBottom->runAction(Spawn::create(FadeIn::create(0.35), MoveTo::create(0.35, layout.Point(667, 34))));

    // The hero and the hostage walk in from the left.
    auto walkIn = [&](Character* c, float x, float y) {
        c->SetPostions(layout.Point(x, y));
        c->setMoveX(layout.ScaleX(2));
        c->setheroActionState(StateMoving);
        c->setMoveY(0);
        c->setVelocity({0, 0});
    };
    Character* hero = Heroes.empty() ? nullptr : Heroes[0].get();  // mode 15 has no hero
    if (hero) walkIn(hero, 67, 264);
    if (TutorialGirl) {
        walkIn(TutorialGirl.get(), 97, 294);
        TutorialGirl->SetAllOrder(5);
    }
    if (hero) hero->WalkAction();
    if (TutorialGirl) TutorialGirl->WalkAction();
    if (hero) hero->SetAllOrder(10);

    CreateTutorial();
}
