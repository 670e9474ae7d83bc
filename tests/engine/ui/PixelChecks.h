#pragma once
// Pixel comparison for the draw-pass tests: the colour channels within a tolerance, with both
// colours in the failure message.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/ImageData.h"

namespace engine::testing {

inline ::testing::AssertionResult NearRgb(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
    const auto close = [&](uint8_t a, uint8_t b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") vs ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace engine::testing
