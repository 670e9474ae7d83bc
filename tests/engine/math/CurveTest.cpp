#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CurveTest, EvaluatesLikeAnAnimationCurve) {
    const Curve flatThree(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f, 0.0f}});
    // Slopes of 1 over a segment two units long: a straight line only if the tangents are
    // scaled by the segment's length.
    const Curve slopedKeys({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 0.0f}});
    const Curve stepped({{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    struct Case {
        const char* name;
        Curve curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {"empty curve", Curve(), 0.5f, 0.0f},
        {"single key before", Curve({{2.0f, 5.0f, 3.0f, 3.0f}}), -10.0f, 5.0f},
        {"single key at", Curve({{2.0f, 5.0f, 3.0f, 3.0f}}), 2.0f, 5.0f},
        {"single key after", Curve({{2.0f, 5.0f, 3.0f, 3.0f}}), 10.0f, 5.0f},
        {"linear quarter", Curve::Linear(0.0f, 0.0f, 1.0f, 10.0f), 0.25f, 2.5f},
        {"linear middle", Curve::Linear(0.0f, 0.0f, 1.0f, 10.0f), 0.5f, 5.0f},
        {"linear end", Curve::Linear(0.0f, 0.0f, 1.0f, 10.0f), 1.0f, 10.0f},
        {"linear clamped before", Curve::Linear(0.0f, 0.0f, 1.0f, 10.0f), -1.0f, 0.0f},
        {"linear clamped after", Curve::Linear(0.0f, 0.0f, 1.0f, 10.0f), 2.0f, 10.0f},
        {"linear over a long interval", Curve::Linear(2.0f, 0.0f, 6.0f, 8.0f), 3.0f, 2.0f},
        {"linear falling", Curve::Linear(0.0f, 10.0f, 1.0f, 0.0f), 0.75f, 2.5f},
        {"tangents scaled by the interval", slopedKeys, 0.5f, 0.5f},
        {"ease in-out middle", Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
        {"ease in-out slow start", Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
        {"ease in-out slow end", Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.75f, 0.84375f},
        {"three keys, on the middle key", flatThree, 1.0f, 10.0f},
        {"three keys, first segment", flatThree, 0.5f, 5.0f},
        {"three keys, second segment", flatThree, 2.0f, 5.0f},
        {"stepped holds the left value", stepped, 0.99f, 1.0f},
        {"stepped reaches the right key", stepped, 1.0f, 5.0f},
        {"constant", Curve::Constant(0.0f, 1.0f, 3.0f), 0.5f, 3.0f},
        {"NaN time gives the first key", Curve::Linear(0.0f, 4.0f, 1.0f, 8.0f),
         std::numeric_limits<float>::quiet_NaN(), 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time), c.value) << c.name;
    }
}

TEST(CurveTest, AddKeyKeepsKeysInTimeOrderAndOnePerTime) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 7.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(kInf, 1.0f), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.0f), -1);
    std::vector<float> times;
    for (const Keyframe& key : curve.Keys()) {
        times.push_back(key.time);
    }
    EXPECT_EQ(times, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 7.0f);
}

TEST(CurveTest, KeysFromContentAreSortedAndCleaned) {
    ScopedLogCapture log;
    const Curve curve({{1.0f, 10.0f, 0.0f, 0.0f},
                       {0.0f, 0.0f, 0.0f, 0.0f},
                       {1.0f, 99.0f, 0.0f, 0.0f},
                       {std::numeric_limits<float>::quiet_NaN(), 5.0f, 0.0f, 0.0f}});
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].value, 10.0f) << "the first of two keys at one time is kept";
    EXPECT_TRUE(log.Contains("dropped 2 key(s)"));
}

}  // namespace
}  // namespace engine
