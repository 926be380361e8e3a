#pragma once

#include <string>

#include "records/DataItem.h"

// Makes new equipment items: the result, home and shop screens each keep a CreateItem that picks
// the slot its own way (a draw, a tutorial's fixed slot, the offer's slot) and calls this.
class ItemMaker {
public:
    // The new item of that colour, star and slot (ItemRules::NewItem), stored as a new row of
    // DataItems. The record is answered whether or not the row could be stored, and keeps ID 0:
    // the table gives the row its own.
    static DataItem CreateItem(const std::string& itemLv, int itemStar, const std::string& itemType);
    // Stores the record as a new row of DataItems in a unit of its own, or inside the caller's unit
    // when one is open (so a screen's rewards can be written all together or not at all). False
    // when the database cannot be opened or the row was not written.
    static bool StoreNewItem(const DataItem& item);
};
