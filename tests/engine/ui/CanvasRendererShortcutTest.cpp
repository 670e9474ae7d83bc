// The draw pass's shortcuts - graphics hidden under a full-screen opaque one are not drawn, and
// sliced pictures are drawn once into a picture of their own and copied after that - must never
// change what is on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PixelChecks.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestScene.h"
#include "fixtures/CanvasRendererFixture.h"

namespace engine {
namespace {

using testing::NearRgb;

std::unique_ptr<Sprite> SvgSprite(const std::string& name, const std::string& fill) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                            R"(<rect width="10" height="20" fill=")" +
                            fill +
                            R"("/><rect x="10" width="10" height="20" fill="#0000ff"/></svg>)";
    return std::make_unique<Sprite>(name, std::vector<uint8_t>(svg.begin(), svg.end()));
}

class CanvasRendererShortcutTest : public testing::CanvasRendererFixture {};

// Under each kind of cover lies an SVG picture (red left half) at 20..60 x 20..60. A cover that
// really hides the whole screen leaves it unrasterised; any other cover lets it show.
TEST_F(CanvasRendererShortcutTest, OnlyAWholeOpaqueCoverHidesWhatIsUnderIt) {
    struct Case {
        const char* what;
        Rect cover;
        float groupAlpha;
        bool masked;  // the cover sits in a 100 x 100 mask
        bool hides;
    };
    const Case cases[] = {
        {"whole screen, opaque", {0, 0, 320, 180}, 1.0f, false, true},
        {"larger than the screen", {-10, -10, 340, 200}, 1.0f, false, true},
        {"half transparent", {0, 0, 320, 180}, 0.5f, false, false},
        {"a pixel short of the screen", {1, 0, 319, 180}, 1.0f, false, false},
        {"clipped to a mask", {0, 0, 320, 180}, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        testing::UiTestScene local;
        Canvas::SetScreenSize({320, 180});
        const std::unique_ptr<Sprite> art = SvgSprite("art.svg", "#ff0000");
        Image& under = ImageAt(*local.canvasNode, "under", {20, 20, 40, 40}, Color::White());
        under.SetSprite(Ref<Sprite>(art.get()));
        Node* parent = local.canvasNode;
        if (c.masked) {
            parent = &testing::UiTestScene::Box(*local.canvasNode, "mask", 150, 0, 100, 100);
            parent->AddComponent<RectMask2D>();
        }
        Image& cover = ImageAt(*parent, "cover", c.cover, {0, 1, 0, 1});
        if (c.groupAlpha < 1.0f) {
            cover.GetNode().AddComponent<CanvasGroup>().SetAlpha(c.groupAlpha);
        }
        // Something above the cover is always drawn.
        ImageAt(*local.canvasNode, "badge", {200, 120, 20, 20}, {1, 1, 1, 1});
        local.Layout();
        renderer->BeginFrame(Color::Black());
        pass.Draw(local.world, *renderer);
        picture = renderer->ReadPixels({0, 0, 320, 180});
        EXPECT_EQ(art->RasterCount(), c.hides ? 0 : 1) << c.what;
        EXPECT_TRUE(NearRgb(At(210, 130), {255, 255, 255, 255})) << c.what << ": the badge above";
        if (!c.hides && !c.masked && c.groupAlpha >= 1.0f) {
            EXPECT_TRUE(NearRgb(At(0, 90), {0, 0, 0, 255})) << c.what << ": the uncovered column";
        }
        if (c.masked) {
            EXPECT_TRUE(NearRgb(At(30, 40), {255, 0, 0, 255})) << c.what;
        }
        if (c.groupAlpha < 1.0f) {
            EXPECT_TRUE(NearRgb(At(30, 40), {128, 128, 0, 255}, 4)) << c.what << ": "
                                                                    << "mixed";
        }
    }
}

// A sliced picture with soft (half transparent) art over a coloured backdrop: the frame blends
// once, as when drawn directly - drawing it into a transparent picture first must not darken it.
TEST_F(CanvasRendererShortcutTest, ASlicedPictureBlendsItsSoftArtOnce) {
    ImageAt(*scene.canvasNode, "backdrop", {0, 0, 320, 180}, {0, 0, 1, 1});
    const std::unique_ptr<Sprite> sprite = FramedSprite({255, 0, 0, 128}, {0, 255, 0, 255});
    Image& image = ImageAt(*scene.canvasNode, "panel", {20, 20, 200, 120}, Color::White());
    image.SetSprite(Ref<Sprite>(sprite.get()));
    image.SetImageType(ImageType::Sliced);
    for (int frame = 0; frame < 2; ++frame) {  // made, then reused
        Draw();
        EXPECT_TRUE(NearRgb(At(25, 80), {128, 0, 127, 255}, 4)) << "frame " << frame;
        EXPECT_TRUE(NearRgb(At(120, 80), {0, 255, 0, 255})) << "frame " << frame;
        EXPECT_TRUE(NearRgb(At(10, 10), {0, 0, 255, 255})) << "frame " << frame;
    }
}

// The slices are baked as copies on whole pixels: at fractional edges and sizes, growing frame
// by frame as a panel scales in, they must tile without a gap (the backdrop showing through) and
// keep the frame and the centre where they belong.
TEST_F(CanvasRendererShortcutTest, ASlicedPictureAtFractionalEdgesLeavesNoGap) {
    ImageAt(*scene.canvasNode, "backdrop", {0, 0, 320, 180}, {0, 0, 1, 1});
    const std::unique_ptr<Sprite> sprite = FramedSprite({255, 0, 0, 255}, {0, 255, 0, 255});
    Image& image =
        ImageAt(*scene.canvasNode, "panel", {20.4f, 20.6f, 200.3f, 120.7f}, Color::White());
    image.SetSprite(Ref<Sprite>(sprite.get()));
    image.SetImageType(ImageType::Sliced);
    for (const float grow : {0.0f, 0.35f, 0.7f, 1.05f}) {
        image.GetNode().SetSizeDelta({200.3f + grow, 120.7f + grow});
        for (int frame = 0; frame < 2; ++frame) {  // baked, then the settled copy
            Draw();
            int gaps = 0;
            for (int y = 24; y < 136; ++y) {
                for (int x = 24; x < 216; ++x) {
                    const Rgba8 p = At(x, y);
                    gaps += (p.b > 200 && p.r < 50 && p.g < 50) ? 1 : 0;
                }
            }
            EXPECT_EQ(gaps, 0) << "grown by " << grow << ", frame " << frame;
            EXPECT_TRUE(NearRgb(At(25, 80), {255, 0, 0, 255})) << "grown by " << grow;
            EXPECT_TRUE(NearRgb(At(120, 80), {0, 255, 0, 255})) << "grown by " << grow;
        }
    }
}

// A box growing in and settling smaller keeps one baked picture for several sizes: whatever that
// picture held beyond the box's own rectangle never shows.
TEST_F(CanvasRendererShortcutTest, ABoxBakedIntoALargerPictureShowsItsOwnRectangleOnly) {
    ImageAt(*scene.canvasNode, "backdrop", {0, 0, 320, 180}, {0, 0, 1, 1});
    // A touch of translucency keeps the art's alpha channel, as a box's soft edges do.
    const std::unique_ptr<Sprite> sprite = FramedSprite({255, 0, 0, 255}, {0, 255, 0, 254});
    Image& image = ImageAt(*scene.canvasNode, "panel", {20, 20, 200, 120}, Color::White());
    image.SetSprite(Ref<Sprite>(sprite.get()));
    image.SetImageType(ImageType::Sliced);
    // Grown (a new picture with room), then smaller within that room, then grown within it.
    for (const float width : {200.0f, 240.0f, 214.0f, 226.0f, 206.0f}) {
        image.GetNode().SetSizeDelta({width, 120});
        Draw();
        const int right = 20 + static_cast<int>(width);
        EXPECT_TRUE(NearRgb(At(right - 3, 80), {255, 0, 0, 255})) << "its frame, at " << width;
        EXPECT_TRUE(NearRgb(At(right + 2, 80), {0, 0, 255, 255})) << "beyond it, at " << width;
        EXPECT_TRUE(NearRgb(At(right - 20, 80), {0, 255, 0, 255})) << "its centre, at " << width;
        EXPECT_TRUE(NearRgb(At(60, 143), {0, 0, 255, 255})) << "below it, at " << width;
    }
}

// Each change to a sliced picture shows on the next frame: nothing stale is copied.
TEST_F(CanvasRendererShortcutTest, ASlicedPictureFollowsEveryChange) {
    const std::unique_ptr<Sprite> blue = FramedSprite({0, 0, 255, 255}, {0, 255, 0, 255});
    const std::unique_ptr<Sprite> red = FramedSprite({255, 0, 0, 255}, {0, 255, 0, 255});
    Image& image = ImageAt(*scene.canvasNode, "panel", {20, 20, 200, 120}, Color::White());
    image.SetSprite(Ref<Sprite>(blue.get()));
    image.SetImageType(ImageType::Sliced);
    Draw();
    ASSERT_TRUE(NearRgb(At(25, 80), {0, 0, 255, 255}));

    struct Step {
        const char* what;
        std::function<void()> change;
        int x, y;
        Rgba8 expected;
    };
    const Step steps[] = {
        {"tinted",
         [&] {
             image.SetColor({1, 1, 1, 0.5f});
         },
         25,
         80,
         {0, 0, 128, 255}},
        {"opaque again", [&] { image.SetColor(Color::White()); }, 25, 80, {0, 0, 255, 255}},
        {"another sprite",
         [&] { image.SetSprite(Ref<Sprite>(red.get())); },
         25,
         80,
         {255, 0, 0, 255}},
        {"moved right",
         [&] {
             image.GetNode().SetAnchoredPosition({80, -20});
         },
         25,
         80,
         {0, 0, 0, 255}},
        {"moved right, frame", [] {}, 85, 80, {255, 0, 0, 255}},
        {"hidden", [&] { image.SetEnabled(false); }, 85, 80, {0, 0, 0, 255}},
        {"shown", [&] { image.SetEnabled(true); }, 85, 80, {255, 0, 0, 255}},
    };
    for (const Step& step : steps) {
        step.change();
        Draw();
        EXPECT_TRUE(NearRgb(At(step.x, step.y), step.expected)) << step.what;
    }
}

}  // namespace
}  // namespace engine
