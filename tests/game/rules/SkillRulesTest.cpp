/*
 * Checks the rules for upgrading, unlocking and paying for skills, on DataSkill records built in
 * memory. An upgrade has separate parts: SkillLvNumber gives its cost, NextLvSkill the gain in
 * AtkAdd, and UpgradeSkill applies the new level and value to the record. SpendSkillPoints works
 * out the payment on plain numbers and returns the balances. The lookups at the end find a skill
 * in a list by a number that is shifted from its stored type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/SkillRules.h"

namespace {

// The defaults give an unlocked skill, because Unlock holds "No" once a skill is open and "Yes"
// while it is locked.
DataSkill Skill(int id, int type, int lv, float value, const char* unlock = "No", const char* name = "Kick") {
    DataSkill skill;
    skill.ID = id;
    skill.SkillType = type;
    skill.SkillLv = lv;
    skill.AtkAdd = value;
    skill.Unlock = unlock;
    skill.SkillName = name;
    return skill;
}

TEST(SkillRules, UpgradeCostByTypeAndLevel) {
    struct Case {
        int type;
        int lv1, lv2, lv3, lv8;
    };
    // Each type has a base cost at level 1, one more at level 2 and two more from level 3 on. Type
    // 4 thus costs 3, 4, 5 and still 5 at level 8. Types outside 1 to 5 cost nothing.
    const Case cases[] = {{1, 1, 2, 3, 3}, {2, 2, 3, 4, 4}, {3, 2, 3, 4, 4}, {4, 3, 4, 5, 5}, {5, 4, 5, 6, 6},
                          {0, 0, 0, 0, 0}, {6, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SkillRules::SkillLvNumber(1, c.type), c.lv1) << "type " << c.type;
        EXPECT_EQ(SkillRules::SkillLvNumber(2, c.type), c.lv2) << "type " << c.type;
        EXPECT_EQ(SkillRules::SkillLvNumber(3, c.type), c.lv3) << "type " << c.type;
        EXPECT_EQ(SkillRules::SkillLvNumber(8, c.type), c.lv8) << "type " << c.type;
    }
    EXPECT_EQ(SkillRules::SkillLvNumber(0, 4), 5);  // any other level: base + 2
}

TEST(SkillRules, GainPerUpgrade) {
    struct Case {
        int lv;
        int type;
        float gain;
    };
    const Case cases[] = {{1, 1, 1}, {6, 1, 6}, {12, 1, 9}, {-2, 1, 0},  // type 1 gains its level, 0 to 9
                          {3, 2, 10}, {3, 3, 5}, {3, 4, 10}, {3, 5, 15}, {3, 0, 15}, {3, 9, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(SkillRules::NextLvSkill(c.lv, c.type), c.gain) << "level " << c.lv << " type " << c.type;
}

TEST(SkillRules, UnlockLevels) {
    const int levels[] = {15, 1, 1, 5, 10, 15, 15};  // types 0 to 6; outside 1 to 5 as type 5
    for (int type = 0; type <= 6; ++type) EXPECT_EQ(SkillRules::SkillUnlockLevel(type), levels[type]) << type;
}

TEST(SkillRules, PassiveSkillFromLevelOneToTheLimit) {
    DataSkill skill = Skill(1, 1, 1, 10);
    int spent = 0;
    while (SkillRules::CanUpgradeSkill(skill)) {
        // The cost must be read before the upgrade, since UpgradeSkill raises the level it depends
        // on.
        spent += SkillRules::SkillLvNumber(skill.SkillLv, skill.SkillType);
        ASSERT_TRUE(SkillRules::UpgradeSkill(skill));
    }
    EXPECT_EQ(spent, 21);  // 1, 2, then 3 six times
    EXPECT_EQ(skill.SkillLv, 9);
    // The gain uses the level before each upgrade: 10 + (1 + 2 + ... + 8) = 46. Using the new
    // level would give 54.
    EXPECT_EQ(skill.AtkAdd, 46);
    EXPECT_FALSE(SkillRules::UpgradeSkill(skill));  // no upgrade at the limit
    EXPECT_EQ(skill.SkillLv, 9);
    EXPECT_EQ(skill.AtkAdd, 46);

    DataSkill edited = Skill(2, 2, 30, 100);  // a hand-edited level past the limit
    EXPECT_FALSE(SkillRules::UpgradeSkill(edited));
    EXPECT_EQ(edited.SkillLv, 30);
}

TEST(SkillRules, SpecialUpgradeAndLockedSkill) {
    DataSkill special = Skill(5, 5, 1, 40);
    EXPECT_EQ(SkillRules::SkillLvNumber(special.SkillLv, special.SkillType), 4);
    ASSERT_TRUE(SkillRules::UpgradeSkill(special));
    EXPECT_EQ(special.SkillLv, 2);
    // Type 5 gains a flat 15 for the upgrade, 40 + 15.
    EXPECT_EQ(special.AtkAdd, 55);

    DataSkill locked = Skill(3, 3, 0, 20, "Yes");
    EXPECT_TRUE(SkillRules::IsLocked(locked));
    EXPECT_FALSE(SkillRules::UpgradeSkill(locked));
    EXPECT_EQ(locked.SkillLv, 0);
    // Unlocking also lifts the level from 0 to 1; until then UpgradeSkill refuses the skill and
    // leaves its level alone.
    SkillRules::UnlockSkill(locked);
    EXPECT_EQ(locked.Unlock, "No");
    EXPECT_EQ(locked.SkillLv, 1);
    EXPECT_TRUE(SkillRules::CanUpgradeSkill(locked));
}

TEST(SkillRules, SpendingHeroPointsBeforeThePool) {
    struct Case {
        int hero, pool, cost;
        bool enough;
        int heroAfter, poolAfter;
        // Tells whether the pool has to be written back. It is false when the hero's points exceed
        // the cost and when the points fall short.
        bool stored;
    };
    const Case cases[] = {
        {2, 5, 3, true, 0, 4, true},   // the hero's two, then one of the pool
        {4, 9, 3, true, 1, 9, false},  // the hero's own only
        {3, 5, 3, true, 0, 5, true},   // exactly the hero's: the pool is written back unchanged
        {0, 3, 3, true, 0, 0, true},
        {1, 1, 3, false, 1, 1, false},  // short: nothing spent
    };
    for (const Case& c : cases) {
        const SkillRules::SkillPointSpend s = SkillRules::SpendSkillPoints(c.hero, c.pool, c.cost);
        EXPECT_EQ(s.Enough, c.enough) << c.hero << "/" << c.pool << "/" << c.cost;
        EXPECT_EQ(s.HeroPoints, c.heroAfter) << c.hero << "/" << c.pool << "/" << c.cost;
        EXPECT_EQ(s.Pool, c.poolAfter) << c.hero << "/" << c.pool << "/" << c.cost;
        EXPECT_EQ(s.PoolStored, c.stored) << c.hero << "/" << c.pool << "/" << c.cost;
    }
}

TEST(SkillRules, LookupsByType) {
    const std::vector<DataSkill> skills = {Skill(11, 1, 1, 10, "No", "Power"), Skill(12, 2, 1, 50, "No", "Spin"),
                                           Skill(13, 3, 0, 20, "Yes", "Triple"), Skill(14, 3, 0, 20, "Yes", "Late")};
    // The mode is the stored type minus one, so mode 1 finds the type 2 skill. With no match the
    // result is id 0.
    EXPECT_EQ(SkillRules::GetSkillByMode(skills, 1), 12);
    EXPECT_EQ(SkillRules::GetSkillByMode(skills, 2), 14);  // the last of its type
    EXPECT_EQ(SkillRules::GetSkillByMode(skills, 5), 0);
    // Here the shift goes the other way: the argument is the stored type plus one, so 2 names the
    // type 1 skill and 4 the last one of type 3.
    EXPECT_EQ(SkillRules::GetNameSkillByType(skills, 2), "Power");
    EXPECT_EQ(SkillRules::GetNameSkillByType(skills, 4), "Late");
    EXPECT_EQ(SkillRules::GetNameSkillByType(skills, 9), "");
}

}  // namespace
