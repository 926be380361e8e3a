#pragma once

#include <string>

// The description of one chest: what the detail popup shows and what its opening reads. A plain
// record copied by value; a screen holds one, its current chest.
struct ChestDetail {
    int ChestSlot = 0;                     // slot 0..4 of the chest described
    std::string ChestName = "Bronze Chest";  // display name
    std::string ChestKey = "BronzeChest";    // kind word; the picture is ChestKey + ".png"
    int ChestLevel = 0;
    int RewardCount = 3;    // reward entries the opening makes (at most six are shown)
    int RewardMode = 1;     // fixes the opening's two split draws
    int HeroCards = 10;     // hero cards in the chest, in total
    int Points = 0;         // stat points
    int SkillPoints = 0;
    int Gems = 2;
    int Coins = 50;         // the top of the coin range
    int RewardRange = 1;    // upper bound of the split draws
    int UnlockSeconds = 5400;
};
