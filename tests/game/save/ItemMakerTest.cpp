#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SaveTesting.h"
#include "save/Database.h"
#include "rules/ItemRules.h"
#include "save/ItemMaker.h"
#include "support/Harness.h"

namespace {

class ItemMakerTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (db.IsOpen()) db.CloseDB();
    }

    // A column of the newest item row as the file holds it.
    std::optional<std::string> newest(const std::string& column) const {
        return savetest::FileValue(harness.dbPath(),
                                    "select " + column + " from DataItems order by ID desc limit 1");
    }
    std::optional<std::string> count() const {
        return savetest::FileValue(harness.dbPath(), "select count(*) from DataItems");
    }

    harness::Harness harness;
    Database& db = *Database::sharedDB();
};

TEST_F(ItemMakerTest, NewItemIsStoredAsANewRow) {
    const DataItem item = ItemMaker::CreateItem("White", 3, "Rings");
    EXPECT_EQ(item.ID, 0);  // the row has its own ID; the record keeps 0
    EXPECT_EQ(item.HpAdd, 2020);
    EXPECT_EQ(item.CritAdd, 70.7f);

    EXPECT_EQ(count(), "2");  // the first run's item and this one
    EXPECT_EQ(newest("ID"), "2");
    EXPECT_EQ(newest("ItemStar"), "3");
    EXPECT_EQ(newest("ItemLv"), "White");
    EXPECT_EQ(newest("UpLv"), "0");
    EXPECT_EQ(newest("HpAdd"), "2020.0");
    EXPECT_EQ(newest("CritAdd"), "70.699997");  // six decimals of the single-precision value
    EXPECT_EQ(newest("ItemType"), "Rings");
    EXPECT_EQ(newest("HeroUsed"), "Unknow");
    EXPECT_EQ(newest("TimeUp"), "00:00:00;00:00:00");
    EXPECT_FALSE(db.IsOpen());  // its own unit, closed again
}

TEST_F(ItemMakerTest, InsideACallersUnitItIsWrittenWithThatUnit) {
    ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
    db.CloseDB();  // seeded: one item
    ASSERT_TRUE(db.OpenDBWithFileName("db.db"));
    EXPECT_TRUE(ItemMaker::StoreNewItem(ItemRules::NewItem("Gold", 2, "Boots")));
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(count(), "1");  // not yet committed
    db.CloseDB();
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(newest("ItemLv"), "Gold");
}

TEST_F(ItemMakerTest, WithoutADatabaseTheRecordIsStillMade) {
    std::filesystem::create_directory(harness.dbPath());  // nothing can open a folder as a database
    EXPECT_FALSE(ItemMaker::StoreNewItem(ItemRules::NewItem("Blue", 1, "Rings")));
    const DataItem item = ItemMaker::CreateItem("Blue", 2, "Armor");
    EXPECT_EQ(item.DefAdd, 305);
    EXPECT_EQ(item.HpAdd, 6100);
    EXPECT_FALSE(db.IsOpen());
}

}  // namespace
