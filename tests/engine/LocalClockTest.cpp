/*
 * Checks a calendar clock with one-second display: reading and writing its text form, converting
 * dates to seconds counted from 1970 and back, and moving a clock by fractional amounts. Most
 * clock tests turn a start text into a time with at(), move a clock built from it, and compare the
 * formatted result as text. They therefore lean on parsing and formatting, which have tests of
 * their own, so look at those first when many fail together. No test shares a clock with another,
 * so their order does not matter.
 */
#include "engine/base/LocalClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

namespace {

using eng::LocalClock;
using eng::LocalTime;

// A bad literal is reported with its text, but the check does not stop the test: value_or then
// supplies a default LocalTime, because reading an empty optional directly would be an error.
LocalTime at(const char* text) {
    auto t = LocalClock::parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(LocalTime{});
}

TEST(LocalClockParse, AcceptsExactlyRealDatesInTheOneLayout) {
    struct Case {
        const char* text;
        std::optional<LocalTime> want;
    };
    // Rejected rows mostly break one rule each: a field just past its range, a missing leading
    // zero, a wrong separator, or a space before or after.
    const Case cases[] = {
        {"2024-03-05 07:08:09", LocalTime{2024, 3, 5, 7, 8, 9}},
        {"1999-12-31 23:59:59", LocalTime{1999, 12, 31, 23, 59, 59}},
        {"2024-02-29 12:00:00", LocalTime{2024, 2, 29, 12, 0, 0}},
        {"2000-02-29 00:00:00", LocalTime{2000, 2, 29, 0, 0, 0}},
        {"2023-04-30 00:00:00", LocalTime{2023, 4, 30, 0, 0, 0}},
        {"2023-02-29 00:00:00", std::nullopt},  // not a leap year
        {"1900-02-29 00:00:00", std::nullopt},  // centuries are leap only every 400 years
        {"2023-04-31 00:00:00", std::nullopt},
        {"2023-13-01 00:00:00", std::nullopt},
        {"2023-00-10 00:00:00", std::nullopt},
        {"2023-01-00 00:00:00", std::nullopt},
        {"2023-01-01 24:00:00", std::nullopt},
        {"2023-01-01 23:60:00", std::nullopt},
        {"2023-01-01 23:59:60", std::nullopt},
        {"2023-1-01 00:00:00", std::nullopt},
        {"2023-01-01 0:00:00", std::nullopt},
        {"2023-01-01T00:00:00", std::nullopt},
        {"2023/01/01 00:00:00", std::nullopt},
        {" 2023-01-01 00:00:00", std::nullopt},
        {"2023-01-01 00:00:00 ", std::nullopt},
        {"2023-01-01 00:00", std::nullopt},
        {"+023-01-01 00:00:00", std::nullopt},
        {"2023-0a-01 00:00:00", std::nullopt},
        {"", std::nullopt},
    };
    // Comparing optionals covers both outcomes at once, since nullopt equals only nullopt. The
    // quotes in the message make stray spaces visible.
    for (const Case& c : cases) EXPECT_EQ(LocalClock::parse(c.text), c.want) << '"' << c.text << '"';
}

TEST(LocalClockParse, FormatReadsBackTheSameTime) {
    // Month, day, hour, minute and second are all single digits, so missing zero padding would
    // show.
    LocalTime t{2031, 7, 4, 5, 6, 7};
    EXPECT_EQ(LocalClock::format(t), "2031-07-04 05:06:07");
    EXPECT_EQ(LocalClock::parse(LocalClock::format(t)), t);
}

TEST(LocalClockCalendar, SecondsAgreeWithTheCalendarOfTheCLibraryOverFourCenturies) {
    // timegm counts the same plain calendar; check every 13th day from 1901 to 2300.
    for (int64_t day = LocalClock::daysFromCivil(1901, 1, 1); day < LocalClock::daysFromCivil(2300, 1, 1);
         day += 13) {
        // 3723 seconds is 01:02:03, so swapped time fields would show. Days before 1970 are
        // negative: day -1 gives -82677, which must still read as 1969-12-31 01:02:03.
        LocalTime t = LocalClock::fromSeconds(day * 86400 + 3723);
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0.
        tm.tm_year = t.year - 1900;
        tm.tm_mon = t.month - 1;
        tm.tm_mday = t.day;
        tm.tm_hour = t.hour;
        tm.tm_min = t.minute;
        tm.tm_sec = t.second;
        ASSERT_EQ(static_cast<int64_t>(timegm(&tm)), day * 86400 + 3723) << LocalClock::format(t);
        // timegm carries out-of-range fields over, so a date such as 30 February could still match
        // above; this check rules that out.
        ASSERT_TRUE(LocalClock::isValid(t));
        ASSERT_EQ(LocalClock::toSeconds(t), day * 86400 + 3723);
    }
    EXPECT_EQ(LocalClock::toSeconds(at("1970-01-01 00:00:00")), 0);
    // One second before the epoch needs rounding down to the previous day; rounding towards zero
    // would land on day 0.
    EXPECT_EQ(LocalClock::toSeconds(at("1969-12-31 23:59:59")), -1);
    EXPECT_EQ(LocalClock::fromSeconds(-1), at("1969-12-31 23:59:59"));
}

TEST(LocalClockCalendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(LocalClock::isLeapYear(2024));
    EXPECT_TRUE(LocalClock::isLeapYear(2000));
    EXPECT_FALSE(LocalClock::isLeapYear(2023));
    EXPECT_FALSE(LocalClock::isLeapYear(2100));
    EXPECT_EQ(LocalClock::daysInMonth(2024, 2), 29);
    EXPECT_EQ(LocalClock::daysInMonth(2100, 2), 28);
    EXPECT_EQ(LocalClock::daysInMonth(2023, 9), 30);
    EXPECT_EQ(LocalClock::daysInMonth(2023, 12), 31);
    // A month outside the year has length 0.
    EXPECT_EQ(LocalClock::daysInMonth(2023, 13), 0);
}

TEST(LocalClockFixed, AdvancingRollsOverMinutesDaysMonthsAndYears) {
    struct Case {
        const char* start;
        double seconds;
        const char* want;
    };
    // The shown second is rounded down, also when going back: midnight less 0.25 s is 23:59:59.75
    // and reads 23:59:59. The 365-day row from June 2023 crosses 29 February 2024 and so ends on
    // the 14th, while the one from June 2024 crosses no leap day and keeps the 15th.
    const Case cases[] = {
        {"2023-05-10 10:59:59", 1, "2023-05-10 11:00:00"},
        {"2023-05-10 23:59:59", 1, "2023-05-11 00:00:00"},
        {"2023-04-30 23:59:59", 1, "2023-05-01 00:00:00"},
        {"2023-12-31 23:59:59", 1, "2024-01-01 00:00:00"},
        {"2023-02-28 23:59:59", 1, "2023-03-01 00:00:00"},
        {"2024-02-28 23:59:59", 1, "2024-02-29 00:00:00"},
        {"2024-02-29 23:59:59", 1, "2024-03-01 00:00:00"},
        {"2100-02-28 23:59:59", 1, "2100-03-01 00:00:00"},
        {"2000-02-28 23:59:59", 1, "2000-02-29 00:00:00"},
        {"2024-03-01 00:00:00", -1, "2024-02-29 23:59:59"},
        {"2024-01-01 00:00:00", -0.25, "2023-12-31 23:59:59"},
        {"2024-01-31 12:00:00", 86400, "2024-02-01 12:00:00"},
        {"2023-06-15 08:00:00", 365 * 86400.0, "2024-06-14 08:00:00"},
        {"2024-06-15 08:00:00", 365 * 86400.0, "2025-06-15 08:00:00"},
        {"2023-01-01 00:00:00", 7200.9, "2023-01-01 02:00:00"},
    };
    for (const Case& c : cases) {
        LocalClock clock(at(c.start));
        clock.advance(c.seconds);
        EXPECT_EQ(LocalClock::format(clock.now()), c.want) << c.start << " + " << c.seconds;
    }
}

// A script may move the clock by any amount, any number of times: it stops at the ends of the
// years 0000 to 9999, and moves back from there as usual.
TEST(LocalClockFixed, TheClockStopsAtTheEndsOfTheCalendar) {
    struct Case {
        const char* start;
        double step;
        int steps;
        const char* want;
    };
    // A single step of 1e15 s is over 31 million years, far past the end. Ten thousand of them add
    // up to 1e19, more than a signed 64-bit count holds, and 1e300 does not fit even once.
    const Case cases[] = {
        {"2024-01-01 00:00:00", 1e15, 100, "9999-12-31 23:59:59"},
        {"2024-01-01 00:00:00", 1e15, 10000, "9999-12-31 23:59:59"},
        {"2024-01-01 00:00:00", 1e300, 3, "9999-12-31 23:59:59"},
        {"2024-01-01 00:00:00", -1e15, 10000, "0000-01-01 00:00:00"},
        {"9999-12-31 23:59:58", 1.5, 1, "9999-12-31 23:59:59"},
        {"0000-01-01 00:00:01", -1.5, 1, "0000-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + std::to_string(c.steps) + " x " + std::to_string(c.step));
        LocalClock clock(at(c.start));
        for (int i = 0; i < c.steps; ++i) clock.advance(c.step);
        EXPECT_EQ(LocalClock::format(clock.now()), c.want);
        // One second back must show at once. A clock that stored the overshoot and only limited
        // what it displays would still stand at the end here.
        clock.advance(c.step > 0 ? -1 : 1);
        EXPECT_EQ(LocalClock::format(clock.now()), c.step > 0 ? "9999-12-31 23:59:58" : "0000-01-01 00:00:01");
    }
}

TEST(LocalClockFixed, FractionsAddUpOverManyFrames) {
    LocalClock clock(at("2024-12-31 23:59:00"));
    // The float nearest to 1/60 is slightly above it, so 3600 steps come to about 60.000003 s and
    // just reach midnight. A clock that dropped the fraction on each call would never move.
    for (int i = 0; i < 60 * 60; ++i) clock.advance(1.0f / 60);  // one minute of frames
    EXPECT_EQ(LocalClock::format(clock.now()), "2025-01-01 00:00:00");
    clock.advance(0.5);
    EXPECT_EQ(LocalClock::format(clock.now()), "2025-01-01 00:00:00");
    clock.advance(0.5);
    EXPECT_EQ(LocalClock::format(clock.now()), "2025-01-01 00:00:01");
}

TEST(LocalClockFixed, SetMovesTheClockAndCarriesImpossibleDatesOver) {
    LocalClock clock(at("2024-01-01 00:00:00"));
    // Leaves 0.75 s pending. If set() kept it, the later half second would make 1.25 s and show
    // 10:00:01.
    clock.advance(0.75);
    clock.set({2023, 2, 29, 10, 0, 0});
    EXPECT_EQ(LocalClock::format(clock.now()), "2023-03-01 10:00:00");
    clock.advance(0.5);  // the fraction was dropped by set()
    EXPECT_EQ(LocalClock::format(clock.now()), "2023-03-01 10:00:00");
    clock.set({2023, 13, 0, 24, 0, 0});  // month 13 is next January; day 0 the day before; hour 24
    EXPECT_EQ(LocalClock::format(clock.now()), "2024-01-01 00:00:00");
}

TEST(LocalClockSystem, FollowsTheSystemUntilSet) {
    LocalClock clock;
    EXPECT_TRUE(clock.followsSystem());
    int64_t before = LocalClock::toSeconds(LocalClock::systemNow());
    // Far more than the 5 s allowed below, so a clock that applied it would fail the upper bound.
    clock.advance(100000);  // ignored
    int64_t now = LocalClock::toSeconds(clock.now());
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
    clock.set(at("2030-01-01 00:00:00"));
    EXPECT_FALSE(clock.followsSystem());
    // Once set, the clock moves by advance(), so the result is exact and needs no tolerance.
    clock.advance(1);
    EXPECT_EQ(LocalClock::format(clock.now()), "2030-01-01 00:00:01");
}

}  // namespace
