#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/DataMap.h"

// Where a map stands: 55 maps, eleven a saga in the order HK, LV, NY, NV, CC; in each saga the
// tenth map (position 9) is the semi-boss map and the eleventh (position 10) the boss map. And what
// the map screen shows and charges for a saga and a map, as tables: the five sagas (their titles,
// pictures and event maps), where each node of a saga stands, what a stage is called and costs,
// the mission lines of each quest, the reward preview, the locked-map messages, and the growth
// figures of the hero panel.
class MapRules {
public:
    static constexpr int kMaps = 55;
    static constexpr int kMapsPerSaga = 11;
    static constexpr int kSagas = 5;
    static constexpr int kSemiBossPosition = 9;
    static constexpr int kBossPosition = 10;
    static constexpr int kEventNode = 11;  // the map screen's node of the saga's event map
    static constexpr int kNodes = 12;
    static constexpr int kEventCost = 2;

    struct Saga {
        const char* Code;          // "HK" .. "CC"
        const char* Title;         // the title bar's text
        const char* Background;    // the screen's background picture
        const char* Name;          // as the unlock message names it
        const char* EventPicture;  // the event node's and the event panel's picture
        int EventMode;             // the fight mode of the event map
        const char* EventMission1;
        const char* EventMission2;
        int EventCooldown;         // seconds the event games stay closed after an event fight starts
    };
    // Saga 0 (HK) to 4 (CC); any other index answers saga 0.
    static const Saga& SagaAt(int sagaIndex);
    // The saga index of a saga code; any other code answers 0.
    static int SagaIndexOf(const std::string& code);

    // Whether `mapNumber` is one of the 55 maps.
    static bool IsMap(int mapNumber) { return mapNumber >= 1 && mapNumber <= kMaps; }
    // The saga 0 to 4 of a map; 0 for a number outside 1 to 55.
    static int SagaIndex(int mapNumber);
    // The place of the map in its saga, mapNumber - 1 - 11 x saga (0 to 10 for the 55 maps; a
    // number outside them gives mapNumber - 1).
    static int MapPosition(int mapNumber);
    // "HK", "LV", "NY", "NV", "CC"; "HK" for any other saga index.
    static const char* SagaCode(int sagaIndex) { return SagaAt(sagaIndex).Code; }
    // The map of an ID among the rows (the first of that ID); nullptr when no row has it, as when
    // a row was deleted by hand: rows are never taken by their place in the table.
    static const DataMap* FindMap(const std::vector<DataMap>& maps, int id);
    static DataMap* FindMap(std::vector<DataMap>& maps, int id);
    // Whether the map of that ID is there and playable ("No" in MapUnlock).
    static bool IsMapOpen(const std::vector<DataMap>& maps, int id);

    // A node's place: design units from the visible centre. Nodes above 11 stand on the event node;
    // a saga outside 0..4 answers the centre.
    struct Offset {
        float X = 0, Y = 0;
    };
    static Offset NodePosition(int sagaIndex, int node);

    // The stage of a story node (position 0..10) of a saga: its label, energy cost and label
    // scale across.
    struct Stage {
        std::string Label;  // "1-1" .. "1-9", "SEMI-BOSS", "BOSS"
        int EnergyCost = 1;
        float LabelScaleX = 1.1f;
    };
    static Stage StoryStage(int sagaIndex, int node);
    static constexpr float kWordStageScaleX = 0.85f;

    // The mission lines and the heroes needed for a quest mode 1..5; nothing for another value.
    struct Quest {
        const char* Mission1;
        const char* Mission2;
        const char* HeroNeed;
    };
    static std::optional<Quest> QuestText(int quest);
    // Quest modes fought by two heroes.
    static bool NeedsTwoHeroes(int mode) { return mode == 3 || mode == 4; }

    // The lines a tap on a locked story node (position 0..10) of a saga shows.
    struct Lines {
        std::string First, Second;
    };
    static Lines LockedMap(int sagaIndex, int node);

    // The rewards a story node's panel previews for a difficulty, and whether they are a first win
    // (the difficulty that earns the map's next star): the coins, hero cards and bonus the fight
    // pays, with the preview's own chests and card points.
    struct Preview {
        int Coins = 0;           // the first-win bonus included on a first win
        bool FirstWin = false;
        int Cards = 0;           // hero cards
        bool BossReward = false; // nodes 10 and 11: card points and a chest of a level
        int Count = 0;           // chests (nodes 1-9) or card points (nodes 10, 11)
        int ChestLevel = 0;      // nodes 10 and 11
        std::string ChestPicture = "BronzeChest.png";
    };
    // `difficulty` outside 1..3 reads as its nearest limit; `mapStar` is the map's stars.
    static Preview StoryPreview(int sagaIndex, int difficulty, int node, int mapStar);
    // Coins an event map previews.
    static int EventCoins(int sagaIndex) { return 400 * (ClampSaga(sagaIndex) + 1); }

    // The hero panel's growth figures in brackets (ATK, DEF, HP, CRIT); zeros for a name outside
    // the six. The first figure whose flag is set, in that order; 0 for none.
    static float GrowUpStat(const std::string& heroName, bool atk, bool def, bool hp, bool crit);

private:
    static int ClampSaga(int sagaIndex);
};
