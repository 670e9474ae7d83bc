#include "game/scenes/pretty_elements/ColorToHex.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Vendra::UI::Scenes::PrettyElements::ColorToHex;

struct HexCase {
    engine::Color color;
    const char* hex;
};

class ColorToHexCases : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorToHexCases, WritesFourUppercaseBytes) {
    EXPECT_EQ(ColorToHex(GetParam().color), GetParam().hex);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, ColorToHexCases,
    ::testing::Values(
        HexCase{{0.0f, 0.0f, 0.0f, 0.5f}, "#00000080"},  // 127.5: the half goes up to even 128
        HexCase{{0.0f, 0.0f, 0.0f, 0.0f}, "#00000000"},
        HexCase{{1.0f, 1.0f, 1.0f, 1.0f}, "#FFFFFFFF"},
        HexCase{{0.25f, 0.75f, 0.1f, 0.9f}, "#40BF1AE5"},  // 63.75, 191.25, 25.5000004, 229.4999939
        HexCase{{1.0f / 255.0f, 10.0f / 255.0f, 171.0f / 255.0f, 1.0f}, "#010AABFF"},
        HexCase{{-0.5f, 2.0f, kNaN, 1.5f}, "#00FF00FF"}));  // clamped; NaN reads as 0

}  // namespace
