#include "engine/render/TextPainter.h"

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayouter.h"

namespace engine {
namespace {

using namespace testing_support;

class TextPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer);
        ASSERT_TRUE(font);
        settings.boxSize = {300, 100};
    }

    // Counts lit pixels inside and outside the union of the quads' boxes, drawn at `origin`.
    std::pair<int, int> LitPixels(Vector2 origin) {
        const ImageData frame = renderer->ReadPixels({0, 0, 320, 120});
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                if (frame.Pixel(x, y).r < 40) {
                    continue;
                }
                bool inQuad = false;
                for (const GlyphQuad& q : layout.quads) {
                    const Vector2 min = origin + q.corners[0];
                    const Vector2 max = origin + q.corners[2];
                    inQuad |= x >= min.x - 1 && x < max.x + 1 && y >= min.y - 1 && y < max.y + 1;
                }
                ++(inQuad ? inside : outside);
            }
        }
        return {inside, outside};
    }

    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(320, 120);
    FontLibrary fonts;
    std::shared_ptr<Font> font = fonts.Default();
    TextLayouter layouter;
    TextLayout layout;
    TextSettings settings;
    TextPainter painter;
};

TEST_F(TextPainterTest, GlyphsAppearInsideTheirQuads) {
    GlyphAtlas& atlas = font->Atlas(36);
    layouter.Layout("Łódź ¿sí?", settings, atlas, layout);
    const Vector2 origin(10, 10);
    renderer->BeginFrame(Color::Black());
    painter.Draw(*renderer, atlas, layout.quads, origin);
    const auto [inside, outside] = LitPixels(origin);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextPainterTest, TransparentGlyphsAreNotDrawn) {
    GlyphAtlas& atlas = font->Atlas(36);
    layouter.Layout("<color=#FFFFFF00>hidden</color>", settings, atlas, layout);
    ASSERT_FALSE(layout.quads.empty());
    renderer->BeginFrame(Color::Black());
    painter.Draw(*renderer, atlas, layout.quads, {10, 10});
    EXPECT_EQ(LitPixels({10, 10}), std::make_pair(0, 0));
}

TEST_F(TextPainterTest, TintAndSpanColoursMultiply) {
    GlyphAtlas& atlas = font->Atlas(60);
    layouter.Layout("<color=#FFFF00>I</color>", settings, atlas, layout);
    ASSERT_EQ(layout.quads.size(), 1u);
    renderer->BeginFrame(Color::Black());
    painter.Draw(*renderer, atlas, layout.quads, {0, 0}, 1.0f, Color(0, 1, 1));
    const GlyphQuad& q = layout.quads[0];
    const Rgba8 middle =
        renderer
            ->ReadPixels(Rect(q.corners[0].x + (q.corners[2].x - q.corners[0].x) / 2,
                              q.corners[0].y + (q.corners[2].y - q.corners[0].y) / 2, 1, 1))
            .Pixel(0, 0);
    EXPECT_TRUE(Near(middle, kGreen, 2)) << middle;
}

}  // namespace
}  // namespace engine
