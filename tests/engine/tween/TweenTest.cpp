#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TweenRecorder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// One value type per instantiation: a start, an end and the point halfway between them.
template <class T>
struct Values;
template <>
struct Values<float> {
    static float Start() { return 2.0f; }
    static float End() { return 4.0f; }
    static float Middle() { return 3.0f; }
};
template <>
struct Values<Vector2> {
    static Vector2 Start() { return {0.0f, 10.0f}; }
    static Vector2 End() { return {2.0f, -10.0f}; }
    static Vector2 Middle() { return {1.0f, 0.0f}; }
};
template <>
struct Values<Vector3> {
    static Vector3 Start() { return {1.0f, 1.0f, 1.0f}; }
    static Vector3 End() { return {3.0f, 5.0f, -1.0f}; }
    static Vector3 Middle() { return {2.0f, 3.0f, 0.0f}; }
};
template <>
struct Values<Color> {
    static Color Start() { return Color::Clear(); }
    static Color End() { return Color::White(); }
    static Color Middle() { return {0.5f, 0.5f, 0.5f, 0.5f}; }
};

template <class T>
class TweenValueTest : public ::testing::Test {};
using ValueTypes = ::testing::Types<float, Vector2, Vector3, Color>;
TYPED_TEST_SUITE(TweenValueTest, ValueTypes);

TYPED_TEST(TweenValueTest, MovesFromTheValueAtItsStartToItsEnd) {
    using T = TypeParam;
    Object target;
    T value{};
    int completions = 0;
    Tween tween =
        Tween::To<T>(
            &target, [&] { return value; }, [&](const T& v) { value = v; }, Values<T>::End(), 2.0f)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completions; });
    value = Values<T>::Start();  // set after building: the tween must still start from here
    tween.Advance(1.0);
    EXPECT_EQ(value, Values<T>::Middle());
    tween.Advance(1.0);
    EXPECT_EQ(value, Values<T>::End());
    tween.Advance(1.0);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTest, StartValueIsReadWhenTheDelayIsOverNotWhenBuilt) {
    TweenRecorder rec;
    rec.x = 1.0f;
    Tween tween = rec.TweenOf(rec.x, "x", 10.0f, 1.0f).SetDelay(0.5f).OnUpdate(rec.Note("update"));
    rec.x = 2.0f;
    tween.Advance(0.25);  // inside the delay: nothing is read, written or reported
    EXPECT_EQ(rec.events, Events{});
    EXPECT_EQ(tween.State(), PlayState::Waiting);
    rec.x = 4.0f;
    tween.Advance(0.75);  // halfway through, from 4 towards 10
    EXPECT_EQ(rec.events, (Events{"x=7", "update"}));
}

TEST(TweenTest, DefaultEaseIsOutQuad) {
    Object target;
    float value = 0.0f;
    Tween tween = Tween::To<float>(
        &target, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    tween.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST(TweenTest, LandsBitExactOnItsEndValue) {
    // 0.1 + (0.7 - 0.1) * 1 is not 0.7 in float; the end value must be written as given.
    for (double step : {0.1, 0.3, 5.0}) {
        SCOPED_TRACE(step);
        Object target;
        float value = 0.1f;
        Tween tween =
            Tween::To<float>(
                &target, [&] { return value; }, [&](const float& v) { value = v; }, 0.7f, 0.3f)
                .SetEase(Ease::InOutSine);
        for (int i = 0; i < 4; ++i) {
            tween.Advance(step);
        }
        EXPECT_EQ(value, 0.7f);
        EXPECT_EQ(tween.State(), PlayState::Completed);
    }
}

TEST(TweenTest, ZeroLengthTweenLandsOnItsFirstUpdate) {
    TweenRecorder rec;
    Tween tween = rec.TweenOf(rec.x, "x", 3.0f, 0.0f)
                      .OnUpdate(rec.Note("update"))
                      .OnComplete(rec.Note("complete"))
                      .OnKill(rec.Note("kill"));
    tween.Advance(0.0);
    EXPECT_EQ(rec.events, (Events{"x=3", "update", "complete", "kill"}));
}

TEST(TweenTest, DiesSilentlyWithItsTarget) {
    struct Case {
        const char* name;
        double beforeDestroy;  // seconds advanced while the target lives
    };
    for (const Case& c : {Case{"before its first update", -1.0}, Case{"mid-tween", 0.5}}) {
        SCOPED_TRACE(c.name);
        TweenRecorder rec;
        int getterCalls = 0;
        Tween tween =
            Tween::To<float>(
                rec.Target(),
                [&] {
                    ++getterCalls;
                    return rec.x;
                },
                [&](const float& v) { rec.events.push_back("x=" + TweenRecorder::Format(v)); },
                1.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnUpdate(rec.Note("update"))
                .OnComplete(rec.Note("complete"))
                .OnKill(rec.Note("kill"));
        if (c.beforeDestroy >= 0.0) {
            tween.Advance(c.beforeDestroy);
        }
        const Events before = rec.events;
        const int gettersBefore = getterCalls;
        rec.DestroyTarget();
        tween.Advance(0.25);
        tween.Kill(true);
        tween.Advance(1.0);
        EXPECT_EQ(rec.events, before);
        EXPECT_EQ(getterCalls, gettersBefore);
        EXPECT_EQ(tween.State(), PlayState::Killed);
    }
}

TEST(TweenTest, BadSettingsAreLoggedAndReplacedByDefaults) {
    struct Case {
        const char* name;
        std::function<Tween(TweenRecorder&)> build;
        const char* logged;
        Events expected;  // after one advance of 0.5 s
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"negative duration",
         [](TweenRecorder& r) { return r.TweenOf(r.x, "x", 1.0f, -2.0f); },
         "duration",
         {"x=1"}},
        {"NaN duration",
         [nan](TweenRecorder& r) { return r.TweenOf(r.x, "x", 1.0f, nan); },
         "duration",
         {"x=1"}},
        {"negative delay",
         [](TweenRecorder& r) { return r.TweenOf(r.x, "x", 1.0f, 1.0f).SetDelay(-1.0f); },
         "delay",
         {"x=0.5"}},
        {"unknown ease",
         [](TweenRecorder& r) {
             return r.TweenOf(r.x, "x", 1.0f, 1.0f).SetEase(static_cast<Ease>(-3));
         },
         "unknown ease",
         {"x=0.75"}},
        {"missing setter",
         [](TweenRecorder& r) {
             return Tween::To<float>(r.Target(), nullptr, nullptr, 1.0f, 0.1f)
                 .OnComplete(r.Note("complete"));
         },
         "needs a setter",
         {"complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        TweenRecorder rec;
        Tween tween = c.build(rec);
        tween.Advance(0.5);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(rec.events, c.expected);
    }
}

TEST(TweenTest, ToAlphaChangesOnlyTheAlphaAndKeepsLaterColourChanges) {
    Object target;
    Color color{1.0f, 0.0f, 0.0f, 1.0f};
    Tween tween =
        Tween::ToAlpha(
            &target, [&] { return color; }, [&](const Color& c) { color = c; }, 0.0f, 1.0f)
            .SetEase(Ease::Linear);
    tween.Advance(0.25);
    EXPECT_EQ(color, (Color{1.0f, 0.0f, 0.0f, 0.75f}));
    color.g = 1.0f;  // something else tints the graphic meanwhile
    tween.Advance(0.75);
    EXPECT_EQ(color, (Color{1.0f, 1.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace engine
