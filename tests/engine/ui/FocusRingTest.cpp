#include "engine/ui/FocusRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr Rgba8 kScreen{240, 240, 230, 255};

std::unique_ptr<Sprite> SvgSprite(int w, int h, int radius) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                            std::to_string(w) + "\" height=\"" + std::to_string(h) +
                            "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) +
                            "\" height=\"" + std::to_string(h) + "\" rx=\"" +
                            std::to_string(radius) + "\" fill=\"#3f8f8a\"/></svg>";
    return std::make_unique<Sprite>("control", std::vector<uint8_t>(svg.begin(), svg.end()));
}

bool IsRing(Rgba8 p) {
    return testing_support::Near(p, {255, 194, 8, 255}, 30);
}
bool IsScreen(Rgba8 p) {
    return testing_support::Near(p, kScreen, 6);
}

struct RingCase {
    const char* name;
    Vector2 pictureSize;  // the sprite's own size
    int radius;           // its corner radius
    Vector2 boxSize;      // the control's rectangle
    bool preserveAspect;
    Rect picture;  // where the picture is drawn (device pixels)
};

// The ring lies on the control's own shape: against the edge of the picture drawn (not the
// wider box a picture kept in proportion sits in), round where the picture is round, two-toned,
// and it leaves the control's own pixels alone.
TEST(FocusRing, FollowsTheShapeOfTheFocusedControl) {
    const RingCase cases[] = {
        {"round icon", {100, 100}, 50, {100, 100}, false, {190, 85, 100, 100}},
        {"rounded button", {200, 100}, 30, {200, 100}, false, {140, 85, 200, 100}},
        // Kept in proportion, the picture sits at the box's pivot corner (its left here).
        {"round icon kept in proportion in a wide box",
         {100, 100},
         50,
         {240, 100},
         true,
         {120, 85, 100, 100}},
        {"square tile", {160, 100}, 0, {160, 100}, false, {160, 85, 160, 100}},
    };
    for (const RingCase& c : cases) {
        Canvas::SetScreenSize({kWidth, kHeight});
        std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        testing::UiTestScene scene;
        const std::unique_ptr<Sprite> sprite = SvgSprite(
            static_cast<int>(c.pictureSize.x), static_cast<int>(c.pictureSize.y), c.radius);
        Node& node = testing::UiTestScene::Box(
            *scene.canvasNode, "Control", (kWidth - c.boxSize.x) / 2, 85, c.boxSize.x, c.boxSize.y);
        auto& image = node.AddComponent<Image>();
        image.SetSprite(Ref<Sprite>(sprite.get()));
        image.SetPreserveAspect(c.preserveAspect);
        auto& button = node.AddComponent<Button>();
        scene.Layout();
        CanvasRenderer pass;
        renderer->BeginFrame(Color{kScreen.r / 255.0f, kScreen.g / 255.0f, kScreen.b / 255.0f, 1});
        pass.Draw(scene.world, *renderer, &button);
        renderer->EndFrame();
        const ImageData drawn = renderer->ReadPixels({0, 0, kWidth, kHeight});
        const auto at = [&](float x, float y) {
            return drawn.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        };
        const Rect& p = c.picture;
        const float midX = p.x + p.width / 2;
        const float midY = p.y + p.height / 2;
        // Against every side: the band right outside the edge, the dark outline beyond it.
        const struct {
            Vector2 point;
            Vector2 out;
        } sides[] = {{{p.x, midY}, {-1, 0}},
                     {{p.XMax(), midY}, {1, 0}},
                     {{midX, p.y}, {0, -1}},
                     {{midX, p.YMax()}, {0, 1}}};
        // Pixel centres 1.5 pixels out of the edge: in the band; 3.5 or 4.5 out: in the outline
        // (rasterisers differ by half a pixel on where an edge falls).
        for (const auto& side : sides) {
            const Vector2 band = side.point + side.out * 1.5f;
            EXPECT_TRUE(IsRing(at(band.x, band.y)))
                << c.name << ": no band right outside " << side.point.x << ", " << side.point.y;
            const Vector2 outline = side.point + side.out * 3.5f;
            const Vector2 further = side.point + side.out * 4.5f;
            const auto darkness = [](Rgba8 p) { return p.r + p.g + p.b; };
            EXPECT_LT(
                std::min(darkness(at(outline.x, outline.y)), darkness(at(further.x, further.y))),
                200)
                << c.name << ": no dark outline at " << outline.x << ", " << outline.y;
            const Vector2 inside = side.point - side.out * 3.0f;
            EXPECT_TRUE(testing_support::Near(at(inside.x, inside.y), {63, 143, 138, 255}, 8))
                << c.name << ": the ring covers the control at " << inside.x << ", " << inside.y;
        }
        // The corners follow the radius: round corners leave the box's corner bare, with the
        // band on the arc; a square corner has the band at the corner itself.
        const float r = static_cast<float>(c.radius) * p.width / c.pictureSize.x;
        const float d = std::sqrt(0.5f);
        const Vector2 arc{p.x + r - (r + 1.5f) * d, p.y + r - (r + 1.5f) * d};
        EXPECT_TRUE(IsRing(at(arc.x, arc.y))) << c.name << ": no band on the corner's arc";
        if (c.radius > 10) {
            EXPECT_TRUE(IsScreen(at(p.x - 1, p.y - 1))) << c.name << ": a square corner";
        }
        if (c.boxSize.x > p.width) {
            const float boxRight = (kWidth + c.boxSize.x) / 2;
            EXPECT_TRUE(IsScreen(at(boxRight - 1.5f, midY)) && IsScreen(at(boxRight + 1.5f, midY)))
                << c.name << ": the ring goes round the box, not the picture";
        }
    }
    Canvas::SetScreenSize({1920, 1080});
}

}  // namespace
}  // namespace engine
