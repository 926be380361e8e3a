#include "start/FirstLoad.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/nodes/Label.h"
#include "engine/base/LocalClock.h"
#include "engine/base/Notices.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "kit/DesignLayout.h"
#include "kit/ScreenId.h"
#include "save/Database.h"
#include "start/Screens.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"
#include "save/StoredTimers.h"

namespace {

constexpr const char* kDatabaseFile = "db.db";

// Opens the game database for one unit; when it cannot be opened, one notice says why and what
// follows (the database may have said it already).
bool OpenGameDatabase(const std::string& consequence) {
    eng::Engine& engine = eng::Engine::get();
    Database* db = Database::sharedDB();
    const size_t noticesBefore = engine.notices().shownCount();
    if (db->OpenDBWithFileName(kDatabaseFile)) return true;
    if (engine.notices().shownCount() == noticesBefore)
        engine.notices().notice(engine.files().writablePath() + kDatabaseFile +
                                ": the game database cannot be opened (" + db->WhyNotOpened() + "); " + consequence);
    return false;
}

}  // namespace

eng::Scene* FirstLoad::createScene(const std::string& openInstead) {
    eng::Scene* scene = eng::Scene::create();
    if (FirstLoad* layer = create()) {
        layer->OpenInstead = openInstead;
        scene->addChild(layer);
    }
    return scene;
}

FirstLoad* FirstLoad::create() { return eng::makeAutoreleased<FirstLoad>(); }

FirstLoad::~FirstLoad() = default;

void FirstLoad::onEnter() { eng::Layer::onEnter(); }

void FirstLoad::onExit() {
    removeAllChildren();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}

eng::Sprite* FirstLoad::AddImage(const std::string& image, const char* name, float up, float sx, float sy) {
    const DesignLayout layout = DesignLayout::Current();
    eng::Sprite* sprite = eng::Sprite::create(image);
    sprite->setName(name);
    sprite->setPosition(layout.FromCentre(0, up));
    layout.SetScale(sprite, sx, sy);
    addChild(sprite, 0);
    sprite->setOpacity(0);
    return sprite;
}

bool FirstLoad::init() {
    if (!eng::Layer::init()) return false;
    setName("FirstLoad");

    // Later images draw over earlier ones; every one starts invisible.
    BgGame = AddImage("BgGame1.png", "BgGame", 0, 1.8f, 1.53f);
    BgCharacter = AddImage("BgCharacter1.png", "BgCharacter", 0, 1, 1);
    BgOverText = AddImage("BgOverText.png", "BgOverText", 190, 1, 1);
    TitleText = AddImage("TarvolinText.png", "TitleText", 230, 1, 1);
    SubtitleText = AddImage("VelmoratText.png", "SubtitleText", 130, 1.05f, 1.1f);
    TitleGlow = AddImage("TarvolinText.png", "TitleGlow", 230, 1, 1);
    SubtitleGlow = AddImage("VelmoratText.png", "SubtitleGlow", 130, 1.05f, 1.1f);

    loadDefaultSetting();
    StartTitleAnimation();
    return true;
}

void FirstLoad::StartTitleAnimation() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    auto scaleTo = [layout](double seconds, float sx, float sy) {
        return ScaleTo::create(seconds, layout.ScaleX(sx), layout.ScaleY(sy));
    };
    auto fadeInLate = [] { return Sequence::create(DelayTime::create(0.3), FadeIn::create(0.25)); };

    // The call-backs run on BgGame and reach its siblings, which the screen's members keep alive.
    CallFunc* stepA = CallFunc::create([this] { BgCharacter->runAction(FadeIn::create(0.5)); });
    CallFunc* stepB = CallFunc::create([this, fadeInLate] {
        BgOverText->runAction(FadeIn::create(0.5));
        TitleText->runAction(fadeInLate());
        SubtitleText->runAction(fadeInLate());
    });
    CallFunc* stepC = CallFunc::create([this, scaleTo] {
        TitleGlow->runAction(RepeatForever::create(
            Sequence::create(Spawn::create(FadeIn::create(1.1), scaleTo(1.1, 1.03f, 1.06f)), DelayTime::create(0.1),
                             Spawn::create(FadeOut::create(0.8), scaleTo(0.8, 1, 1)))));
        SubtitleGlow->runAction(RepeatForever::create(
            Sequence::create(Spawn::create(FadeIn::create(1), scaleTo(1, 1.05f, 1.2f)), DelayTime::create(0.2),
                             Spawn::create(FadeOut::create(0.5), scaleTo(0.5, 1.05f, 1.1f)))));
    });
    BgGame->runAction(Sequence::create(Spawn::create(FadeIn::create(0.5), scaleTo(0.5, 1, 1)), stepA,
                                       DelayTime::create(0.5), stepB, DelayTime::create(0.5), stepC));
}

void FirstLoad::loadDefaultSetting() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    LoadingLabel = Label::createWithBMFont("fonts/GreenFont.fnt", "Create Resources...");
    LoadingLabel->setName("LoadingLabel");
    LoadingLabel->setAnchorPoint({0.5f, 0.5f});
    layout.SetScale(LoadingLabel, 0.85f, 0.85f);
    LoadingLabel->setPosition(layout.FromCentre(0, -300));
    addChild(LoadingLabel, 10);
    LoadingLabel->setVisible(false);

    const int marker = Engine::get().store().getInteger(kUserUpdate);
    if (marker < 1) {
        CallFunc* showLabel = CallFunc::create([this] {
            LoadingLabel->setVisible(true);
            LoadingLabel->runAction(
                RepeatForever::create(Sequence::create(FadeOut::create(0.3), FadeIn::create(0.2))));
        });
        runAction(Sequence::create(DelayTime::create(0.5), showLabel, DelayTime::create(1.0),
                                   CallFunc::create([this] { FirstRunSetUp(); }),
                                   DelayTime::create(5.0), CallFunc::create([this] { OpenTutorialFight(); })));
    } else {
        // Every start checks its database as the first run does: a damaged one is set aside and a
        // fresh, seeded one takes its place before any screen reads it. The settings of a unit
        // whose save the last run did not finish go into the store here, before anything reads it.
        if (OpenGameDatabase("the game goes on without it")) {
            Database::sharedDB()->TakePendingSettings();
            Database::sharedDB()->CloseDB();
        }
        runAction(Sequence::create(DelayTime::create(3.0), CallFunc::create([this] { LaterRunExit(); })));
    }
}

std::string FirstLoad::CurrentTime() {
    const eng::LocalTime now = eng::Engine::get().clock().now();
    TodayDay = now.day;
    return StoredTimers::CurrentTime(now);
}

void FirstLoad::FirstRunSetUp() {
    eng::Engine& engine = eng::Engine::get();
    const std::string stamp = CurrentTime();

    Database* db = Database::sharedDB();
    bool made = OpenGameDatabase("the first run will be tried again at the next start");
    if (made) {
        db->CreateDataMap();
        db->CreateDataHero();
        db->CreateDataItem();
        db->CreateDataSkill();
        db->CreateData2Player();
        // New settings start from the first run's defaults: no older unit's settings are put in.
        // Settings that could not be opened are not new: their units' rows wait for a start that
        // can open them.
        if (engine.store().isNew()) db->DropPendingSettings();
        made = db->CloseDB();
    }

    // Without a database the first run is not done: the marker stays unwritten, so the next start
    // sets up again instead of finding no heroes and no maps.
    StoredSettings::WriteFirstRunDefaults(engine.store(), stamp, TodayDay, /*withMarker=*/made);
}

bool FirstLoad::OpenRequestedScreen() {
    const Screens::Factory open = OpenInstead.empty() ? nullptr : Screens::Find(OpenInstead);
    if (!open) return false;
    eng::Director::getInstance()->replaceScene(open);
    return true;
}

void FirstLoad::OpenTutorialFight() {
    if (OpenRequestedScreen()) return;
    eng::Store& store = eng::Engine::get().store();
    store.setInteger(kUserModeGame, 1);
    store.setInteger(kUserLastMap, 1);
    GoToScreen(ScreenId::Fight);
}

void FirstLoad::LaterRunExit() {
    if (OpenRequestedScreen()) return;
    eng::Engine& engine = eng::Engine::get();
    const int tutorial = engine.store().getInteger(kUserTutorial);
    if (tutorial >= 1 && tutorial <= 10) {
        OpenTutorialFight();
        return;
    }
    if (engine.store().getBool(kUserMusic)) engine.audio().playMusic("BgSound.mp3", true);
    engine.store().setInteger(kUserModeGame, 1);
    GoToScreen(ScreenId::Home);
}
