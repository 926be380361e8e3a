#pragma once

#include <string>
#include <vector>

#include "records/DataSkill.h"

// Skill levels, costs and gains. Every hero owns five skills, one of each SkillType: 1 a passive
// bonus to the base stats, 2 an area skill, 3 to 5 the specials, unlocked by hero levels 5, 10 and
// 15. A skill's SkillLv runs from 1 to 9 once unlocked (0 while locked); AtkAdd is its value in
// percent.
class SkillRules {
public:
    static constexpr int MaxSkillLv = 9;

    // Skill points the upgrade from `skillLv` costs: the type's base (type 1: 1, types 2 and 3: 2,
    // type 4: 3, type 5: 4) at level 1, base + 1 at level 2, base + 2 at any other level; 0 for a
    // type outside 1 to 5.
    static int SkillLvNumber(int skillLv, int skillType);
    // What one upgrade from `skillLv` adds to AtkAdd: the level itself for type 1 (the level read
    // within 0 to 9), 10 for types 2 and 4, 5 for type 3, 15 for type 5 and any other type.
    static float NextLvSkill(int skillLv, int skillType);
    // The hero level that unlocks a type: 1 for types 1 and 2, 5, 10, 15 for types 3, 4, 5; a type
    // outside 1 to 5 is shown as type 5 (15).
    static int SkillUnlockLevel(int skillType);

    static bool IsLocked(const DataSkill& skill);  // Unlock is "Yes"
    // Whether the skill can go up a level: unlocked and below level 9.
    static bool CanUpgradeSkill(const DataSkill& skill);
    // One upgrade: AtkAdd gains NextLvSkill of the level before, SkillLv + 1. A locked skill or one
    // at level 9 answers false and stays as it was ("no upgrade").
    static bool UpgradeSkill(DataSkill& skill);
    // What the level-up does to a special it unlocks: Unlock "No", SkillLv 1.
    static void UnlockSkill(DataSkill& skill);

    // Paying `cost` skill points, the hero's own first, then the shared pool.
    struct SkillPointSpend {
        bool Enough = false;     // hero + pool cover the cost; when false nothing is spent
        int HeroPoints = 0;      // the hero's SkillPoint afterwards
        int Pool = 0;            // the pool afterwards
        bool PoolStored = false; // the pool was drawn on: store kUserSkillPoints (also when unchanged)
    };
    // With hero points h, pool a and cost c: short when a + h < c; h > c leaves the hero h - c and
    // the pool alone; otherwise the hero keeps 0 and the pool a + h - c.
    static SkillPointSpend SpendSkillPoints(int heroPoints, int pool, int cost);

    // The ID of the last skill of the list of SkillType mode + 1; 0 for none.
    static int GetSkillByMode(const std::vector<DataSkill>& heroSkills, int mode);
    // The SkillName of the last skill of the list of SkillType type - 1; "" for none.
    static std::string GetNameSkillByType(const std::vector<DataSkill>& heroSkills, int type);
};
