// Frames that redraw only their damage must leave the screen exactly as a frame drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScene.h"
#include "fixtures/CanvasRendererFixture.h"

namespace engine {
namespace {

class CanvasRendererDamageTest : public testing::CanvasRendererFixture {
protected:
    // The same frame drawn whole over it, by a draw pass of its own (the UI system's keeps its
    // last frame).
    ImageData DrawnWhole() {
        renderer->BeginFrame(Color::Black());
        CanvasRenderer whole;
        whole.Draw(scene.world, *renderer);
        renderer->EndFrame();
        return renderer->ReadPixels({0, 0, kWidth, kHeight});
    }
    // The first pixel where the two pictures differ, or empty.
    static std::string FirstDifference(const ImageData& a, const ImageData& b) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba8 p = a.Pixel(x, y);
                const Rgba8 q = b.Pixel(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b) {
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return {};
    }
};

TEST_F(CanvasRendererDamageTest, FramesThatRedrawTheirDamageMatchFramesDrawnWhole) {
    Image& back = ImageAt(*scene.canvasNode, "back", {0, 0, 320, 180}, {0.2f, 0.2f, 0.3f, 1});
    (void)back;
    Image& red = ImageAt(*scene.canvasNode, "red", {20, 20, 80, 50}, {1, 0, 0, 1});
    Node& groupNode = testing::UiTestScene::Box(*scene.canvasNode, "group", 60, 40, 200, 100);
    CanvasGroup& group = groupNode.AddComponent<CanvasGroup>();
    groupNode.AddComponent<RectMask2D>();
    Image& green = ImageAt(groupNode, "green", {-20, 10, 120, 60}, {0, 1, 0, 0.7f});
    Node& labelNode = testing::UiTestScene::Box(groupNode, "label", 10, 50, 180, 40);
    Text& label = labelNode.AddComponent<Text>();
    label.SetFontSize(24);
    label.SetText("Hello");
    Image& overlay = ImageAt(*scene.canvasNode, "overlay", {200, 0, 120, 90}, Color::White());
    auto blur = std::make_shared<Material>("blur", MaterialEffect::Blur);
    blur->SetFloat("_Size", 1.0f);
    overlay.SetMaterial(blur);

    UiSystem ui(scene.world, renderer.get());
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first frame", [] {}},
        {"moved",
         [&] {
             red.GetNode().SetAnchoredPosition({150, -30});
         }},
        {"moved under the blur",
         [&] {
             red.GetNode().SetAnchoredPosition({230, -60});
         }},
        {"faded group", [&] { group.SetAlpha(0.4f); }},
        {"recoloured",
         [&] {
             green.SetColor({0, 0, 1, 1});
         }},
        {"text revealed further", [&] { label.SetText("Hello there"); }},
        {"hidden", [&] { green.GetNode().SetActive(false); }},
        {"drawn first", [&] { red.GetNode().SetAsFirstSibling(); }},
        {"blur stronger", [&] { blur->SetFloat("_Size", 3.0f); }},
        {"clip moved",
         [&] {
             groupNode.SetAnchoredPosition({30, -20});
         }},
    };
    for (const auto& [name, change] : steps) {
        change();
        const uint64_t before = ui.FramesDrawn();
        scene.world.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(ui.FramesDrawn(), before + 1) << name << ": a change is drawn";
        const ImageData redrawn = renderer->ReadPixels({0, 0, kWidth, kHeight});
        EXPECT_EQ(FirstDifference(redrawn, DrawnWhole()), "") << name;
    }
    const Renderer::FrameCounts counts = renderer->Counts();
    EXPECT_EQ(counts.fullRedraws, 1u + steps.size()) << "only the first frame and the references";

    // A still screen draws nothing.
    const uint64_t drawn = ui.FramesDrawn();
    scene.world.MarkDirty();
    scene.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ui.FramesDrawn(), drawn);
    EXPECT_EQ(renderer->Counts().presented, counts.presented);
}

}  // namespace
}  // namespace engine
