// The renderer's cheap ways of drawing (skipping faded-out layers, flat pictures as fills, opaque
// pictures copied without blending, near-size copies snapped to whole pixels) must give the
// picture the general path gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using namespace testing_support;

class RendererFastPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(100, 60);
        ASSERT_TRUE(renderer);
    }
    Rgba8 PixelAt(int x, int y) { return renderer->ReadPixels(Rect(x, y, 1, 1)).Pixel(0, 0); }

    // A textured quad over the rectangle, every vertex in `color`, as the UI draws an image.
    void DrawQuad(const Texture& texture, const Rect& r, Color color) {
        const RenderVertex quad[4] = {{{r.x, r.y}, color, {0, 0}},
                                      {{r.XMax(), r.y}, color, {1, 0}},
                                      {{r.XMax(), r.YMax()}, color, {1, 1}},
                                      {{r.x, r.YMax()}, color, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->DrawGeometry(&texture, quad, indices);
    }

    std::unique_ptr<Renderer> renderer;
};

// Each case draws one texture over a blue screen and reads the middle of the quad.
TEST_F(RendererFastPathTest, CheapPathsGiveTheBlendedPicture) {
    ImageData halves(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            halves.SetPixel(x, y, y < 4 ? kRed : kGreen);  // not flat: the copy path
        }
    }
    struct Case {
        std::string what;
        ImageData picture;
        BlendMode blend;
        Color vertexColor;
        Rgba8 expected;  // at the quad's middle row, which is green for `halves`
    };
    const Case cases[] = {
        {"opaque picture at full alpha replaces", halves, BlendMode::Alpha, Color::White(), kGreen},
        {"opaque picture at half alpha still blends",
         halves,
         BlendMode::Alpha,
         {1, 1, 1, 0.5f},
         {0, 128, 127, 255}},
        {"flat picture, tinted and half transparent",
         SolidImage(8, 8, kWhite),
         BlendMode::Alpha,
         {1, 0, 0, 0.5f},
         {128, 0, 127, 255}},
        {"flat translucent picture multiplies its alpha in",
         SolidImage(8, 8, {255, 0, 0, 128}),
         BlendMode::Alpha,
         Color::White(),
         {128, 0, 127, 255}},
        {"faded-out layer leaves the screen", halves, BlendMode::Alpha, {1, 1, 1, 0}, kBlue},
        {"faded-out additive layer leaves the screen",
         halves,
         BlendMode::Additive,
         {1, 1, 1, 0},
         kBlue},
    };
    for (const Case& c : cases) {
        auto texture = Texture::FromImage(*renderer, c.picture, c.what);
        ASSERT_TRUE(texture);
        texture->SetBlendMode(c.blend);
        renderer->BeginFrame(Color(0, 0, 1));
        DrawQuad(*texture, {20, 10, 40, 40}, c.vertexColor);
        EXPECT_TRUE(Near(PixelAt(40, 40), c.expected, 2)) << c.what << ": " << PixelAt(40, 40);
        EXPECT_EQ(PixelAt(10, 5), kBlue) << c.what << ": nothing outside the quad";
    }
}

// Multiply ignores alpha, so a layer whose vertices are transparent still darkens: it must not
// be skipped as invisible.
TEST_F(RendererFastPathTest, AMultiplyLayerIsDrawnWhateverItsAlpha) {
    auto black = Texture::FromImage(*renderer, SolidImage(8, 8, kBlack), "shade");
    ASSERT_TRUE(black);
    black->SetBlendMode(BlendMode::Multiply);
    renderer->BeginFrame(Color::White());
    DrawQuad(*black, {0, 0, 50, 60}, {1, 1, 1, 0});
    EXPECT_TRUE(Near(PixelAt(25, 30), kBlack, 2)) << PixelAt(25, 30);
    EXPECT_EQ(PixelAt(75, 30), kWhite);
}

// A copy a fraction of a pixel off its picture's size lands on whole pixels at the picture's own
// size, centred where it was asked, so every texel shows once and nothing shifts by more than a
// pixel.
TEST_F(RendererFastPathTest, ANearSizeCopyIsPixelExactAndStaysInPlace) {
    ImageData columns(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            columns.SetPixel(x, y, x % 2 == 0 ? kRed : kGreen);
        }
    }
    auto texture = Texture::FromImage(*renderer, columns, "columns");
    ASSERT_TRUE(texture);
    renderer->BeginFrame(Color(0, 0, 1));
    DrawQuad(*texture, {30.3f, 20.2f, 19.6f, 9.7f}, Color::White());
    // Snapped to x 30..50, y 20..30: alternate columns exactly, no stretched (doubled) column.
    for (int x = 30; x < 50; ++x) {
        EXPECT_EQ(PixelAt(x, 25), (x - 30) % 2 == 0 ? kRed : kGreen) << "column " << x;
    }
    EXPECT_EQ(PixelAt(29, 25), kBlue);
    EXPECT_EQ(PixelAt(50, 25), kBlue);
    EXPECT_EQ(PixelAt(40, 19), kBlue);
    EXPECT_EQ(PixelAt(40, 30), kBlue);
}

TEST_F(RendererFastPathTest, TexturesKnowWhetherTheyAreFlat) {
    ImageData almost = SolidImage(4, 4, kRed);
    almost.SetPixel(3, 3, {255, 0, 0, 254});
    auto flat = Texture::FromImage(*renderer, SolidImage(4, 4, {10, 20, 30, 40}));
    auto notFlat = Texture::FromImage(*renderer, almost);
    ASSERT_TRUE(flat && notFlat);
    EXPECT_TRUE(flat->IsFlat());
    EXPECT_EQ(flat->FlatColor(), Color::FromBytes(10, 20, 30, 40));
    EXPECT_FALSE(flat->IsOpaque());
    EXPECT_FALSE(notFlat->IsFlat()) << "one pixel differing in alpha only";
    EXPECT_FALSE(notFlat->IsOpaque());
    ASSERT_TRUE(notFlat->Upload(SolidImage(4, 4, kRed)));
    EXPECT_TRUE(notFlat->IsFlat()) << "a new upload is looked at again";
    EXPECT_TRUE(notFlat->IsOpaque());
}

// Opaque art is stored without an alpha channel; a translucent picture uploaded into the same
// texture later must still blend, and its colours must come out in the right channels.
TEST_F(RendererFastPathTest, AnOpaqueTextureTakesATranslucentPictureLater) {
    auto texture = Texture::FromImage(*renderer, SolidImage(8, 8, {255, 128, 0, 255}), "art");
    ASSERT_TRUE(texture);
    renderer->BeginFrame(Color(0, 0, 1));
    renderer->DrawTexture(*texture, {0, 0, 50, 60}, {1, 1, 1, 0.5f});
    EXPECT_TRUE(Near(PixelAt(25, 30), {128, 64, 127, 255}, 2)) << PixelAt(25, 30);

    ASSERT_TRUE(texture->Upload(SolidImage(8, 8, {0, 255, 0, 128})));
    EXPECT_FALSE(texture->IsOpaque());
    renderer->BeginFrame(Color(0, 0, 1));
    renderer->DrawTexture(*texture, {0, 0, 50, 60});
    EXPECT_TRUE(Near(PixelAt(25, 30), {0, 128, 127, 255}, 2)) << PixelAt(25, 30);
    EXPECT_EQ(PixelAt(75, 30), kBlue);
}

}  // namespace
}  // namespace engine
