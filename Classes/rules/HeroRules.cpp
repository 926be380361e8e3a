/*
 * Looks heroes up by name in one constant table and applies its numbers to DataHero rows the
 * caller passes in. Stat points are first taken from loose counters by TakeStatPoint and reach the
 * row only through SaveStatPoints. A reset has two halves: ResetStats clears the hero's slots and
 * ReleaseItems frees the items, and both must run for slots and HeroUsed to agree. Nothing is
 * written to storage here.
 */
#include "rules/HeroRules.h"

#include <array>

#include "rules/ItemRules.h"
#include "rules/Saturate.h"

namespace {

struct HeroRow {
    const char* name;
    StatVector growth;
    StatVector start;
    int costFifths;  // the level cost is 100 x level x (5 + this) / 5
    int points;      // stat points per level
};

const std::array<HeroRow, 6> kHeroes = {{
    {"Lee", {5, 1, 80, 0.3f}, {100, 20, 2000, 10}, 0, 5},
    {"Stone", {7, 2, 100, 0.4f}, {110, 25, 2200, 12}, 0, 5},
    {"Rocky", {10, 3, 130, 0.5f}, {130, 30, 2600, 13}, 0, 6},
    {"Fuji", {12, 4, 160, 0.6f}, {150, 35, 2850, 14}, 1, 6},
    {"Benny", {16, 6, 200, 0.7f}, {180, 40, 3200, 15}, 1, 7},
    {"Lady", {18, 7, 240, 0.8f}, {200, 45, 3500, 16}, 1, 7},
}};

// Any other name.
constexpr HeroRow kOther{"", {}, {}, 0, 5};

const HeroRow& RowOf(const std::string& name) {
    // The answer is a reference into constants that live as long as the program, so callers may
    // chain on it. The match is exact, including case.
    for (const HeroRow& row : kHeroes)
        if (name == row.name) return row;
    return kOther;
}

}  // namespace

StatVector HeroRules::GrowthPerPoint(const std::string& heroName) { return RowOf(heroName).growth; }

float HeroRules::GetGrowUpStat(const std::string& heroName, bool atk, bool def, bool hp, bool crit) {
    const StatVector g = GrowthPerPoint(heroName);
    if (atk) return g.Atk;
    if (def) return g.Def;
    if (hp) return g.Hp;
    if (crit) return g.Crit;
    return 0;
}

bool HeroRules::TakeStatPoint(int& heroPointLeft, int& pool) {
    if (heroPointLeft >= 1) {
        --heroPointLeft;
        return true;
    }
    if (pool >= 1) {
        --pool;
        return true;
    }
    return false;
}

void HeroRules::SaveStatPoints(DataHero& hero, int pointAtk, int pointDef, int pointHp, int pointCrit,
                               int heroPointLeft) {
    // The gains are added to the row as it stands, so saving the same counts twice pays them
    // twice.
    const StatVector g = GrowthPerPoint(hero.HeroName);
    hero.Atk += g.Atk * static_cast<float>(pointAtk);
    hero.Def += g.Def * static_cast<float>(pointDef);
    hero.Hp += g.Hp * static_cast<float>(pointHp);
    hero.Crit += g.Crit * static_cast<float>(pointCrit);
    // PointUsed also counts points that came from the pool. With 2 own points and 3 pool points
    // placed, it grows by 5, and a later reset returns all 5 to HeroPoint.
    hero.PointUsed = SaturatedInt(static_cast<long long>(hero.PointUsed) + pointAtk + pointDef + pointHp + pointCrit);
    hero.HeroPoint = heroPointLeft;
}

StatVector HeroRules::StartingStats(const std::string& heroName) { return RowOf(heroName).start; }

void HeroRules::ResetStats(DataHero& hero) {
    const StatVector start = StartingStats(hero.HeroName);
    hero.Atk = start.Atk;
    hero.Def = start.Def;
    hero.Hp = start.Hp;
    hero.Crit = start.Crit;
    for (const std::string& slot : ItemRules::Slots()) ItemRules::SetItemHeroIdByType(hero, slot, 0);
    // Must run before PointUsed is cleared, or the spent points would be lost.
    hero.HeroPoint = SaturatedInt(static_cast<long long>(hero.HeroPoint) + hero.PointUsed);
    hero.PointUsed = 0;
    hero.AtkAdd = hero.DefAdd = hero.HpAdd = hero.CritAdd = 0;
}

std::vector<int> HeroRules::ReleaseItems(std::vector<DataItem>& items, const std::string& heroName) {
    std::vector<int> ids;
    for (DataItem& item : items) {
        if (item.HeroUsed != heroName) continue;
        // This exact spelling is what ItemRules::IsEquipped compares with; any other word would
        // leave the item counted as worn.
        item.HeroUsed = "Unknow";
        ids.push_back(item.ID);
    }
    return ids;
}

// Never answers 0, which CardPercent relies on when it divides by this.
int HeroRules::NextLvHero(int heroLv) { return heroLv <= 0 ? 1 : SaturatedInt(3LL * heroLv); }

int HeroRules::GetHeroCostUp(const std::string& heroName, int heroLv) {
    const long long cost = 100LL * heroLv;
    // Fuji at level 7 pays 700 + 700 x 1 / 5 = 840. The division is exact because the base cost is
    // a multiple of 100.
    return SaturatedInt(cost + cost * RowOf(heroName).costFifths / 5);
}

int HeroRules::StatPointsPerLevel(const std::string& heroName) { return RowOf(heroName).points; }

float HeroRules::CardPercent(const DataHero& hero) {
    return static_cast<float>(hero.HeroNumber) / static_cast<float>(NextLvHero(hero.HeroLv)) * 100;
}

bool HeroRules::HasCardsForLevel(const DataHero& hero) { return hero.HeroNumber >= NextLvHero(hero.HeroLv); }

void HeroRules::LevelUpHero(DataHero& hero) {
    // Read before HeroLv rises, or the next level's price would be taken. At level 2 with 8 cards,
    // 6 are needed, leaving level 3 with 2 cards.
    const long long need = NextLvHero(hero.HeroLv);
    hero.HeroLv = SaturatedInt(static_cast<long long>(hero.HeroLv) + 1);
    hero.HeroNumber = hero.HeroNumber - need < 0 ? 0 : SaturatedInt(hero.HeroNumber - need);
    hero.SkillPoint = SaturatedInt(static_cast<long long>(hero.SkillPoint) + SkillPointsPerLevel);
    hero.HeroPoint = SaturatedInt(static_cast<long long>(hero.HeroPoint) + StatPointsPerLevel(hero.HeroName));
}

bool HeroRules::IsHeroLocked(const DataHero& hero) { return hero.HeroLv <= 1 && hero.HeroNumber < 1; }
