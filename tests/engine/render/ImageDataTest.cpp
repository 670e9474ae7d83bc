#include "engine/render/ImageData.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

// A 4 x 3 picture whose every pixel encodes its own position.
ImageData Numbered() {
    ImageData image(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.SetPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(10 * y + x), 255});
        }
    }
    return image;
}

TEST(ImageDataTest, CropKeepsTheOverlapOnly) {
    struct Case {
        Rect rect;
        int x0, y0, width, height;  // expected part of the source; width 0 means empty
    };
    const Case cases[] = {
        {{1, 1, 2, 2}, 1, 1, 2, 2},   {{0, 0, 4, 3}, 0, 0, 4, 3},
        {{-2, -1, 4, 3}, 0, 0, 2, 2}, {{3, 2, 10, 10}, 3, 2, 1, 1},
        {{4, 0, 2, 2}, 0, 0, 0, 0},   {{1.4f, 0.6f, 2.2f, 1.9f}, 1, 1, 3, 2},
        {{0, 0, 0, 3}, 0, 0, 0, 0},
    };
    const ImageData source = Numbered();
    for (const Case& c : cases) {
        const ImageData crop = source.Crop(c.rect);
        ASSERT_EQ(crop.Width(), c.width) << c.rect.x << "," << c.rect.y;
        ASSERT_EQ(crop.Height(), c.width ? c.height : 0);
        for (int y = 0; y < crop.Height(); ++y) {
            for (int x = 0; x < crop.Width(); ++x) {
                EXPECT_EQ(crop.Pixel(x, y), source.Pixel(c.x0 + x, c.y0 + y));
            }
        }
    }
}

TEST(ImageDataTest, Rgb24DropsAlphaAndKeepsChannelOrder) {
    ImageData image(2, 1);
    image.SetPixel(0, 0, {1, 2, 3, 4});
    image.SetPixel(1, 0, {5, 6, 7, 0});
    EXPECT_EQ(image.ToRgb24(), (std::vector<uint8_t>{1, 2, 3, 5, 6, 7}));
}

TEST(ImageDataTest, OutOfRangeAccessIsHarmless) {
    ImageData image = Numbered();
    const ImageData before = image;
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}, {1 << 30, 1 << 30}}) {
        EXPECT_EQ(image.Pixel(x, y), Rgba8{});
        image.SetPixel(x, y, kRed);
    }
    EXPECT_EQ(image, before);
}

TEST(ImageDataTest, MismatchedOrNegativeSizesGiveAnEmptyPicture) {
    EXPECT_TRUE(ImageData(2, 2, std::vector<uint8_t>(15)).IsEmpty());
    EXPECT_TRUE(ImageData(-2, 2).IsEmpty());
    EXPECT_EQ(ImageData(-2, 2).ByteCount(), 0u);
}

}  // namespace
}  // namespace engine
