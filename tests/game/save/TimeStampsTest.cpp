/*
 * Checks how StoredTimers turns saved times into game state and display text. One group of tests
 * writes a clock reading as a text stamp and measures the seconds from a stamp to a later reading;
 * the others turn a countdown into energy points, seconds into clock text, and energy plus
 * countdown into the label, images and offsets of the energy display. Each reading is passed in as
 * an argument, so the expected numbers don't depend on when the tests run. Most cases sit in
 * tables whose loops use non-fatal checks, so one failing row doesn't hide the rows after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/LocalClock.h"
#include "save/StoredTimers.h"

namespace {

// Arguments run from year down to second, while a stamp puts the time first and then day, month,
// year. All six are ints, so a swapped pair still compiles and just tests another moment.
eng::LocalTime At(int year, int month, int day, int hour, int minute, int second) {
    return eng::LocalTime{year, month, day, hour, minute, second};
}

TEST(TimeStamps, CurrentTimeWritesNoLeadingZeros) {
    EXPECT_EQ(StoredTimers::CurrentTime(At(2024, 2, 3, 7, 5, 9)), "7:5:9,3:2:2024");
    // Months count from 1, so December is written as 12.
    EXPECT_EQ(StoredTimers::CurrentTime(At(2023, 12, 31, 23, 59, 50)), "23:59:50,31:12:2023");
    // A stamp of now reads back as no time at all, a minute later as 60 seconds.
    const auto now = At(2024, 6, 15, 0, 0, 0);
    EXPECT_EQ(StoredTimers::ElapsedSeconds(StoredTimers::CurrentTime(now), now), 0);
    EXPECT_EQ(StoredTimers::ElapsedSeconds(StoredTimers::CurrentTime(now), At(2024, 6, 15, 0, 1, 0)), 60);
}

// One row: the time from `stamp` to `now` must come out as `seconds`; `what` only labels a
// failure.
struct ElapsedCase {
    const char* what;
    const char* stamp;
    eng::LocalTime now;
    int seconds;
};

// A stamp later than the clock gives 0, and 172800 is the two-day cap. A stamp whose date can't be
// read gives the cap too, but an empty one gives 0. An incomplete time part counts as midnight:
// "10:0" read at 10:00 gives 36000.
TEST(TimeStamps, ElapsedSecondsByCase) {
    // Seconds in a day. 23:59:50 is second 86390 of its day, so the "day 2" row expects 172800 -
    // 86390 = 86410: ten seconds of December plus one full day.
    const int day = 86400;
    // In a later month of the same year the day numbers decide. If today's is not smaller than the
    // stored one, the result is the cap. If it is smaller, the stored month's length is added: 28
    // February to 2 March 2024 is 29 - 28 + 2 = 3 days, less the hour from 10:00 back to 9:00, and
    // this may exceed the cap. A huge stored day makes the difference negative, hence 0; a hugely
    // negative one stops at the largest int instead of wrapping.
    const ElapsedCase cases[] = {
        {"empty stamp", "", At(2024, 3, 5, 10, 0, 0), 0},
        // Across New Year: a night from the last days of December counts exactly, capped.
        {"new year night", "23:59:50,31:12:2023", At(2024, 1, 1, 0, 0, 10), 20},
        {"new year, day 2", "23:59:50,31:12:2023", At(2024, 1, 2, 0, 0, 0), 2 * day - 86390},
        {"new year, capped", "12:0:0,30:12:2023", At(2024, 1, 2, 12, 0, 0), 172800},
        {"new year, day 3", "23:59:50,31:12:2023", At(2024, 1, 3, 0, 0, 10), 172800},
        {"new year from 29 Dec", "23:0:0,29:12:2023", At(2024, 1, 1, 1, 0, 0), 172800},
        {"later year", "10:0:0,5:3:2023", At(2024, 3, 5, 9, 0, 0), 172800},
        {"earlier year", "10:0:0,5:3:2024", At(2023, 12, 31, 23, 0, 0), 0},
        {"earlier month", "10:0:0,5:3:2024", At(2024, 2, 20, 10, 0, 0), 0},
        // Same month: no cap.
        {"same month", "10:0:0,5:3:2024", At(2024, 3, 8, 10, 0, 5), 3 * day + 5},
        {"same day", "10:0:0,5:3:2024", At(2024, 3, 5, 10, 30, 0), 1800},
        {"clock set back", "10:0:0,5:3:2024", At(2024, 3, 5, 9, 0, 0), 0},
        {"later month, later day", "10:0:0,5:3:2024", At(2024, 4, 9, 10, 0, 0), 172800},
        {"later month, same day", "10:0:0,5:3:2024", At(2024, 4, 5, 9, 0, 0), 172800},
        // One month change: the stored month's length, February by the calendar.
        {"leap February 2024", "10:0:0,28:2:2024", At(2024, 3, 2, 9, 0, 0), 3 * day - 3600},
        {"February 2023", "10:0:0,28:2:2023", At(2023, 3, 2, 9, 0, 0), 2 * day - 3600},
        {"leap February 2032", "10:0:0,28:2:2032", At(2032, 3, 2, 9, 0, 0), 3 * day - 3600},
        {"leap February 2000", "10:0:0,28:2:2000", At(2000, 3, 2, 9, 0, 0), 3 * day - 3600},
        {"February 2100", "10:0:0,28:2:2100", At(2100, 3, 2, 9, 0, 0), 2 * day - 3600},
        {"31-day January", "12:0:0,31:1:2024", At(2024, 2, 1, 12, 0, 0), day},
        {"30-day April", "0:0:0,30:4:2024", At(2024, 5, 1, 0, 0, 0), day},
        {"two months, counted as one", "0:0:0,30:4:2024", At(2024, 6, 1, 0, 0, 0), day},
        // Short or malformed stamps.
        {"no date part", "10:0:0", At(2024, 3, 5, 10, 0, 0), 172800},
        {"short time part", "10:0,5:3:2024", At(2024, 3, 5, 10, 0, 0), 36000},
        {"short date part", "10:0:0,5:3", At(2024, 3, 5, 10, 0, 0), 172800},
        {"not numbers", "a:b:c,x:y:z", At(2024, 3, 5, 10, 0, 0), 172800},
        {"only a comma", ",", At(2024, 3, 5, 10, 0, 0), 172800},
        {"absurd hour", "999999999:0:0,5:3:2024", At(2024, 3, 5, 10, 0, 0), 0},
        {"absurd day", "0:0:0,2000000000:3:2024", At(2024, 4, 5, 10, 0, 0), 0},
        {"absurd day, same month", "0:0:0,-2000000000:3:2024", At(2024, 3, 5, 10, 0, 0), 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredTimers::ElapsedSeconds(c.stamp, c.now), c.seconds) << c.what << ": \"" << c.stamp << "\"";
}

// Each started 360 seconds of countdown costs one point of 10: 361 seconds is two started steps,
// so 8 remain. The result stays within 0 to 10, whatever the countdown.
TEST(TimeStamps, EnergyFromCountdown) {
    const std::pair<int, int> cases[] = {{0, 10}, {1, 9}, {360, 9}, {361, 8}, {720, 8}, {721, 7},
                                         {3240, 1}, {3241, 0}, {3600, 0}, {-5, 10}, {99999, 0}};
    for (auto [seconds, energy] : cases) EXPECT_EQ(StoredTimers::EnergyFromCountdown(seconds), energy) << seconds;
}

// Fractions are cut off, not rounded, and hours run past 24 instead of wrapping: 360000 seconds
// reads 100:00:00. Negative and NaN input read as zero.
TEST(TimeStamps, CalculatorTime) {
    const std::pair<float, const char*> cases[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"}, {59.9f, "00:00:59"},
        {7200, "02:00:00"}, {36000 + 600 + 10, "10:10:10"}, {-5, "00:00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(StoredTimers::CalculatorTime(seconds), text) << seconds;
    // An absurd value from a hand-edited save still gives a text.
    EXPECT_FALSE(StoredTimers::CalculatorTime(std::numeric_limits<float>::infinity()).empty());
}

struct ViewCase {
    int energy, timeFull;
    EnergyLayout layout;
    const char* text;
    const char* font;
    const char* box;
    // Energy clamped to the pips that exist: 15 fills 10 and -2 fills none, though the label still
    // prints 15.
    int fullPips;
    // The label sits 30 right of the box and 5 below it. Being full moves both 70 to the right,
    // and the map layout places both 340 further right than the top bar.
    eng::Vec2 boxAt, labelAt;
};

// Energy alone picks between the counting and the full look. The countdown has no hours field, so
// 3600 seconds reads 60:00.
TEST(TimeStamps, EnergyViewTextFontBoxAndPlaces) {
    const char* yellow = "fonts/YellowFont.fnt";
    const char* green = "fonts/GreenFont.fnt";
    const auto top = EnergyLayout::TopBar;
    const auto map = EnergyLayout::Map;
    const ViewCase cases[] = {
        {8, 600, top, "Full In : 10:00", yellow, "ClockBox.png", 8, {-130, 245}, {-100, 240}},
        {9, 599, top, "Full In : 09:59", yellow, "ClockBox.png", 9, {-130, 245}, {-100, 240}},
        {9, 65, top, "Full In : 01:05", yellow, "ClockBox.png", 9, {-130, 245}, {-100, 240}},
        {9, 70, top, "Full In : 01:10", yellow, "ClockBox.png", 9, {-130, 245}, {-100, 240}},
        {0, 3600, top, "Full In : 60:00", yellow, "ClockBox.png", 0, {-130, 245}, {-100, 240}},
        {3, 2461, top, "Full In : 41:01", yellow, "ClockBox.png", 3, {-130, 245}, {-100, 240}},
        {10, 0, top, "Full (10)", green, "EnergyIcon.png", 10, {-60, 245}, {-30, 240}},
        {15, 0, top, "Full (15)", green, "EnergyIcon.png", 10, {-60, 245}, {-30, 240}},
        {8, 600, map, "Full In : 10:00", yellow, "ClockBox.png", 8, {210, 245}, {240, 240}},
        {15, 0, map, "Full (15)", green, "EnergyIcon.png", 10, {280, 245}, {310, 240}},
        // Counting whenever the energy is below 10, even without seconds left.
        {9, 0, top, "Full In : 00:00", yellow, "ClockBox.png", 9, {-130, 245}, {-100, 240}},
        {-2, 3600, top, "Full In : 60:00", yellow, "ClockBox.png", 0, {-130, 245}, {-100, 240}},
    };
    for (const auto& c : cases) {
        const EnergyDisplayData d = StoredTimers::EnergyView(c.energy, c.timeFull, c.layout);
        // The checks below don't say which row they belong to; the trace adds its energy and
        // countdown to any failure.
        SCOPED_TRACE(testing::Message() << c.energy << ";" << c.timeFull);
        EXPECT_EQ(d.labelText, c.text);
        EXPECT_EQ(d.labelFont, c.font);
        EXPECT_EQ(d.boxImage, c.box);
        EXPECT_EQ(d.fullPips, c.fullPips);
        EXPECT_EQ(d.boxOffset, c.boxAt);
        EXPECT_EQ(d.labelOffset, c.labelAt);
        // Pips fill from index 0 upwards, so the first `fullPips` show the full icon and the rest
        // the empty one.
        for (int pip = 0; pip < EnergyDisplayData::kPips; ++pip)
            EXPECT_STREQ(d.pipImage(pip), pip < c.fullPips ? "EnergyIcon.png" : "EnergyEmpty.png");
    }
}

}  // namespace
