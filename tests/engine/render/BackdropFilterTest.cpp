#include "engine/render/BackdropFilter.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// Left half `left`, right half `right`, split at x = width / 2.
ImageData Halves(int width, int height, Rgba8 left, Rgba8 right) {
    ImageData image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, x < width / 2 ? left : right);
        }
    }
    return image;
}

TEST(BackdropFilterTest, NeutralSettingsReturnThePictureUnchanged) {
    BackdropFilter filter;
    ImageData source = Halves(37, 11, {10, 200, 30, 255}, {250, 5, 99, 255});
    source.SetPixel(3, 4, {1, 2, 3, 255});
    ImageData out;
    filter.Apply(source, 0.0f, 0.0f, Color::White(), out);
    EXPECT_EQ(out, source);
}

TEST(BackdropFilterTest, EdgeSpreadsAboutTheRadiusAndNoFurther) {
    BackdropFilter filter;
    const ImageData source = Halves(400, 8, kBlack, kWhite);
    for (float radius : {1.0f, 2.5f, 9.0f, 27.0f}) {
        ImageData out;
        filter.Apply(source, radius, 0.0f, Color::White(), out);
        // The result may be shrunk; measure in source pixels.
        const float scale = float(out.Width()) / 400.0f;
        auto at = [&](float x) { return out.Pixel(int(x * scale), out.Height() / 2).r; };
        const int block = BackdropFilter::DownscaleFactor(radius);
        EXPECT_GT(at(200 - 1 - block), 0) << "radius " << radius << ": nothing spread";
        EXPECT_LT(at(200 + block), 255) << "radius " << radius << ": nothing spread";
        // Whole-pixel box taps and the shrink's blocks may each add a block or so.
        EXPECT_EQ(at(200 - radius - 4 * block - 1), 0) << "radius " << radius << ": spread too far";
        EXPECT_EQ(at(199 + radius + 4 * block + 1), 255) << "radius " << radius;
        for (int x = 1; x < out.Width(); ++x) {
            ASSERT_GE(out.Pixel(x, 0).r, out.Pixel(x - 1, 0).r) << "the ramp must rise";
        }
    }
}

// Transparent pixels keep whatever colour they last held; none of it may bleed into the blur.
TEST(BackdropFilterTest, TransparentPixelsLendNoColour) {
    BackdropFilter filter;
    const ImageData source = Halves(60, 6, {0, 0, 255, 0}, kRed);
    for (float radius : {1.0f, 6.0f}) {
        ImageData out;
        filter.Apply(source, radius, 0.0f, Color::White(), out);
        for (int x = 0; x < out.Width(); ++x) {
            const Rgba8 p = out.Pixel(x, 3);
            if (p.a > 0) {
                EXPECT_GE(p.r, 254) << "radius " << radius << " x " << x;
                EXPECT_LE(p.b, 1) << "radius " << radius << " x " << x;
            }
        }
        EXPECT_GT(out.Pixel(29, 3).a, 0) << "alpha should spread too";
        EXPECT_LT(out.Pixel(29, 3).a, 255);
    }
}

TEST(BackdropFilterTest, BadNumbersAreTreatedAsNeutral) {
    BackdropFilter filter;
    const ImageData source = Halves(20, 4, kBlack, kWhite);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float value : {nan, -5.0f, -std::numeric_limits<float>::infinity()}) {
        ImageData out;
        filter.Apply(source, value, value, Color::White(), out);
        EXPECT_EQ(out, source);
    }
    ImageData out;
    filter.Apply(ImageData(), 5.0f, 0.5f, Color::White(), out);
    EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
}  // namespace engine
