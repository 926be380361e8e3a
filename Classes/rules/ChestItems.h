#pragma once

#include <string>

#include "records/DataItem.h"

// One reward of an opened chest, in the order the reveal shows them. A plain record copied by value.
struct ChestItems {
    std::string RewardImage = "Gloves1SaoWhite";  // picture stem; the reveal appends ".png"
    std::string RewardType = "Item";  // "Coins", "Gems", "CardHero", "Points", "SkillPoints" or "Item"
    int RewardAmount = 0;             // coins, gems, cards or points granted; 1 for an item
    int RewardHero = 0;               // hero index (HeroOrder) of a card or points reward, else 0
    int RewardOldAmount = 0;          // a card reward: the hero's cards before this grant
    DataItem RewardItem;              // the new item of an "Item" reward
};
