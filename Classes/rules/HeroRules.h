#pragma once

#include <string>
#include <vector>

#include "rules/StatVector.h"
#include "records/DataHero.h"
#include "records/DataItem.h"

// Hero progression: what a stat point adds, the starting stats and the paid reset, and levelling
// up with hero cards and coins. Heroes are told apart by HeroName; a name outside the six gains
// nothing per point, starts from zero stats and levels up like Lee.
class HeroRules {
public:
    // --- Stat points ---------------------------------------------------------------------------

    // What one point adds to each stat (single precision, so the crit gains are the floats 0.3f to
    // 0.8f): Lee (5, 1, 80, 0.3), Stone (7, 2, 100, 0.4), Rocky (10, 3, 130, 0.5), Fuji
    // (12, 4, 160, 0.6), Benny (16, 6, 200, 0.7), Lady (18, 7, 240, 0.8); any other name 0.
    static StatVector GrowthPerPoint(const std::string& heroName);
    // The growth of the first stat whose flag is set, in the order Atk, Def, Hp, Crit; 0 for none.
    static float GetGrowUpStat(const std::string& heroName, bool atk, bool def, bool hp, bool crit);
    // Placing one point: from the hero's own unplaced points while there are any, else from the
    // pool. False (nothing taken) when both are empty.
    static bool TakeStatPoint(int& heroPointLeft, int& pool);
    // Saving placed points into the hero: each stat gains growth x its points, PointUsed grows by
    // the points placed and HeroPoint becomes the hero's points still unplaced.
    static void SaveStatPoints(DataHero& hero, int pointAtk, int pointDef, int pointHp, int pointCrit,
                               int heroPointLeft);

    // --- The paid reset ------------------------------------------------------------------------

    static constexpr int StatResetGems = 100;
    // The stats a hero starts with (the first run's rows): Lee (100, 20, 2000, 10), Stone
    // (110, 25, 2200, 12), Rocky (130, 30, 2600, 13), Fuji (150, 35, 2850, 14), Benny
    // (180, 40, 3200, 15), Lady (200, 45, 3500, 16); any other name 0.
    static StatVector StartingStats(const std::string& heroName);
    // The reset of a hero's row: starting stats, every slot empty, every spent point back in
    // HeroPoint (PointUsed 0), no equipment bonus. Level, cards and skill points stay.
    static void ResetStats(DataHero& hero);
    // The reset of the hero's items: every item the hero wears becomes spare; answers the IDs
    // changed, in list order.
    static std::vector<int> ReleaseItems(std::vector<DataItem>& items, const std::string& heroName);

    // --- Levels --------------------------------------------------------------------------------

    // Hero cards the next level needs: 3 x HeroLv; 1 at level 0 (or below).
    static int NextLvHero(int heroLv);
    // Coins the next level costs: 100 x HeroLv, and a fifth more for Fuji, Benny and Lady.
    static int GetHeroCostUp(const std::string& heroName, int heroLv);
    // Stat points a level grants: Rocky and Fuji 6, Benny and Lady 7, any other name 5.
    static int StatPointsPerLevel(const std::string& heroName);
    static constexpr int SkillPointsPerLevel = 1;
    // The card bar: HeroNumber / NextLvHero x 100 percent (above 100 when more cards are held).
    static float CardPercent(const DataHero& hero);
    // Whether the hero holds the cards for the next level.
    static bool HasCardsForLevel(const DataHero& hero);
    // The level-up of a hero's row: HeroLv + 1, the cards needed taken (never below 0), one skill
    // point and the hero's stat points added. The caller has taken the coins.
    static void LevelUpHero(DataHero& hero);
    // A hero is locked (shown without items and skills) while at level 1 or below with no card (a
    // hand-edited count below 0 is none).
    static bool IsHeroLocked(const DataHero& hero);
};
