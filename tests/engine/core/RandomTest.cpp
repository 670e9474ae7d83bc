#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, IntRangeStaysInsideAndNeverReturnsTheExcludedMax) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 10},
                          {-5, 5},
                          {3, 4},
                          {-100, -90},
                          {INT_MIN, INT_MAX},
                          {INT_MAX - 2, INT_MAX},
                          {INT_MIN, INT_MIN + 2}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        bool sawMin = false;
        bool sawLast = false;
        for (int i = 0; i < 20000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            sawMin = sawMin || value == c.min;
            sawLast = sawLast || value == c.max - 1;
        }
        if (static_cast<long long>(c.max) - c.min <= 10) {
            EXPECT_TRUE(sawMin && sawLast) << "both ends of a small range are drawn";
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesItsMin) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 2), 7);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatRangeStaysBetweenItsBoundsWhicheverWayRound) {
    struct Case {
        float a;
        float b;
    };
    const Case cases[] = {{0.0f, 1.0f},     {-2.5f, 2.5f},       {5.0f, 1.0f},       {2.0f, 2.0f},
                          {1e-30f, 2e-30f}, {-3.0e38f, 3.0e38f}, {100.0f, 100.0001f}};
    Random random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

TEST(RandomTest, OneSeedGivesOneSequence) {
    Random first(12345);
    Random second(12345);
    Random other(12346);
    std::vector<int> a;
    std::vector<int> b;
    std::vector<int> c;
    for (int i = 0; i < 100; ++i) {
        a.push_back(first.Range(0, 1000));
        b.push_back(second.Range(0, 1000));
        c.push_back(other.Range(0, 1000));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    first.Range(0.0f, 1.0f);
    first.Seed(12345);  // reseeding restarts the sequence
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.Range(0, 1000), a[i]);
    }

    Random::Shared().Seed(12345);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Random::Shared().Range(0, 1000), a[i]);
    }
}

// Recorded runs and bug reports name a seed; the numbers behind it must not drift with a change
// of compiler, standard library or distribution code. These were drawn once and written down.
TEST(RandomTest, SequenceForASeedIsFixed) {
    Random random(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(random.Range(0, 100));
    }
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) {
        floats.push_back(random.Range(-1.0f, 1.0f));
    }
    EXPECT_EQ(ints, (std::vector<int>{61, 79, 26, 33, 0, 14, 93, 56}));
    EXPECT_EQ(floats, (std::vector<float>{-0.533069611f, 0.0684609413f, 0.134189844f}));
}

TEST(RandomTest, DrawsSpreadEvenlyOverBuckets) {
    constexpr int kBuckets = 10;
    constexpr int kDraws = 200000;
    Random random(99);
    std::vector<int> ints(kBuckets);
    std::vector<int> floats(kBuckets);
    for (int i = 0; i < kDraws; ++i) {
        ++ints[random.Range(0, kBuckets)];
        const float value = random.Range(0.0f, 1.0f);
        ++floats[std::min(kBuckets - 1, static_cast<int>(value * kBuckets))];
    }
    // 5% is over seven standard deviations for these counts: a fair mapping stays well inside,
    // one that favours part of the range (a bad shift, a bad scale) lands far outside.
    const int expected = kDraws / kBuckets;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        EXPECT_NEAR(ints[bucket], expected, expected * 0.05) << "int bucket " << bucket;
        EXPECT_NEAR(floats[bucket], expected, expected * 0.05) << "float bucket " << bucket;
    }
}

}  // namespace
}  // namespace engine
