// How big an SVG sprite's raster is: exactly the drawn size when first drawn and once a size has
// settled (so drawing is a plain copy), larger only after growth, and tiny for a flat picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using namespace testing_support;

std::vector<uint8_t> Svg(const std::string& body) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)" + body + "</svg>";
    return {svg.begin(), svg.end()};
}

// Red left half, blue right half: never flat.
const std::string kTwoColours = R"(<rect width="50" height="50" fill="#ff0000"/>)"
                                R"(<rect x="50" width="50" height="50" fill="#0000ff"/>)";

class SpriteRasterSizeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer); }
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(400, 300);
};

TEST_F(SpriteRasterSizeTest, AFirstDrawAndASettledSizeAreRasterisedExactly) {
    Sprite sprite("halves", Svg(kTwoColours));
    Texture* texture = sprite.TextureFor(*renderer, {150, 75});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 150);
    EXPECT_EQ(texture->Height(), 75);

    // Growing (a pop-up's tween, a size a frame) rasterises in steps, not at every size on the way.
    for (float size = 151; size <= 180; size += 1) {
        renderer->BeginFrame(Color::Black());
        sprite.TextureFor(*renderer, {size, size / 2});
    }
    EXPECT_EQ(sprite.RasterCount(), 2);
    texture = sprite.TextureFor(*renderer, {160, 80});
    EXPECT_GT(texture->Width(), 180) << "the step up leaves room to grow";

    // Settled at 160 x 80: made once more at exactly that size, then left alone.
    for (int i = 0; i < 40; ++i) {
        texture = sprite.TextureFor(*renderer, {160, 80});
    }
    EXPECT_EQ(sprite.RasterCount(), 3);
    EXPECT_EQ(texture->Width(), 160);
    EXPECT_EQ(texture->Height(), 80);

    // Drawn at two sizes in turn (one sprite on two images): no size settles, nothing is redone.
    for (int i = 0; i < 40; ++i) {
        sprite.TextureFor(*renderer, {120, 60});
        sprite.TextureFor(*renderer, {100, 50});
    }
    EXPECT_EQ(sprite.RasterCount(), 3);
}

TEST_F(SpriteRasterSizeTest, TwoSizesInOneFrameMakeTheLargerExactlyAndKeepWhatWasHandedOut) {
    Sprite sprite("halves", Svg(kTwoColours));
    renderer->BeginFrame(Color::Black());
    Texture* small = sprite.TextureFor(*renderer, {100, 50});
    ASSERT_NE(small, nullptr);
    const Ref<Texture> held(small);
    Texture* large = sprite.TextureFor(*renderer, {170, 85});
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->Size(), Vector2(170, 85)) << "a second size in a frame is no growth step";
    ASSERT_TRUE(held) << "the frame's draw list may still draw the first picture";
    renderer->DrawTexture(*small, {0, 0, 100, 50});
    EXPECT_EQ(renderer->ReadPixels({10, 10, 1, 1}).Pixel(0, 0), kRed);
    EXPECT_EQ(renderer->ReadPixels({90, 10, 1, 1}).Pixel(0, 0), kBlue);
    renderer->EndFrame();
    EXPECT_FALSE(held) << "given back once the frame is over";

    // Drawn at both sizes frame after frame: neither is made again.
    for (int frame = 0; frame < 40; ++frame) {
        renderer->BeginFrame(Color::Black());
        EXPECT_EQ(sprite.TextureFor(*renderer, {100, 50}), large);
        EXPECT_EQ(sprite.TextureFor(*renderer, {170, 85}), large);
        renderer->EndFrame();
    }
    EXPECT_EQ(sprite.RasterCount(), 2);
}

TEST_F(SpriteRasterSizeTest, APrewarmAtAnotherSizeIsCorrectedExactlyByTheFirstDraw) {
    // Prewarmed at the screen's size, first drawn a little larger (a backdrop that overhangs the
    // screen): made once more at exactly the drawn size, not a growth step above it.
    Sprite sprite("halves", Svg(kTwoColours));
    sprite.Prewarm(*renderer, {200, 100});
    renderer->BeginFrame(Color::Black());
    Texture* texture = sprite.TextureFor(*renderer, {206, 103});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Size(), Vector2(206, 103));
    EXPECT_EQ(sprite.RasterCount(), 2);

    // Once drawn, growth goes in steps again.
    renderer->BeginFrame(Color::Black());
    EXPECT_GT(sprite.TextureFor(*renderer, {220, 110})->Width(), 250);
    EXPECT_EQ(sprite.RasterCount(), 3);
}

TEST_F(SpriteRasterSizeTest, ALargeFlatPictureKeepsATinyRasterThatDrawsTheSame) {
    Sprite flat("fade", Svg(R"(<rect width="100" height="50" fill="#ffffff"/>)"));
    Texture* texture = flat.TextureFor(*renderer, {1600, 800});
    ASSERT_NE(texture, nullptr);
    EXPECT_LE(texture->Width() * texture->Height(), 64) << "no megabytes for one colour";
    EXPECT_TRUE(texture->IsFlat());
    EXPECT_EQ(flat.TextureFor(*renderer, {3000, 1500}), texture) << "never made again";
    EXPECT_EQ(flat.RasterCount(), 1);

    renderer->BeginFrame(Color(0, 0, 1));
    renderer->DrawTexture(*texture, {0, 0, 400, 300}, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(Near(renderer->ReadPixels({200, 150, 1, 1}).Pixel(0, 0), {128, 0, 127, 255}, 2));

    // A small flat raster, or a picture of two colours, keeps its real pixels.
    Sprite smallFlat("chip", Svg(R"(<rect width="100" height="50" fill="#ffffff"/>)"));
    EXPECT_EQ(smallFlat.TextureFor(*renderer, {100, 50})->Width(), 100);
    Sprite halves("halves", Svg(kTwoColours));
    EXPECT_EQ(halves.TextureFor(*renderer, {1600, 800})->Width(), 1600);
}

}  // namespace
}  // namespace engine
