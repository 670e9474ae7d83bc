#include "engine/ui/CanvasRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PixelChecks.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScene.h"
#include "fixtures/CanvasRendererFixture.h"

namespace engine {
namespace {

constexpr Rgba8 kBackground{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

using testing::NearRgb;

class CanvasRendererTest : public testing::CanvasRendererFixture {};

TEST_F(CanvasRendererTest, DrawsGraphicsWhereTheirRectanglesAreInHierarchyOrder) {
    ImageAt(*scene.canvasNode, "red", {20, 20, 100, 60}, {1, 0, 0, 1});
    ImageAt(*scene.canvasNode, "green", {70, 40, 100, 60}, {0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(NearRgb(At(30, 30), kRed));
    EXPECT_TRUE(NearRgb(At(100, 50), kGreen)) << "the later sibling is drawn on top";
    EXPECT_TRUE(NearRgb(At(160, 95), kGreen));
    EXPECT_TRUE(NearRgb(At(10, 10), kBackground));
    EXPECT_TRUE(NearRgb(At(175, 50), kBackground));
}

TEST_F(CanvasRendererTest, HiddenGraphicsAndTransparentSpansLeaveTheBackground) {
    Image& disabled = ImageAt(*scene.canvasNode, "disabled", {0, 0, 50, 50}, {1, 0, 0, 1});
    disabled.SetEnabled(false);
    ImageAt(*scene.canvasNode, "inactive", {60, 0, 50, 50}, {1, 0, 0, 1})
        .GetNode()
        .SetActive(false);
    ImageAt(*scene.canvasNode, "clear", {120, 0, 50, 50}, Color::Clear());
    Image& grouped = ImageAt(*scene.canvasNode, "grouped", {180, 0, 50, 50}, {1, 0, 0, 1});
    grouped.GetNode().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(NearRgb(At(25, 25), kBackground));
    EXPECT_TRUE(NearRgb(At(85, 25), kBackground));
    EXPECT_TRUE(NearRgb(At(145, 25), kBackground));
    EXPECT_TRUE(NearRgb(At(205, 25), {128, 0, 0, 255}, 4)) << "half the group's alpha";
}

TEST_F(CanvasRendererTest, ClippedContentStaysInsideItsMask) {
    Node& mask = testing::UiTestScene::Box(*scene.canvasNode, "mask", 50, 50, 100, 50);
    mask.AddComponent<RectMask2D>();
    ImageAt(mask, "wide", {-40, -20, 300, 200}, {1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(NearRgb(At(51, 51), kRed));
    EXPECT_TRUE(NearRgb(At(148, 98), kRed));
    EXPECT_TRUE(NearRgb(At(45, 75), kBackground));
    EXPECT_TRUE(NearRgb(At(155, 75), kBackground));
    EXPECT_TRUE(NearRgb(At(100, 45), kBackground));
    EXPECT_TRUE(NearRgb(At(100, 105), kBackground));
}

TEST_F(CanvasRendererTest, ASlicedImageKeepsItsCornersAndStretchesItsCentre) {
    const std::unique_ptr<Sprite> sprite = FramedSprite(kBlue, kGreen);
    Image& image = ImageAt(*scene.canvasNode, "sliced", {20, 20, 200, 120}, Color::White());
    image.SetSprite(Ref<Sprite>(sprite.get()));
    image.SetImageType(ImageType::Sliced);
    Draw();
    EXPECT_TRUE(NearRgb(At(25, 25), kBlue));    // top-left corner
    EXPECT_TRUE(NearRgb(At(25, 80), kBlue));    // left edge, stretched down
    EXPECT_TRUE(NearRgb(At(120, 25), kBlue));   // top edge, stretched across
    EXPECT_TRUE(NearRgb(At(214, 134), kBlue));  // bottom-right corner
    EXPECT_TRUE(NearRgb(At(31, 31), kGreen)) << "the frame stays 10 pixels wide";
    EXPECT_TRUE(NearRgb(At(120, 80), kGreen));
    EXPECT_TRUE(NearRgb(At(208, 128), kGreen));

    image.SetImageType(ImageType::Simple);
    Draw();
    EXPECT_TRUE(NearRgb(At(31, 31), kBlue)) << "drawn simple, the frame stretches too";
}

TEST_F(CanvasRendererTest, PressedButtonsAreDarkerAndTheFocusRingShows) {
    Image& image = ImageAt(*scene.canvasNode, "button", {100, 60, 100, 50}, Color::White());
    Button& button = image.GetNode().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    EventSystem events(scene.world);
    Draw();
    EXPECT_TRUE(NearRgb(At(150, 85), {255, 255, 255, 255}));
    events.PointerDown({150, 85});
    Draw();
    EXPECT_TRUE(NearRgb(At(150, 85), {230, 230, 230, 255}, 2)) << "white has no hue to deepen";
    events.PointerUp({150, 85});

    events.KeyPressed(NavigationKey::Next);
    Draw(events.Navigator().Focused());
    const Rgba8 ring = At(98, 85);
    EXPECT_TRUE(NearRgb(ring, {255, 194, 8, 255}, 2)) << "a ring just outside the button";
    EXPECT_TRUE(NearRgb(At(90, 85), kBackground));
}

TEST_F(CanvasRendererTest, TextDrawsItsGlyphsInItsColour) {
    Node& node = testing::UiTestScene::Box(*scene.canvasNode, "label", 10, 10, 300, 60);
    Text& text = node.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetColor({1, 0, 0, 1});
    text.SetText("HHHH <color=#00000000>HHHH</color>");
    Draw();
    int red = 0;
    int hiddenInk = 0;
    // The left edge of the first hidden H, in device pixels.
    const Vector2 fifth = text.GetMesh().Vertices()[4 * 6].position;
    const float split = CanvasSpace::LocalToDevice(node)->Apply(fifth).x;
    for (int y = 10; y < 70; ++y) {
        for (int x = 10; x < 310; ++x) {
            const Rgba8 p = At(x, y);
            if (p.r > 128 && p.g < 60) {
                (static_cast<float>(x) < split ? red : hiddenInk) += 1;
            }
        }
    }
    EXPECT_GT(split, 100);
    EXPECT_GT(red, 200) << "the visible word has red ink";
    EXPECT_EQ(hiddenInk, 0) << "the transparent span leaves the background";
}

TEST_F(CanvasRendererTest, ABlurMaterialSoftensWhatLiesBehindIt) {
    ImageAt(*scene.canvasNode, "left", {0, 0, 160, 180}, {1, 1, 1, 1});
    Image& overlay = ImageAt(*scene.canvasNode, "overlay", {0, 0, 320, 180}, Color::White());
    auto blur = std::make_shared<Material>("blur", MaterialEffect::Blur);
    overlay.SetMaterial(blur);
    Draw();
    EXPECT_TRUE(NearRgb(At(158, 90), {255, 255, 255, 255})) << "neutral blur changes nothing";
    EXPECT_TRUE(NearRgb(At(162, 90), kBackground));

    blur->SetFloat("_Size", 2.0f);
    Draw();
    const Rgba8 edge = At(162, 90);
    EXPECT_GT(edge.r, 20) << "light spreads across the edge";
    EXPECT_LT(edge.r, 235);
}

TEST_F(CanvasRendererTest, TheUiSystemDrawsOnlyWhenSomethingChanged) {
    Image& image = ImageAt(*scene.canvasNode, "red", {20, 20, 100, 60}, {1, 0, 0, 1});
    auto material = std::make_shared<Material>("plain");
    image.SetMaterial(material);
    UiSystem ui(scene.world, renderer.get());
    scene.world.RunFrame(1.0f / 60.0f);
    const uint64_t first = ui.FramesDrawn();
    EXPECT_EQ(first, 1u);
    scene.world.RunFrame(1.0f / 60.0f);
    scene.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ui.FramesDrawn(), first) << "nothing changed, nothing drawn";

    image.SetColor({0, 1, 0, 1});
    scene.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ui.FramesDrawn(), first + 1);
    EXPECT_TRUE(NearRgb(renderer->ReadPixels({0, 0, 320, 180}).Pixel(30, 30), kGreen));

    material->SetColor("_Color", {1, 1, 1, 0.5f});
    scene.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ui.FramesDrawn(), first + 2) << "a material parameter is a change too";

    ui.SetAutoDraw(false);
    image.SetColor({0, 0, 1, 1});
    scene.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ui.FramesDrawn(), first + 2);
    ui.DrawNow();
    EXPECT_EQ(ui.FramesDrawn(), first + 3);
    EXPECT_FALSE(scene.world.IsDirty());
}

TEST_F(CanvasRendererTest, AnSvgImageIsRasterisedAgainOnlyWhenItIsDrawnLarger) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                            R"(<rect width="20" height="20" fill="#00ff00"/></svg>)";
    auto sprite =
        std::make_unique<Sprite>("green.svg", std::vector<uint8_t>(svg.begin(), svg.end()));
    Node& holder = testing::UiTestScene::Box(*scene.canvasNode, "holder", 10, 10, 40, 40);
    Image& image = ImageAt(holder, "icon", {0, 0, 40, 40}, Color::White());
    image.SetSprite(Ref<Sprite>(sprite.get()));
    Draw();
    EXPECT_EQ(sprite->RasterCount(), 1);
    EXPECT_TRUE(NearRgb(At(30, 30), kGreen));

    // Growing under a scale (a pop-up's tween): the picture is made again for the larger size.
    holder.SetLocalScale({3, 3, 1});
    Draw();
    EXPECT_EQ(sprite->RasterCount(), 2);
    EXPECT_TRUE(NearRgb(At(125, 125), kGreen)) << "drawn over the scaled rectangle";
    Draw();
    holder.SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_EQ(sprite->RasterCount(), 2) << "the same size or smaller reuses the raster";
}

}  // namespace
}  // namespace engine
