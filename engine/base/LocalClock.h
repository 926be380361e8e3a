#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// A local calendar time as the player's device shows it.
struct LocalTime {
    int year = 2000;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalTime&) const = default;
};

// The engine's local clock. In the window it follows the system clock; headless (and in tests) it
// starts at a given time and advances with game time, and can be moved without running frames.
// Local time is taken as a plain calendar: no time zones, no daylight-saving jumps, no leap seconds.
class LocalClock {
public:
    // Follows the system's local time.
    LocalClock();
    // Starts at `start` and advances only with advance() / game time.
    explicit LocalClock(const LocalTime& start);

    LocalTime now() const;
    bool followsSystem() const { return system_; }

    // Fixes the clock at `t` (a clock that followed the system stops doing so). A time that is not
    // a real date (31 February) is carried over into the next month, as the calendar counts.
    void set(const LocalTime& t);
    // Moves a fixed clock by (possibly negative, fractional) seconds, never past the years 0000 and
    // 9999 (where it stops); the system clock ignores it.
    void advance(double seconds);
    // Fixed clocks: the position in toSeconds() units, with its fraction.
    double secondsNow() const;

    // Exactly "YYYY-MM-DD HH:MM:SS"; nullopt when malformed or not a real date and time.
    static std::optional<LocalTime> parse(const std::string& text);
    static std::string format(const LocalTime& t);  // "YYYY-MM-DD HH:MM:SS"
    static LocalTime systemNow();

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);  // 0 for a month outside 1..12
    static bool isValid(const LocalTime& t);

    // Calendar arithmetic without time zones: seconds since 1970-01-01 00:00:00 of the same calendar.
    static int64_t toSeconds(const LocalTime& t);
    static LocalTime fromSeconds(int64_t s);
    // Days since 1970-01-01 of a date (proleptic Gregorian calendar), and back.
    static int64_t daysFromCivil(int64_t year, int month, int day);
    static void civilFromDays(int64_t days, int& year, int& month, int& day);

private:
    bool system_ = true;
    // Fixed clock position in toSeconds() units, kept as whole seconds and a fraction in [0, 1) so
    // thousands of 1/60 s steps add up without drifting.
    int64_t whole_ = 0;
    double fraction_ = 0;
};

}  // namespace eng
