#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>
#include <string>

#include "rules/ItemRules.h"
#include "rules/RangeDraw.h"
#include "rules/StatVector.h"
#include "records/DataHero.h"
#include "records/DataItem.h"

namespace rulestest {

// An item record with the fields the rules read; its stats are those of the record's defaults
// unless the test sets them.
inline DataItem Item(int id, int star, const std::string& lv, const std::string& type, int upLv = 0,
                     const std::string& heroUsed = "Unknow") {
    DataItem item;
    item.ID = id;
    item.ItemStar = star;
    item.ItemLv = lv;
    item.ItemType = type;
    item.UpLv = upLv;
    item.HeroUsed = heroUsed;
    return item;
}

// A hero wearing the six given item IDs (Gloves, Helms, Armor, Boots, Pants, Rings).
inline DataHero Wearing(int id, const std::string& name, const int (&slots)[6]) {
    DataHero hero;
    hero.ID = id;
    hero.HeroName = name;
    hero.GlovesID = slots[0];
    hero.HelmsID = slots[1];
    hero.ArmorID = slots[2];
    hero.BootsID = slots[3];
    hero.PantsID = slots[4];
    hero.RingsID = slots[5];
    return hero;
}

// The item with its four stats set.
inline DataItem WithStats(DataItem item, const StatVector& stats) {
    ItemRules::SetStats(item, stats);
    return item;
}

// Stats equal within single-precision rounding of sums of a few thousand.
inline void ExpectNear(const StatVector& got, const StatVector& want, const std::string& what) {
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * std::fmax(1.0f, std::fabs(b)); };
    EXPECT_TRUE(near(got.Atk, want.Atk) && near(got.Def, want.Def) && near(got.Hp, want.Hp) &&
                near(got.Crit, want.Crit))
        << what << ": got (" << got.Atk << ", " << got.Def << ", " << got.Hp << ", " << got.Crit << "), want ("
        << want.Atk << ", " << want.Def << ", " << want.Hp << ", " << want.Crit << ")";
}

// A draw that always answers `answer` and remembers the range it was asked for.
struct FixedDraw {
    int answer = 0;
    int lo = -1;
    int hi = -1;
    RangeDraw draw() {
        return [this](int a, int b) {
            lo = a;
            hi = b;
            return answer;
        };
    }
};

// Answers from a script (then the range's lowest value), keeping every range asked for.
struct ScriptedDraw {
    std::deque<int> answers;
    std::vector<std::pair<int, int>> asked;
    RangeDraw draw() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            int v = lo;
            if (!answers.empty()) {
                v = answers.front();
                answers.pop_front();
            }
            return std::clamp(v, lo, std::max(lo, hi));
        };
    }
};

}  // namespace rulestest
