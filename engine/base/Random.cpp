#include "engine/base/Random.h"

#include <cmath>

namespace eng {

int Random::rangeInt(int m, int n) {
    if (m > n) return n;
    // The span reaches 2^32 for the whole int range; span * u stays below 2^64, and the shift is
    // the exact floor of span * u / 2^32.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(n) - m) + 1;
    uint64_t offset = (span * next()) >> 32;
    return static_cast<int>(static_cast<int64_t>(m) + static_cast<int64_t>(offset));
}

float Random::rangeFloat(float a, float b) {
    double u = next() * 0x1p-32;
    float r = static_cast<float>(a + (static_cast<double>(b) - a) * u);
    // Rounding to float can land on b for draws near the top; the next float towards a is the
    // closest value that keeps the range half-open.
    if (r == b && a != b) r = std::nextafter(b, a);
    return r;
}

double Random::unit() {
    uint32_t u1 = next();
    uint32_t u2 = next();
    double r = (u1 + u2 * 0x1p32) * 0x1p-64;
    if (r >= 1.0) r = std::nextafter(1.0, 0.0);
    return r;
}

}  // namespace eng
