#pragma once
// Helpers shared by the render tests: solid pictures, a two-colour SVG, pixel comparison with a
// tolerance. Files the tests write go into a ScratchFolder (tests/fixtures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, const Rgba8& p) {
    return os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

namespace testing_support {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// A 100 x 50 SVG, red left half and blue right half: never flat, so its rasters keep their size.
inline std::vector<uint8_t> HalvesSvg() {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
                            R"(<rect width="50" height="50" fill="#ff0000"/>)"
                            R"(<rect x="50" width="50" height="50" fill="#0000ff"/></svg>)";
    return {svg.begin(), svg.end()};
}

inline ImageData SolidImage(int width, int height, Rgba8 color) {
    ImageData image(width, height);
    image.Fill(color);
    return image;
}

inline bool Near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// The largest channel difference between two pictures of the same size (256 if sizes differ).
inline int MaxDifference(const ImageData& a, const ImageData& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return 256;
    }
    int worst = 0;
    for (size_t i = 0; i < a.ByteCount(); ++i) {
        worst = std::max(worst, std::abs(int(a.Data()[i]) - int(b.Data()[i])));
    }
    return worst;
}

}  // namespace testing_support
}  // namespace engine
