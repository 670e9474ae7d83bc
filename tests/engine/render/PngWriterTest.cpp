#include "engine/render/PngWriter.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

using namespace testing_support;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colour type byte of the PNG header: 2 is RGB, 6 is RGB with alpha.
int PngColourType(const std::vector<uint8_t>& png) {
    return png.size() > 25 ? png[25] : -1;
}

// A picture with distinct pixels, so a swapped channel or a shifted row shows.
ImageData Pattern(int width, int height, uint8_t alpha) {
    ImageData image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, {uint8_t(x * 7), uint8_t(y * 5), uint8_t(x ^ y), alpha});
        }
    }
    return image;
}

// The screenshot road: a fixed 1920 x 1080 target, the centred portrait strip read back, saved as
// 24-bit RGB, decoded again.
TEST(PngWriterTest, ScreenshotStripSurvivesSaveAndDecode) {
    auto renderer = Renderer::CreateHeadless();
    ASSERT_TRUE(renderer);
    auto target = RenderTarget::Create(*renderer, 1920, 1080);
    ASSERT_TRUE(target);
    renderer->SetRenderTarget(target.get());
    renderer->Clear(Color(0, 0, 1));
    renderer->FillRect({578, 0, 100, 50}, Color(1, 0, 0));
    renderer->FillRect({1242, 1030, 100, 50}, Color(0, 1, 0));  // up to x 1341, the strip's last
    const ImageData strip = renderer->ReadPixels({578, 0, 764, 1080});
    renderer->SetRenderTarget(nullptr);
    ASSERT_EQ(strip.Width(), 764);
    ASSERT_EQ(strip.Height(), 1080);

    ScratchFolder folder;
    const std::string path = folder.File("screenshot.png");
    ASSERT_TRUE(PngWriter::Save(strip, path, /*rgb24=*/true));
    const std::vector<uint8_t> file = ReadFile(path);
    EXPECT_EQ(PngColourType(file), 2);
    SdlSurfaceHandle decoded(IMG_Load(path.c_str()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->w, 764);
    EXPECT_EQ(decoded->h, 1080);
    const ImageData again = ImageLoader::LoadBitmap(file);
    EXPECT_EQ(MaxDifference(again, strip), 0);
    EXPECT_EQ(again.Pixel(0, 0), kRed);
    EXPECT_EQ(again.Pixel(763, 1079), kGreen);
    EXPECT_EQ(again.Pixel(400, 500), kBlue);
}

TEST(PngWriterTest, KeepsAlphaUnlessAskedForRgb) {
    const ImageData translucent = Pattern(13, 7, 100);
    struct Case {
        bool rgb24;
        int colourType;
        uint8_t alphaBack;
    };
    for (const Case& c : {Case{false, 6, 100}, Case{true, 2, 255}}) {
        const std::vector<uint8_t> png = PngWriter::Encode(translucent, c.rgb24);
        EXPECT_EQ(PngColourType(png), c.colourType);
        const ImageData back = ImageLoader::LoadBitmap(png);
        ASSERT_EQ(back.Width(), 13);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 13; ++x) {
                Rgba8 expected = translucent.Pixel(x, y);
                expected.a = c.alphaBack;
                ASSERT_EQ(back.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(PngWriterTest, SavingAgainReplacesTheFile) {
    ScratchFolder folder;
    const std::string path = folder.File("screenshot.png");
    ASSERT_TRUE(PngWriter::Save(SolidImage(30, 20, kRed), path, true));
    ASSERT_TRUE(PngWriter::Save(SolidImage(5, 4, kBlue), path, true));
    const ImageData back = ImageLoader::LoadBitmap(ReadFile(path));
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.Pixel(2, 2), kBlue);
}

TEST(PngWriterTest, FailuresAreLoggedNotThrown) {
    ScopedLogCapture log;
    EXPECT_FALSE(PngWriter::Save(ImageData(), "/tmp/never.png", true));
    EXPECT_TRUE(PngWriter::Encode(ImageData(), false).empty());
    EXPECT_FALSE(PngWriter::Save(SolidImage(2, 2, kRed), "/nonexistent-folder/x.png", true));
    EXPECT_TRUE(log.Contains("the picture is empty"));
    EXPECT_TRUE(log.Contains("could not write /nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace engine
