#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TreeDump.h"
#include "engine/platform/Store.h"
#include "fight/GamePlay.h"
#include "screens/home/HomeMenu.h"
#include "save/Database.h"
#include "start/FirstLoad.h"
#include "start/GameApplication.h"
#include "start/Screens.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"
#include "game/save/SaveTesting.h"
#include "support/Harness.h"
#include "support/FaultyDisk.h"
#include "support/SavedFolder.h"

namespace fs = std::filesystem;
using savetest::CorruptCopies;
using savetest::DropRootPowers;
using savetest::FileValue;
using savetest::MakeDatabase;
using savetest::RunningLayer;
using savetest::RunUntil;
using savetest::StoredOnDisk;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = kFrame + 1e-6;  // one frame either way

int MusicCalls(harness::Harness& h) {
    const auto& calls = h.sounds();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const eng::Audio::Call& c) {
        return c.op == "playMusic";
    }));
}

// Every key of the defaults table holds its first-run value (kUserUpdate only when `withMarker`).
void ExpectDefaults(eng::Store& store, const std::string& stamp, int day, bool withMarker) {
    using Kind = StoredSettings::Kind;
    for (const StoredSettings::Default& d : StoredSettings::Defaults()) {
        const std::string key = d.key;
        SCOPED_TRACE(key);
        if (key == kUserUpdate && !withMarker) {
            EXPECT_FALSE(store.has(key));
            continue;
        }
        ASSERT_TRUE(store.has(key));
        if (key == kUserLogTimeChest) {
            EXPECT_EQ(store.getString(key), stamp);
        } else if (key == kMissionDay) {
            EXPECT_EQ(store.getInteger(key), day);
        } else {
            switch (d.kind) {
                case Kind::Int: EXPECT_EQ(store.getInteger(key), StoredSettings::ToInt(d.value)); break;
                case Kind::Bool: EXPECT_EQ(store.getBool(key), StoredSettings::ToInt(d.value) != 0); break;
                case Kind::Float: EXPECT_EQ(store.getFloat(key), std::stof(d.value)); break;
                case Kind::String: EXPECT_EQ(store.getString(key), d.value); break;
            }
        }
    }
}

using harness::SavedFolder;

class FirstLoadTest : public ::testing::Test {
protected:
    void Launch() { ASSERT_TRUE(h->runApplication(app)); }
    // Later runs start from a finished first run.
    void SetLaterRun(int tutorial, bool music) {
        h->store().setInteger(kUserUpdate, 1);
        h->store().setInteger(kUserTutorial, tutorial);
        h->store().setBool(kUserMusic, music);
        h->store().setInteger(kUserLastMap, 7);
        h->store().setInteger(kUserModeGame, 4);
    }

    GameApplication app;  // outlives the engine that calls it
    std::unique_ptr<harness::Harness> h = std::make_unique<harness::Harness>();
};

TEST_F(FirstLoadTest, FirstRunBlinksTheLabelSeedsEverythingAndOpensTheTutorialFight) {
    Launch();
    eng::Node* label = h->find("LoadingLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(static_cast<eng::Label*>(label)->getString(), "Create Resources...");
    EXPECT_EQ(label->getLocalZOrder(), 10);
    EXPECT_EQ(label->getPosition(), eng::Vec2(667, 384 - 300));

    h->advance(0.45);
    EXPECT_FALSE(label->isVisible());
    const auto shown = RunUntil(*h, [&] { return label->isVisible(); }, 1.0);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, 0.5, kSlack);

    // It blinks: fades out to nothing over 0.3 s and back over 0.2 s, again and again (the frame
    // that ends a fade-in already starts the next fade-out).
    int lowest = 255;
    int highestAfter = 0;
    RunUntil(*h, [&] {
        lowest = std::min(lowest, label->getOpacity());
        if (lowest == 0) highestAfter = std::max(highestAfter, label->getOpacity());
        return false;
    }, 0.55);
    EXPECT_EQ(lowest, 0);
    EXPECT_GE(highestAfter, 250);
    EXPECT_TRUE(label->isVisible());

    // Nothing of the first run is written before 1.5 s.
    EXPECT_FALSE(fs::exists(h->dbPath()));
    EXPECT_FALSE(h->store().has(kUserUpdate));
    const auto seeded = RunUntil(*h, [&] { return h->store().has(kUserUpdate); }, 1.0);
    ASSERT_TRUE(seeded);
    EXPECT_NEAR(*seeded, 1.5, kSlack);

    const std::string db = h->dbPath();
    EXPECT_EQ(FileValue(db, "select count(*) from DataMaps"), "55");
    EXPECT_EQ(FileValue(db, "select count(*) from DataHeros"), "6");
    EXPECT_EQ(FileValue(db, "select count(*) from DataItems"), "1");
    EXPECT_EQ(FileValue(db, "select count(*) from DataSkills"), "30");
    EXPECT_EQ(FileValue(db, "select count(*) from Data2Player"), "1");
    EXPECT_EQ(FileValue(db, "select Hero1Name || ',' || Hero2Name from Data2Player"), "Lee,Hero");
    // The harness clock started at 2024-03-01 12:00:00.
    ExpectDefaults(h->store(), "12:0:1,1:3:2024", 1, /*withMarker=*/true);
    h->frame();
    EXPECT_EQ(StoredOnDisk(*h, kUserUpdate), "1");

    const auto fight = RunUntil(*h, [&] { return RunningLayer<GamePlay>(*h) != nullptr; }, 6.0);
    ASSERT_TRUE(fight);
    EXPECT_NEAR(*fight, 6.5, kSlack);
    EXPECT_EQ(h->store().getInteger(kUserModeGame), 1);
    EXPECT_EQ(h->store().getInteger(kUserLastMap), 1);
    EXPECT_EQ(h->store().getInteger(kUserTutorial), 1);
    // The loading screen starts no music; the tutorial fight plays its own.
    EXPECT_EQ(MusicCalls(*h), 1);
    EXPECT_EQ(h->engine().audio().musicFile(), "SoundTutorial.mp3");
}

// A marker below 1 that is not 0 (a hand-edited save) is a first run like any other: it sets up.
TEST_F(FirstLoadTest, NegativeMarkerIsAFirstRunThatSetsUp) {
    for (int marker : {-1, -7, INT_MIN}) {
        SCOPED_TRACE(marker);
        h.reset();
        h = std::make_unique<harness::Harness>();
        h->store().setInteger(kUserUpdate, marker);
        Launch();
        h->advance(0.6);
        ASSERT_NE(h->find("LoadingLabel"), nullptr);
        EXPECT_TRUE(h->find("LoadingLabel")->isVisible());
        h->advance(1.0);
        ExpectDefaults(h->store(), "12:0:1,1:3:2024", 1, /*withMarker=*/true);
        EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataHeros"), "6");
        EXPECT_TRUE(h->notices().empty());
        const auto fight = RunUntil(*h, [&] { return RunningLayer<GamePlay>(*h) != nullptr; }, 5.0);
        EXPECT_TRUE(fight);
    }
}

TEST_F(FirstLoadTest, TitleImagesStartInvisibleInDesignUnitsAndAnimate) {
    harness::Harness::Options big;
    big.frameSize = {2668, 1536};  // two frame pixels per design unit
    h.reset();
    h = std::make_unique<harness::Harness>(big);
    Launch();
    struct Expected {
        const char* name;
        const char* image;
        eng::Vec2 position;
        float sx, sy;
    };
    const Expected images[] = {
        {"BgGame", "BgGame1.png", {1334, 768}, 3.6f, 3.06f},
        {"BgCharacter", "BgCharacter1.png", {1334, 768}, 2, 2},
        {"BgOverText", "BgOverText.png", {1334, 768 + 380}, 2, 2},
        {"TitleText", "TarvolinText.png", {1334, 768 + 460}, 2, 2},
        {"SubtitleText", "VelmoratText.png", {1334, 768 + 260}, 2.1f, 2.2f},
        {"TitleGlow", "TarvolinText.png", {1334, 768 + 460}, 2, 2},
        {"SubtitleGlow", "VelmoratText.png", {1334, 768 + 260}, 2.1f, 2.2f},
    };
    std::vector<eng::Sprite*> sprites;
    for (const Expected& e : images) {
        SCOPED_TRACE(e.name);
        auto* s = dynamic_cast<eng::Sprite*>(h->find(e.name));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getImage(), e.image);
        EXPECT_EQ(s->getPosition(), e.position);
        EXPECT_FLOAT_EQ(s->getScaleX(), e.sx);
        EXPECT_FLOAT_EQ(s->getScaleY(), e.sy);
        EXPECT_EQ(s->getOpacity(), 0);
        EXPECT_EQ(s->getLocalZOrder(), 0);
        sprites.push_back(s);
    }
    // The images draw in the order they were made.
    const auto& drawn = sprites.front()->getParent()->getSortedChildren();
    for (size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(drawn[i], sprites[i]);

    struct Sample {
        double t;
        int opacity[7];
        float glowSx, glowSy, subGlowSy;
    };
    std::vector<Sample> samples;
    RunUntil(*h, [&] {
        Sample s{h->director().gameTime(), {}, sprites[5]->getScaleX(), sprites[5]->getScaleY(),
                 sprites[6]->getScaleY()};
        for (int i = 0; i < 7; ++i) s.opacity[i] = sprites[i]->getOpacity();
        samples.push_back(s);
        return false;
    }, 5.5);
    auto at = [&](double t) {
        for (const Sample& s : samples)
            if (s.t >= t - 1e-6) return s;
        return samples.back();
    };
    // A step started by a call-back may come a frame late.
    auto after = [&](double t) { return at(t + 2 * kFrame); };
    // BgGame fades in while scaling to the design scale (1, 1); at 0.5 s the character fades in,
    // at 1.0 s the texts (the title and the subtitle wait 0.3 s), at 1.5 s the glows begin.
    EXPECT_EQ(after(0.5).opacity[0], 255);
    EXPECT_FLOAT_EQ(sprites[0]->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sprites[0]->getScaleY(), 2);
    EXPECT_LT(at(0.5).opacity[1], 30);
    EXPECT_EQ(after(1.0).opacity[1], 255);
    EXPECT_EQ(at(0.95).opacity[2], 0);
    EXPECT_EQ(after(1.5).opacity[2], 255);
    EXPECT_EQ(at(1.25).opacity[3], 0);
    EXPECT_EQ(at(1.25).opacity[4], 0);
    EXPECT_EQ(after(1.55).opacity[3], 255);
    EXPECT_EQ(after(1.55).opacity[4], 255);
    // The title glow pulses every 2 s: full and widened at 2.6 s, gone and back to size at 3.5 s.
    EXPECT_EQ(at(1.45).opacity[5], 0);
    EXPECT_EQ(after(2.6).opacity[5], 255);
    EXPECT_FLOAT_EQ(after(2.6).glowSx, 2.06f);
    EXPECT_FLOAT_EQ(after(2.6).glowSy, 2.12f);
    // (The frame that ends a pulse already starts the next one, so the end shows as nearly there.)
    EXPECT_LE(at(3.5).opacity[5], 10);
    EXPECT_NEAR(at(3.5).glowSx, 2, 0.01);
    EXPECT_NEAR(at(3.5).glowSy, 2, 0.01);
    EXPECT_EQ(after(4.6).opacity[5], 255);
    // The subtitle glow every 1.7 s: full at (1.05, 1.2) at 2.5 s, gone at (1.05, 1.1) at 3.2 s.
    EXPECT_EQ(after(2.5).opacity[6], 255);
    EXPECT_FLOAT_EQ(after(2.5).subGlowSy, 2.4f);
    EXPECT_LE(at(3.2).opacity[6], 10);
    EXPECT_NEAR(at(3.2).subGlowSy, 2.2, 0.01);
    EXPECT_EQ(after(4.2).opacity[6], 255);
}

TEST_F(FirstLoadTest, LaterRunsGoHomeOrBackToTheUnfinishedTutorialAfterThreeSeconds) {
    struct Case {
        int tutorial;
        bool music;
        bool fight;
    };
    const Case cases[] = {
        {0, true, false}, {0, false, false}, {10, true, true}, {1, false, true}, {11, true, false}, {-2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tutorial " + std::to_string(c.tutorial) + (c.music ? ", music on" : ", music off"));
        h.reset();
        h = std::make_unique<harness::Harness>();
        SetLaterRun(c.tutorial, c.music);
        Launch();
        eng::Node* label = h->find("LoadingLabel");
        ASSERT_NE(label, nullptr);
        bool labelSeen = false;
        const auto left = RunUntil(*h, [&] {
            if (!RunningLayer<FirstLoad>(*h)) return true;
            labelSeen = labelSeen || label->isVisible();
            return false;
        }, 4.0);
        ASSERT_TRUE(left);
        EXPECT_NEAR(*left, 3.0, kSlack);
        EXPECT_FALSE(labelSeen);
        EXPECT_EQ(h->store().getInteger(kUserModeGame), 1);
        if (c.fight) {
            EXPECT_NE(RunningLayer<GamePlay>(*h), nullptr);
            EXPECT_EQ(h->store().getInteger(kUserLastMap), 1);
            // Only the fight starts music: the map's once the first tutorial is done.
            EXPECT_EQ(MusicCalls(*h), c.music ? 1 : 0);
            if (c.music) {
                EXPECT_EQ(h->engine().audio().musicFile(), "MapHK.mp3");
            }
        } else {
            EXPECT_NE(RunningLayer<HomeMenu>(*h), nullptr);
            EXPECT_EQ(h->store().getInteger(kUserLastMap), 7);
            if (c.music) {
                EXPECT_EQ(h->engine().audio().musicState(), eng::Audio::MusicState::Playing);
                EXPECT_EQ(h->engine().audio().musicFile(), "BgSound.mp3");
                EXPECT_TRUE(h->engine().audio().musicLoops());
            } else {
                EXPECT_EQ(MusicCalls(*h), 0);
            }
        }
        // A later run writes no stored default; its check of the database makes a missing one.
        EXPECT_FALSE(h->store().has(kUserCoins));
        EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataHeros"), "6");
        EXPECT_TRUE(h->notices().empty());
    }
}

// --open: the first loading screen does its work (the first run's set-up included), then opens the
// named screen in place of the fight or the home screen, leaving the stored hand-off keys as they
// are.
TEST(FirstLoadOpen, TheNamedScreenOpensInPlaceOfTheFightOrTheHomeScreen) {
    {
        GameApplication app("HomeMenu");
        harness::Harness h;
        ASSERT_TRUE(h.runApplication(app));
        const auto left = RunUntil(h, [&] { return RunningLayer<FirstLoad>(h) == nullptr; }, 7.0);
        ASSERT_TRUE(left);
        EXPECT_NEAR(*left, 6.5, kSlack);
        EXPECT_NE(RunningLayer<HomeMenu>(h), nullptr);
        EXPECT_EQ(h.store().getInteger(kUserUpdate), 1);  // the first run's set-up ran
        EXPECT_EQ(FileValue(h.dbPath(), "select count(*) from DataHeros"), "6");
        EXPECT_EQ(h.store().getInteger(kUserModeGame), 0);  // the default, not the tutorial's 1
    }
    {
        GameApplication app("GamePlay");
        harness::Harness h;
        h.store().setInteger(kUserUpdate, 1);
        h.store().setInteger(kUserTutorial, 0);
        h.store().setBool(kUserMusic, true);
        h.store().setInteger(kUserModeGame, 4);
        h.store().setInteger(kUserLastMap, 7);
        ASSERT_TRUE(h.runApplication(app));
        const auto left = RunUntil(h, [&] { return RunningLayer<FirstLoad>(h) == nullptr; }, 4.0);
        ASSERT_TRUE(left);
        EXPECT_NEAR(*left, 3.0, kSlack);
        EXPECT_NE(RunningLayer<GamePlay>(h), nullptr);
        EXPECT_EQ(h.store().getInteger(kUserModeGame), 4);
        EXPECT_EQ(h.store().getInteger(kUserLastMap), 7);
        // The loading screen starts none; the fight plays its map's.
        EXPECT_EQ(MusicCalls(h), 1);
        EXPECT_EQ(h.engine().audio().musicFile(), "MapHK.mp3");
    }
}

// Each screen of the table opens a scene whose screen class is the name it is listed under.
TEST(ScreensTable, EveryNameMakesItsOwnScreen) {
    ASSERT_GE(Screens::All().size(), 3u);
    for (const Screens::Entry& e : Screens::All()) {
        SCOPED_TRACE(e.name);
        harness::Harness h;
        EXPECT_EQ(Screens::Find(e.name), e.createScene);
        h.runScene(e.createScene());
        const std::string head = "scene " + std::string(e.name) + " ";
        EXPECT_EQ(eng::TreeDump::dumpRunning().substr(0, head.size()), head);
    }
    EXPECT_EQ(Screens::Find("Nowhere"), nullptr);
    EXPECT_EQ(Screens::NameList(), "FirstLoad, ChangeScene, GamePlay, EndGame, HomeMenu, Maps, SelectMenu, Inventory, Shops");
}

TEST_F(FirstLoadTest, ExitRemovesTheScreensNodes) {
    SetLaterRun(0, false);
    Launch();
    FirstLoad* screen = RunningLayer<FirstLoad>(*h);
    ASSERT_NE(screen, nullptr);
    eng::RefPtr<FirstLoad> keep(screen);
    EXPECT_EQ(screen->getChildrenCount(), 8u);
    h->advance(3.1);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_FALSE(screen->isRunning());
}

// A database that cannot be opened leaves the first run unfinished: one notice, every other default,
// the fight as usual, and the next start sets up again.
TEST_F(FirstLoadTest, UnopenableDatabaseKeepsTheFirstRunForTheNextStart) {
    fs::create_directories(h->dbPath());  // a folder where the file should be
    Launch();
    h->advance(1.6);
    ASSERT_EQ(h->notices().size(), 1u);
    EXPECT_NE(h->notices()[0].find(h->dbPath()), std::string::npos) << h->notices()[0];
    EXPECT_NE(h->notices()[0].find("folder"), std::string::npos) << h->notices()[0];
    ExpectDefaults(h->store(), "12:0:1,1:3:2024", 1, /*withMarker=*/false);
    const auto fight = RunUntil(*h, [&] { return RunningLayer<GamePlay>(*h) != nullptr; }, 6.0);
    ASSERT_TRUE(fight);
    EXPECT_NEAR(*fight, 6.5, kSlack);
    EXPECT_EQ(h->store().getInteger(kUserModeGame), 1);
    EXPECT_EQ(h->store().getInteger(kUserLastMap), 1);
    h->frame();
    EXPECT_FALSE(StoredOnDisk(*h, kUserUpdate));
    EXPECT_EQ(StoredOnDisk(*h, kUserTutorial), "1");

    // Started again with the folder still in the way: a first run again, one notice again.
    {
        SavedFolder saved(*h);
        h.reset();
        h = saved.Start(/*keepBrokenDatabase=*/true);
    }
    EXPECT_EQ(h->store().getInteger(kUserTutorial), 1);
    Launch();
    h->advance(0.6);
    ASSERT_NE(h->find("LoadingLabel"), nullptr);
    EXPECT_TRUE(h->find("LoadingLabel")->isVisible());
    h->advance(1.0);
    EXPECT_EQ(h->notices().size(), 1u);
    EXPECT_FALSE(h->store().has(kUserUpdate));

    // Started again once the folder is gone: the set-up runs to the end this time.
    {
        SavedFolder saved(*h);
        h.reset();
        h = saved.Start(/*keepBrokenDatabase=*/false);
    }
    Launch();
    h->advance(1.6);
    EXPECT_TRUE(h->notices().empty());
    EXPECT_EQ(h->store().getInteger(kUserUpdate), 1);
    EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataMaps"), "55");
    EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataSkills"), "30");
}


// A database file the game may only read is no database for the first run: the same notice as
// for any other, every default but the marker, so the next start sets up again. Root writes
// anything, so the start runs without root's powers.
TEST_F(FirstLoadTest, ReadOnlyDatabaseKeepsTheFirstRunForTheNextStart) {
    if (!savetest::CanDropRootPowers()) GTEST_SKIP() << "root here cannot become another user";
    for (bool withTables : {false, true}) {
        SCOPED_TRACE(withTables ? "a finished database" : "an empty database");
        h.reset();
        h = std::make_unique<harness::Harness>();
        if (withTables) {
            ASSERT_TRUE(Database::sharedDB()->OpenDBWithFileName("db.db"));
            Database::sharedDB()->CloseDB();
        } else {
            ASSERT_TRUE(MakeDatabase(h->dbPath(), {"create table Other(x)"}));
        }
        EXPECT_EXIT(
            {
                ::chmod(h->dataDir().c_str(), 0777);  // the store's files stay writable
                ::chmod(h->dbPath().c_str(), 0444);
                if (!DropRootPowers(h->dataDir())) _exit(9);
                if (!h->runApplication(app)) _exit(8);
                h->advance(1.6);
                for (const std::string& line : h->notices()) std::fprintf(stderr, "notice: %s\n", line.c_str());
                if (h->notices().size() != 1 || h->notices()[0].find(h->dbPath()) == std::string::npos) _exit(2);
                if (h->store().has(kUserUpdate)) _exit(3);
                if (!h->store().has(kUserCoins)) _exit(4);
                _exit(0);
            },
            ::testing::ExitedWithCode(0),
            "notice: .*db.db: the game database cannot be opened \\(it is read-only\\); the first run will be tried "
            "again at the next start");
        ::chmod(h->dbPath().c_str(), 0644);
        EXPECT_TRUE(CorruptCopies(h->dataDir()).empty());
    }
}

// A database whose tables are not the game's, found on the first run: kept aside, a fresh one
// seeded, one notice, and the first run is done.
TEST_F(FirstLoadTest, FirstRunSetsForeignTablesAsideAndSeedsAFreshDatabase) {
    ASSERT_TRUE(MakeDatabase(h->dbPath(), {"create table DataHeros(x)", "create table DataMaps(ID, Junk)",
                                           "insert into DataMaps values (1, 'junk')"}));
    Launch();
    h->advance(1.6);
    ASSERT_EQ(h->notices().size(), 1u);
    const auto copies = CorruptCopies(h->dataDir());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(h->notices()[0].find(copies[0]), std::string::npos) << h->notices()[0];
    EXPECT_EQ(FileValue(copies[0], "select Junk from DataMaps"), "junk");
    EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataHeros"), "6");
    EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataMaps"), "55");
    EXPECT_EQ(h->store().getInteger(kUserUpdate), 1);
}

// New settings beside a database that outlived the old ones start from the first run's defaults:
// the settings an older unit left in the database never come back into them.
TEST_F(FirstLoadTest, AFirstRunBesideAnOlderDatabaseTakesNoneOfItsUnitsSettings) {
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    ASSERT_TRUE(db->Execute("insert into PendingSettings values ('kUserCoins', 'int', 9999, 5)"));
    ASSERT_TRUE(db->CloseDB());
    Launch();
    h->advance(1.6);
    EXPECT_EQ(h->store().getInteger(kUserUpdate), 1);
    EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from PendingSettings"), "0");
    SavedFolder saved(*h);
    h.reset();
    h = saved.Start();
    Launch();
    h->frame();
    EXPECT_EQ(h->store().getInteger(kUserCoins), 500);
}

// A later start checks its database at once, as the first run does: a damaged one is kept aside
// and a fresh, seeded one takes its place, with one notice; the start goes on as usual.
TEST_F(FirstLoadTest, LaterRunReplacesADamagedDatabaseWithOneNotice) {
    const std::string garbage = "random bytes, not a database" + std::string(5000, '\x7f');
    struct Case {
        const char* what;
        std::vector<std::string> schema;  // empty: the garbage bytes
        const char* said;
    };
    const Case cases[] = {
        {"random bytes", {}, "not a valid database"},
        {"foreign tables", {"create table DataHeros(x)"}, "table DataHeros is not the game's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.reset();
        h = std::make_unique<harness::Harness>();
        SetLaterRun(0, false);
        h->store().setInteger(kUserCoins, 777);
        if (c.schema.empty()) {
            std::ofstream(h->dbPath(), std::ios::binary) << garbage;
        } else {
            ASSERT_TRUE(MakeDatabase(h->dbPath(), c.schema));
        }
        Launch();
        ASSERT_EQ(h->notices().size(), 1u);
        EXPECT_NE(h->notices()[0].find(c.said), std::string::npos) << h->notices()[0];
        const auto copies = CorruptCopies(h->dataDir());
        ASSERT_EQ(copies.size(), 1u);
        if (c.schema.empty()) {
            std::ifstream in(copies[0], std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
        }
        EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataHeros"), "6");
        EXPECT_EQ(FileValue(h->dbPath(), "select count(*) from DataMaps"), "55");

        const auto left = RunUntil(*h, [&] { return RunningLayer<HomeMenu>(*h) != nullptr; }, 4.0);
        ASSERT_TRUE(left);
        EXPECT_NEAR(*left, 3.0, kSlack);
        EXPECT_EQ(h->notices().size(), 1u);
        EXPECT_EQ(h->store().getInteger(kUserCoins), 777);  // the settings are not the first run's
        EXPECT_EQ(h->store().getInteger(kUserUpdate), 1);
    }
}

// A later start whose database cannot be opened says so once and goes on.
TEST_F(FirstLoadTest, LaterRunWithAnUnopenableDatabaseSaysSoAndGoesOn) {
    SetLaterRun(0, false);
    fs::create_directories(h->dbPath());
    Launch();
    ASSERT_EQ(h->notices().size(), 1u);
    EXPECT_NE(h->notices()[0].find("a folder stands in its place"), std::string::npos) << h->notices()[0];
    EXPECT_NE(h->notices()[0].find("the game goes on without it"), std::string::npos) << h->notices()[0];
    const auto left = RunUntil(*h, [&] { return RunningLayer<HomeMenu>(*h) != nullptr; }, 4.0);
    ASSERT_TRUE(left);
    EXPECT_EQ(h->notices().size(), 1u);
    EXPECT_EQ(h->store().getInteger(kUserUpdate), 1);
    EXPECT_TRUE(fs::is_directory(h->dbPath()));
}

}  // namespace

namespace {

// The files of a folder copied into another harness's folder, whose store is then opened with the
// disk failing once at write point `at` (none at 0).
std::unique_ptr<harness::Harness> StartOnCopy(const fs::path& from, int at) {
    harness::Harness::Options o;
    o.openStore = false;
    auto h = std::make_unique<harness::Harness>(o);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(h->dataDir()) / entry.path().filename());
    harness::FaultyDisk::Arm(h->dataDir(), at > 0 ? harness::FaultyDisk::Fault::FailOnce : harness::FaultyDisk::Fault::None,
                             at, SQLITE_IOERR);
    h->store().open(h->prefsPath());
    return h;
}

// After a kill between db.db's commit and prefs.db's save, a start that fails once at any of its
// writes (the settings file's open among them) loses nothing of the unit: the start after it has
// the unit's settings.
TEST(FirstLoadAfterAKill, AStartThatFailsOnceKeepsTheUnitsSettings) {
    harness::FaultyDisk::Install();
    const fs::path folder = fs::temp_directory_path() / ("tarvolin-killed-" + std::to_string(::getpid()));
    struct Removed {
        fs::path path;
        ~Removed() { fs::remove_all(path); }
    } removed{folder};
    fs::create_directories(folder);
    // The game killed right after the unit's commit: its rows stand in db.db, prefs.db (its -wal
    // and -shm as a kill leaves them) never heard of unit 1.
    const pid_t pid = ::fork();
    if (pid == 0) {
        harness::Harness::Options o;
        o.dataDir = folder.string() + "/";
        harness::Harness made(o);
        made.store().setInteger(kUserUpdate, 1);
        made.store().setInteger(kUserCoins, 500);
        made.store().flush();
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db") ||
            !db->Execute("insert into PendingSettings values ('kUserCoins', 'int', 300, 1)") || !db->CloseDB())
            _exit(1);
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int writePoints = 0;
    {
        GameApplication app;
        auto h = StartOnCopy(folder, 0);
        ASSERT_TRUE(h->runApplication(app));
        h->advance(2.0);
        h.reset();
        writePoints = harness::FaultyDisk::Count();
        harness::FaultyDisk::Disarm();
    }
    ASSERT_GT(writePoints, 0);
    for (int at = 1; at <= writePoints; ++at) {
        SCOPED_TRACE("an I/O error at write point " + std::to_string(at) + " of " + std::to_string(writePoints));
        GameApplication app;
        auto h = StartOnCopy(folder, at);
        ASSERT_TRUE(h->runApplication(app));
        h->advance(2.0);
        harness::FaultyDisk::Disarm();
        harness::SavedFolder left(*h);
        h.reset();
        GameApplication nextApp;  // outlives the engine that calls it
        auto next = left.Start();
        ASSERT_TRUE(next->runApplication(nextApp));
        next->frame();
        EXPECT_EQ(next->store().getInteger(kUserCoins), 300);
    }
}

}  // namespace
