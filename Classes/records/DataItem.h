#pragma once

#include <string>

// One equipment item: a row of DataItems.
struct DataItem {
    int ID = 0;
    int ItemStar = 0;                       // 1 to 7
    std::string ItemLv = "White";           // rarity: "White", "Blue", "Red", "Gold"
    int UpLv = 0;                           // 0 to 10
    float AtkAdd = 25;
    float DefAdd = 10;
    float HpAdd = 180;
    float CritAdd = 1;
    std::string ItemType = "Gloves";        // slot: "Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"
    std::string HeroUsed = "Unknow";        // the wearer's HeroName, "Unknow" when not equipped
    std::string TimeUp = "00:00:00;00:00:00";
};
