/*
 * A calendar clock that either reads the system's local time or runs on its own from a set moment.
 * In the second mode the time is a count of whole seconds plus a fraction: set fills it, advance
 * moves it, and now turns it back into calendar fields. toSeconds and fromSeconds convert by way
 * of day numbers counted from 1970-01-01. parse and format handle the text form, and parse accepts
 * only dates that exist.
 */
#include "engine/base/LocalClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {

LocalClock::LocalClock() = default;

LocalClock::LocalClock(const LocalTime& start) { set(start); }

LocalTime LocalClock::now() const {
    if (system_) return systemNow();
    return fromSeconds(whole_);
}

// Takes the clock off the system time, after which advance has an effect. Fields out of range are
// carried over by toSeconds, not refused.
void LocalClock::set(const LocalTime& t) {
    system_ = false;
    whole_ = toSeconds(t);
    fraction_ = 0;
}

void LocalClock::advance(double seconds) {
    if (system_ || !std::isfinite(seconds)) return;
    // However many steps add up, the clock stays inside the years 0000 to 9999: beyond them the
    // calendar fields (and the time stamps saved from them) would overflow.
    static const int64_t earliest = toSeconds({0, 1, 1, 0, 0, 0});
    static const int64_t latest = toSeconds({9999, 12, 31, 23, 59, 59});
    const double span = static_cast<double>(latest - earliest);
    // Limits the step before it is cast, as converting a double too large for int64_t is
    // undefined. A step of the full span still reaches either end from anywhere in between.
    seconds = std::fmax(-span, std::fmin(span, seconds));
    // Rounding down keeps the fraction in [0, 1) for steps back too: from 0.5, a step of -0.25
    // gives whole -1 and fraction 1.25, whose carry of 1 leaves the second unchanged and the
    // fraction at 0.25.
    double whole = std::floor(seconds);
    fraction_ += seconds - whole;
    double carry = std::floor(fraction_);
    fraction_ -= carry;
    whole_ += static_cast<int64_t>(whole) + static_cast<int64_t>(carry);
    if (whole_ > latest || whole_ < earliest) {
        whole_ = std::clamp(whole_, earliest, latest);
        fraction_ = 0;
    }
}

// Counts the local calendar fields as if they had no time zone, so in system mode this is not Unix
// time, and it has no fraction there.
double LocalClock::secondsNow() const {
    if (system_) return static_cast<double>(toSeconds(systemNow()));
    return static_cast<double>(whole_) + fraction_;
}

LocalTime LocalClock::systemNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59 so that the
    // result passes isValid.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
            tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

bool LocalClock::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int LocalClock::daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a month that does not exist, which also keeps the table index in range.
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

bool LocalClock::isValid(const LocalTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month) &&
           t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

std::optional<LocalTime> LocalClock::parse(const std::string& s) {
    // Fixed layout, digits only where digits go: no signs, spaces or short fields slip through.
    static constexpr char kLayout[] = "dddd-dd-dd dd:dd:dd";
    if (s.size() != sizeof(kLayout) - 1) return std::nullopt;
    for (size_t i = 0; i < s.size(); ++i) {
        bool digit = s[i] >= '0' && s[i] <= '9';
        if (kLayout[i] == 'd' ? !digit : s[i] != kLayout[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    LocalTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // The layout lets through dates such as 2023-02-29; they are turned away here.
    if (!isValid(t)) return std::nullopt;
    return t;
}

std::string LocalClock::format(const LocalTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

// The days-from-civil algorithm over 400-year eras, exact for every year of the Gregorian
// calendar extended backwards.
int64_t LocalClock::daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                       // [0, 399]
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;      // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;               // [0, 146096]
    // 719468 is the number of days from 0000-03-01 to 1970-01-01, so that 1970-01-01 comes out as
    // day 0.
    return era * 146097 + doe - 719468;
}

void LocalClock::civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;                                    // [0, 146096]
    // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
    // 146096 gives 145999 / 365 = 399, where without it the year would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);             // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;                                  // [0, 11]
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t LocalClock::toSeconds(const LocalTime& t) {
    // Months outside 1..12 are carried into years first, so any field values count as the
    // calendar would (day 0 is the last day of the month before, hour 24 the next day...).
    int64_t y = t.year;
    int64_t m0 = t.month - 1;
    // Division in C++ rounds towards zero, so negative months are shifted to round down: month 0
    // becomes December of the year before, month 13 January of the next.
    y += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    int m = static_cast<int>(((m0 % 12) + 12) % 12) + 1;
    int64_t days = daysFromCivil(y, m, 1) + (static_cast<int64_t>(t.day) - 1);
    return days * 86400 + static_cast<int64_t>(t.hour) * 3600 + static_cast<int64_t>(t.minute) * 60 +
           t.second;
}

LocalTime LocalClock::fromSeconds(int64_t s) {
    // Rounds down for times before 1970 as well: -1 second is day -1 with 86399 left, which is
    // 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rest = s - days * 86400;  // [0, 86399]
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace eng
