#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/ChestDetail.h"
#include "rules/ChestItems.h"
#include "rules/RangeDraw.h"
#include "records/DataHero.h"
#include "records/DataItem.h"
#include "records/DataMap.h"

// The state of one chest slot, derived from the stored chest fields.
enum class ChestSlotState { Empty, Locked, Unlocking, Ready };

// A change of one hero row that an opening makes: the hero's new total of one field.
struct ChestHeroChange {
    enum class Field { HeroNumber, HeroPoint, SkillPoint };
    Field Column = Field::HeroNumber;
    int HeroID = 0;
    int Value = 0;
};

// What an opening granted: the rewards in reveal order, the coins and gems, and up to four hero
// row changes in the order they are written (an empty place writes nothing).
struct ChestGrant {
    static constexpr int kStatements = 4;
    std::vector<ChestItems> Rewards;
    int Coins = 0;
    int Gems = 0;
    std::array<std::vector<ChestHeroChange>, kStatements> Statements;
};

// Where a reward card stands in the summary grid: an offset from the visible centre, or (for a
// count or index the grid has no place for) the frame point (0, 0) itself.
struct RewardPlace {
    bool FromCentre = false;
    float X = 0;
    float Y = 0;
};

// The chest rules every chest of the game shares: the kinds and their unlock times, a slot's
// state, a chest's description, the skip price, the free and victory chests' levels, what an
// opening draws and grants, and the display rules of the reveal (grid, caption fonts). Pure: the
// caller hands in its records, its generator (RangeDraw, drawn in the game's order) and the way
// it makes items.
class ChestRules {
public:
    static constexpr const char* kNoChest = "NoChest";
    static constexpr const char* kFreeChest = "FreeChest";
    static constexpr const char* kVictoryChest = "VictoryChest";
    static constexpr const char* kReady = "True";
    static constexpr const char* kNotReady = "False";
    static constexpr int kMaxRewards = 6;
    static constexpr int kHeroes = 6;
    static constexpr int kFreeChestSeconds = 7200;
    static constexpr int kVictoryWins = 5;
    static constexpr int kPointsCap = 100;  // a stat or skill point amount above this grants 1
    // Slot chest levels: a fight gives 1 to 8 (6 plus the difficulty at most).
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 8;

    // ---- kinds and slots
    // Unlock seconds of a slot chest kind; 0 for any other word.
    static int GetTimeChest(const std::string& kind);
    // "Bronze Chest" ... ; the word itself for a word that is no slot chest.
    static std::string ChestName(const std::string& kind);
    static bool IsSlotChest(const std::string& kind);
    // What a slot holds as read from the stored text: one of the five kinds, else (any other word,
    // hand-edited or damaged) an empty slot; and the level of its chest, into 1..8.
    static std::string SlotKind(const std::string& word);
    static int SlotLevel(int level);
    static ChestSlotState SlotState(const std::string& kind, const std::string& ready, int slot, int unlockingSlot,
                                    int timeUnlockChest);

    // ---- the detail popup
    // The description of a slot's chest of `kind` and `level` (read into 1..8, so no amount is
    // ever below nothing); draws its stat points (1..3 for a Bronze chest, 1..level for the
    // others) when the level is 3 or more.
    static ChestDetail GetChestDetail(int slot, const std::string& kind, int level, const RangeDraw& draw);
    // Gems that skip `seconds` of an unlock: 1 up to 300 s, 2 up to 600 s, else one per whole 300 s.
    // A whole number, so what the popup shows is what is paid.
    static int GetPassGem(float seconds);
    // The coin range the popup shows: 80 % of the coins (truncated) to all of them.
    static int LowestCoins(int coins);

    // ---- the two boxes
    // The free chest's level: 1 up to player level 10; above, the level of the player's range
    // when its map is open, else of the highest lower range whose map is open (at least 1).
    static int FreeChestLevel(int playerLevel, const std::vector<DataMap>& maps);
    static int VictoryChestLevel(int playerLevel);
    // Overwrite the fields of the current description that the box's chest sets.
    static void MakeFreeChest(ChestDetail& detail, int playerLevel, const std::vector<DataMap>& maps);
    static void MakeVictoryChest(ChestDetail& detail, int playerLevel);

    // ---- the opening
    // Makes and stores the item of that colour and star (the screen's CreateItem).
    using CreateItem = std::function<DataItem(const std::string& itemLv, int itemStar)>;
    // Draws and grants the chest that `detail` describes: fills the reward list, raises the heroes'
    // cards and points in `heroes` (HeroOrder), makes the item through `createItem`, and says what
    // to write. Writes back only a capped Points or SkillPoints into `detail`.
    static ChestGrant OpenChest(ChestDetail& detail, std::vector<DataHero>& heroes, const std::vector<DataMap>& maps,
                                int tutorialStep, int playerLevel, const RangeDraw& draw,
                                const CreateItem& createItem);
    // The hero index (0..5) of the opening's first, second or third card entry. Every range is
    // kept inside the six heroes and holds at least one of them.
    static int GetRandomHeroCard(int cardDraw, const ChestDetail& detail, const std::vector<DataHero>& heroes,
                                 const std::vector<DataMap>& maps, const RangeDraw& draw);
    // The colour and star (1 to 7) of the chest's item.
    struct ItemKind {
        std::string ItemLv = "White";
        int ItemStar = 1;
    };
    static ItemKind GetRandomItem(const ChestDetail& detail, int playerLevel, const RangeDraw& draw);
    // Saga 1..4 is open when the first map after it (ID 11 k + 1) is playable.
    static bool IsSagaOpen(const std::vector<DataMap>& maps, int saga);

    // ---- display rules of the reveal
    static RewardPlace GetPostionReward(int index, int count);
    // The bitmap font of a reward's amount caption; empty: the caption keeps its font.
    static std::string RewardFont(int heroIndex, const std::string& rarity, const std::string& kind);
    // "x%d" of the amount, or "%s %s" of an item's colour and slot.
    static std::string RewardCaption(const ChestItems& reward);
};
