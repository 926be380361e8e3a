/*
 * Checks which loading tip is chosen and whether it brings a lesson, then samples the wording of
 * the two tip tables. Choose applies its forced cases first and asks the draw callback only when
 * none of them settles the outcome. The test's callback records each range it is asked for, so a
 * row checks the path taken as well as the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/TipRule.h"

namespace {

using Lesson = TipRule::Lesson;

struct Case {
    const char* what;
    int P, L, H, K, tutorial, tutorial2;
    int draw;         // what every draw answers (clamped into its range)
    bool high;
    int outcome;
    Lesson lesson;
    std::vector<std::pair<int, int>> draws;  // the ranges drawn from, in order
};

TEST(TipRuleTest, ChoicesByLevelPointsAndTutorialStep) {
    // Below the high range the tutorial goes first: step 10 forces outcome 6 even with nine points
    // waiting, and then a running second tutorial draws from 6 to 7. Only after these do waiting
    // points or a weak hero count. The two point totals are tested separately, since 5 and 5 force
    // nothing.
    const Case cases[] = {
        {"level 20 is low", 20, 9, 0, 0, 0, 0, 2, false, 2, Lesson::None, {{0, 7}}},
        {"level 21 is high", 21, 9, 0, 0, 0, 0, 2, true, 2, Lesson::None, {{0, 11}}},
        {"five points force nothing", 21, 9, 5, 5, 0, 0, 0, true, 0, Lesson::None, {{0, 11}}},
        {"six pool points: the play-mode tip", 21, 9, 0, 6, 0, 0, 0, true, 3, Lesson::None, {}},
        {"six hero points", 21, 9, 6, 0, 0, 0, 0, true, 3, Lesson::None, {}},
        {"a hero below 5", 30, 4, 0, 0, 0, 0, 0, true, 5, Lesson::None, {}},
        {"level 5 is not below 5", 30, 5, 0, 0, 0, 0, 1, true, 1, Lesson::None, {{0, 11}}},
        {"high: the tutorial plays no part", 25, 9, 0, 0, 10, 1, 4, true, 4, Lesson::None, {{0, 11}}},
        {"high: the control lesson by chance", 25, 9, 0, 0, 0, 0, 10, true, 10, Lesson::Control, {{0, 11}}},
        {"high: the combo lesson by chance", 25, 9, 0, 0, 0, 0, 11, true, 11, Lesson::Combo, {{0, 11}}},
        {"last tutorial step: control lesson", 1, 1, 9, 9, 10, 1, 7, false, 6, Lesson::Control, {}},
        {"second tutorial: a lesson", 3, 9, 9, 0, 0, 1, 7, false, 7, Lesson::Combo, {{6, 7}}},
        {"second tutorial: or the other", 3, 9, 0, 0, 0, 2, 6, false, 6, Lesson::Control, {{6, 7}}},
        {"low: points waiting, the stat tip", 10, 9, 0, 6, 0, 0, 0, false, 3, Lesson::None, {}},
        {"low: a hero below 5, the skill tip", 10, 4, 0, 0, 0, 0, 0, false, 5, Lesson::None, {}},
        {"no database: level 0, hero 1", 0, 1, 0, 0, 0, 0, 0, false, 5, Lesson::None, {}},
        {"low: a lesson by chance", 15, 9, 0, 0, 0, 0, 7, false, 7, Lesson::Combo, {{0, 7}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> drawn;
        const TipRule::Choice choice =
            TipRule::Choose(c.P, c.L, c.H, c.K, c.tutorial, c.tutorial2, [&](int m, int n) {
                drawn.emplace_back(m, n);
                // Clamping keeps the answer inside the range asked for, as a real draw would.
                return std::clamp(c.draw, m, n);
            });
        EXPECT_EQ(choice.High, c.high) << c.what;
        EXPECT_EQ(choice.Outcome, c.outcome) << c.what;
        EXPECT_EQ(choice.Shows(), c.lesson) << c.what;
        // An empty list proves that a forced tip made no draw at all.
        EXPECT_EQ(drawn, c.draws) << c.what;
    }
}

TEST(TipRuleTest, TheTwoTablesKeepTheirOwnWording) {
    EXPECT_STREQ(TipRule::HighLevelTips[0].Text, "Tips : Use COMBO Attack To Easy Finish Enemy.");
    EXPECT_STREQ(TipRule::LowLevelTips[0].Text, "Tips : Use COMBO Attack To Easy Finish Enemy!");
    // The same outcome number means different tips in the two tables, so an outcome can only be
    // read together with High.
    EXPECT_STREQ(TipRule::HighLevelTips[3].Text, "Tips : Play Store Mode To Unlock New Maps.");
    EXPECT_STREQ(TipRule::LowLevelTips[3].Text, "Tips : Don't forget upgrade hero stats after level up!");
    // The control lesson sits at 10 in one table and at 6 in the other, with the same text.
    EXPECT_STREQ(TipRule::HighLevelTips[10].Text, TipRule::LowLevelTips[6].Text);
    EXPECT_STREQ(TipRule::LowLevelTips[7].Text, "Tips : Do You Know Unlock Combo?");
}

}  // namespace
