#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/RangeDraw.h"
#include "records/DataHero.h"
#include "records/DataMap.h"

// What one fight pays, as the result screen credits it: coins, hero cards, stat and skill points,
// a new item, a chest, the map's stars, the next map and the day's mission counts. The rule reads
// the stored outcome and copies of the database rows and answers every change as data (new rows,
// the statements that write them, the stored-setting credits, the reward cards), so the screen
// writes them all in one unit and a test reads them without a database.
//
// Sagas are 0 to 4 (HK, LV, NY, NV, CC); difficulties 1 Easy, 2 Normal, 3 Hard (any other number
// counts as Hard); positions 0 to 10 inside a saga (9 the semi-boss map, 10 the boss map).
class FightRewards {
public:
    // Coins, two hero cards, stat points, skill points, an item and a chest: the most one fight pays.
    static constexpr int kMaxCards = 7;
    static constexpr int kChestSlots = 5;
    static constexpr const char* kNoChest = "NoChest";

    // --- Tables --------------------------------------------------------------------------------

    // 1, 2, or 3 for anything else.
    static int Difficulty(int gameLevel);
    // Coins of a victory before the first-clear bonus: a normal map (position 0 to 8) pays
    // step x position + base, the semi-boss and boss maps their own amounts.
    static int Coins(int saga, int difficulty, int position);
    // 100 x (saga + 1) + 50 x (difficulty - 1), paid on the first clear at that difficulty.
    static int FirstClearBonus(int saga, int difficulty);
    static int HeroCards(int saga, int difficulty, int position);
    static int StatPoints(int saga, int difficulty, int position);
    static constexpr int kSkillPoints = 1;
    // "BronzeChest" on normal maps; semi-boss and boss maps: Silver and Gold (Easy), Gold and
    // Platium (Normal), Platium and Diamond (Hard).
    static const char* ChestKind(int difficulty, int position);
    // The upper ends of the award draws [0, hi] (the award is made on a 1); -1 where there is no
    // draw (normal maps have no skill-point draw).
    struct AwardRanges {
        int Stat = -1;
        int Skill = -1;
    };
    static AwardRanges AwardDraws(int saga, int difficulty, int position);
    // The upper end of the draw [0, hi] that splits `cards` between two heroes (a 0 splits); -1 from
    // 50 cards on, which are always split.
    static int SplitDraw(int cards);
    // A list position for the second hero of a split, drawn in [lo, hi]: hi = saga + 3 (at most 5);
    // lo for a "PlatiumChest" or "DiamondChest" is 3 at card level 3 and the saga otherwise, for
    // the other chests the saga up to card level 3 and 0 above.
    struct Range {
        int Lo, Hi;
    };
    static Range SecondHeroRange(const std::string& chestKind, int cardLevel, int saga);
    static int RandomIdHero(const std::string& chestKind, int cardLevel, int saga, const RangeDraw& draw);
    // The energy a replay costs from the map's position: 3 on a boss map, 2 on a semi-boss map, 1
    // elsewhere.
    static int ReplayCost(int position);
    // The notice of a new saga opened by the map of that ID (12, 23, 34, 45); "" for any other.
    static const char* NewSagaText(int mapId);

    // --- One fight -----------------------------------------------------------------------------

    struct Input {
        int LastMap = 0;  // kUserLastMap
        int ModeGame = 0;  // 1 to 5 story quests, 11 to 15 events
        int GameLevel = 1;
        int WinGame = 0;  // story: 1 victory, 0 defeat; events: the points (below 1: a defeat)
        int CoinReward = 0;  // the coins picked up in an event fight; read only for events
        int TutorialStep = 0;
        int PlayerLevel = 0;
        std::string LastHero;
        std::vector<DataHero> Heroes;  // in table order: a hero's list position is its index
        std::vector<DataMap> Maps;     // found by their ID, wherever they stand
        std::vector<std::string> Team;  // [Hero1Name, Hero2Name]
        std::array<std::string, kChestSlots> ChestNames;
    };

    // One reward card as the screen shows it.
    struct Card {
        enum class Kind { Coins, HeroCards, StatPoints, SkillPoints, Item, Chest };
        Kind What = Kind::Coins;
        std::string Picture;  // the item's picture is the screen's, once it has made the item
        std::string Caption;
        std::string Font;  // "" keeps the caption's own font
        float Scale = 1;   // design scale of the card
        int Hero = -1;     // list position of the hero it credits
    };

    struct Result {
        bool Event = false;
        bool Victory = false;
        int SagaIndex = 0;
        int MapPosition = 0;
        int RewardCoins = 0;  // the fight's coins (a defeat: the fifth paid; an event: points + coins)
        int CoinReward = 0;   // coins picked up in an event fight; 0 after a story fight
        int RewardHeroCards = 0;
        int RewardPoints = 0;
        int RewardSkillPoints = 0;
        int CardLevel = 0;
        std::string Chest;   // the chest kind
        int ItemStar = 0;
        bool ItemDue = false;  // a new "White" item of ItemStar is due (the item card is in Cards)

        // Stored settings: what is added to each, and whether the event fight's coins are taken
        // out of kUserEventCoins.
        int CoinsPaid = 0;
        int PoolPoints = 0;
        int PoolSkillPoints = 0;
        int MissionGame = 1;
        int MissionWin = 0;
        int Mission3Event = 0;
        int MissionVip = 0;
        int WinChest = 0;
        bool ClearsEventCoins = false;
        int ChestSlot = -1;  // the free chest slot that takes the chest; -1: none (full, or no chest)

        // The database: the rows as they become and the statements that write them, in order.
        std::vector<DataHero> Heroes;
        std::vector<DataMap> Maps;
        std::vector<std::string> Statements;
        int FirstHero = -1;   // list positions; -1 when there is no such hero
        int SecondHero = -1;
        bool StarRaised = false;
        int NextMap = 0;  // the ID of the map this victory opened; 0 for none
        std::string NotifyText;  // the new saga's notice

        std::vector<Card> Cards;  // in the order coins, hero cards, stat, skill, item, chest
    };

    // Every draw comes from `draw`, in the game's order: the card level (from band 2 on), then, for
    // a story victory, the stat and skill awards, the split of the hero cards, the second hero,
    // the kinds of the two awards and the item.
    static Result Compute(const Input& in, const RangeDraw& draw);
};
