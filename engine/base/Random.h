#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The shared generator: 32-bit MT19937 with standard parameters, so one seed gives the same game on
// every machine. Each helper uses a fixed number of draws, given with it.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : mt_(seed) {}
    void seed(uint32_t s) { mt_.seed(s); }

    uint32_t next() { return static_cast<uint32_t>(mt_()); }
    // Integer in [m, n]: m + floor((n - m + 1) * u / 2^32) from one draw u; when m > n it answers
    // n and draws nothing.
    int rangeInt(int m, int n);
    // Real in [a, b): a + (b - a) * u / 2^32 from one draw u, either order of a and b; never b
    // itself unless a == b.
    float rangeFloat(float a, float b);
    // Double in [0, 1): (u1 + u2 * 2^32) / 2^64 from two draws, u1 drawn first; kept below 1.
    double unit();

private:
    std::mt19937 mt_;
};

}  // namespace eng
