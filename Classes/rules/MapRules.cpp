/*
 * Answers the map screen's questions from constant tables indexed by saga, node and difficulty,
 * and keeps no state between calls. A map number is split into a saga and a position by blocks of
 * eleven, and the story lookups take those two. Story previews join the tables here with the coins
 * and cards of FightRewards, so those figures are not repeated. FindMap and the open-map check
 * scan the caller's rows instead.
 */
#include "rules/MapRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "rules/FightRewards.h"
#include "rules/Saturate.h"

namespace {

using Saga = MapRules::Saga;

// The row number is the saga index, shared with kNodePlaces and kPreview, so a saga moved here
// must move in those tables too.
const std::array<Saga, MapRules::kSagas> kSagaTable = {{
    {"HK", "China Tower - I", "ChinaStory.jpg", "China Tower", "BeatMap.png", 12, "Beat All Enemy Running",
     "In Limited Time.", 600},
    {"LV", "Lasvegas - II", "LasvegasStory.jpg", "Lasvegas", "BeatBox.png", 13, "Crash ALl Box To",
     "Get Reward In Limited Time.", 900},
    {"NY", "New York - III", "NewYorkStory.jpg", "New York", "CarHitMap.png", 11, "Dont Let Car Take You",
     "Down In Limited Time.", 1200},
    {"NV", "Ninja Village - IV", "NinjaStory.jpg", "Ninja Village", "BeatMap.png", 14, "Beat All Enemy Running",
     "In Limited Time.", 1500},
    {"CC", "Center City - V", "CenterCityStory.jpg", "Center City", "CarMap.png", 15, "Crash All Enemy Running",
     " In Limited Time.", 1800},
}};

// Node 1 .. 11, then the event node, saga by saga.
constexpr MapRules::Offset kNodePlaces[MapRules::kSagas][MapRules::kNodes] = {
    {{-330, -110}, {-525, -145}, {-600, 10}, {-520, 190}, {-290, 260}, {-100, 180},
     {-55, -20}, {80, -190}, {510, -180}, {510, 110}, {195, 200}, {335, -100}},
    {{-40, 290}, {245, 290}, {480, 235}, {610, 80}, {595, -100}, {440, -220},
     {170, -190}, {-35, -80}, {-245, 50}, {-490, 100}, {-515, -65}, {430, -5}},
    {{-170, 5}, {-315, -110}, {-530, -140}, {-570, 55}, {-430, 185}, {-200, 200},
     {120, 160}, {25, 30}, {-40, -110}, {180, -115}, {550, -180}, {310, 160}},
    {{-55, -15}, {-290, 0}, {-465, -205}, {-230, -230}, {-10, -210}, {165, -130},
     {320, 25}, {540, 75}, {500, 280}, {195, 270}, {-80, 200}, {440, -110}},
    {{-190, -145}, {55, -160}, {305, -150}, {410, 10}, {230, 147}, {40, 250},
     {-200, 305}, {-410, 265}, {-540, 145}, {-390, 45}, {-190, 30}, {400, 170}},
};

// What the preview adds to the coins and hero cards a fight pays (FightRewards): the chests of the
// maps 1 to 9, and the card points and chest level of the semi-boss and boss maps.
struct PreviewRow {
    int chests;
    int points10, chestLevel10;
    int points11, chestLevel11;
};

// Indexed by saga, then difficulty less one. The third saga at difficulty 1 reads {2, 2, 3, 3, 3}:
// two chests on ordinary maps, two points and a level 3 chest on the semi-boss, three points and a
// level 3 chest on the boss.
constexpr PreviewRow kPreview[MapRules::kSagas][3] = {
    {{1, 1, 1, 2, 1}, {1, 1, 2, 2, 2}, {1, 1, 3, 2, 3}},
    {{1, 2, 2, 2, 2}, {2, 2, 3, 3, 3}, {2, 2, 4, 3, 4}},
    {{2, 2, 3, 3, 3}, {2, 2, 4, 3, 4}, {2, 2, 5, 3, 5}},
    {{2, 2, 3, 3, 3}, {2, 2, 4, 3, 4}, {2, 2, 5, 3, 5}},
    {{2, 2, 4, 3, 4}, {2, 2, 5, 3, 5}, {2, 2, 5, 3, 5}},
};

// The chest pictures of the maps 1 to 9 by difficulty (the semi-boss and boss maps show the chest
// the fight pays).
const char* const kStoryChests[3] = {"BronzeChest.png", "SilverChest.png", "GoldChest.png"};

// Modes 3 and 4 ask for two heroes here as in NeedsTwoHeroes, so the two must change together.
const MapRules::Quest kQuests[5] = {
    {"Defeat All Enemy In", "Limited Time.", "Need One Hero To Fight."},
    {"Defeat All Enemy In", "Limited Time.", "Need One Hero To Fight."},
    {"Defeat All Enemy In", "Limited Time.", "Need Two Hero To Fight."},
    {"Defeat All Enemy In", "Limited Time.", "Need Two Hero To Fight."},
    {"Protected Very Important", "Person In Limited Time.", "Need One Hero To Fight."},
};

struct Growth {
    const char* name;
    float atk, def, hp, crit;
};
const Growth kGrowth[] = {
    {"Lee", 6, 1, 50, 0.3f},     {"Stone", 5, 3, 70, 0.1f}, {"Rocky", 10, 4, 100, 0.2f},
    {"Fuji", 12, 3, 90, 0.4f},   {"Benny", 15, 6, 120, 0.2f}, {"Lady", 17, 5, 110, 0.2f},
};

}  // namespace

const DataMap* MapRules::FindMap(const std::vector<DataMap>& maps, int id) {
    for (const DataMap& m : maps)
        if (m.ID == id) return &m;
    return nullptr;
}

DataMap* MapRules::FindMap(std::vector<DataMap>& maps, int id) {
    // as_const selects the const overload; without it this call would recurse into itself. Casting
    // const away is allowed because the caller's vector is not const. The pointer points into that
    // vector and is invalid once it reallocates.
    return const_cast<DataMap*>(FindMap(std::as_const(maps), id));
}

bool MapRules::IsMapOpen(const std::vector<DataMap>& maps, int id) {
    const DataMap* map = FindMap(maps, id);
    return map && map->MapUnlock == "No";
}

int MapRules::ClampSaga(int sagaIndex) { return sagaIndex >= 0 && sagaIndex < kSagas ? sagaIndex : 0; }

const MapRules::Saga& MapRules::SagaAt(int sagaIndex) { return kSagaTable[ClampSaga(sagaIndex)]; }

int MapRules::SagaIndexOf(const std::string& code) {
    for (int i = 0; i < kSagas; ++i)
        if (code == kSagaTable[i].Code) return i;
    return 0;
}

// Map 22 gives 21 / 11 = 1, still the second saga, and map 23 gives 22 / 11 = 2; without the - 1
// each boss map would fall into the next saga.
int MapRules::SagaIndex(int mapNumber) { return IsMap(mapNumber) ? (mapNumber - 1) / kMapsPerSaga : 0; }

int MapRules::MapPosition(int mapNumber) {
    // Worked out in 64 bits: a hand-edited map number may be the lowest int there is.
    return SaturatedInt(static_cast<long long>(mapNumber) - 1 - kMapsPerSaga * SagaIndex(mapNumber));
}

MapRules::Offset MapRules::NodePosition(int sagaIndex, int node) {
    // Unlike SagaAt, a bad saga is not turned into the first one; only the node is clamped.
    if (sagaIndex < 0 || sagaIndex >= kSagas) return {};
    return kNodePlaces[sagaIndex][std::clamp(node, 0, kEventNode)];
}

MapRules::Stage MapRules::StoryStage(int sagaIndex, int node) {
    if (node == kBossPosition) return {"BOSS", 3, kWordStageScaleX};
    if (node == kSemiBossPosition) return {"SEMI-BOSS", 2, kWordStageScaleX};
    return {std::to_string(ClampSaga(sagaIndex) + 1) + "-" + std::to_string(node + 1), 1, 1.1f};
}

std::optional<MapRules::Quest> MapRules::QuestText(int quest) {
    if (quest < 1 || quest > 5) return std::nullopt;
    return kQuests[quest - 1];
}

MapRules::Lines MapRules::LockedMap(int sagaIndex, int node) {
    // Saga 0 has no saga before it, so its first node takes the general message; the test also
    // keeps sagaIndex - 1 inside the table. Node 0 of saga 2 names "Lasvegas".
    if (node == 0 && sagaIndex > 0 && sagaIndex < kSagas)
        return {"This Map Is Locked", std::string("Clear ") + kSagaTable[sagaIndex - 1].Name + " Saga To Unlock"};
    return {"This Map Is Locked", "Clear Previous Map To Unlock"};
}

MapRules::Preview MapRules::StoryPreview(int sagaIndex, int difficulty, int node, int mapStar) {
    const int saga = ClampSaga(sagaIndex);
    const int level = FightRewards::Difficulty(difficulty);
    const PreviewRow& row = kPreview[saga][level - 1];
    // FightRewards and the boss test both see this clamped position, so a node above 10 previews
    // the boss map.
    const int position = std::clamp(node, 0, kBossPosition);
    Preview p;
    // With two stars only difficulty 3 is a first win; with three stars none of 1 to 3 is.
    p.FirstWin = difficulty == mapStar + 1;
    p.Coins = FightRewards::Coins(saga, level, position);
    if (p.FirstWin) p.Coins += FightRewards::FirstClearBonus(saga, level);
    p.Cards = FightRewards::HeroCards(saga, level, position);
    p.BossReward = position == kBossPosition || position == kSemiBossPosition;
    if (p.BossReward) {
        const bool boss = position == kBossPosition;
        p.Count = boss ? row.points11 : row.points10;
        p.ChestLevel = boss ? row.chestLevel11 : row.chestLevel10;
        p.ChestPicture = std::string(FightRewards::ChestKind(level, position)) + ".png";
    } else {
        p.Count = row.chests;
        p.ChestPicture = kStoryChests[level - 1];
    }
    return p;
}

float MapRules::GrowUpStat(const std::string& heroName, bool atk, bool def, bool hp, bool crit) {
    // Names match exactly, and the first set flag in the order atk, def, hp, crit decides: "Fuji"
    // with hp and crit both set answers 90.
    for (const Growth& g : kGrowth) {
        if (heroName != g.name) continue;
        if (atk) return g.atk;
        if (def) return g.def;
        if (hp) return g.hp;
        if (crit) return g.crit;
        return 0;
    }
    return 0;
}
