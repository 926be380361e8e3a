#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Store.h"
#include "save/Database.h"
#include "save/HeroOrder.h"
#include "save/StoredKeys.h"
#include "SaveTesting.h"
#include "support/FaultyDisk.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

// A fresh writable folder and engine per test; the database is closed again whatever the test did.
class DatabaseTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (db.IsOpen()) db.CloseDB();
    }

    std::string folder() const { return harness.dataDir(); }
    std::string dbPath() const { return harness.dbPath(); }

    // Opens, runs `body`, closes: one unit as every user of the database runs it.
    template <class F>
    void unit(F body) {
        ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
        body();
        db.CloseDB();
    }

    // The made database and the player's coins, saved: where the units start from.
    eng::Store& player(int coins) {
        unit([] {});
        harness.store().setInteger(kUserCoins, coins);
        harness.store().flush();
        return harness.store();
    }

    // The start's part of a later run: the settings read again from their file, then the start's
    // unit, which puts in the settings of units the store never saved.
    void start() {
        harness.store().open(harness.prefsPath());
        unit([&] { db.TakePendingSettings(); });
    }

    // What a run left: the store saved with unit `saved` stored, 500 coins and 10 gems, and db.db
    // holding the PendingSettings rows `rows` (an insert's list of values).
    eng::Store& leftRows(int saved, const std::string& rows) {
        unit([] {});
        eng::Store& store = harness.store();
        store.setInteger(kUserSavedUnit, saved);
        store.setInteger(kUserCoins, 500);
        store.setInteger(kUserGems, 10);
        store.flush();
        unit([&] { ASSERT_TRUE(db.Execute("insert into PendingSettings values " + rows)); });
        return store;
    }

    // What a second connection sees in the file (committed data only).
    int fileCount(const std::string& sql) const {
        sqlite3* raw = nullptr;
        int n = -1;
        if (sqlite3_open_v2(dbPath().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(raw);
        return n;
    }

    harness::Harness harness;
    Database& db = *Database::sharedDB();
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HeroOrder, NamesAndIndices) {
    const std::vector<std::string> names = {"Lee", "Stone", "Rocky", "Fuji", "Benny", "Lady"};
    EXPECT_EQ(HeroOrder::Names(), names);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(HeroOrder::NameAt(i), names[static_cast<size_t>(i)]);
        EXPECT_EQ(HeroOrder::IndexOf(names[static_cast<size_t>(i)]), i);
    }
    EXPECT_EQ(HeroOrder::IndexOf("Hero"), -1);  // the empty team slot
    EXPECT_EQ(HeroOrder::IndexOf("lee"), -1);
    EXPECT_EQ(HeroOrder::NameAt(-1), "");
    EXPECT_EQ(HeroOrder::NameAt(6), "");
}

TEST_F(DatabaseTest, SeedMapsSagasQuestsAndLocks) {
    std::vector<DataMap> maps;
    unit([&] { maps = db.GetDataMap(); });
    ASSERT_EQ(maps.size(), 55u);
    const char* sagas[] = {"HK", "LV", "NY", "NV", "CC"};
    for (size_t i = 0; i < maps.size(); ++i) {
        EXPECT_EQ(maps[i].ID, static_cast<int>(i) + 1);
        EXPECT_EQ(maps[i].SagaName, sagas[i / 11]) << "map " << i + 1;
        EXPECT_EQ(maps[i].MapStar, 0);
        EXPECT_EQ(maps[i].MapUnlock, i == 0 ? "No" : "Yes") << "map " << i + 1;
        if (i % 11 == 10) {
            EXPECT_EQ(maps[i].Quest, 1) << "boss map " << i + 1;
        }
    }
    struct { int id, quest; } quests[] = {{1, 1}, {3, 2}, {5, 5}, {9, 3}, {13, 2}, {16, 4},
                                          {23, 4}, {26, 3}, {34, 3}, {45, 2}, {49, 5}, {54, 1}};
    for (auto q : quests) EXPECT_EQ(maps[static_cast<size_t>(q.id - 1)].Quest, q.quest) << "map " << q.id;
}

TEST_F(DatabaseTest, SeedHeroesItemSkillsAndTeam) {
    std::vector<DataHero> heroes;
    std::vector<DataItem> items;
    std::vector<DataSkill> skills;
    std::vector<std::string> team;
    unit([&] {
        heroes = db.GetDataHero();
        items = db.GetDataItem();
        skills = db.GetDataSkill();
        team = db.GetData2Player();
    });

    struct { const char* name; int cards; float atk, def, hp, crit; } expected[] = {
        {"Lee", 1, 100, 20, 2000, 10},  {"Stone", 0, 110, 25, 2200, 12}, {"Rocky", 0, 130, 30, 2600, 13},
        {"Fuji", 0, 150, 35, 2850, 14}, {"Benny", 0, 180, 40, 3200, 15}, {"Lady", 0, 200, 45, 3500, 16},
    };
    ASSERT_EQ(heroes.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const DataHero& h = heroes[i];
        SCOPED_TRACE(h.HeroName);
        EXPECT_EQ(h.ID, static_cast<int>(i) + 1);
        EXPECT_EQ(h.HeroName, expected[i].name);
        EXPECT_EQ(HeroOrder::IndexOf(h.HeroName), static_cast<int>(i));
        EXPECT_EQ(h.HeroStar, 1);
        EXPECT_EQ(h.HeroLv, 1);
        EXPECT_EQ(h.HeroNumber, expected[i].cards);
        EXPECT_EQ(h.HeroPoint, 0);
        EXPECT_EQ(h.SkillPoint, 0);
        EXPECT_EQ(h.Atk, expected[i].atk);
        EXPECT_EQ(h.Def, expected[i].def);
        EXPECT_EQ(h.Hp, expected[i].hp);
        EXPECT_EQ(h.Crit, expected[i].crit);
        EXPECT_EQ(h.AtkAdd + h.DefAdd + h.HpAdd + h.CritAdd, 0.0f);
        EXPECT_EQ(h.GlovesID + h.HelmsID + h.ArmorID + h.BootsID + h.PantsID + h.RingsID, 0);
        EXPECT_EQ(h.PointUsed, 0);
    }

    ASSERT_EQ(items.size(), 1u);
    const DataItem& gloves = items[0];
    EXPECT_EQ(gloves.ID, 1);
    EXPECT_EQ(gloves.ItemStar, 1);
    EXPECT_EQ(gloves.ItemLv, "White");
    EXPECT_EQ(gloves.UpLv, 0);
    EXPECT_EQ(gloves.AtkAdd, 15.0f);
    EXPECT_EQ(gloves.DefAdd, 1.0f);
    EXPECT_EQ(gloves.HpAdd, 0.0f);
    EXPECT_EQ(gloves.CritAdd, 0.0f);
    EXPECT_EQ(gloves.ItemType, "Gloves");
    EXPECT_EQ(gloves.HeroUsed, "Unknow");
    EXPECT_EQ(gloves.TimeUp, "00:00:00;00:00:00");

    ASSERT_EQ(skills.size(), 30u);
    for (size_t i = 0; i < skills.size(); ++i) {
        const DataSkill& s = skills[i];
        const int type = static_cast<int>(i % 5) + 1;
        SCOPED_TRACE(s.SkillName);
        EXPECT_EQ(s.ID, static_cast<int>(i) + 1);
        EXPECT_EQ(s.HeroUsed, HeroOrder::NameAt(static_cast<int>(i / 5)));
        EXPECT_EQ(s.SkillType, type);
        EXPECT_EQ(s.Unlock, type <= 2 ? "No" : "Yes");
        EXPECT_EQ(s.SkillLv, type <= 2 ? 1 : 0);
    }
    const DataSkill& multiPunch = skills[12];  // ID 13
    EXPECT_EQ(multiPunch.ID, 13);
    EXPECT_EQ(multiPunch.SkillName, "Multi Punch");
    EXPECT_EQ(multiPunch.HeroUsed, "Rocky");
    EXPECT_EQ(multiPunch.SkillType, 3);
    EXPECT_EQ(multiPunch.Unlock, "Yes");
    EXPECT_EQ(multiPunch.AtkAdd, 120.0f);
    EXPECT_EQ(multiPunch.SkillImage, "MultiPunch.png");
    EXPECT_EQ(skills[29].SkillName, "Bomber Blast");
    EXPECT_EQ(skills[29].AtkAdd, 600.0f);

    EXPECT_EQ(team, (std::vector<std::string>{"Lee", "Hero"}));
}

// The table keeps gloves first and the bonuses after the slots; the insert takes the helm first.
TEST_F(DatabaseTest, HeroColumnsReadByPosition) {
    DataHero h;
    unit([&] {
        ASSERT_TRUE(db.InsertDataHero("Boss_HK", 7, 2, 3, 4, 11.5f, 12, 13, 14, 21, 22, 23, 24.25f,
                                      /*helm*/ 102, /*armor*/ 103, /*gloves*/ 101, 104, 105, 106, 9));
        h = db.GetDataHero().back();
    });
    EXPECT_EQ(h.ID, 7);
    EXPECT_EQ(h.HeroName, "Boss_HK");
    EXPECT_EQ(h.HeroStar, 1);
    EXPECT_EQ(h.HeroLv, 7);
    EXPECT_EQ(h.HeroNumber, 2);
    EXPECT_EQ(h.HeroPoint, 3);
    EXPECT_EQ(h.SkillPoint, 4);
    EXPECT_EQ(h.Atk, 11.5f);
    EXPECT_EQ(h.Def, 12.0f);
    EXPECT_EQ(h.Hp, 13.0f);
    EXPECT_EQ(h.Crit, 14.0f);
    EXPECT_EQ(h.AtkAdd, 21.0f);
    EXPECT_EQ(h.DefAdd, 22.0f);
    EXPECT_EQ(h.HpAdd, 23.0f);
    EXPECT_EQ(h.CritAdd, 24.25f);
    EXPECT_EQ(h.GlovesID, 101);
    EXPECT_EQ(h.HelmsID, 102);
    EXPECT_EQ(h.ArmorID, 103);
    EXPECT_EQ(h.BootsID, 104);
    EXPECT_EQ(h.PantsID, 105);
    EXPECT_EQ(h.RingsID, 106);
    EXPECT_EQ(h.PointUsed, 9);
    // The file has them under their own column names too.
    EXPECT_EQ(fileCount("select GlovesID from DataHeros where ID = 7"), 101);
    EXPECT_EQ(fileCount("select HelmsID from DataHeros where ID = 7"), 102);
}

TEST_F(DatabaseTest, FractionsReadAsWholeNumbers) {
    struct { const char* stored; int pointUsed; float skillAtk; } cases[] = {
        {"3.9", 3, 3}, {"110", 110, 110}, {"112.5", 112, 112}, {"-2.7", -2, -2}, {"0.4", 0, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        unit([&] {
            ASSERT_TRUE(db.Execute(std::string("update DataHeros set PointUsed = ") + c.stored + " where ID = 2"));
            ASSERT_TRUE(db.Execute(std::string("update DataSkills set AtkAdd = ") + c.stored + " where ID = 4"));
            EXPECT_EQ(db.GetDataHero()[1].PointUsed, c.pointUsed);
            EXPECT_EQ(db.GetDataSkill()[3].AtkAdd, c.skillAtk);
        });
    }
}

// Floats go into the text with six decimals.
TEST_F(DatabaseTest, FloatsStoredWithSixDecimals) {
    DataItem item;
    unit([&] {
        ASSERT_TRUE(db.InsertDataItem(3, "Blue", 2, 1.2345678f, 0.0000004f, 180.5f, 1, "Rings", "Lee",
                                      "00:00:00;00:00:00"));
        item = db.GetDataItem().back();
    });
    EXPECT_EQ(item.AtkAdd, 1.234568f);
    EXPECT_EQ(item.DefAdd, 0.0f);
    EXPECT_EQ(item.HpAdd, 180.5f);
    EXPECT_EQ(item.ItemLv, "Blue");
    EXPECT_EQ(item.ItemType, "Rings");
    EXPECT_EQ(item.HeroUsed, "Lee");
}

TEST_F(DatabaseTest, ItemIdsAreNeverGivenAgain) {
    auto addGloves = [&] {
        return db.InsertDataItem(1, "White", 0, 15, 1, 0, 0, "Gloves", "Unknow", "00:00:00;00:00:00");
    };
    unit([&] {
        ASSERT_TRUE(addGloves());
        EXPECT_EQ(db.GetDataItem().back().ID, 2);
        ASSERT_TRUE(db.Execute("delete from DataItems where ID = 2"));
    });
    unit([&] {
        ASSERT_TRUE(addGloves());
        ASSERT_EQ(db.GetDataItem().size(), 2u);
        EXPECT_EQ(db.GetDataItem().back().ID, 3);
    });
}

TEST_F(DatabaseTest, SeedingAgainAddsNothing) {
    auto createAll = [&] {
        db.CreateDataMap();
        db.CreateDataHero();
        db.CreateDataItem();
        db.CreateDataSkill();
        db.CreateData2Player();
    };
    unit(createAll);  // the first run's calls
    unit(createAll);  // a first run again (a fresh prefs.db beside this db.db)
    unit([&] {
        createAll();
        EXPECT_EQ(db.GetDataMap().size(), 55u);
        EXPECT_EQ(db.GetDataHero().size(), 6u);
        EXPECT_EQ(db.GetDataItem().size(), 1u);
        EXPECT_EQ(db.GetDataSkill().size(), 30u);
        EXPECT_EQ(db.GetData2Player(), (std::vector<std::string>{"Lee", "Hero"}));
    });
}

// A player who sold every item has none: the starting gloves are not handed out again.
TEST_F(DatabaseTest, SoldOutItemsStayEmpty) {
    unit([&] { ASSERT_TRUE(db.Execute("delete from DataItems")); });
    unit([&] {
        db.CreateDataItem();
        EXPECT_TRUE(db.GetDataItem().empty());
    });
}

TEST_F(DatabaseTest, MissingOrEmptyTablesAreRestoredOnOpen) {
    unit([&] {
        ASSERT_TRUE(db.Execute("drop table DataHeros"));
        ASSERT_TRUE(db.Execute("drop table Data2Player"));
        ASSERT_TRUE(db.Execute("drop table PendingSettings"));  // as in a save of an earlier version
        ASSERT_TRUE(db.Execute("delete from DataMaps"));
        ASSERT_TRUE(db.Execute("update DataSkills set SkillLv = 4 where ID = 1"));
    });
    unit([&] {
        EXPECT_TRUE(db.IsTableExistedWithTableName("DataHeros"));
        EXPECT_TRUE(db.IsTableExistedWithTableName("PendingSettings"));
        EXPECT_EQ(db.GetDataHero().size(), 6u);
        EXPECT_EQ(db.GetData2Player(), (std::vector<std::string>{"Lee", "Hero"}));
        EXPECT_EQ(db.GetDataMap().size(), 55u);
        EXPECT_EQ(db.GetDataMap().front().ID, 56);  // fresh rows, numbered after the old ones
        EXPECT_EQ(db.GetDataSkill()[0].SkillLv, 4);  // what was there is kept
    });
}

// An install whose first run wrote no table (the database could not be opened then).
TEST_F(DatabaseTest, DatabaseWithoutTablesIsSeededBeforeTheFirstRead) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "create table Other(x int)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    unit([&] {
        EXPECT_EQ(db.GetDataMap().size(), 55u);
        EXPECT_EQ(db.GetDataSkill().size(), 30u);
        EXPECT_TRUE(db.IsTableExistedWithTableName("Other"));
    });
}

TEST_F(DatabaseTest, TableExistence) {
    unit([&] {
        for (const char* t : {"DataMaps", "DataHeros", "DataItems", "DataSkills", "Data2Player"})
            EXPECT_TRUE(db.IsTableExistedWithTableName(t)) << t;
        EXPECT_FALSE(db.IsTableExistedWithTableName("DataEnemies"));
        EXPECT_FALSE(db.IsTableExistedWithTableName("x' or '1'='1"));
    });
}

TEST_F(DatabaseTest, NestedOpensCommitAtTheOutermostClose) {
    unit([] {});  // seeded and committed
    ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
    ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
    ASSERT_TRUE(db.InsertDataItem(2, "Red", 0, 1, 1, 1, 1, "Helms", "Unknow", "00:00:00;00:00:00"));
    db.CloseDB();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetDataItem().size(), 2u);               // the unit goes on
    EXPECT_EQ(fileCount("select count(*) from DataItems"), 1);  // nothing committed yet
    db.CloseDB();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(fileCount("select count(*) from DataItems"), 2);
    db.CloseDB();  // one close too many changes nothing
    EXPECT_FALSE(db.IsOpen());
}

// A unit's stored settings are kept with its commit: both when it stands, neither when the commit
// fails; the close says which, and why.
TEST_F(DatabaseTest, AUnitKeepsItsSettingsWithItsCommitOrNeither) {
    using harness::FaultyDisk;
    FaultyDisk::Install();
    eng::Store& store = player(500);
    const struct {
        const char* what;
        FaultyDisk::Fault fault;
        int code;
        const char* why;
    } cases[] = {{"a full disk", FaultyDisk::Fault::Full, SQLITE_FULL, "the save folder is full"},
                 {"an I/O error", FaultyDisk::Fault::FailOnce, SQLITE_IOERR, "the save folder is full or cannot be written"},
                 {"a working disk", FaultyDisk::Fault::None, SQLITE_OK, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
        ASSERT_TRUE(db.InsertDataItem(2, "Red", 0, 1, 1, 1, 1, "Helms", "Unknow", "00:00:00;00:00:00"));
        db.StoreWithUnit([](eng::Store& s) {
            s.setInteger(kUserCoins, 300);
            s.setString(kUserLastHero, "Stone");
        });
        EXPECT_EQ(store.getInteger(kUserCoins), 300);
        FaultyDisk::Arm(folder(), c.fault, 1, c.code);
        const bool kept = db.CloseDB();
        FaultyDisk::Disarm();
        const bool failed = c.fault != FaultyDisk::Fault::None;
        EXPECT_EQ(kept, !failed);
        EXPECT_FALSE(db.IsOpen());
        if (failed) {
            EXPECT_EQ(db.WhyNotWritten(), c.why);
            EXPECT_EQ(store.getInteger(kUserCoins), 500);
            EXPECT_FALSE(store.has(kUserLastHero));
            EXPECT_EQ(savetest::StoredOnDisk(harness, kUserCoins), "500");
            unit([&] { EXPECT_EQ(db.GetDataItem().size(), 1u); });  // the open rolls back what was left
        } else {
            EXPECT_EQ(store.getInteger(kUserCoins), 300);
            EXPECT_EQ(savetest::StoredOnDisk(harness, kUserCoins), "300");  // saved at once
            EXPECT_EQ(savetest::StoredOnDisk(harness, kUserSavedUnit), "1");
            EXPECT_EQ(fileCount("select count(*) from DataItems"), 2);
            // The store holds the unit: its rows are done with.
            EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 0);
        }
    }
}

// The settings of a unit the store never saved (the program died between the two files) are put
// into the store at the start, and only those: rows the store has saved since are left out.
TEST_F(DatabaseTest, TheStartTakesTheSettingsOfAUnitTheStoreNeverSaved) {
    unit([] {});
    eng::Store& store = harness.store();
    ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
    ASSERT_TRUE(db.Execute("insert into PendingSettings values ('kUserCoins', 'int', 300, 4), ('kUserGems', 'int', 5, 3),"
                           " ('kUserLastHero', 'string', 'Stone', 4), ('kUserMusic', 'bool', 1, 4),"
                           " ('kEventTime', 'float', 2.5, 4)"));
    db.CloseDB();
    store.setInteger(kUserSavedUnit, 3);  // unit 3 was saved, unit 4 was not
    store.setInteger(kUserGems, 9);
    store.flush();
    ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
    db.TakePendingSettings();
    EXPECT_TRUE(db.CloseDB());
    EXPECT_EQ(store.getInteger(kUserCoins), 300);
    EXPECT_EQ(store.getInteger(kUserGems), 9);
    EXPECT_EQ(store.getString(kUserLastHero), "Stone");
    EXPECT_TRUE(store.getBool(kUserMusic));
    EXPECT_EQ(store.getFloat(kEventTime), 2.5f);
    EXPECT_EQ(store.getInteger(kUserSavedUnit), 4);
    EXPECT_EQ(savetest::StoredOnDisk(harness, kUserCoins), "300");
    EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 0);  // done with
}

// Two units commit, the store's save fails after the first (another program holds its file) and
// the game is killed before the second's: the next start takes the settings of both, whatever
// number the store had reached.
TEST_F(DatabaseTest, UnitsWhoseSettingsWereNeverSavedAreTakenAtTheNextStart) {
    unit([] {});
    eng::Store& store = harness.store();
    for (const int marker : {0, 41, INT_MAX}) {
        SCOPED_TRACE("stored unit " + std::to_string(marker));
        store.setInteger(kUserSavedUnit, marker);
        store.setInteger(kUserCoins, 500);
        store.setInteger(kUserGems, 10);
        store.flush();
        EXPECT_EXIT(
            {
                sqlite3* other = nullptr;
                sqlite3_open(harness.prefsPath().c_str(), &other);
                if (sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(9);
                sqlite3_busy_timeout(store.connection(), 0);
                std::string why;
                if (!db.WriteUnit({"update DataHeros set HeroLv = 2 where ID = 1"},
                                  [](eng::Store& s) { s.setInteger(kUserCoins, 300); }, why))
                    _exit(1);
                if (!db.WriteUnit({"update DataHeros set HeroLv = 3 where ID = 2"},
                                  [](eng::Store& s) { s.setInteger(kUserGems, 7); }, why))
                    _exit(2);
                _exit(savetest::StoredOnDisk(harness, kUserCoins) == "500" ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
        start();
        EXPECT_EQ(store.getInteger(kUserCoins), 300);
        EXPECT_EQ(store.getInteger(kUserGems), 7);
        EXPECT_EQ(savetest::StoredOnDisk(harness, kUserGems), "7");
        EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 0);
    }
}

// Rows the game did not write (a save edited by hand) are put in once at most: a row that cannot
// be put in is named once and kept aside, and the start after finds none of them again.
TEST_F(DatabaseTest, PendingRowsEditedByHandAreTakenOnceAtMost) {
    eng::Store& store = leftRows(3, "('kUserCoins', 'int', 300, 5), ('kUserGems', 'int', 90, 4),"
                                    " ('kUserPoints', 'money', 5, 4), ('kUserLastHero', 'int', 'Stone', 4),"
                                    " ('kUserMusic', 'bool', 1, 3)");
    store.setInteger(kUserPoints, 4);
    store.flush();
    start();
    EXPECT_EQ(store.getInteger(kUserCoins), 300);
    EXPECT_EQ(store.getInteger(kUserGems), 90);
    EXPECT_EQ(savetest::StoredOnDisk(harness, kUserSavedUnit), "5");
    EXPECT_EQ(store.getInteger(kUserPoints), 4);
    EXPECT_FALSE(store.has(kUserLastHero));
    EXPECT_FALSE(store.has(kUserMusic));  // unit 3 is saved: its row only goes
    ASSERT_EQ(harness.notices().size(), 1u);
    const std::string& line = harness.notices()[0];
    EXPECT_NE(line.find("\"kUserPoints\" (the unknown kind \"money\"), \"kUserLastHero\" (a bad int value)"),
              std::string::npos)
        << line;
    EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 0);
    EXPECT_EQ(savetest::FileValue(dbPath(), "select group_concat(key || '=' || value, ',') from PendingSettingsAside"),
              "kUserPoints=5,kUserLastHero=Stone");

    // The player spends; the next start puts nothing back and names nothing again.
    store.setInteger(kUserCoins, 120);
    store.setInteger(kUserGems, 0);
    store.flush();
    start();
    EXPECT_EQ(store.getInteger(kUserCoins), 120);
    EXPECT_EQ(store.getInteger(kUserGems), 0);
    EXPECT_EQ(harness.notices().size(), 1u);
}

// A row numbered as no unit can be (edited by hand: below 1, beyond the largest unit, a fraction,
// text) is never put in: it is named and kept aside as a row that cannot be put in is. A start
// that cannot write db.db leaves it where it is and names it again, and still puts none of it in.
TEST_F(DatabaseTest, ARowNumberedAsNoUnitCanBeIsKeptAsideAndNeverPutIn) {
    using harness::FaultyDisk;
    FaultyDisk::Install();
    eng::Store& store = leftRows(3, "('kUserCoins', 'int', 9999, 0), ('kUserGems', 'int', 90, -4),"
                                    " ('kUserPoints', 'int', 5, 2147483648), ('kUserLastHero', 'string', 'Stone', 4.5),"
                                    " ('kUserMusic', 'bool', 1, 'later'), ('kUserSkillPoints', 'int', 7, 4)");
    const std::string named =
        "left out: \"kUserCoins\" (a bad unit number), \"kUserGems\" (a bad unit number), \"kUserPoints\" (a bad "
        "unit number), \"kUserLastHero\" (a bad unit number), \"kUserMusic\" (a bad unit number)";
    auto expectNoneIn = [&] {
        EXPECT_EQ(store.getInteger(kUserCoins), 500);
        EXPECT_EQ(store.getInteger(kUserGems), 10);
        EXPECT_FALSE(store.has(kUserPoints));
        EXPECT_FALSE(store.has(kUserLastHero));
        EXPECT_FALSE(store.has(kUserMusic));
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run) + ", db.db taking no write");
        FaultyDisk::Arm(dbPath(), FaultyDisk::Fault::Full, 1);
        start();
        FaultyDisk::Disarm();
        expectNoneIn();
        EXPECT_EQ(store.getInteger(kUserSkillPoints), 7);  // unit 4's, beside them
        ASSERT_EQ(harness.notices().size(), static_cast<size_t>(run));
        EXPECT_NE(harness.notices().back().find(named), std::string::npos) << harness.notices().back();
        EXPECT_EQ(harness.notices().back().find("PendingSettingsAside"), std::string::npos);
        EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 6);
    }
    start();
    expectNoneIn();
    ASSERT_EQ(harness.notices().size(), 3u);
    EXPECT_NE(harness.notices().back().find(named + "; the rows are kept in its table PendingSettingsAside"),
              std::string::npos)
        << harness.notices().back();
    EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 0);
    EXPECT_EQ(savetest::FileValue(dbPath(), "select group_concat(unit, ',') from PendingSettingsAside"),
              "0,-4,2147483648,4.5,later");
    start();
    EXPECT_EQ(harness.notices().size(), 3u);
}

// A row of a unit the store has saved is done with, whatever the build that left it: the stored
// unit and the ones before it (a unit's rows stayed once its store had saved them), but not those
// after it, nor those after the largest number, where the numbers start again at 1.
TEST_F(DatabaseTest, RowsOfUnitsTheStoreHasSavedAreDoneWith) {
    eng::Store& store = harness.store();
    const struct {
        int saved;
        long long unit;
        bool putIn;
    } cases[] = {{6, 5, false},       {6, 6, false},           {6, 1, false},      {6, 7, true},
                 {6, 9, true},        {INT_MAX, 1, true},      {INT_MAX, 3, true}, {INT_MAX, INT_MAX - 1, false},
                 {1, INT_MAX, false}, {0, 5, true},            {0, INT_MAX, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.unit) + " with unit " + std::to_string(c.saved) + " saved");
        // The mission claimed since the unit's commit, and saved.
        store.setString(kMissionClaimed, "1,0,0");
        leftRows(c.saved, "('kMissionClaimed', 'string', '0,0,0', " + std::to_string(c.unit) + ")");
        start();
        EXPECT_EQ(store.getString(kMissionClaimed), c.putIn ? "0,0,0" : "1,0,0");
        EXPECT_EQ(savetest::StoredOnDisk(harness, kUserSavedUnit),
                  std::to_string(c.putIn ? static_cast<int>(c.unit) : c.saved));
        EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 0);
        EXPECT_TRUE(harness.notices().empty());
    }
}

// Several units put in at once leave the latest number stored, in whatever order the rows are
// read: the largest, or past the largest the last after the numbers started again.
TEST_F(DatabaseTest, TheStartStoresTheLatestOfTheUnitsItPutsIn) {
    eng::Store& store = harness.store();
    const struct {
        int saved;
        long long coins, gems, points;  // the units of the three rows, read in this order
        int latest;
    } cases[] = {{6, 7, 8, 9, 9},
                 {6, 9, 8, 7, 9},
                 {6, 8, 9, 7, 9},
                 {INT_MAX - 2, INT_MAX, 2, 1, 2},
                 {INT_MAX - 2, 2, INT_MAX - 1, INT_MAX, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("units " + std::to_string(c.coins) + ", " + std::to_string(c.gems) + ", " +
                     std::to_string(c.points) + " after " + std::to_string(c.saved));
        leftRows(c.saved, "('kUserCoins', 'int', 300, " + std::to_string(c.coins) + "), ('kUserGems', 'int', 7, " +
                              std::to_string(c.gems) + "), ('kUserPoints', 'int', 2, " + std::to_string(c.points) + ")");
        start();
        EXPECT_EQ(store.getInteger(kUserCoins), 300);
        EXPECT_EQ(store.getInteger(kUserGems), 7);
        EXPECT_EQ(store.getInteger(kUserPoints), 2);
        EXPECT_EQ(savetest::StoredOnDisk(harness, kUserSavedUnit), std::to_string(c.latest));
    }
}

// A start whose settings file can be read but not written (read-only, or a disk full once it was
// read) puts the unit's settings in for the run and keeps its rows, only the rows of saved units
// going: the start after it, on a file it can write, puts them in for good.
TEST_F(DatabaseTest, AStartThatCannotSaveTheSettingsKeepsTheUnitsRows) {
    using harness::FaultyDisk;
    FaultyDisk::Install();
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "a read-only settings file" : "a disk full once the settings are read");
        if (readOnly && !savetest::CanDropRootPowers()) continue;
        eng::Store& store = leftRows(3, "('kUserCoins', 'int', 300, 4), ('kUserGems', 'int', 90, 3)");
        if (readOnly) {
            store.close();  // its -wal folded into the file
            ASSERT_EQ(::chmod(harness.prefsPath().c_str(), 0444), 0);
            ASSERT_EQ(::chmod(dbPath().c_str(), 0666), 0);
            ASSERT_EQ(::chmod(folder().c_str(), 0777), 0);
            EXPECT_EXIT(
                {
                    if (!savetest::DropRootPowers(folder())) _exit(9);
                    start();
                    std::fprintf(stderr, "coins %d, gems %d, rows %d\n", store.getInteger(kUserCoins),
                                 store.getInteger(kUserGems),
                                 fileCount("select count(*) from PendingSettings where key = 'kUserCoins'"));
                    _exit(fileCount("select count(*) from PendingSettings") == 1 ? 0 : 1);
                },
                ::testing::ExitedWithCode(0), "coins 300, gems 10, rows 1");
            ASSERT_EQ(::chmod(harness.prefsPath().c_str(), 0644), 0);
        } else {
            store.open(harness.prefsPath());
            FaultyDisk::Arm(harness.prefsPath(), FaultyDisk::Fault::Full, 1);
            unit([&] { db.TakePendingSettings(); });
            FaultyDisk::Disarm();
            EXPECT_EQ(store.getInteger(kUserCoins), 300);
            EXPECT_EQ(store.getInteger(kUserGems), 10);
            EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 1);
            EXPECT_EQ(fileCount("select count(*) from PendingSettings where key = 'kUserCoins'"), 1);
        }
        start();
        EXPECT_EQ(store.getInteger(kUserCoins), 300);
        EXPECT_EQ(store.getInteger(kUserGems), 10);
        EXPECT_EQ(savetest::StoredOnDisk(harness, kUserCoins), "300");
        EXPECT_EQ(fileCount("select count(*) from PendingSettings"), 0);
    }
}

// A unit's rows go once the store has saved it: a stored unit lowered by hand puts no old
// settings back over newer ones.
TEST_F(DatabaseTest, ASavedUnitLeavesNoRowsForALaterStart) {
    eng::Store& store = player(500);
    std::string why;
    ASSERT_TRUE(db.WriteUnit({}, [](eng::Store& s) { s.setInteger(kUserCoins, 300); }, why)) << why;
    store.setInteger(kUserCoins, 120);    // spent since, outside any unit
    store.setInteger(kUserSavedUnit, 0);  // edited by hand
    store.flush();
    start();
    EXPECT_EQ(store.getInteger(kUserCoins), 120);
}

// Whatever write of a unit's close fails, before it is made or after, the close answers what the
// files keep: the unit with its settings, or neither.
TEST_F(DatabaseTest, TheCloseAnswersWhatTheFilesKeepAtEveryWritePoint) {
    using harness::FaultyDisk;
    FaultyDisk::Install();
    eng::Store& store = player(500);
    auto items = [&] {
        size_t n = 0;
        unit([&] { n = db.GetDataItem().size(); });  // the game's view: its open rolls back what was left
        return n;
    };
    auto closeWith = [&](FaultyDisk::Fault fault, int at) {
        EXPECT_TRUE(db.OpenDBWithFileName("db.db"));
        db.InsertDataItem(2, "Red", 0, 1, 1, 1, 1, "Helms", "Unknow", "00:00:00;00:00:00");
        db.StoreWithUnit([](eng::Store& s) { s.setInteger(kUserCoins, s.getInteger(kUserCoins) + 1); });
        FaultyDisk::Arm(folder(), fault, at, SQLITE_IOERR);
        const bool kept = db.CloseDB();
        FaultyDisk::Disarm();
        return kept;
    };
    ASSERT_TRUE(closeWith(FaultyDisk::Fault::None, 0));
    const int points = FaultyDisk::Count();
    ASSERT_GT(points, 0);
    for (const FaultyDisk::Fault fault : {FaultyDisk::Fault::FailOnce, FaultyDisk::Fault::FailAfter}) {
        for (int at = 1; at <= points; ++at) {
            SCOPED_TRACE(std::string(fault == FaultyDisk::Fault::FailOnce ? "failing" : "failing after it is made") +
                         " at write point " + std::to_string(at) + " of " + std::to_string(points));
            const size_t itemsBefore = items();
            const int coinsBefore = store.getInteger(kUserCoins);
            const bool kept = closeWith(fault, at);
            const bool written = items() == itemsBefore + 1;
            EXPECT_EQ(kept, written);
            EXPECT_EQ(store.getInteger(kUserCoins), written ? coinsBefore + 1 : coinsBefore);
            store.flush();  // the frame's save
            EXPECT_EQ(savetest::StoredOnDisk(harness, kUserCoins), std::to_string(store.getInteger(kUserCoins)));
        }
    }
}

// A PendingSettings that is not the game's (edited by hand) is kept aside in the file alone: the
// player's heroes and items stay in play, and a new table takes the units' settings.
TEST_F(DatabaseTest, APendingTableThatIsNotTheGamesIsKeptAsideAlone) {
    const std::vector<std::string> cases[] = {
        {"create view PendingSettings as select 'kUserCoins' as key, 'int' as kind, 300 as value, 9 as unit"},
        {"create table PendingSettings(key text, kind text not null, value, unit integer not null)"},
        {"create table PendingSettings(key text primary key, kind text not null, value, unit integer not null, why)"},
        {"create table PendingSettings(key, value)", "insert into PendingSettings values ('kUserCoins', 300)"},
    };
    for (const std::vector<std::string>& schema : cases) {
        SCOPED_TRACE(schema.front());
        fs::remove(dbPath());
        unit([&] {
            ASSERT_TRUE(db.Execute("update DataHeros set HeroLv = 7 where ID = 1"));
            ASSERT_TRUE(db.Execute("drop table PendingSettings"));
            for (const std::string& sql : schema) ASSERT_TRUE(db.Execute(sql)) << sql;
        });
        const size_t noticesBefore = harness.notices().size();
        unit([&] { EXPECT_EQ(db.GetDataHero()[0].HeroLv, 7); });
        EXPECT_TRUE(savetest::CorruptCopies(folder()).empty());
        ASSERT_EQ(harness.notices().size(), noticesBefore + 1);
        const std::string& line = harness.notices().back();
        EXPECT_NE(line.find(dbPath() + ": table PendingSettings is not the game's; kept in the file as "
                                       "PendingSettings_corrupt_"),
                  std::string::npos)
            << line;
        const std::string aside = savetest::FileValue(dbPath(), "select name from sqlite_master where name like "
                                                                "'PendingSettings_corrupt_%'")
                                      .value_or("");
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(line.find(aside), std::string::npos) << line;
        if (schema.size() > 1) {
            EXPECT_EQ(savetest::FileValue(dbPath(), "select value from " + aside), "300");
        }
        std::string why;
        EXPECT_TRUE(db.WriteUnit({}, [](eng::Store& s) { s.setInteger(kUserGems, 3); }, why)) << why;
        EXPECT_EQ(harness.notices().size(), noticesBefore + 1);
    }
}

// Something other than a file where SQLite keeps a file beside the database (its journal, its
// write-ahead log, its shared-memory file: a folder, or a named pipe SQLite would wait on for good):
// the unit cannot be written, it says so at once, and the reason names it.
TEST_F(DatabaseTest, ASideFileThatIsNotAFileIsNamed) {
    unit([] {});
    const struct {
        const char* what;
        int (*make)(const char* at);
    } kinds[] = {{"a folder", [](const char* at) { return ::mkdir(at, 0755); }},
                 {"a named pipe", [](const char* at) { return ::mkfifo(at, 0644); }}};
    const struct {
        const char* suffix;
        const char* named;
    } sides[] = {{"-journal", "its journal db.db-journal"},
                 {"-wal", "its write-ahead log db.db-wal"},
                 {"-shm", "its shared-memory file db.db-shm"}};
    for (const auto& kind : kinds) {
        for (const auto& side : sides) {
            SCOPED_TRACE(std::string(kind.what) + " at " + side.suffix);
            const std::string at = dbPath() + side.suffix;
            ASSERT_EQ(kind.make(at.c_str()), 0);
            EXPECT_EXIT(
                {
                    ::alarm(10);  // a wait for good ends the child, not the whole run
                    std::string why;
                    const bool written = db.WriteUnit({"update DataHeros set HeroLv = 2 where ID = 1"}, why);
                    std::fprintf(stderr, "%s\n", why.c_str());
                    _exit(written ? 1 : 0);
                },
                ::testing::ExitedWithCode(0), std::string(kind.what) + " stands in place of " + side.named);
            fs::remove(at);
            EXPECT_EQ(fileCount("select HeroLv from DataHeros where ID = 1"), 1);
        }
    }
}

// The first run seeds in the same transaction as its own unit: a crash leaves nothing half made.
TEST_F(DatabaseTest, CrashDuringFirstRunLeavesNothingHalfMade) {
    EXPECT_EXIT(
        {
            db.OpenDBWithFileName("db.db");
            db.InsertDataItem(5, "Gold", 0, 1, 1, 1, 1, "Boots", "Unknow", "00:00:00;00:00:00");
            _exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    unit([&] {
        EXPECT_EQ(db.GetDataMap().size(), 55u);
        EXPECT_EQ(db.GetDataItem().size(), 1u);
    });
}

// A crash in the middle of a unit, after the unit has spilled pages into the file: none of it stays.
TEST_F(DatabaseTest, CrashMidUnitKeepsNoneOfIt) {
    unit([] {});
    const std::string before = readAll(dbPath());
    EXPECT_EXIT(
        {
            db.OpenDBWithFileName("db.db");
            db.Execute("pragma cache_size = 2");
            db.Execute("update DataHeros set HeroLv = 9 where ID = 1");
            for (int i = 0; i < 400; ++i)
                db.InsertDataItem(5, "Gold", 10, 1, 1, 1, 1, "Boots", "Unknow", "00:00:00;00:00:00");
            _exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_NE(readAll(dbPath()), before);  // the crash did leave pages of the unit in the file
    unit([&] {
        EXPECT_EQ(db.GetDataItem().size(), 1u);
        EXPECT_EQ(db.GetDataHero()[0].HeroLv, 1);
    });
}

// A statement that ends the unit's transaction early: the rest of the unit is refused, not
// written piece by piece.
TEST_F(DatabaseTest, UnitWhoseTransactionEndedEarlyWritesNoMore) {
    unit([] {});
    unit([&] {
        ASSERT_TRUE(db.InsertDataItem(2, "Red", 0, 1, 1, 1, 1, "Helms", "Unknow", "00:00:00;00:00:00"));
        db.Execute("rollback");
        EXPECT_FALSE(db.InsertDataItem(3, "Red", 0, 1, 1, 1, 1, "Armor", "Unknow", "00:00:00;00:00:00"));
        EXPECT_FALSE(db.Execute("update DataHeros set HeroLv = 5"));
    });
    EXPECT_EQ(fileCount("select count(*) from DataItems"), 1);
    EXPECT_EQ(fileCount("select max(HeroLv) from DataHeros"), 1);
    unit([&] { EXPECT_TRUE(db.InsertDataItem(3, "Red", 0, 1, 1, 1, 1, "Armor", "Unknow", "00:00:00;00:00:00")); });
    EXPECT_EQ(fileCount("select count(*) from DataItems"), 2);
}

TEST_F(DatabaseTest, CorruptFileIsKeptAsideAndReplaced) {
    const std::string garbage = "this is not a database, only some bytes that got here" + std::string(3000, 'x');
    const std::vector<std::string>& lines = harness.notices();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        { std::ofstream(dbPath(), std::ios::binary) << garbage; }
        unit([&] {
            EXPECT_EQ(db.GetDataMap().size(), 55u);
            EXPECT_EQ(db.GetData2Player(), (std::vector<std::string>{"Lee", "Hero"}));
        });
        const auto copies = savetest::CorruptCopies(folder());
        ASSERT_EQ(copies.size(), static_cast<size_t>(round));  // a second one in the same second keeps the first
        for (const auto& c : copies) EXPECT_EQ(readAll(c), garbage);
        ASSERT_EQ(lines.size(), static_cast<size_t>(round));
        EXPECT_NE(lines.back().find("db.db.corrupt-"), std::string::npos) << lines.back();
    }
    EXPECT_EQ(fileCount("select count(*) from DataHeros"), 6);
}

// A good header over damaged pages: the file counts as corrupt like any other.
TEST_F(DatabaseTest, DamagedPagesUnderAGoodHeaderAreKeptAsideAndReplaced) {
    unit([&] { ASSERT_TRUE(db.Execute("update DataMaps set MapStar = 3 where ID = 1")); });
    const int root = std::stoi(savetest::FileValue(dbPath(), "select rootpage from sqlite_master where "
                                                              "name = 'DataMaps'").value_or("0"));
    const int pageSize = std::stoi(savetest::FileValue(dbPath(), "pragma page_size").value_or("0"));
    ASSERT_GT(root, 1);
    std::string bytes = readAll(dbPath());
    bytes.replace(static_cast<size_t>((root - 1) * pageSize), 64, std::string(64, '\xa5'));
    { std::ofstream(dbPath(), std::ios::binary) << bytes; }

    unit([&] {
        ASSERT_EQ(db.GetDataMap().size(), 55u);
        EXPECT_EQ(db.GetDataMap()[0].MapStar, 0);  // a fresh start
    });
    const auto copies = savetest::CorruptCopies(folder());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readAll(copies[0]), bytes);
    ASSERT_EQ(harness.notices().size(), 1u);
    EXPECT_NE(harness.notices()[0].find("not a valid database"), std::string::npos) << harness.notices()[0];
}

// Tables of the game's names that something else made: the file is not the game's database. It is
// kept aside whole, and a new one takes its place.
TEST_F(DatabaseTest, ForeignTablesAreKeptAsideAndReplaced) {
    struct Case {
        const char* table;
        std::vector<std::string> schema;
    };
    const Case cases[] = {
        {"DataHeros", {"create table DataHeros(x)"}},
        {"DataMaps", {"create table DataMaps(ID, Junk)"}},
        // The game's column names without their types, and one column short.
        {"DataItems", {"create table DataItems(ID, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, CritAdd, ItemType, "
                       "HeroUsed, TimeUp)"}},
        {"DataSkills", {"create table DataSkills( ID integer primary key autoincrement,SkillName nvarchar(64),"
                        "SkillLv int,AtkAdd int int,Unlock nvarchar(16) , HeroUsed nvarchar(64),SkillType int)"}},
        // A view or an index in a table's place.
        {"Data2Player", {"create view Data2Player as select 'Lee' as Hero1Name, 'Hero' as Hero2Name"}},
        {"DataHeros", {"create table Other(x)", "create index dataheros on Other(x)"}},
    };
    const std::vector<std::string>& lines = harness.notices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema.back());
        fs::remove(dbPath());
        for (const auto& copy : savetest::CorruptCopies(folder())) fs::remove(copy);
        const size_t noticesBefore = lines.size();
        ASSERT_TRUE(savetest::MakeDatabase(dbPath(), c.schema));

        unit([&] {
            EXPECT_EQ(db.GetDataHero().size(), 6u);
            EXPECT_EQ(db.GetDataMap().size(), 55u);
            EXPECT_EQ(db.GetDataItem().size(), 1u);
            EXPECT_EQ(db.GetDataSkill().size(), 30u);
            EXPECT_EQ(db.GetData2Player(), (std::vector<std::string>{"Lee", "Hero"}));
        });
        const auto copies = savetest::CorruptCopies(folder());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(savetest::FileValue(copies[0], std::string("select count(*) from sqlite_master where "
                                                                         "name = '") + c.table + "' collate nocase"),
                  "1");  // the copy holds what it held
        ASSERT_EQ(lines.size(), noticesBefore + 1);
        const std::string& line = lines.back();
        EXPECT_NE(line.find(dbPath()), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("table ") + c.table + " is not the game's"), std::string::npos) << line;
        EXPECT_NE(line.find(copies[0]), std::string::npos) << line;
    }
}

// The game's own tables stay whatever the case of their names (SQLite's names ignore it).
TEST_F(DatabaseTest, GameTablesInOtherLetterCaseAreKept) {
    ASSERT_TRUE(savetest::MakeDatabase(
        dbPath(), {"create table datamaps( ID integer primary key autoincrement,SagaName nvarchar(64) , MapStar int, "
                   "MapUnlock nvarchar(16) , Quest int)",
                   "insert into datamaps(SagaName, MapStar, MapUnlock, Quest) values ('HK', 3, 'No', 1)"}));
    unit([&] {
        ASSERT_EQ(db.GetDataMap().size(), 1u);
        EXPECT_EQ(db.GetDataMap()[0].MapStar, 3);
        EXPECT_EQ(db.GetDataHero().size(), 6u);
    });
    EXPECT_TRUE(savetest::CorruptCopies(folder()).empty());
    EXPECT_TRUE(harness.notices().empty());
}

// A database the game cannot write to is no database for it: the open fails, says why, and
// leaves the file as it was. Root writes anything, so the open runs without root's powers.
TEST_F(DatabaseTest, DatabaseThatCannotBeWrittenIsAFailedOpen) {
    if (!savetest::CanDropRootPowers()) GTEST_SKIP() << "root here cannot become another user";
    struct Case {
        const char* what;
        bool seeded;
        mode_t file, folder;
        const char* why;
    };
    const Case cases[] = {
        {"read-only file", true, 0444, 0777, "it is read-only"},
        {"read-only file without tables", false, 0444, 0777, "it is read-only"},
        {"read-only folder", true, 0666, 0555, "its folder cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dbPath());
        if (c.seeded)
            unit([] {});
        else
            ASSERT_TRUE(savetest::MakeDatabase(dbPath(), {"create table Other(x)"}));
        const std::string before = readAll(dbPath());
        EXPECT_EXIT(
            {
                ::chmod(dbPath().c_str(), c.file);
                ::chmod(folder().c_str(), c.folder);
                if (!savetest::DropRootPowers(folder())) _exit(9);
                const bool opened = db.OpenDBWithFileName("db.db");
                std::fprintf(stderr, "%s\n", db.WhyNotOpened().c_str());
                _exit(opened ? 1 : db.IsOpen() ? 2 : 0);
            },
            ::testing::ExitedWithCode(0), c.why);
        ::chmod(folder().c_str(), 0755);
        ::chmod(dbPath().c_str(), 0644);
        EXPECT_EQ(readAll(dbPath()), before);
        EXPECT_TRUE(savetest::CorruptCopies(folder()).empty());
    }
}

// SQLite's own rule: a file whose header asks for a newer writer is read-only, for root too.
TEST_F(DatabaseTest, DatabaseSQLiteMayOnlyReadIsAFailedOpen) {
    for (bool seeded : {true, false}) {
        SCOPED_TRACE(seeded ? "seeded" : "no tables");
        fs::remove(dbPath());
        if (seeded)
            unit([] {});
        else
            ASSERT_TRUE(savetest::MakeDatabase(dbPath(), {"create table Other(x)"}));
        std::string bytes = readAll(dbPath());
        bytes[18] = 3;  // the file format's write version
        { std::ofstream(dbPath(), std::ios::binary) << bytes; }
        EXPECT_FALSE(db.OpenDBWithFileName("db.db"));
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(db.WhyNotOpened(), "it is read-only");
        EXPECT_EQ(readAll(dbPath()), bytes);
        EXPECT_TRUE(savetest::CorruptCopies(folder()).empty());
    }
}

TEST_F(DatabaseTest, QuotesInTextAreStoredIntact) {
    const std::string wearer = "Lee's";
    const std::string kind = "Gloves'); drop table DataHeros; --";
    unit([&] {
        ASSERT_TRUE(db.InsertDataItem(1, "O'Brien", 0, 1, 1, 1, 1, kind, wearer, "it''s"));
        ASSERT_TRUE(db.InsertDataMap("N'Y", 0, "Yes", 2));
        ASSERT_TRUE(db.InsertDataSkill("Tiger's Claw", 1, 50, "No", "Lee", 3, "Claw'.png"));
        ASSERT_TRUE(db.InsertDataHero("O'Neil", 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    });
    unit([&] {
        const DataItem item = db.GetDataItem().back();
        EXPECT_EQ(item.ItemLv, "O'Brien");
        EXPECT_EQ(item.ItemType, kind);
        EXPECT_EQ(item.HeroUsed, wearer);
        EXPECT_EQ(item.TimeUp, "it''s");
        EXPECT_EQ(db.GetDataMap().back().SagaName, "N'Y");
        EXPECT_EQ(db.GetDataSkill().back().SkillName, "Tiger's Claw");
        EXPECT_EQ(db.GetDataSkill().back().SkillImage, "Claw'.png");
        EXPECT_EQ(db.GetDataHero().back().HeroName, "O'Neil");
        EXPECT_EQ(db.GetDataHero().size(), 7u);
    });
}

TEST_F(DatabaseTest, ExecuteRunsOneStatementOnly) {
    unit([&] {
        EXPECT_FALSE(db.Execute("delete from DataItems; delete from DataHeros"));
        EXPECT_TRUE(db.Execute("update DataItems set UpLv = 2 where ID = 1;"));
        EXPECT_FALSE(db.Execute("update NoSuchTable set x = 1"));
    });
    EXPECT_EQ(fileCount("select count(*) from DataItems"), 1);
    EXPECT_EQ(fileCount("select count(*) from DataHeros"), 6);
    EXPECT_EQ(fileCount("select UpLv from DataItems"), 2);
}

TEST_F(DatabaseTest, FailedOpenIsReportedAndHarmless) {
    fs::create_directory(dbPath());  // nothing can open a folder as a database
    for (const char* name : {"db.db", "../db.db", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(db.OpenDBWithFileName(name));
        EXPECT_FALSE(db.IsOpen());
    }
    // A caller that goes on anyway finds nothing and breaks nothing.
    db.CreateDataMap();
    EXPECT_FALSE(db.Execute("delete from DataItems"));
    EXPECT_FALSE(db.InsertDataMap("HK", 0, "No", 1));
    EXPECT_TRUE(db.GetDataMap().empty());
    EXPECT_TRUE(db.GetDataHero().empty());
    EXPECT_TRUE(db.GetData2Player().empty());
    db.CloseDB();
    EXPECT_TRUE(fs::is_directory(dbPath()));
    EXPECT_TRUE(savetest::CorruptCopies(folder()).empty());
}

}  // namespace
