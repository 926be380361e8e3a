#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/nodes/Scene.h"
#include "fight/Character.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "save/AdmobHelper.h"
#include "records/DataHero.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "support/FightStage.h"
#include "support/Harness.h"

namespace fighttest {

constexpr float kFrame = 1.0f / 60.0f;

// Nodes of several kinds in one list.
using Nodes = std::initializer_list<eng::Node*>;

// A record of a combatant named `name` (the defaults otherwise).
inline DataHero Record(const std::string& name, float hp = 1000, int id = 1) {
    DataHero hero;
    hero.ID = id;
    hero.HeroName = name;
    hero.Atk = 100;
    hero.Def = 20;
    hero.Hp = hp;
    hero.Crit = 10;
    return hero;
}

// A running fight stage in a fresh harness with a frame of Width x Height; the fight mode, map and
// sound flag are stored before each combatant is made, as the screens before the fight leave them.
template <int Width, int Height>
class StageTest : public ::testing::Test {
protected:
    static harness::Harness::Options StageOptions() {
        harness::Harness::Options options;
        options.frameSize = {Width, Height};
        return options;
    }

    void SetUp() override {
        h.store().setBool(kUserMusic, true);
        h.store().setInteger(kUserModeGame, 1);
        h.store().setInteger(kUserLastMap, 1);
        stage = harness::RunFightStage(h);
    }

    void SetMode(int mode) { h.store().setInteger(kUserModeGame, mode); }
    void SetMusic(bool on) { h.store().setBool(kUserMusic, on); }

    // A combatant at a design offset from the centre, added to the stage and updated each frame.
    Character* Hero(const std::string& name, eng::Vec2 offset = {0, -200}) {
        return stage->Add(Record(name), Layout().FromCentre(offset), true);
    }
    Character* Enemy(const std::string& name, eng::Vec2 offset = {200, -200}) {
        Character* c = stage->Add(Record(name), Layout().FromCentre(offset), false);
        c->setIsMoveBar(true);
        return c;
    }

    // A combatant not yet on the stage (autoreleased: add it, or hold it, before the frame ends);
    // the fight gives a combatant its special looks between making it and adding it.
    Character* Make(const std::string& name, eng::Vec2 offset, bool isHero) {
        Character* c = Character::createCharacter(Record(name), Layout().FromCentre(offset), isHero);
        if (c && !isHero) c->setIsMoveBar(true);
        return c;
    }
    // Adds a combatant made by Make and runs its update from now on.
    Character* Place(Character* c) {
        stage->AddCombatant(c);
        stage->Combatants.emplace_back(c);
        return c;
    }

    DesignLayout Layout() const { return DesignLayout({0, 0}, {Width, Height}); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) h.frame();
    }
    // Standard frames for about `seconds` of game time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Game time so far, and the seconds after `start` at which each sound effect `file` played.
    double Now() { return h.director().gameTime(); }
    std::vector<double> PlayedAt(const std::string& file, double start) {
        std::vector<double> at;
        for (const eng::Audio::Call& call : h.sounds())
            if (call.op == "playEffect" && call.file == file) at.push_back(call.time - start);
        return at;
    }
    // Frames until `t` seconds have passed since `start`.
    void RunTo(double start, double t) {
        while (Now() - start < t) h.frame();
    }

    // The sound effects played so far, by file name.
    std::vector<std::string> Effects() {
        std::vector<std::string> files;
        for (const eng::Audio::Call& call : h.sounds())
            if (call.op == "playEffect") files.push_back(call.file);
        return files;
    }

    harness::Harness h{StageOptions()};
    harness::FightStage* stage = nullptr;
};

// The design frame itself: design units are pixels.
using FightTest = StageTest<1334, 768>;
// A frame of another shape, where a width used for a height (or a facing left out) shows.
using WideFightTest = StageTest<2001, 900>;

// The fight's layer of the running scene, or nullptr.
inline GamePlay* RunningFight(harness::Harness& h) {
    eng::Scene* scene = h.scene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* fight = dynamic_cast<GamePlay*>(child)) return fight;
    return nullptr;
}

// Stores the two-hero team the fights of modes 3 and 4 take (a new game's row is "Lee", "Hero").
inline void SetTeam(const std::string& first, const std::string& second) {
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    EXPECT_TRUE(db->Execute("update Data2Player set Hero1Name = '" + first + "', Hero2Name = '" + second + "'"));
    db->CloseDB();
}

// A fight scene opened in a fresh harness with a frame of Width x Height, from the hand-off keys
// the screens before the fight store: mode, map, difficulty, hero and the two tutorial steps. With
// ShippedSizes the placeholders take the sizes of the repository's size table (else 100 x 100).
template <int Width, int Height, bool ShippedSizes = false>
class FightSceneTest : public ::testing::Test {
protected:
    struct Fight {
        int mode = 1;
        int map = 1;
        int level = 1;
        std::string hero = "Lee";
        int tutorial = 0;
        int tutorial2 = 0;
        bool music = true;
    };

    static harness::Harness::Options SceneOptions(int fps = 60) {
        harness::Harness::Options options;
        options.frameSize = {Width, Height};
        options.fps = fps;
        if (ShippedSizes) options.assetsDir = TARVOLIN_SOURCE_ASSETS;
        return options;
    }

    FightSceneTest() = default;
    // Headless steps of 1 / fps s.
    explicit FightSceneTest(int fps) : h{SceneOptions(fps)} {}

    // Stores the keys, runs a new fight scene and its first frame; the fight's layer, or nullptr.
    GamePlay* Open(const Fight& f) {
        eng::Store& store = h.store();
        store.setInteger(kUserModeGame, f.mode);
        store.setInteger(kUserLastMap, f.map);
        store.setInteger(kUserGameLevel, f.level);
        store.setString(kUserLastHero, f.hero);
        store.setInteger(kUserTutorial, f.tutorial);
        store.setInteger(kUserTutorial2, f.tutorial2);
        store.setBool(kUserMusic, f.music);
        h.runScene(GamePlay::createScene());
        h.frame();
        return Layer();
    }
    GamePlay* Layer() { return RunningFight(h); }
    // The fight opened and run past its start (released at 2.5 s), its reward call-backs reaching
    // the store.
    GamePlay* Released(const Fight& fight) {
        AdmobHelper::InstallRewardHandlers();
        GamePlay* f = Open(fight);
        h.advance(2.6);
        return f;
    }
    void Tap(const std::string& name) { ASSERT_TRUE(h.tapNode(name)) << name; }
    // The host pays the open offer's video in the next frame.
    void DeliverNextFrame(const char* video) { h.host().deliverOnFrame(h.director().frameNumber() + 1, video, 1); }
    // The continue offer taken: "Yes", the video paid, the countdown to its end.
    void TakeOffer() {
        h.advance(0.15);  // the dialog's buttons come in
        Tap("OkButton");
        DeliverNextFrame(AdmobHelper::kVideoRecover);
        h.advance(3.2);
    }
    // Whether the running scene shows a layer of class T.
    template <class T>
    bool Showing() {
        for (eng::Node* child : h.scene()->getChildren())
            if (dynamic_cast<T*>(child)) return true;
        return false;
    }

    DesignLayout Layout() const { return DesignLayout({0, 0}, {Width, Height}); }
    // A design offset from the centre as a frame point.
    eng::Vec2 At(float dx, float dy) const { return Layout().FromCentre(dx, dy); }

    harness::Harness h{SceneOptions()};
};

// A frame of another shape than the design's, so a width used for a height shows.
using FightSceneWideTest = FightSceneTest<2001, 900>;

}  // namespace fighttest
