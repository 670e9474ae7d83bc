#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using namespace testing_support;

std::vector<uint8_t> SvgBytes() {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" "
        "viewBox=\"0 0 100 50\"><rect width=\"100\" height=\"50\" fill=\"#ff0000\"/></svg>";
    return {svg.begin(), svg.end()};
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer); }
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(400, 300);
};

// Each step draws the sprite at a size; an SVG is rasterised again only when drawn larger than
// its largest raster so far, and the raster always covers the drawn size.
TEST_F(SpriteTest, SvgIsRasterisedAgainOnlyWhenDrawnLarger) {
    Sprite sprite("badge", SvgBytes());
    ASSERT_TRUE(sprite.IsSvg());
    EXPECT_EQ(sprite.NaturalSize(), Vector2(100, 50));
    struct Step {
        Vector2 drawn;
        int rastersSoFar;
    };
    const Step steps[] = {
        {{64, 32}, 1},  {{32, 16}, 1},   {{64, 32}, 1}, {{200, 100}, 2},
        {{120, 60}, 2}, {{200, 100}, 2}, {{10, 90}, 2}, {{10, 200}, 3},
    };
    Vector2 largest;
    for (const Step& step : steps) {
        Texture* texture = sprite.TextureFor(*renderer, step.drawn);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(sprite.RasterCount(), step.rastersSoFar) << step.drawn.x << " x " << step.drawn.y;
        largest = {std::max(largest.x, step.drawn.x), std::max(largest.y, step.drawn.y)};
        EXPECT_GE(texture->Width() + 1, step.drawn.x);
        EXPECT_GE(texture->Height() + 1, step.drawn.y);
        // Rasterised near the size drawn, not at some fixed large size.
        const float scale = std::max(largest.x / 100.0f, largest.y / 50.0f);
        EXPECT_LE(texture->Width(), 100.0f * scale * 1.5f + 1.0f);
    }
}

TEST_F(SpriteTest, TextureShowsTheArt) {
    Sprite sprite("badge", SvgBytes());
    Texture* texture = sprite.TextureFor(*renderer, {200, 100});
    ASSERT_NE(texture, nullptr);
    renderer->BeginFrame(Color(0, 0, 1));
    renderer->DrawTexture(*texture, {0, 0, 200, 100});
    EXPECT_EQ(renderer->ReadPixels({100, 50, 1, 1}).Pixel(0, 0), kRed);
    EXPECT_EQ(renderer->ReadPixels({300, 50, 1, 1}).Pixel(0, 0), kBlue);
}

TEST_F(SpriteTest, PngIsDecodedOnceWhateverTheSize) {
    Sprite sprite("tile", PngWriter::Encode(SolidImage(16, 8, kGreen), false),
                  SpriteBorder{2, 3, 4, 1});
    EXPECT_FALSE(sprite.IsSvg());
    EXPECT_EQ(sprite.NaturalSize(), Vector2(16, 8));
    EXPECT_EQ(sprite.Border(), (SpriteBorder{2, 3, 4, 1}));
    for (Vector2 size : {Vector2(16, 8), Vector2(500, 250), Vector2(2, 1)}) {
        Texture* texture = sprite.TextureFor(*renderer, size);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Size(), Vector2(16, 8));
    }
    EXPECT_EQ(sprite.RasterCount(), 1);
}

TEST_F(SpriteTest, ReleaseAndAnotherRendererMakeTheTextureAgain) {
    Sprite sprite("badge", SvgBytes());
    ASSERT_NE(sprite.TextureFor(*renderer, {50, 25}), nullptr);
    sprite.Release();
    ASSERT_NE(sprite.TextureFor(*renderer, {50, 25}), nullptr);
    EXPECT_EQ(sprite.RasterCount(), 2);
    auto other = Renderer::CreateHeadless(10, 10);
    Texture* texture = sprite.TextureFor(*other, {50, 25});
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->BelongsTo(*other));
    EXPECT_EQ(sprite.RasterCount(), 3);
}

TEST_F(SpriteTest, UnreadableOrOddlyDrawnSpritesDrawNothingAndDoNotCrash) {
    ScopedLogCapture log;
    Sprite broken("broken", {1, 2, 3});
    EXPECT_FALSE(broken.IsValid());
    EXPECT_EQ(broken.TextureFor(*renderer, {10, 10}), nullptr);
    EXPECT_TRUE(log.Contains("'broken' has no usable picture"));

    Sprite fine("badge", SvgBytes());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Vector2 size : {Vector2(0, 0), Vector2(-5, -5), Vector2(nan, 3), Vector2(inf, inf)}) {
        Texture* texture = fine.TextureFor(*renderer, size);
        ASSERT_NE(texture, nullptr);
        EXPECT_LE(texture->Width(), 4096);
    }
}

}  // namespace
}  // namespace engine
