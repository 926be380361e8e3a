#pragma once

#include <string>

// One skill: a row of DataSkills.
struct DataSkill {
    int ID = 0;
    std::string SkillName = "Quick Kick";
    int SkillLv = 0;
    float AtkAdd = 0;                       // percent, always a whole number when read back
    std::string Unlock = "Yes";             // "Yes" while locked, "No" once usable
    std::string HeroUsed = "Unknow";        // the owning hero
    int SkillType = 0;                      // 1 passive bonus, 2 area skill, 3 to 5 specials 1 to 3
    std::string SkillImage = "InviKick.png";
};
