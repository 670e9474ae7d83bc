#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct ScaleCase {
    Vector2 screen;
    Vector2 reference;
    float match;
    float expected;
};

class CanvasScalerScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerScale, BlendsWidthAndHeightRatiosLogarithmically) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(CanvasScaler::ComputeScale(c.screen, c.reference, c.match), c.expected, 1e-4f);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerScale,
                         ::testing::Values(
                             // Same aspect as the reference: every match gives the same scale.
                             ScaleCase{{1920, 1080}, {1920, 1080}, 0.0f, 1.0f},
                             ScaleCase{{3840, 2160}, {1920, 1080}, 0.7f, 2.0f},
                             ScaleCase{{960, 540}, {1920, 1080}, 1.0f, 0.5f},
                             // A square 1080 x 1080 screen: width ratio 0.5625, height ratio 1.
                             ScaleCase{{1080, 1080}, {1920, 1080}, 0.0f, 0.5625f},
                             ScaleCase{{1080, 1080}, {1920, 1080}, 1.0f, 1.0f},
                             // Halfway is the geometric mean, not the arithmetic one (0.78125).
                             ScaleCase{{1080, 1080}, {1920, 1080}, 0.5f, 0.75f},
                             // A tall phone screen in portrait against a landscape reference.
                             ScaleCase{{1080, 2340}, {1920, 1080}, 0.5f, 1.10397f},
                             // Out-of-range match values are clamped.
                             ScaleCase{{1080, 1080}, {1920, 1080}, -3.0f, 0.5625f},
                             ScaleCase{{1080, 1080}, {1920, 1080}, 7.0f, 1.0f},
                             // Degenerate input never yields an infinite or NaN scale.
                             ScaleCase{{0, 1080}, {1920, 1080}, 0.5f, 1.0f},
                             ScaleCase{{1920, 1080}, {0, 0}, 0.5f, 1.0f},
                             ScaleCase{{1920, 1080}, {-5, 1080}, 0.5f, 1.0f},
                             ScaleCase{{kNaN, 1080}, {1920, 1080}, 0.5f, 1.0f},
                             ScaleCase{{1080, 1080}, {1920, 1080}, kNaN, 0.5625f}));

// Expand keeps the whole reference on the screen: the smaller ratio wins, so the canvas grows
// along the screen's longer side and never crops the authored 1920 x 1080.
TEST(CanvasScalerExpand, TheWholeReferenceFitsEveryScreenShape) {
    const struct {
        Vector2 screen;
        float scale;
        Vector2 canvas;
    } cases[] = {
        {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},        {{3840, 2160}, 2.0f, {1920, 1080}},
        {{1600, 1200}, 1600.0f / 1920.0f, {1920, 1440}}, {{2560, 1080}, 1.0f, {2560, 1080}},
        {{720, 1280}, 0.375f, {1920, 3413.333f}},
    };
    CanvasScaler scaler;
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    scaler.SetMatchWidthOrHeight(0.3f);  // not read in this mode
    for (const auto& c : cases) {
        const float scale = scaler.ScaleFactorFor(c.screen);
        EXPECT_NEAR(scale, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(c.screen.x / scale, c.canvas.x, 0.01f);
        EXPECT_NEAR(c.screen.y / scale, c.canvas.y, 0.01f);
    }
}

}  // namespace
}  // namespace engine
