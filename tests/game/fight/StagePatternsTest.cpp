// Where the fight puts things, as pure rules: start and run-in points, enemy slots and start
// lines, HUD slots, and the patterns of cars, crates, coin bags and runners. Also the fight's stage
// by mode and map and its tutorial flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/FightRules.h"
#include "rules/StagePatterns.h"

namespace {

using Offset = StagePatterns::Offset;
using Line = StagePatterns::SpecialLine;
using HudPart = StagePatterns::HudPart;

// The run-in keeps the height and moves the hero 830 units right: -1030 to -200 for both indexes,
// the same distance the HUD parts slide. A start index past 1 falls back to the second hero's
// point, so index 2 also gives -300.
TEST(StagePatternsTest, HeroStartAndRunInPoints) {
    EXPECT_EQ(StagePatterns::HeroStart(0), (Offset{-1030, -200}));
    EXPECT_EQ(StagePatterns::HeroStart(1), (Offset{-1030, -300}));
    EXPECT_EQ(StagePatterns::HeroStart(2), (Offset{-1030, -300}));
    EXPECT_EQ(StagePatterns::HeroRun(0), (Offset{-200, -200}));
    EXPECT_EQ(StagePatterns::HeroRun(1), (Offset{-200, -300}));
}

TEST(StagePatternsTest, HudSlotsSlide830UnitsRight) {
    // Each row holds a part's hidden start points for slot 0 and slot 1. The moved points are
    // worked out from them in the loop, so a changed start point needs an edit here and, for the
    // icon and the combo progress, in the literal checks after the loop.
    const struct {
        HudPart part;
        Offset first, second;
    } rows[] = {
        {HudPart::Icon, {-1350, 260}, {-640, 273}},     {HudPart::Bar, {-1195, 280}, {-525, 285}},
        {HudPart::Progress, {-1115, 325}, {-470, 317}}, {HudPart::Label, {-1115, 320}, {-470, 312}},
        {HudPart::ComboProg, {-1416, 254}, {-681, 267}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(StagePatterns::HudStart(row.part, 0), row.first);
        EXPECT_EQ(StagePatterns::HudStart(row.part, 1), row.second);
        EXPECT_EQ(StagePatterns::HudStart(row.part, 2), row.second);  // a stray index: the second slot
        EXPECT_EQ(StagePatterns::HudMoved(row.part, 0), (Offset{row.first.x + 830, row.first.y}));
        EXPECT_EQ(StagePatterns::HudMoved(row.part, 1), (Offset{row.second.x + 830, row.second.y}));
    }
    // Literal results, so that the slide is also checked without the table's arithmetic: -1350 +
    // 830 = -520 for the first icon, and -681 + 830 = 149 for the second combo progress.
    EXPECT_EQ(StagePatterns::HudMoved(HudPart::Icon, 0), (Offset{-520, 260}));
    EXPECT_EQ(StagePatterns::HudMoved(HudPart::ComboProg, 1), (Offset{149, 267}));
    EXPECT_EQ(StagePatterns::HudFlash(0), (Offset{-530, 282}));
    EXPECT_EQ(StagePatterns::HudFlash(1), (Offset{185, 287}));
}

TEST(StagePatternsTest, PlainEnemySlotsByWaveSize) {
    // C, D and F mirror A, B and E across x = 0 at the same heights. G sits on the right with no
    // mirror, and the wave of six is the one that uses it, so all its slots lie on the right.
    const Offset A{280, -150}, B{320, -300}, C{-320, -150}, D{-280, -300}, E{400, -225}, F{-400, -225},
        G{400, -150};
    // The list position is the enemy's index. In the even waves the second half repeats the slots
    // of the first: in a wave of eight, index 4 is back at A. A wave of seven follows the six-slot
    // order of twelve, so its index 6 wraps to A.
    const std::vector<std::pair<int, std::vector<Offset>>> patterns = {
        {6, {A, B, G, A, B, G}},
        {8, {A, B, C, D, A, B, C, D}},
        {10, {A, B, C, D, E, A, B, C, D, E}},
        {12, {A, B, C, D, E, F, A, B, C, D, E, F}},
        {7, {A, B, C, D, E, F, A}},
    };
    for (const auto& [count, slots] : patterns)
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(StagePatterns::EnemySlot(count, static_cast<int>(i)), slots[i]) << count << " " << i;
    // Beyond the pattern: the frame's origin for 6, 8 and 10; a point far right for the others.
    EXPECT_FALSE(StagePatterns::EnemySlot(6, 6).has_value());
    EXPECT_FALSE(StagePatterns::EnemySlot(8, 8).has_value());
    EXPECT_FALSE(StagePatterns::EnemySlot(10, 10).has_value());
    // The larger waves answer with a real point here, not an empty result. The index does not go
    // on wrapping: 20 in a wave of 32 would be C by the six-slot cycle, yet it gives the far
    // point.
    EXPECT_EQ(StagePatterns::EnemySlot(12, 12), (Offset{550, 0}));
    EXPECT_EQ(StagePatterns::EnemySlot(32, 20), (Offset{550, 0}));
}

TEST(StagePatternsTest, SpecialEnemyStartLines) {
    struct Case {
        Line line;
        int index;
        float x;
        int facing;
    };
    // The samples fit even spacing: Seven steps 190 from -570, so index 4 is -570 + 4 * 190 = 190,
    // and Eleven steps 120 from -600, so index 6 is 120. StoryPair goes by odd and even, which
    // brings index 2 back to -400. Enemies left of the middle or on it face 1, those on the right
    // face -1, so they look inwards.
    const Case cases[] = {
        {Line::StoryPair, 0, -400, 1}, {Line::StoryPair, 1, 400, -1},  {Line::StoryPair, 2, -400, 1},
        {Line::Seven, 0, -570, 1},     {Line::Seven, 3, 0, 1},         {Line::Seven, 4, 190, -1},
        {Line::Seven, 6, 570, -1},     {Line::Eleven, 0, -600, 1},     {Line::Eleven, 5, 0, 1},
        {Line::Eleven, 6, 120, -1},    {Line::Eleven, 10, 600, -1},    {Line::Alternate, 4, -900, 1},
        {Line::Alternate, 5, 1125, -1},
    };
    for (const Case& c : cases) {
        const StagePatterns::Start start = StagePatterns::SpecialStart(c.line, c.index);
        EXPECT_FLOAT_EQ(start.at.x, c.x) << static_cast<int>(c.line) << " " << c.index;
        // The height is common to all these lines, which is why the table has no column for it.
        EXPECT_FLOAT_EQ(start.at.y, -60);
        EXPECT_EQ(start.facing, c.facing);
    }
    EXPECT_EQ(StagePatterns::BossStart(), (Offset{1550, -225}));
}

TEST(StagePatternsTest, CarCrateAndBagPatterns) {
    // Stands in for the random source where no draw is expected. ADD_FAILURE records the failure
    // and lets the lambda go on to return a value, which the fatal FAIL could not do in a function
    // that returns int.
    const auto never = [](int, int) -> int {
        ADD_FAILURE() << "a fixed pattern draws nothing";
        return 0;
    };
    EXPECT_EQ(StagePatterns::CarPattern(0, 0, never), (Offset{0, -130}));
    EXPECT_EQ(StagePatterns::CarPattern(2, 2, never), (Offset{525, -390}));
    EXPECT_EQ(StagePatterns::CarPattern(3, 7, never), (Offset{1575, -390}));
    EXPECT_EQ(StagePatterns::CarPattern(1, 9, never), (Offset{2625, -325}));
    EXPECT_EQ(StagePatterns::CarPattern(1, 12, never), (Offset{2625, -325}));  // the last row
    // Any other layout: one of nine points, the column drawn first.
    std::vector<std::pair<int, int>> drawn;
    // The two answers differ so that a swapped draw order shows: 2 read as the column gives x =
    // 1050 and 0 read as the row gives y = -190. Swapped, they would pick another point.
    const std::vector<int> answers = {2, 0};
    const Offset random = StagePatterns::CarPattern(15, 4, [&](int lo, int hi) {
        drawn.emplace_back(lo, hi);
        // The bounds are stored first, so the size less one is this call's number: the first call
        // reads answers[0], the second answers[1].
        return answers[drawn.size() - 1];
    });
    EXPECT_EQ(random, (Offset{1050, -190}));
    // Both bounds are inclusive: 0 to 2 for the column and again for the row makes the nine
    // points.
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));

    EXPECT_EQ(StagePatterns::BoxPattern(0, 0), (Offset{200, -150}));
    EXPECT_EQ(StagePatterns::BoxPattern(3, 2), (Offset{500, -90}));  // layout 3 is layout 0
    EXPECT_EQ(StagePatterns::BoxPattern(1, 4), (Offset{850, -170}));
    EXPECT_EQ(StagePatterns::BoxPattern(2, 6), (Offset{1160, -170}));
    // An index past the pattern's end stays on its last point, so 9 gives the same crate place as
    // 6.
    EXPECT_EQ(StagePatterns::BoxPattern(2, 9), (Offset{1160, -170}));

    EXPECT_EQ(StagePatterns::BagPattern(0, 1), (Offset{525, -275}));
    EXPECT_EQ(StagePatterns::BagPattern(1, 2), (Offset{1575, -80}));
    EXPECT_EQ(StagePatterns::BagPattern(3, 1), (Offset{1050, -340}));
    EXPECT_EQ(StagePatterns::BagPattern(2, 5), (Offset{2100, -275}));
}

TEST(StagePatternsTest, RunnersStartFarRightHeightFirst) {
    struct Case {
        int mode, index;
        std::pair<int, int> distance;
    };
    // Ranges for the second draw, which grow with the index so that later runners start further
    // out. In mode 15 they fit steps of 400 with a width of 300: index 3 draws from 1200 to 1500.
    // Modes 12 and 14 use other ranges.
    const Case cases[] = {{12, 0, {0, 400}},  {14, 1, {300, 600}}, {12, 5, {1100, 1599}},
                          {15, 0, {0, 300}},  {15, 1, {400, 700}}, {15, 3, {1200, 1500}}};
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> drawn;
        // Answering with the lower bound makes the start predictable while the bounds are
        // recorded.
        const Offset start = StagePatterns::RunnerStart(c.mode, c.index, [&](int lo, int hi) {
            drawn.emplace_back(lo, hi);
            return lo;
        });
        // This has to stop the test on failure, because the next lines read both entries of the
        // list.
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0], (std::pair<int, int>{40, 260}));
        EXPECT_EQ(drawn[1], c.distance);
        // The distance is added to x = 1000, so mode 15 with index 3 starts at 1000 + 1200 = 2200.
        // The height draw of 40 comes out as y = -140 in all cases.
        EXPECT_EQ(start, (Offset{1000.0f + c.distance.first, -140}));
    }
}

TEST(FightRulesTest, StageByModeAndMap) {
    struct Case {
        int mode, map;
        const char* background;
        const char* music;
        int timeLeft;
        bool bossMap;
        int bags;
    };
    // The maps fit groups of eleven, one per background, with the last of a group as its boss map:
    // 11, 22, 33, 44, 55. Map 70 lies past the last group and falls back to the first background.
    // The clock goes by mode: 120 for modes 2, 4 and 5, 75 for the events, 0 for modes 1 and 3.
    const Case cases[] = {
        {1, 1, "Map_ChinaTown.jpg", "MapHK.mp3", 0, false, 0},
        {2, 11, "Map_ChinaTown_Boss.jpg", "MapHK.mp3", 120, true, 0},
        {3, 13, "Map_Lasvegas.jpg", "MapLV.mp3", 0, false, 0},
        {4, 22, "Map_Lasvegas_Boss.jpg", "MapLV.mp3", 120, true, 0},
        {5, 30, "Map_NewYork.jpg", "MapNY.mp3", 120, false, 0},
        {1, 33, "Map_NewYork_Boss.jpg", "MapNY.mp3", 0, true, 0},
        {3, 44, "Map_NinjaVilla_Boss.jpg", "MapNV.mp3", 0, true, 0},
        {1, 54, "Map_CenterCity.jpg", "MapCC.mp3", 0, false, 0},
        {2, 55, "Map_CenterCity_Boss.jpg", "MapCC.mp3", 120, true, 0},
        {1, 70, "Map_ChinaTown.jpg", "MapHK.mp3", 0, false, 0},
        // An event fight carries its saga's boss map but is no boss map.
        {11, 33, "Map_NewYork.jpg", "EventCar.mp3", 75, false, 4},
        {12, 11, "Map_ChinaTown.jpg", "EventBeatRun.mp3", 75, false, 0},
        {13, 22, "Map_Lasvegas.jpg", "EventBeatBox.mp3", 75, false, 0},
        {14, 44, "Map_NinjaVilla.jpg", "EventNinja.mp3", 75, false, 0},
        {15, 55, "Map_CenterCity.jpg", "EventCar.mp3", 75, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " map " + std::to_string(c.map));
        const FightRules::Stage stage = FightRules::StageFor(c.mode, c.map);
        EXPECT_EQ(stage.Background, c.background);
        EXPECT_EQ(stage.Music, c.music);
        EXPECT_EQ(stage.TimeLeft, c.timeLeft);
        EXPECT_EQ(stage.BossMap, c.bossMap);
        EXPECT_EQ(stage.Bags, c.bags);
    }
}

TEST(FightRulesTest, TutorialFlagsOfAFight) {
    struct Case {
        int map, tutorial, tutorial2;
        bool intro, first, second;
        int step2;
    };
    // Inputs are the map and the two stored steps. On map 1, step 1 gives the intro and step 4 the
    // first tutorial, both clearing the second step, while step 2 leaves it at 5. The second
    // tutorial needs map 2, a first step of 0 and a second step of at least 1. A first step of 10
    // clears the second step on both maps.
    const Case cases[] = {
        {1, 0, 3, false, false, false, 0},  // map 1 without the tutorial: nothing but the reset
        {1, 1, 5, true, false, false, 0},   {1, 2, 5, false, false, false, 5}, {1, 4, 2, false, true, false, 0},
        {1, 10, 1, false, false, false, 0}, {2, 0, 1, false, false, true, 1},  {2, 0, 0, false, false, false, 0},
        {2, 10, 1, false, false, false, 0}, {3, 0, 1, false, false, false, 1}, {2, 5, 1, false, false, false, 1},
        // a second tutorial left at a later step starts again from its first
        {2, 0, 6, false, false, true, 1},   {2, 0, 8, false, false, true, 1},  {2, 0, 99, false, false, true, 1},
        {2, 0, -1, false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " steps " + std::to_string(c.tutorial) + "/" +
                     std::to_string(c.tutorial2));
        const FightRules::Tutorials t = FightRules::TutorialsFor(c.map, c.tutorial, c.tutorial2);
        EXPECT_EQ(t.IsIntro, c.intro);
        EXPECT_EQ(t.IsTutorial1, c.first);
        EXPECT_EQ(t.IsTutorial2, c.second);
        EXPECT_EQ(t.Tutorial2, c.step2);
    }
    // The range runs past both ends, so -1, 0 and 5 to 11 are checked as outside the intro.
    for (int step = -1; step <= 11; ++step) EXPECT_EQ(FightRules::IsIntroStep(step), step >= 1 && step <= 4);
    // The fight's reading of the stored step: the intro's steps replay it from 1 in a story mode and
    // read as 0 in an event fight; every other step is read as stored.
    struct Stored {
        int stored, mode, read;
    };
    // The event reading begins at mode 11: step 1 reads as 1 in mode 10 but as 0 in mode 11. Step
    // 10 in mode 15 shows that an event fight leaves steps outside the intro alone.
    const Stored stored[] = {
        {0, 1, 0},   {1, 1, 1},   {2, 1, 1},  {3, 3, 1},  {4, 1, 1},   {4, 5, 1},   {1, 0, 1},   {1, 10, 1},
        {5, 1, 5},   {10, 1, 10}, {11, 2, 11}, {-1, 1, -1}, {1, 11, 0}, {1, 12, 0},  {2, 13, 0},  {3, 14, 0},
        {4, 15, 0},  {1, 15, 0},  {10, 15, 10}, {0, 12, 0},
    };
    for (const Stored& c : stored)
        EXPECT_EQ(FightRules::StoredTutorialStep(c.stored, c.mode), c.read) << c.stored << " in mode " << c.mode;
}

}  // namespace
