#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The shared generator: 32-bit MT19937 with standard parameters, so one seed gives the same game on
// every machine.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : mt_(seed) {}
    void seed(uint32_t s) { mt_.seed(s); }

    uint32_t next() { return static_cast<uint32_t>(mt_()); }
    // Integer in [m, n] from one draw; when m > n it answers n and draws nothing.
    int rangeInt(int m, int n);
    // Real in [a, b) from one draw (either order of a and b).
    float rangeFloat(float a, float b);
    // Double in [0, 1) from two draws, the first the low word.
    double unit();

private:
    std::mt19937 mt_;
};

}  // namespace eng
