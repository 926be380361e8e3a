#pragma once

#include <string>

// One hero: a row of DataHeros, and the record the fight builds enemies and bosses from.
// Fields are in memory order; the table keeps the six item slots before the four bonuses.
struct DataHero {
    int ID = 1;
    std::string HeroName = "Lee";  // also the stem of the hero's asset names
    int HeroStar = 1;              // star rank the fight gives generated enemies; never stored
    int HeroLv = 1;
    int HeroNumber = 0;            // hero cards
    int HeroPoint = 0;             // unspent stat points
    int SkillPoint = 0;
    float Atk = 0;                 // base values, spent points included
    float Def = 0;
    float Hp = 0;
    float Crit = 0;
    float AtkAdd = 0;              // equipment and full-set bonus
    float DefAdd = 0;
    float HpAdd = 0;
    float CritAdd = 0;
    int GlovesID = 0;              // IDs of the equipped items, 0 for an empty slot
    int HelmsID = 0;
    int ArmorID = 0;
    int BootsID = 0;
    int PantsID = 0;
    int RingsID = 0;
    int PointUsed = 0;
};
