#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LetterboxTest, FitsTheDeviceScreenCentredWithBars) {
    struct Case {
        Vector2 output;
        Rect expected;
    };
    const Vector2 device(1920, 1080);
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}},                    // same size
        {{960, 540}, {0, 0, 960, 540}},                        // half size, same aspect
        {{1000, 540}, {20, 0, 960, 540}},                      // wider: bars left and right
        {{960, 700}, {0, 80, 960, 540}},                       // taller: bars top and bottom
        {{3840, 2400}, {0, 120, 3840, 2160}}, {{0, 700}, {}},  // a minimised window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Letterbox::Fit(device, c.output), c.expected)
            << c.output.x << " x " << c.output.y;
    }
}

TEST(LetterboxTest, MapsOutputPointsBackToDevicePixels) {
    const Vector2 device(1920, 1080);
    const Rect fitted = Letterbox::Fit(device, {1000, 540});
    struct Case {
        Vector2 output;
        Vector2 expected;
    };
    const Case cases[] = {
        {{20, 0}, {0, 0}},
        {{500, 270}, {960, 540}},
        {{980, 540}, {1920, 1080}},
        {{10, 100}, {-20, 200}},  // on the left bar: outside the device screen
    };
    for (const Case& c : cases) {
        const Vector2 mapped = Letterbox::OutputToDevice(c.output, device, fitted);
        EXPECT_FLOAT_EQ(mapped.x, c.expected.x);
        EXPECT_FLOAT_EQ(mapped.y, c.expected.y);
    }
}

}  // namespace
}  // namespace engine
