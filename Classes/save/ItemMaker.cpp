/*
 * Stores the item the rules answer as one row, with the shared database opened and closed around
 * that single insert.
 */
#include "save/ItemMaker.h"

#include "rules/ItemRules.h"
#include "save/Database.h"

DataItem ItemMaker::CreateItem(const std::string& itemLv, int itemStar, const std::string& itemType) {
    DataItem item = ItemRules::NewItem(itemLv, itemStar, itemType);
    StoreNewItem(item);
    return item;
}

bool ItemMaker::StoreNewItem(const DataItem& item) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName("db.db")) return false;
    const bool stored = db->InsertDataItem(item.ItemStar, item.ItemLv, item.UpLv, item.AtkAdd, item.DefAdd, item.HpAdd,
                                           item.CritAdd, item.ItemType, item.HeroUsed, item.TimeUp);
    // CloseDB stands first so that it runs even when the insert failed; the other way round, &&
    // would skip it.
    return db->CloseDB() && stored;
}
