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
class LocalClock {
public:
    // Follows the system's local time.
    LocalClock();
    // Starts at `start` and advances only with advance() / game time.
    explicit LocalClock(const LocalTime& start);

    LocalTime now() const;
    bool followsSystem() const { return system_; }

    // Fixed clocks only: set, or move by (possibly negative, fractional) seconds.
    void set(const LocalTime& t);
    void advance(double seconds);

    // "YYYY-MM-DD HH:MM:SS"; nullopt when malformed or not a real date.
    static std::optional<LocalTime> parse(const std::string& text);
    static std::string format(const LocalTime& t);  // "YYYY-MM-DD HH:MM:SS"
    static LocalTime systemNow();

    // Calendar arithmetic without time zones: seconds since 1970-01-01 00:00:00 of the same calendar.
    static int64_t toSeconds(const LocalTime& t);
    static LocalTime fromSeconds(int64_t s);

private:
    bool system_ = true;
    double seconds_ = 0;  // fixed clock position, in toSeconds() units
};

}  // namespace eng
