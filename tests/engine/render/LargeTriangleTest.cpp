// Big textured triangles: SDL's software rasteriser overflowed on a full-screen quad of a large
// picture (a crash inside SDL_RenderGeometry). The renderer cuts such triangles; the picture must
// come out whole and the same as drawn in one piece where SDL copes.
#include <gtest/gtest.h>

#include "engine/render/ImageData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A picture whose left half is red and right half blue, top row to bottom row darker.
ImageData TwoHalves(int width, int height) {
    ImageData image(width, height);
    for (int y = 0; y < height; ++y) {
        const auto shade = static_cast<uint8_t>(255 - (y * 128) / height);
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, x < width / 2 ? Rgba8{shade, 0, 0, 255} : Rgba8{0, 0, shade, 255});
        }
    }
    return image;
}

TEST(LargeTriangleTest, AFullScreenQuadOfALargePictureDrawsWhole) {
    struct Case {
        int textureWidth;
        int textureHeight;
        Color tint;
    };
    const Case cases[] = {
        {1920, 1080, Color::White()},
        {600, 600, {1, 1, 1, 0.84f}},
        {1024, 1024, Color::White()},
    };
    auto renderer = Renderer::CreateHeadless(1920, 1080);
    ASSERT_TRUE(renderer);
    for (const Case& c : cases) {
        auto texture = Texture::FromImage(*renderer, TwoHalves(c.textureWidth, c.textureHeight));
        ASSERT_TRUE(texture);
        renderer->BeginFrame(Color::Black());
        renderer->DrawTexture(*texture, {0, 0, 1920, 1080}, c.tint);
        renderer->EndFrame();
        const ImageData shot = renderer->ReadPixels({0, 0, 1920, 1080});
        const Rgba8 topLeft = shot.Pixel(10, 10);
        const Rgba8 topRight = shot.Pixel(1910, 10);
        const Rgba8 bottomLeft = shot.Pixel(10, 1070);
        const Rgba8 centreRight = shot.Pixel(1000, 540);
        EXPECT_GT(topLeft.r, 200) << c.textureWidth;
        EXPECT_EQ(topLeft.b, 0) << c.textureWidth;
        EXPECT_GT(topRight.b, 200) << c.textureWidth;
        EXPECT_EQ(topRight.r, 0) << c.textureWidth;
        EXPECT_LT(bottomLeft.r, topLeft.r) << "rows keep their place: " << c.textureWidth;
        EXPECT_GT(centreRight.b, 100) << c.textureWidth;
    }
}

}  // namespace
}  // namespace engine
