#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Every expected value is worked out from std::mt19937 itself with the formulas written out.
TEST(Random, RawDrawsAreStandardMt19937) {
    eng::Random rng(1234);
    std::mt19937 ref(1234);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(rng.next(), ref());
    // The standard's check value: the 10000th draw of the default seed.
    eng::Random def;
    uint32_t v = 0;
    for (int i = 0; i < 10000; ++i) v = def.next();
    EXPECT_EQ(v, 4123659995u);
}

TEST(Random, IntegersFollowTheOneDrawFormulaForASeed) {
    eng::Random rng(20240601);
    std::mt19937 ref(20240601);
    struct Range {
        int m, n;
    };
    const Range ranges[] = {{1, 6}, {0, 0}, {-5, 5}, {0, 99}, {1, 3}, {100, 200},
                            {INT_MIN, INT_MAX}, {INT_MIN, 0}, {0, INT_MAX}, {-1, 1}};
    for (int round = 0; round < 50; ++round) {
        for (const Range& r : ranges) {
            uint32_t u = ref();
            long double want = r.m + std::floor((static_cast<long double>(r.n) - r.m + 1) * u / 4294967296.0L);
            int got = rng.rangeInt(r.m, r.n);
            ASSERT_EQ(static_cast<long double>(got), want) << r.m << ".." << r.n << " u=" << u;
            ASSERT_GE(got, r.m);
            ASSERT_LE(got, r.n);
        }
    }
}

TEST(Random, AnEmptyRangeAnswersItsUpperEndAndDrawsNothing) {
    eng::Random rng(99);
    std::mt19937 ref(99);
    EXPECT_EQ(rng.rangeInt(5, 3), 3);
    EXPECT_EQ(rng.rangeInt(INT_MAX, INT_MIN), INT_MIN);
    EXPECT_EQ(rng.rangeInt(0, -1), -1);
    // Nothing was drawn: the next draw is still the seed's first.
    EXPECT_EQ(rng.next(), ref());
}

TEST(Random, RealsFollowTheOneDrawFormulaInEitherOrder) {
    eng::Random rng(424242);
    std::mt19937 ref(424242);
    struct Range {
        float a, b;
    };
    const Range ranges[] = {{0, 1}, {-3.5f, 2.25f}, {10, 0}, {5, 5}, {-1, -2}, {0, 1334}};
    for (int round = 0; round < 50; ++round) {
        for (const Range& r : ranges) {
            uint32_t u = ref();
            float want = static_cast<float>(r.a + (static_cast<double>(r.b) - r.a) * (u * 0x1p-32));
            float got = rng.rangeFloat(r.a, r.b);
            ASSERT_EQ(got, want) << r.a << ".." << r.b << " u=" << u;
            if (r.a < r.b) {
                ASSERT_GE(got, r.a);
                ASSERT_LT(got, r.b);
            } else if (r.a > r.b) {
                ASSERT_LE(got, r.a);
                ASSERT_GT(got, r.b);
            } else {
                ASSERT_EQ(got, r.a);
            }
        }
    }
}

TEST(Random, ARealNeverReachesItsUpperEnd) {
    // Between two neighbouring floats every draw of the upper half would round to b; the range
    // stays half-open, so they all give a.
    const float a = 1.0f, b = std::nextafter(1.0f, 2.0f);
    eng::Random rng(11);
    std::mt19937 ref(11);
    int upperHalf = 0;
    for (int i = 0; i < 100; ++i) {
        upperHalf += ref() >= 0x80000000u;
        ASSERT_EQ(rng.rangeFloat(a, b), a);
    }
    EXPECT_GT(upperHalf, 0);
    // Given the other way round, the first end comes and the second never does.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(rng.rangeFloat(b, a), b);
}

TEST(Random, UnitUsesTwoDrawsLowWordFirst) {
    eng::Random rng(31337);
    std::mt19937 ref(31337);
    for (int i = 0; i < 200; ++i) {
        uint32_t u1 = ref();
        uint32_t u2 = ref();
        double want = (static_cast<double>(u1) + static_cast<double>(u2) * 4294967296.0) / 18446744073709551616.0;
        if (want >= 1.0) want = std::nextafter(1.0, 0.0);
        double got = rng.unit();
        ASSERT_EQ(got, want);
        ASSERT_GE(got, 0.0);
        ASSERT_LT(got, 1.0);
    }
    // The order matters: with the words swapped the value differs.
    eng::Random a(5);
    std::mt19937 b(5);
    uint32_t w1 = b(), w2 = b();
    EXPECT_EQ(a.unit(), (w1 + w2 * 0x1p32) * 0x1p-64);
    EXPECT_NE((w1 + w2 * 0x1p32) * 0x1p-64, (w2 + w1 * 0x1p32) * 0x1p-64);
}

TEST(Random, SameSeedSameGameAndReseedingStartsOver) {
    eng::Random a(77), b(77);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.rangeInt(1, 100), b.rangeInt(1, 100));
    a.seed(77);
    eng::Random c(77);
    EXPECT_EQ(a.next(), c.next());
}

}  // namespace
