/*
 * Builds the rows of a new save from constant tables, as plain records returned by value, without
 * touching a database or keeping state. The four builders are independent of one another. Heroes
 * and skills share one key, the HeroOrder index, which picks the name as well as the row of
 * kHeroStats or kSkills. IDs are computed from loop positions, so moving an entry within a table
 * changes the ID it gets.
 */
#include "save/DatabaseSeed.h"

#include "save/HeroOrder.h"

namespace {

// Both the row length of kQuests and the step between the first map IDs of two sagas. The saga
// count is written out separately, so another saga needs kSagas, kQuests and the loop in Maps
// changed together.
constexpr int kMapsPerSaga = 11;
const char* const kSagas[] = {"HK", "LV", "NY", "NV", "CC"};

// The story quest mode of each map, saga by saga; every saga's boss map (the eleventh) has quest 1.
constexpr int kQuests[5][kMapsPerSaga] = {
    {1, 1, 2, 1, 5, 1, 2, 1, 3, 1, 1},
    {1, 2, 5, 1, 4, 1, 2, 5, 1, 3, 1},
    {4, 1, 5, 3, 5, 1, 4, 3, 2, 5, 1},
    {3, 1, 5, 1, 2, 4, 1, 3, 1, 4, 1},
    {2, 3, 1, 4, 5, 1, 3, 5, 2, 1, 1},
};

// Filled by position from kHeroStats, so the field order here must match the order of the numbers
// there.
struct HeroStats {
    int number;
    float atk, def, hp, crit;
};
// In hero order: only Lee starts with a card.
constexpr HeroStats kHeroStats[HeroOrder::Count] = {
    {1, 100, 20, 2000, 10}, {0, 110, 25, 2200, 12}, {0, 130, 30, 2600, 13},
    {0, 150, 35, 2850, 14}, {0, 180, 40, 3200, 15}, {0, 200, 45, 3500, 16},
};

// The skill's type and hero are not stored: they follow from the entry's place in kSkills.
struct SkillSeed {
    const char* name;
    int atkAdd;
    const char* image;
};
// In hero order, each hero's skills by type 1 to 5.
const SkillSeed kSkills[HeroOrder::Count][5] = {
    {{"Strong Base", 10, "StrongBase.png"}, {"Aoe Roar", 150, "AoeRoar.png"},
     {"Quick Kick", 110, "QuickKick.png"}, {"Tiger Punch", 360, "TigerPunch.png"},
     {"Dragon Kick", 500, "DragonKick.png"}},
    {{"Rage Power", 11, "RagePower.png"}, {"Earth Quake", 160, "EarthQuake.png"},
     {"Earth Shock", 115, "EarthShock.png"}, {"Earth Wave", 370, "EarthWave.png"},
     {"Earth Rock", 520, "EarthRock.png"}},
    {{"Power Full", 12, "PowerFull.png"}, {"Storm Power", 180, "StormPower.png"},
     {"Multi Punch", 120, "MultiPunch.png"}, {"Power Punch", 380, "PowerPunch.png"},
     {"Wave Energy", 540, "WaveEnergy.png"}},
    {{"Master Blade", 13, "MasterBlade.png"}, {"Blade Shock", 190, "BladeShock.png"},
     {"Quick Shadow", 125, "QuickShadow.png"}, {"Blade Cutter", 390, "BladeCutter.png"},
     {"Tornado Move", 560, "TornadoMove.png"}},
    {{"Base Mace", 14, "BaseMace.png"}, {"Double Strike", 210, "DoubleStrike.png"},
     {"Triple Pierce", 130, "TriplePierce.png"}, {"Crash Wave", 400, "CrashWave.png"},
     {"Critical Ball", 580, "CriticalBall.png"}},
    {{"Strong Active", 15, "StrongActive.png"}, {"Circle Kick", 220, "CircleKick.png"},
     {"Rocket Kick", 135, "RocketKick.png"}, {"Phoenix Wave", 420, "PhoenixWave.png"},
     {"Bomber Blast", 600, "BomberBlast.png"}},
};

}  // namespace

std::vector<DataMap> DatabaseSeed::Maps() {
    std::vector<DataMap> maps;
    for (int saga = 0; saga < 5; ++saga) {
        for (int m = 0; m < kMapsPerSaga; ++m) {
            DataMap map;
            // IDs count from 1 across all sagas: saga 2, m 3 gives 2 * 11 + 3 + 1 = 26, an "NY"
            // map with quest 3.
            map.ID = saga * kMapsPerSaga + m + 1;
            map.SagaName = kSagas[saga];
            map.MapStar = 0;
            // The value reads opposite to the field's name: "No" marks an open map, "Yes" a closed
            // one.
            map.MapUnlock = map.ID == 1 ? "No" : "Yes";  // only the first map is open
            map.Quest = kQuests[saga][m];
            maps.push_back(map);
        }
    }
    return maps;
}

std::vector<DataHero> DatabaseSeed::Heroes() {
    std::vector<DataHero> heroes;
    for (int i = 0; i < HeroOrder::Count; ++i) {
        DataHero hero;  // level 1, no points, no bonus, nothing equipped
        hero.ID = i + 1;
        hero.HeroName = HeroOrder::NameAt(i);
        hero.HeroNumber = kHeroStats[i].number;
        hero.Atk = kHeroStats[i].atk;
        hero.Def = kHeroStats[i].def;
        hero.Hp = kHeroStats[i].hp;
        hero.Crit = kHeroStats[i].crit;
        heroes.push_back(hero);
    }
    return heroes;
}

std::vector<DataItem> DatabaseSeed::Items() {
    DataItem gloves;
    gloves.ID = 1;
    gloves.ItemStar = 1;
    gloves.ItemLv = "White";
    gloves.UpLv = 0;
    gloves.AtkAdd = 15;
    gloves.DefAdd = 1;
    gloves.HpAdd = 0;
    gloves.CritAdd = 0;
    gloves.ItemType = "Gloves";
    gloves.HeroUsed = "Unknow";
    gloves.TimeUp = "00:00:00;00:00:00";
    return {gloves};
}

std::vector<DataSkill> DatabaseSeed::Skills() {
    std::vector<DataSkill> skills;
    for (int hero = 0; hero < HeroOrder::Count; ++hero) {
        for (int type = 1; type <= 5; ++type) {
            // Types count from 1 but table columns from 0, hence the minus 1.
            const SkillSeed& s = kSkills[hero][type - 1];
            // Level and Unlock both come from this flag, so they cannot disagree: open skills get
            // level 1 and "No", the others level 0 and "Yes".
            const bool startsOpen = type <= 2;  // the passive bonus and the area skill
            DataSkill skill;
            // Hero 2 with type 3 gives 2 * 5 + 3 = 13, which is "Multi Punch".
            skill.ID = hero * 5 + type;
            skill.SkillName = s.name;
            skill.SkillLv = startsOpen ? 1 : 0;
            skill.AtkAdd = static_cast<float>(s.atkAdd);
            skill.Unlock = startsOpen ? "No" : "Yes";
            skill.HeroUsed = HeroOrder::NameAt(hero);
            skill.SkillType = type;
            skill.SkillImage = s.image;
            skills.push_back(skill);
        }
    }
    return skills;
}
