#pragma once

#include <climits>

// A whole number worked out in 64 bits, brought back into the int range. Rules read numbers from
// rows a player may have edited by hand; a huge star or level must give a huge answer, not wrap.
inline int SaturatedInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The whole part of a stat (toward zero), brought into the int range; a value that is not a
// number is 0. Stats read from hand-edited rows may hold anything.
inline int TruncatedInt(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// `value` kept within [lo, hi].
inline int ClampInt(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
