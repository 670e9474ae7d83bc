// Drawing while pictures are made off the frame: an image whose picture is not there yet draws
// nothing, the UI system draws again once it is ready, a complete draw waits for it, and a
// subtree's pictures can be asked for before they are shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

std::unique_ptr<Sprite> GreenSvg() {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                            R"(<rect width="20" height="20" fill="#00ff00"/></svg>)";
    return std::make_unique<Sprite>("green.svg", std::vector<uint8_t>(svg.begin(), svg.end()));
}

// A plain panel that, when the frame looks up its picture, lets every raster in the making finish:
// a worker that finishes while the frame is being listed, at the one moment a test must hit.
class FinishesRastersWhenListed : public Graphic {
public:
    const Texture* MainTexture(Renderer& renderer, Vector2 drawnPixelSize, int page) override {
        renderer.FlushRasters();
        return Graphic::MainTexture(renderer, drawnPixelSize, page);
    }
};

class CanvasRendererPendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr);
        renderer->SetWaitsForRasters(false);
        Canvas::SetScreenSize({320, 180});
        Node& node = testing::UiTestScene::Box(*scene.canvasNode, "icon", 10, 10, 40, 40);
        image = &node.AddComponent<Image>();
        image->SetSprite(Ref<Sprite>(sprite.get()));
        scene.Layout();
    }
    void TearDown() override { Canvas::SetScreenSize({1920, 1080}); }
    Rgba8 Pixel() { return renderer->ReadPixels({30, 30, 1, 1}).Pixel(0, 0); }
    void Frame() { scene.world.RunFrame(1.0f / 60.0f); }

    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(320, 180);
    testing::UiTestScene scene;
    std::unique_ptr<Sprite> sprite = GreenSvg();
    Image* image = nullptr;
};

TEST_F(CanvasRendererPendingTest, APendingPictureDrawsNothingAndTheFrameAfterItIsReadyShowsIt) {
    UiSystem ui(scene.world, renderer.get());
    Frame();
    EXPECT_EQ(Pixel(), kBlack) << "no flat white box while the picture is being made";
    EXPECT_TRUE(sprite->IsPending());
    const uint64_t drawn = ui.FramesDrawn();
    Frame();
    while (sprite->IsPending() && ui.FramesDrawn() == drawn) {
        // A still screen: nothing else would make a frame. Waiting on the worker, not on a clock.
        renderer->FlushRasters();
        Frame();
    }
    EXPECT_GT(ui.FramesDrawn(), drawn) << "a finished raster makes a frame";
    EXPECT_EQ(Pixel(), kGreen);
    EXPECT_EQ(sprite->RasterCount(), 1);
}

TEST_F(CanvasRendererPendingTest, ARasterFinishedWhileTheFrameIsListedShowsFromTheNextFrame) {
    // Listed after the icon, drawn away from it.
    testing::UiTestScene::Box(*scene.canvasNode, "late", 200, 100, 20, 20)
        .AddComponent<FinishesRastersWhenListed>();
    scene.Layout();
    UiSystem ui(scene.world, renderer.get());
    Frame();
    EXPECT_EQ(Pixel(), kBlack) << "the frame draws the pictures it listed, not one finished since";
    EXPECT_TRUE(sprite->IsPending());
    const uint64_t drawn = ui.FramesDrawn();
    Frame();
    EXPECT_GT(ui.FramesDrawn(), drawn);
    EXPECT_EQ(Pixel(), kGreen);
}

TEST_F(CanvasRendererPendingTest, ACompleteDrawWaitsForItsPicturesWhateverTheSwitch) {
    UiSystem ui(scene.world, renderer.get());
    ui.SetAutoDraw(false);
    ui.DrawComplete();
    EXPECT_EQ(Pixel(), kGreen);
    EXPECT_FALSE(renderer->WaitsForRasters()) << "the switch is left as it was";
}

TEST_F(CanvasRendererPendingTest, PrewarmAsksForHiddenPicturesAtTheSizeTheyWillBeDrawn) {
    UiSystem ui(scene.world, renderer.get());
    ui.SetAutoDraw(false);
    image->GetNode().SetActive(false);
    EXPECT_EQ(ui.Prewarm(*scene.canvasNode), 1);
    EXPECT_TRUE(sprite->IsPending());
    renderer->FlushRasters();
    image->GetNode().SetActive(true);
    ui.DrawNow();
    EXPECT_EQ(Pixel(), kGreen) << "ready on its first frame";
    EXPECT_EQ(sprite->RasterCount(), 1) << "made once, at the size drawn";
    ASSERT_TRUE(sprite->HoldsTextureOf(*renderer));
    EXPECT_EQ(sprite->TextureBytes(), 40u * 40 * 4);
}

}  // namespace
}  // namespace engine
