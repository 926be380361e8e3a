// Every action that charges or grants is kept whole or not at all, whatever the disk does at any of
// its writes into the save folder: a write point that fails once (an I/O error), a disk that is
// full from then on (from a write that landed but answered an I/O error, too), or the program
// killed there. Each action runs in a child process with the
// fault at its n-th write point, for every n; the game's view is judged after the run (the store
// as the game holds it, the database as the game reads it) and after a start on the files it left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "game/save/SaveTesting.h"
#include "rules/MissionRules.h"
#include "rules/ShopRules.h"
#include "screens/result/EndGame.h"
#include "screens/hero/SelectMenu.h"
#include "screens/home/HomeMenu.h"
#include "screens/map/Maps.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/DailyMissions.h"
#include "save/Database.h"
#include "start/FirstLoad.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/FaultyDisk.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using harness::FaultyDisk;
using harness::Harness;
using Fault = FaultyDisk::Fault;

constexpr int kKilled = 77;
constexpr int kSalesIds[] = {3, 12, 21, 33, 44, 55};  // an item first, energy fourth
constexpr const char* kNoChests =
    "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0";

// What a paid action is judged by: the settings it may change, as the game holds them, and the
// rows of db.db as the game reads them.
using World = std::map<std::string, std::string>;

const char* const kSettings[] = {kUserCoins,        kUserGems,       kUserPoints,      kUserSkillPoints,
                                 kUserRefreshShop,  kMissionChest,   kMissionHero,     kMissionGame,
                                 kMissionWin,       kUserWinChest,   kUserTimeBuyPoint, kMissionClaimed,
                                 kMissionProcess,   kVideoClaim,     kMissionVideo,    kUserCoinReward,
                                 kUserGemReward,    kUserEnergyReward, kUserSpeedTime, kUserDoubleReward,
                                 kUserEventCoins};

World Look(Harness& h) {
    World w;
    const eng::Store& store = h.store();
    for (const char* key : kSettings)
        w[key] = store.getString(key).empty() ? std::to_string(store.getInteger(key)) : store.getString(key);
    // The slots' chests, levels and readiness (the unlock's countdown moves on by itself).
    const std::string chests = store.getString(kUserChest);
    std::string pieces;
    std::istringstream in(chests);
    for (int i = 0; i < 3 && std::getline(in, pieces, ';'); ++i) w[std::string(kUserChest) + std::to_string(i)] = pieces;
    // The energy's points (its refill moves on by itself).
    const std::string energy = store.getString(kUserEnergy);
    w[kUserEnergy] = energy.substr(0, energy.find(';'));
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName("db.db")) {
        w["db"] = "cannot be opened: " + db->WhyNotOpened();
        return w;
    }
    std::string& heroes = w["heroes"];
    for (const DataHero& r : db->GetDataHero())
        heroes += r.HeroName + " " + std::to_string(r.HeroLv) + " " + std::to_string(r.HeroNumber) + " " +
                  std::to_string(r.HeroPoint) + ";";
    std::string& items = w["items"];
    for (const DataItem& r : db->GetDataItem()) items += std::to_string(r.ID) + r.ItemType + ";";
    std::string& maps = w["maps"];
    for (const DataMap& r : db->GetDataMap()) maps += std::to_string(r.MapStar) + r.MapUnlock + ";";
    std::string& skills = w["skills"];
    for (const DataSkill& r : db->GetDataSkill()) skills += std::to_string(r.SkillLv) + r.Unlock + ";";
    db->CloseDB();
    return w;
}

std::string Differences(const World& a, const World& b) {
    std::string out;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        const std::string other = it == b.end() ? "(none)" : it->second;
        if (other != value) out += "  " + key + ": " + value + " / " + other + "\n";
    }
    return out;
}

std::string Banner(Harness& h) {
    auto* label = dynamic_cast<eng::Label*>(h.find("NotifyLabel"));
    return label ? label->getString() : "";
}

// The player of every action: the first run done, the tutorials over, the balances and chests the
// actions need, the database made.
void Player(Harness& h) {
    AdmobHelper::InstallRewardHandlers();
    eng::Store& s = h.store();
    s.setInteger(kUserUpdate, 1);
    s.setInteger(kUserTutorial, 0);
    s.setInteger(kUserTutChest, 0);
    s.setInteger(kUserTutHero, 0);
    s.setInteger(kUserCoins, 5000);
    s.setInteger(kUserGems, 1000);
    s.setString(kUserLastHero, "Lee");
    s.setString(kUserEnergy, "10;0");
    s.setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
    s.setString(kUserChest, "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
    s.setString(kUserFreeChest, "7200;0");
    s.setString(kUserChestShop, "1;1;1");
    s.setInteger(kUserShopMode, 0);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();
}

void Tap(Harness& h, const std::string& node, double after = 0.4) {
    if (!h.tapNode(node)) _exit(3);  // the action could not be reached: the case reports it
    h.advance(after);
}

// The shop with today's offers drawn already (slot 0 an item, slot 3 energy), come in.
void OpenShop(Harness& h) {
    Player(h);
    const eng::LocalTime t = h.now();
    std::string sales = std::to_string(ShopRules::DateNumber(t.year, t.month, t.day));
    for (int id : kSalesIds) sales += "," + std::to_string(id);
    h.store().setString(kUserRefreshShop, sales + ",True,True,True,True,True,True");
    h.store().setInteger(kUserRefreshChest, ShopRules::DateNumber(t.year, t.month, t.day));
    h.runScene(Shops::createScene());
    h.frame();
    h.advance(1.3);
}

// The home screen with the chests given, its panel in.
void OpenHome(Harness& h, const std::string& chests = kNoChests) {
    Player(h);
    h.store().setString(kUserChest, chests);
    h.runScene(HomeMenu::createScene());
    h.frame();
    h.advance(1.3);
}

// The map screen of the first saga, its intro over.
void OpenMaps(Harness& h) {
    Player(h);
    h.store().setInteger(kUserTutEvent, 0);
    h.store().setInteger(kUserLastMap, 1);
    h.runScene(Maps::createScene());
    h.frame();
    h.advance(3);
}

// A won story fight of map 1 (won before: 30 coins), stored as the fight leaves it.
void WonFight(Harness& h) {
    Player(h);
    eng::Store& s = h.store();
    s.setString(kUserChest, "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;"
                            "False,False,False,False,False;6;0");
    s.setInteger(kUserLastMap, 1);
    s.setInteger(kUserModeGame, 1);
    s.setInteger(kUserGameLevel, 1);
    s.setInteger(kUserWinGame, 1);
}

// The result screen of a fight won again, its reveal over and its buttons up.
void ResultButtons(Harness& h) {
    WonFight(h);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {
        db->Execute("UPDATE DataMaps SET MapStar = 1 WHERE ID = 1");
        db->CloseDB();
    }
    h.runScene(EndGame::createScene());
    const auto up = [&h] {
        EndGame* s = savetest::RunningLayer<EndGame>(h);
        return s && s->BackButton->isVisible();
    };
    if (!savetest::RunUntil(h, up, 12)) _exit(4);
    h.advance(0.3);
}

// The first mission of the table that pays coins, done today.
int CoinMission() {
    for (int i = 0; i < MissionRules::kMissions; ++i)
        if (MissionRules::Table()[static_cast<size_t>(i)].Kind == MissionRules::Reward::Coins) return i;
    return -1;
}

struct PaidAction {
    const char* test;  // the test's name
    const char* name;
    std::function<void(Harness&)> setUp;  // up to the moment before the player's action
    std::function<void(Harness&)> act;
};

const PaidAction kActions[] = {
    {"Purchase", "a purchase of the shop's item offer",
     [](Harness& h) {
         OpenShop(h);
         Tap(h, "SalesButtons[0]", 0.3);
     },
     [](Harness& h) { Tap(h, "DetailBuyButton", 0.5); }},
    {"SlotChest", "a ready chest opened from its slot",
     [](Harness& h) {
         Player(h);
         h.store().setString(kUserChest, "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;"
                                         "True,False,False,False,False;6;0");
         h.runScene(HomeMenu::createScene());
         h.frame();
         h.advance(1.0);
     },
     [](Harness& h) { Tap(h, "ChestSlotButtons[0]", 0.5); }},
    {"GemChest", "a chest opened for gems while another unlocks",
     [](Harness& h) {
         Player(h);
         h.store().setString(kUserChest, "SilverChest,BronzeChest,NoChest,NoChest,NoChest;1,1,0,0,0;"
                                         "False,False,False,False,False;1;3000");
         h.runScene(HomeMenu::createScene());
         h.frame();
         h.advance(1.0);
         Tap(h, "ChestSlotButtons[0]");
     },
     [](Harness& h) { Tap(h, "OpenChestButton", 0.5); }},
    {"FightRewards", "a won fight's rewards", WonFight,
     [](Harness& h) {
         h.runScene(EndGame::createScene());
         h.advance(0.5);
     }},
    {"LevelUp", "a hero's level-up",
     [](Harness& h) {
         Player(h);
         h.store().setInteger(kUserCoins, 500);
         Database* db = Database::sharedDB();
         if (db->OpenDBWithFileName("db.db")) {
             db->Execute("UPDATE DataHeros SET HeroLv = 1, HeroNumber = 3 WHERE HeroName = 'Lee'");
             db->CloseDB();
         }
         h.runScene(SelectMenu::createScene());
         h.frame();
         h.advance(1.6);
         Tap(h, "LevelButton");
     },
     [](Harness& h) { Tap(h, "UpgradeHeroButton", 0.5); }},
    // The payments without rows: the store's own save.
    {"EnergyOffer", "a sales offer of energy",
     [](Harness& h) {
         OpenShop(h);
         h.store().setString(kUserEnergy, "4;2160");
         Tap(h, "SalesButtons[3]", 0.3);
     },
     [](Harness& h) { Tap(h, "DetailBuyButton", 0.5); }},
    {"StatPack", "the points page's stat pack",
     [](Harness& h) {
         OpenShop(h);
         Tap(h, "PointsTabButton", 0.8);
         Tap(h, "PointsOfferButtons[1]", 0.3);
     },
     [](Harness& h) { Tap(h, "DetailBuyButton", 0.5); }},
    {"PaidRefresh", "the shop's paid refresh",
     [](Harness& h) {
         OpenShop(h);
         Tap(h, "RefreshButton");
     },
     [](Harness& h) { Tap(h, "OkButton"); }},
    {"CoinClaim", "a daily mission's coins claimed",
     [](Harness& h) {
         OpenHome(h);  // after the day's check
         const int mission = CoinMission();
         const MissionRules::Mission& m = MissionRules::Table()[static_cast<size_t>(mission)];
         h.store().setInteger(DailyMissions::CounterKey(m.Watches), m.Target);
         Tap(h, "MissionButton");
         savetest::RunningLayer<HomeMenu>(h)->MissionList->jumpToItem(mission, {0.5f, 0.5f}, {0.5f, 0.5f});
         h.frame();
     },
     [](Harness& h) { Tap(h, "MissionButtons[" + std::to_string(CoinMission()) + "]", 0.6); }},
    {"VideoTier", "a video tier's coins claimed",
     [](Harness& h) {
         OpenHome(h);  // after the day's check
         h.store().setInteger(kMissionVideo, 12);
         Tap(h, "RewardButton");
     },
     [](Harness& h) { Tap(h, "VideoTierButtons[1]"); }},
    {"CoinVideo", "a coin video's reward taken from its inbox",
     [](Harness& h) {
         OpenHome(h);
         h.store().setInteger(kUserCoinReward, 150);
     },
     [](Harness& h) { h.advance(0.4); }},
    {"EnergyVideo", "an energy video's reward taken on the map",
     [](Harness& h) {
         OpenMaps(h);
         h.store().setInteger(kUserEnergyReward, 1);
     },
     [](Harness& h) { h.advance(0.4); }},
    {"SpeedVideo", "a speed-up video that makes the unlocking chest ready",
     [](Harness& h) {
         OpenHome(h, "SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;900");
         h.store().setInteger(kUserSpeedTime, 1800);
     },
     [](Harness& h) { h.advance(0.4); }},
    {"GemSkip", "an unlock skipped with gems",
     [](Harness& h) {
         OpenHome(h, "SilverChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;0;3000");
         Tap(h, "ChestSlotButtons[0]");
     },
     [](Harness& h) { Tap(h, "SpeedGemsButton"); }},
    {"MapBattle", "the energy of a fight started from the map",
     [](Harness& h) {
         OpenMaps(h);
         Tap(h, "MapButtons[0]");
     },
     [](Harness& h) { Tap(h, "BattleButton"); }},
    {"Replay", "the energy of a replay from the result screen", ResultButtons,
     [](Harness& h) { Tap(h, "ReplayButton"); }},
    {"Double", "a double-reward video's coins",
     [](Harness& h) {
         ResultButtons(h);
         Tap(h, "DoubleButton");
     },
     [](Harness& h) {
         h.host().deliverOnFrame(h.director().frameNumber() + 1, AdmobHelper::kVideoDouble, 1);
         h.advance(0.5);
     }},
};

// What one run of an action reports from its child.
struct ActionRun {
    int exitCode = -1;  // kKilled when the fault ended it
    World before, after;
    int writePoints = 0;
    bool struck = false;
    std::string banner;
};

std::string Encode(const World& w) {
    std::string out;
    for (const auto& [key, value] : w) out += key + '\t' + value + '\n';
    return out;
}

World Decode(const std::string& text) {
    World w;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) w[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return w;
}

Harness::Options In(const std::string& folder) {
    Harness::Options o;
    o.dataDir = folder;
    o.assetsDir = TARVOLIN_SOURCE_ASSETS;  // the sizes the buttons' hit areas follow
    return o;
}

// Runs the action in a child on a new save folder, with `fault` at write point `at`.
ActionRun RunAction(const PaidAction& action, const std::string& folder, Fault fault, int at, int failCode) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const savetest::ChildRun child = savetest::RunInChild([&](int out) {
        // The store's notices of the failing disk are expected by the hundred.
        if (const int devNull = ::open("/dev/null", O_WRONLY); devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        FaultyDisk::Install();
        {
            Harness h(In(folder));
            action.setUp(h);
            h.store().flush();
            FaultyDisk::Arm(h.dataDir(), fault, at, failCode, kKilled);
            action.act(h);
            const int writePoints = FaultyDisk::Count();
            const bool struck = FaultyDisk::Struck();
            // The game's view once the disk works again (a database left with a hot journal is
            // rolled back by the open, as the game's next unit does).
            FaultyDisk::Disarm();
            World after = Look(h);
            after["#writePoints"] = std::to_string(writePoints);
            after["#struck"] = struck ? "1" : "0";
            after["#banner"] = Banner(h);
            const std::string text = Encode(after);
            if (::write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(5);
            // A disk full to the end: the program ends with nothing more saved. Otherwise the game
            // goes on and saves as it ends.
            if (fault == Fault::Full || fault == Fault::FullAfter) _exit(0);
        }
    });
    if (child.status < 0) return {};
    ActionRun run;
    run.exitCode = child.status;
    World all = Decode(child.text);
    for (auto& [key, value] : all) {
        if (key == "#writePoints") run.writePoints = std::stoi(value);
        else if (key == "#struck") run.struck = value == "1";
        else if (key == "#banner") run.banner = value;
        else run.after[key] = value;
    }
    return run;
}

// The game started again on the folder: the start's database open, which puts in the settings of
// a unit the store never saved, then what the player finds.
World Restart(const std::string& folder) {
    Harness h(In(folder));
    h.runScene(FirstLoad::createScene());
    return Look(h);
}

class PaidActionsTest : public ::testing::TestWithParam<size_t> {};

TEST_P(PaidActionsTest, IsKeptWholeOrNotAtAllAtEveryWritePoint) {
    const PaidAction& action = kActions[GetParam()];
    const std::string folder = (fs::temp_directory_path() / ("tarvolin-paid-" + std::to_string(::getpid()) + "/")).string();
    struct Removed {
        std::string path;
        ~Removed() { fs::remove_all(path); }
    } removed{folder};
    // The undisturbed action: what nothing and the whole action look like, and its write points.
    const ActionRun clean = RunAction(action, folder, Fault::None, 0, SQLITE_FULL);
    ASSERT_EQ(clean.exitCode, 0) << action.name << ": the action could not be played";
    World before = Restart(folder);  // the start puts nothing in: the whole action stands
    const World whole = clean.after;
    ASSERT_EQ(Differences(whole, before), "") << "a start after the whole action changes it";
    {
        // The same set-up without the action.
        ActionRun none = RunAction(action, folder, Fault::Kill, 1, SQLITE_FULL);
        ASSERT_EQ(none.exitCode, kKilled);
        before = Restart(folder);
    }
    ASSERT_NE(Differences(whole, before), "") << action.name << " changes nothing";
    ASSERT_GT(clean.writePoints, 0);
    RecordProperty("writePoints", clean.writePoints);

    struct Mode {
        Fault fault;
        int code;
        const char* what;
    };
    const Mode modes[] = {{Fault::Kill, SQLITE_FULL, "killed"},
                          {Fault::FailOnce, SQLITE_IOERR, "an I/O error"},
                          {Fault::Full, SQLITE_FULL, "the disk full"},
                          {Fault::FullAfter, SQLITE_IOERR, "a write made but answered an I/O error, then the disk full"}};
    for (int at = 1; at <= clean.writePoints; ++at) {
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(action.name) + ", " + m.what + " at write point " + std::to_string(at) + " of " +
                         std::to_string(clean.writePoints));
            const ActionRun run = RunAction(action, folder, m.fault, at, m.code);
            const World started = Restart(folder);
            const bool keptWhole = Differences(whole, started).empty();
            const bool keptNothing = Differences(before, started).empty();
            EXPECT_TRUE(keptWhole || keptNothing) << "after a start, against the whole action:\n"
                                                  << Differences(whole, started) << "against nothing:\n"
                                                  << Differences(before, started);
            if (run.exitCode == kKilled) continue;
            ASSERT_EQ(run.exitCode, 0);
            // What the game showed after the run is what a start finds.
            EXPECT_EQ(Differences(run.after, started), "") << "the run and the start differ";
            if (keptNothing && !keptWhole) {
                EXPECT_NE(run.banner.find("cannot"), std::string::npos) << "nothing paid, and no word why: " << run.banner;
            }
        }
    }
}

std::string ActionName(const ::testing::TestParamInfo<size_t>& info) { return kActions[info.param].test; }

INSTANTIATE_TEST_SUITE_P(EveryPaidAction, PaidActionsTest, ::testing::Range<size_t>(0, std::size(kActions)),
                         ActionName);

// A save folder whose settings file the game may not write (its mode says so), made by a first
// run of the player; db.db stays writable.
std::string ReadOnlyFolder(const std::string& name) {
    const std::string folder = (fs::temp_directory_path() / (name + std::to_string(::getpid()) + "/")).string();
    fs::remove_all(folder);
    fs::create_directories(folder);
    { Harness h(In(folder)); Player(h); }  // quit: the store's -wal is folded into the file and goes
    const std::string prefs = folder + "prefs.db";
    EXPECT_FALSE(fs::exists(prefs + "-wal"));
    EXPECT_EQ(::chmod(prefs.c_str(), 0444), 0);
    EXPECT_EQ(::chmod((folder + "db.db").c_str(), 0666), 0);
    EXPECT_EQ(::chmod(folder.c_str(), 0777), 0);
    return folder;
}

// A settings file the game may not write is read as it is, with nothing made beside it, and a
// paid action refuses, saying why: nothing is paid that could not be kept.
TEST(ReadOnlySettings, AreReadAndAPurchaseSaysTheyCannotBeSaved) {
    if (!savetest::CanDropRootPowers()) GTEST_SKIP() << "root here cannot become another user";
    const std::string folder = ReadOnlyFolder("tarvolin-read-only-");
    const std::string prefs = folder + "prefs.db";
    const std::string before = eng::Files::readFile(prefs).value_or("");
    EXPECT_EXIT(
        {
            if (!savetest::DropRootPowers(folder)) _exit(9);
            Harness h(In(folder));
            if (h.store().getInteger(kUserCoins) != 5000 || h.store().canSave()) _exit(2);
            kActions[0].setUp(h);  // the shop's item offer, its panel open
            kActions[0].act(h);
            std::fprintf(stderr, "%s\n", Banner(h).c_str());
            _exit(h.store().getInteger(kUserCoins) == 5000 && h.store().getInteger(kUserGems) == 1000 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0),
        "The purchase cannot be made now: the settings cannot be saved: the settings file is read-only\\.");
    EXPECT_EQ(eng::Files::readFile(prefs).value_or(""), before);
    EXPECT_FALSE(fs::exists(prefs + "-wal"));
    EXPECT_FALSE(fs::exists(prefs + "-shm"));
    EXPECT_EQ(savetest::FileValue(folder + "db.db", "select count(*) from DataItems"), "1");
    fs::remove_all(folder);
}

// On a settings file the game may not write every paid action refuses, the fights that cost
// energy too: the game's view is as it was, and the banner says why.
TEST(ReadOnlySettings, EveryPaidActionRefusesAndSaysWhy) {
    if (!savetest::CanDropRootPowers()) GTEST_SKIP() << "root here cannot become another user";
    const std::string folder = ReadOnlyFolder("tarvolin-read-only-all-");
    for (const PaidAction& action : kActions) {
        SCOPED_TRACE(action.name);
        EXPECT_EXIT(
            {
                if (!savetest::DropRootPowers(folder)) _exit(9);
                Harness h(In(folder));
                action.setUp(h);
                const World before = Look(h);
                if (auto* banner = dynamic_cast<eng::Label*>(h.find("NotifyLabel"))) banner->setString("");
                action.act(h);
                const std::string changed = Differences(before, Look(h));
                std::fprintf(stderr, "%s\n%s", Banner(h).c_str(), changed.c_str());
                _exit(changed.empty() ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "cannot .*: the settings cannot be saved: the settings file is read-only\\.");
    }
    fs::remove_all(folder);
}

}  // namespace
