/*
 * Builds the loading screen, plays it on timed sequences and then opens the next scene. init reads
 * the saved settings and the hero rows, makes the nodes, lets the tip rule choose a tip or a
 * lesson, and starts the sequences; from there the timing alone carries the screen to Leave. The
 * nodes have to exist before ApplyTipRule, ShowTips and StartScreenSequence are called, because
 * these act on them directly. ENDGAME is set when the scene is created and read again only in
 * Leave, to pick the destination.
 */
#include "screens/loading/ChangeScene.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "kit/DesignLayout.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "kit/ScreenId.h"
#include "kit/ScreenKit.h"
#include "rules/LevelRules.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

bool ENDGAME = false;

namespace {

constexpr double kBlinkOut = 0.3;
constexpr double kBlinkIn = 0.2;

eng::Action* LoadingBlink() {
    using namespace eng;
    return RepeatForever::create(Sequence::create(FadeOut::create(kBlinkOut), FadeIn::create(kBlinkIn)));
}

}  // namespace

eng::Scene* ChangeScene::createScene(bool endGame) {
    ENDGAME = endGame;
    eng::Scene* scene = eng::Scene::create();
    if (ChangeScene* layer = create()) scene->addChild(layer);
    return scene;
}

ChangeScene* ChangeScene::create() { return eng::makeAutoreleased<ChangeScene>(); }

ChangeScene::~ChangeScene() = default;

bool ChangeScene::init() {
    using namespace eng;
    if (!Layer::init()) return false;
    setName("ChangeScene");
    Engine& engine = Engine::get();
    Store& store = engine.store();

    TutorialStep = store.getInteger(kUserTutorial);
    TutorialStep2 = store.getInteger(kUserTutorial2);
    const std::string lastHero = store.getString(kUserLastHero);
    const int poolPoints = store.getInteger(kUserPoints);

    // The current hero's level and points; without the database or the hero, level 1 and no points.
    int heroLevel = 1;
    int heroPoints = 0;
    Database* db = Database::sharedDB();
    // If the database does not open, PlayerLevel keeps its initial 0 and the tip rule works with
    // that.
    if (db->OpenDBWithFileName("db.db")) {
        const std::vector<DataHero> heroes = db->GetDataHero();
        PlayerLevel = LevelRules::PlayerLevel(heroes, PlayerLevel);
        for (const DataHero& hero : heroes) {
            // The loop does not stop at a match, so with two rows of the same name the later one
            // would count.
            if (hero.HeroName == lastHero) {
                heroLevel = hero.HeroLv;
                heroPoints = hero.HeroPoint;
            }
        }
        db->CloseDB();
    }

    IsMusicOn = store.getBool(kUserMusic);
    if (IsMusicOn) engine.audio().stopMusic();  // the loading screen is silent

    const DesignLayout layout = DesignLayout::Current();
    const char* picture = engine.random().rangeInt(0, 1) == 1 ? "BgGame1.png" : "BgGame2.png";
    Background = KitNodes::Image(this, {"Background", {0, 0}, {1, 1}, 1}, picture, layout);
    // Starts transparent, like the shade and the tip line, because ShowTips fades all three in.
    Background->setOpacity(0);
    TipShade = KitNodes::Image(this, {"TipShade", {0, 315}, {1, 1.5f}, 1}, "BgBlack.png", layout);
    TipShade->setOpacity(0);
    TipLabel = KitNodes::Text(this, {"TipLabel", {0, 310}, {0.75f, 0.8f}, 1}, "fonts/YellowFont.fnt", "Tips",
                              KitNodes::kMiddle, layout);
    TipLabel->setOpacity(0);
    LoadingLabel = KitNodes::Text(this, {"LoadingLabel", {0, -280}, {1, 1}, 2}, "fonts/GreenFont.fnt", "Loading",
                                  KitNodes::kMiddle, layout);
    // Hidden by visibility and not by opacity: the blink begins with a fade-out, which needs an
    // opaque label to start from.
    LoadingLabel->setVisible(false);

    // Comes after the database read and the making of TipLabel, since the rule needs PlayerLevel
    // and its text goes into that label.
    ApplyTipRule(heroLevel, heroPoints, poolPoints);
    ShowTips(true);
    StartScreenSequence();
    return true;
}

void ChangeScene::ApplyTipRule(int heroLevel, int heroPoints, int poolPoints) {
    eng::Random& random = eng::Engine::get().random();
    // The rule gets its random numbers through a function, so it does not depend on the engine
    // itself.
    Tip = TipRule::Choose(PlayerLevel, heroLevel, heroPoints, poolPoints, TutorialStep, TutorialStep2,
                          [&random](int m, int n) { return random.rangeInt(m, n); });
    StartLesson(Tip.Shows());
    TipLabel->setString(Tip.Text());
}

void ChangeScene::StartLesson(TipRule::Lesson lesson) {
    using namespace eng;
    if (lesson == TipRule::Lesson::None) return;
    const bool control = lesson == TipRule::Lesson::Control;
    if (control) CreateTipsControl();
    else CreateTipsCombo();
    // The lesson is on screen from 0.5 s to 6.5 s, gone before the tip line fades at 7.5 s.
    auto show = [this, control](bool on) { control ? ShowTipsControl(on) : ShowTipsCombo(on); };
    // The callbacks run long after this method has returned, so show is copied into them and holds
    // control by value.
    runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([show] { show(true); }),
                               DelayTime::create(6.0), CallFunc::create([show] { show(false); })));
}

// Fading in, the shade stops at 200 of 255 and the background at 150, so both stay partly
// see-through.
void ChangeScene::ShowTips(bool show) {
    using namespace eng;
    if (show) {
        TipShade->runAction(Sequence::create(DelayTime::create(0.5), FadeTo::create(0.1, 200)));
        TipLabel->runAction(Sequence::create(DelayTime::create(0.5), FadeTo::create(0.1, 255)));
        Background->runAction(FadeTo::create(1.0, 150));  // the background stays dimmed
    } else {
        // StartScreenSequence calls Leave 0.35 s after this, before the 0.5 s and 1.0 s fades have
        // run out.
        TipShade->runAction(Sequence::create(DelayTime::create(0.2), FadeOut::create(0.3)));
        TipLabel->runAction(Sequence::create(DelayTime::create(0.2), FadeOut::create(0.3)));
        Background->runAction(FadeOut::create(1.0));
        // Both blinks must stop first, or they would go on setting the opacity against this last
        // fade.
        LoadingLabel->stopAllActions();
        LoadingLabel->runAction(FadeOut::create(0.2));
    }
}

void ChangeScene::StartScreenSequence() {
    using namespace eng;
    CallFunc* blink = CallFunc::create([this] {
        LoadingLabel->setVisible(true);
        LoadingLabel->runAction(LoadingBlink());
    });
    // A second blink of the same rhythm on top of the first: the later one sets the opacity.
    CallFunc* blinkAgain = CallFunc::create([this] { LoadingLabel->runAction(LoadingBlink()); });
    // The steps add up to 0.5 + 4.5 + 2.5 + 0.25 + 0.1 = 7.85 s, the value of kDuration. The
    // constant is not used here, so a change to one has to be made in the other.
    runAction(Sequence::create(DelayTime::create(0.5), blink, DelayTime::create(4.5), blinkAgain,
                               DelayTime::create(2.5), CallFunc::create([this] { ShowTips(false); }),
                               DelayTime::create(0.25), FadeOut::create(0.1),
                               CallFunc::create([this] { Leave(); })));
}

void ChangeScene::Leave() {
    eng::Director* director = eng::Director::getInstance();
    director->dropUnusedFrames();
    if (ENDGAME) {
        GoToScreen(ScreenId::Result);
        return;
    }
    // Only the way to the fight hides the banner here; the result branch has already returned.
    AdmobHelper::hideBannerBotAd();
    GoToScreen(ScreenId::Fight);
}

void ChangeScene::onEnter() {
    eng::Layer::onEnter();
    ScreenKit::BannerRule(kUserTutorial);
}

void ChangeScene::onExit() {
    removeAllChildren();
    // TutorialStep is the value init read, not the one stored now. On the way to the fight Leave
    // has already made this call, so it can come twice.
    if (eng::Engine::get().store().getBool(kUserShowAd) && TutorialStep == 0) AdmobHelper::hideBannerBotAd();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}
