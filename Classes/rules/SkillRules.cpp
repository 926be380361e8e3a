/*
 * Computes skill costs, gains and unlocks, changing only the record passed in. Cost and upgrade
 * are separate steps: UpgradeSkill takes no points, so the caller pairs it with SkillLvNumber and
 * SpendSkillPoints.
 */
#include "rules/SkillRules.h"

#include "rules/Saturate.h"

namespace {

// The cost at level 1 of each type 1 to 5.
constexpr int kBaseCost[5] = {1, 2, 2, 3, 4};

}  // namespace

// Type 4 costs 3 at level 1, 4 at level 2 and 5 from level 3 on.
int SkillRules::SkillLvNumber(int skillLv, int skillType) {
    if (skillType < 1 || skillType > 5) return 0;
    const int base = kBaseCost[skillType - 1];
    if (skillLv == 1) return base;
    if (skillLv == 2) return base + 1;
    return base + 2;
}

float SkillRules::NextLvSkill(int skillLv, int skillType) {
    switch (skillType) {
        case 1: return static_cast<float>(ClampInt(skillLv, 0, MaxSkillLv));
        case 2:
        case 4: return 10;
        case 3: return 5;
        default: return 15;
    }
}

int SkillRules::SkillUnlockLevel(int skillType) {
    switch (skillType) {
        case 1:
        case 2: return 1;
        case 3: return 5;
        case 4: return 10;
        default: return 15;
    }
}

bool SkillRules::IsLocked(const DataSkill& skill) { return skill.Unlock == "Yes"; }

bool SkillRules::CanUpgradeSkill(const DataSkill& skill) { return !IsLocked(skill) && skill.SkillLv < MaxSkillLv; }

bool SkillRules::UpgradeSkill(DataSkill& skill) {
    if (!CanUpgradeSkill(skill)) return false;
    // Must run before SkillLv rises, as type 1 gains the old level: going from 3 to 4 adds 3.
    skill.AtkAdd += NextLvSkill(skill.SkillLv, skill.SkillType);
    skill.SkillLv = (skill.SkillLv < 0 ? 0 : skill.SkillLv) + 1;
    return true;
}

void SkillRules::UnlockSkill(DataSkill& skill) {
    skill.Unlock = "No";
    skill.SkillLv = 1;
}

SkillRules::SkillPointSpend SkillRules::SpendSkillPoints(int heroPoints, int pool, int cost) {
    // Widened so that the sum and differences below cannot overflow int.
    const long long h = heroPoints, a = pool, c = cost;
    SkillPointSpend spend{false, heroPoints, pool, false};
    if (a + h < c) return spend;
    spend.Enough = true;
    // With 3 hero points, a pool of 10 and cost 5, the hero keeps 0 and the pool 8. An exact match
    // takes the else branch and leaves the pool's value unchanged.
    if (h - c > 0) {
        spend.HeroPoints = SaturatedInt(h - c);
    } else {
        spend.HeroPoints = 0;
        spend.Pool = SaturatedInt(a + h - c);
        spend.PoolStored = true;
    }
    return spend;
}

// Mode counts from 0, so mode 2 finds type 3; adding in long long keeps the largest int from
// overflowing.
int SkillRules::GetSkillByMode(const std::vector<DataSkill>& heroSkills, int mode) {
    int id = 0;
    for (const DataSkill& skill : heroSkills)
        if (skill.SkillType == static_cast<long long>(mode) + 1) id = skill.ID;
    return id;
}

std::string SkillRules::GetNameSkillByType(const std::vector<DataSkill>& heroSkills, int type) {
    std::string name;
    for (const DataSkill& skill : heroSkills)
        if (skill.SkillType == static_cast<long long>(type) - 1) name = skill.SkillName;
    return name;
}
