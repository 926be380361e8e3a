// The AI's decision deck: the mix of each difficulty, and how the deck is dealt.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "rules/CharacterRules.h"

using fighttest::FightTest;

namespace {

using Mix = CharacterRules::DeckMix;

// Checks how an AI difficulty becomes a shuffled deck of 100 decisions. The rows below are the
// expected mixes: one test compares them with the rules directly, another with the counts in a
// deck dealt by SetAI. The remaining tests cover unknown names, dealing twice, and the order and
// stock handling of InitThink, which takes the four counts itself.
struct Row {
    const char* name;
    Mix strong, thrower, plain;
};
// A mix reads waits, moves, combos, specials, then the AI mode; the first four add up to 100.
// Throwers have no specials at any difficulty, and strong combatants have mode 0 throughout.
const Row kRows[] = {
    {"Easy", {30, 50, 10, 10, 0}, {30, 60, 10, 0, 4}, {43, 50, 5, 2, 4}},
    {"Normal", {25, 50, 15, 10, 0}, {25, 60, 15, 0, 4}, {35, 50, 10, 5, 4}},
    {"Hard", {20, 50, 20, 10, 0}, {20, 60, 20, 0, 3}, {30, 45, 15, 10, 3}},
    {"ExHard", {15, 50, 20, 15, 0}, {20, 60, 20, 0, 2}, {25, 45, 20, 10, 2}},
    {"SuperEx", {10, 45, 25, 20, 0}, {15, 60, 25, 0, 1}, {20, 45, 20, 15, 1}},
};

void ExpectMix(const Mix& got, const Mix& want) {
    EXPECT_EQ(got.waits, want.waits);
    EXPECT_EQ(got.moves, want.moves);
    EXPECT_EQ(got.combos, want.combos);
    EXPECT_EQ(got.specials, want.specials);
    EXPECT_EQ(got.aiMode, want.aiMode);
}

// The deck's count of each kind 1 to 4.
std::array<int, 4> Counts(const std::vector<int>& deck) {
    std::array<int, 4> counts{};
    for (int kind : deck) {
        EXPECT_GE(kind, 1);
        EXPECT_LE(kind, 4);
        // A kind out of range is reported above but not counted, since it would index outside the
        // array.
        if (kind >= 1 && kind <= 4) ++counts[kind - 1];
    }
    return counts;
}

TEST(CharacterRulesTest, EachDifficultyHasItsMix) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        ExpectMix(*CharacterRules::DeckMixFor(row.name, true, false), row.strong);
        // With both flags set the thrower column is ignored.
        ExpectMix(*CharacterRules::DeckMixFor(row.name, true, true), row.strong);  // strong wins over thrower
        ExpectMix(*CharacterRules::DeckMixFor(row.name, false, true), row.thrower);
        ExpectMix(*CharacterRules::DeckMixFor(row.name, false, false), row.plain);
        for (const Mix& m : {row.strong, row.thrower, row.plain})
            EXPECT_EQ(m.waits + m.moves + m.combos + m.specials, 100);
    }
    // Names match exactly: another case, a trailing space or only part of a name finds no mix.
    for (const char* unknown : {"Boss", "easy", "EASY", "Easy ", "Super", ""})
        EXPECT_FALSE(CharacterRules::DeckMixFor(unknown, false, false)) << '"' << unknown << '"';
}

TEST_F(FightTest, SetAIDealsTheMixOfTheDifficulty) {
    for (const Row& row : kRows) {
        for (int column = 0; column < 3; ++column) {
            const bool strong = column == 0, thrower = column == 1;
            SCOPED_TRACE(testing::Message() << row.name << " strong " << strong << " thrower " << thrower);
            Character* c = Enemy("Enemy1_HK");
            c->setIsThrower(thrower);
            // Starts from a value other than 0 so that the last check can see SetAI reset it.
            c->setAIControl(3);
            c->SetAI(row.name, strong);
            const Mix& want = strong ? row.strong : thrower ? row.thrower : row.plain;
            const std::vector<int> deck = c->getThink();
            ASSERT_EQ(deck.size(), 100u);
            const std::array<int, 4> counts = Counts(deck);
            EXPECT_EQ(counts[0], want.waits);
            EXPECT_EQ(counts[1], want.moves);
            EXPECT_EQ(counts[2], want.combos);
            EXPECT_EQ(counts[3], want.specials);
            EXPECT_EQ(c->getAIMode(), want.aiMode);
            EXPECT_EQ(c->getAIControl(), 0);
        }
    }
}

TEST_F(FightTest, AnUnknownDifficultyChangesNothing) {
    Character* fresh = Enemy("Boss_HK");
    fresh->setAIMode(3);
    fresh->SetAI("Boss", false);
    EXPECT_TRUE(fresh->getThink().empty());
    EXPECT_EQ(fresh->getAIMode(), 3);

    Character* dealt = Enemy("Enemy1_HK");
    dealt->SetAI("Hard", false);
    const std::vector<int> deck = dealt->getThink();
    // Set after the dealing, because a successful SetAI puts it back to 0.
    dealt->setAIControl(2);
    for (const char* name : {"hard", "Hard ", "Boss"}) {
        // Strong is passed as true on purpose: had a name matched, the mode would go from 3 to 0
        // and the deck would change.
        dealt->SetAI(name, true);
        EXPECT_EQ(dealt->getThink(), deck) << name;
        EXPECT_EQ(dealt->getAIMode(), 3) << name;
        EXPECT_EQ(dealt->getAIControl(), 2) << name;
    }
}

TEST_F(FightTest, DealingAgainGivesAnotherOrderOfTheSameCounts) {
    Character* c = Enemy("Enemy1_HK");
    c->SetAI("Normal", false);
    const std::vector<int> first = c->getThink();
    c->SetAI("Normal", false);
    const std::vector<int> second = c->getThink();
    EXPECT_EQ(Counts(first), Counts(second));
    // Two shuffles could come out equal by chance, but with 100 entries that is too unlikely to
    // matter.
    EXPECT_NE(first, second);
}

// Each entry picks among the kinds still in stock with equal chance: the small piles run out
// within the first entries and the deck ends with the big ones.
TEST_F(FightTest, SmallPilesRunOutEarly) {
    Character* c = Enemy("Enemy1_HK");
    c->InitThink(43, 50, 5, 2);
    const std::vector<int> deck = c->getThink();
    ASSERT_EQ(deck.size(), 100u);
    // Searching from the back finds the last combo or special. The distance to rend is its place
    // counted from 1 at the front, so an entry at index 11 gives 12.
    const auto lastSmall = std::find_if(deck.rbegin(), deck.rend(), [](int kind) { return kind >= 3; });
    ASSERT_NE(lastSmall, deck.rend());
    EXPECT_LT(deck.rend() - lastSmall, 50);  // the last combo entry stands in the first half
    EXPECT_EQ(Counts(deck), (std::array<int, 4>{43, 50, 5, 2}));
}

TEST_F(FightTest, AKindWithoutEntriesIsLeftOut) {
    Character* c = Enemy("Enemy1_HK");
    // A negative count is treated as none and takes nothing from the other piles: 60 moves and 40
    // specials remain.
    c->InitThink(0, 60, -5, 40);
    EXPECT_EQ(Counts(c->getThink()), (std::array<int, 4>{0, 60, 0, 40}));
}

}  // namespace
