#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathUtilTest, RoundToIntRoundsHalvesToEvenAndNeverOverflows) {
    struct Case {
        float value;
        int rounded;
    };
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.0f, 0},
        {-0.0f, 0},
        // floor(x + 0.5) gets these two wrong: the sum rounds up in float.
        {0.49999997f, 0},
        {8388609.0f, 8388609},
        {1e10f, INT_MAX},
        {-1e10f, INT_MIN},
        {kInf, INT_MAX},
        {-kInf, INT_MIN},
        {kNaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::RoundToInt(c.value), c.rounded) << c.value;
    }
}

TEST(MathUtilTest, ClampingAndInterpolation) {
    struct Case {
        const char* name;
        float got;
        float expected;
    };
    const Case cases[] = {
        {"Clamp inside", MathUtil::Clamp(5.0f, 0.0f, 10.0f), 5.0f},
        {"Clamp below", MathUtil::Clamp(-1.0f, 0.0f, 10.0f), 0.0f},
        {"Clamp above", MathUtil::Clamp(11.0f, 0.0f, 10.0f), 10.0f},
        {"Clamp01 below", MathUtil::Clamp01(-0.5f), 0.0f},
        {"Clamp01 above", MathUtil::Clamp01(1.5f), 1.0f},
        {"Lerp middle", MathUtil::Lerp(10.0f, 20.0f, 0.25f), 12.5f},
        {"Lerp clamps t above", MathUtil::Lerp(10.0f, 20.0f, 2.0f), 20.0f},
        {"Lerp clamps t below", MathUtil::Lerp(10.0f, 20.0f, -1.0f), 10.0f},
        {"Lerp backwards", MathUtil::Lerp(20.0f, 10.0f, 0.25f), 17.5f},
        {"LerpUnclamped beyond", MathUtil::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f},
        {"LerpUnclamped before", MathUtil::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f},
        {"InverseLerp middle", MathUtil::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp clamps", MathUtil::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
        {"InverseLerp backwards", MathUtil::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f},
        {"InverseLerp of an empty range", MathUtil::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f},
        {"Sign of zero is positive", MathUtil::Sign(0.0f), 1.0f},
        {"Sign of minus zero is positive", MathUtil::Sign(-0.0f), 1.0f},
        {"Sign negative", MathUtil::Sign(-3.0f), -1.0f},
        {"MoveTowards steps", MathUtil::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards steps down", MathUtil::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f},
        {"MoveTowards lands exactly", MathUtil::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"MoveTowards at target", MathUtil::MoveTowards(5.0f, 5.0f, 1.0f), 5.0f},
        {"Repeat above", MathUtil::Repeat(370.0f, 360.0f), 10.0f},
        {"Repeat negative", MathUtil::Repeat(-10.0f, 360.0f), 350.0f},
        {"Repeat at a multiple", MathUtil::Repeat(720.0f, 360.0f), 0.0f},
        {"Repeat fraction", MathUtil::Repeat(5.5f, 2.0f), 1.5f},
        {"DeltaAngle plain", MathUtil::DeltaAngle(0.0f, 90.0f), 90.0f},
        {"DeltaAngle the short way", MathUtil::DeltaAngle(0.0f, 270.0f), -90.0f},
        {"DeltaAngle across zero", MathUtil::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle back across zero", MathUtil::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle half turn", MathUtil::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"DeltaAngle minus half turn", MathUtil::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"DeltaAngle whole turns", MathUtil::DeltaAngle(720.0f, 0.0f), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.got, c.expected) << c.name;
    }
    EXPECT_EQ(MathUtil::Clamp(-3, 0, 2), 0);
    EXPECT_EQ(MathUtil::Clamp(3, 0, 2), 2);
}

TEST(MathUtilTest, ApproximatelyIsRelativeWithAFloorNearZero) {
    struct Case {
        float a;
        float b;
        bool close;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},      {0.0f, 0.0f, true},
        {0.0f, 1e-45f, true},       {0.0f, 1e-40f, false},        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {-1.0f, -1.0f - 1e-7f, true}, {1.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::Approximately(c.a, c.b), c.close) << c.a << " vs " << c.b;
    }
}

TEST(MathUtilTest, SmoothDampReachesTheTargetWithoutOvershooting) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 120; ++frame) {
        value = MathUtil::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        ASSERT_GE(value, previous) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.05f);

    float limitedVelocity = 0.0f;
    float limited = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        limited = MathUtil::SmoothDamp(limited, 100.0f, limitedVelocity, 0.1f, 1.0f / 60.0f, 2.0f);
    }
    EXPECT_LE(limited, 2.0f + 1e-3f) << "one second at a top speed of 2";
    EXPECT_GT(limited, 1.5f);

    float still = 0.0f;
    EXPECT_EQ(MathUtil::SmoothDamp(3.0f, 10.0f, still, 0.3f, 0.0f), 3.0f);
}

}  // namespace
}  // namespace engine
