#include "engine/ui/ControlLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

std::unique_ptr<Sprite> SvgSprite(const std::string& face, const std::string& rim) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
        "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"" +
        rim +
        "\"/>"
        "<rect x=\"20\" y=\"20\" width=\"160\" height=\"60\" fill=\"" +
        face + "\"/></svg>";
    return std::make_unique<Sprite>("button", std::vector<uint8_t>(svg.begin(), svg.end()));
}

float Luminance(Rgba8 p) {
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}
int Chroma(Rgba8 p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
}

// A button on a pale screen: a 200 x 100 picture of a rim around a face at (140, 80), with a
// small dark label in its middle, drawn by the same pass the game uses.
struct ButtonScreen {
    explicit ButtonScreen(const std::string& face, const std::string& rim)
        : renderer(Renderer::CreateHeadless(kWidth, kHeight)), sprite(SvgSprite(face, rim)) {
        Canvas::SetScreenSize({kWidth, kHeight});
        Node& node = testing::UiTestScene::Box(*scene.canvasNode, "Button", 140, 80, 200, 100);
        image = &node.AddComponent<Image>();
        image->SetSprite(Ref<Sprite>(sprite.get()));
        button = &node.AddComponent<Button>();
        Node& label = testing::UiTestScene::Panel(node, "Label", 90, 45, 20, 10);
        label.GetComponent<Graphic>()->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
        label.GetComponent<Graphic>()->SetRaycastTarget(false);
        scene.Layout();
    }
    ~ButtonScreen() { Canvas::SetScreenSize({1920, 1080}); }

    ImageData Draw() {
        scene.Layout();
        renderer->BeginFrame(Color{0.95f, 0.95f, 0.9f, 1.0f});
        pass.SetHovered(events.HoveredControl());
        pass.Draw(scene.world, *renderer);
        renderer->EndFrame();
        return renderer->ReadPixels({0, 0, kWidth, kHeight});
    }

    testing::UiTestScene scene;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Sprite> sprite;
    EventSystem events{scene.world};
    CanvasRenderer pass;
    Image* image = nullptr;
    Button* button = nullptr;
};

struct PressCase {
    const char* name;
    const char* face;
    const char* rim;
};

// Held down, a control darkens in its own colours: every part of it (the face and the rim) is
// darker than before and at least as colourful, where a grey dimming loses colour as it darkens.
TEST(ControlLook, PressedDarkensInTheControlsOwnColours) {
    const PressCase cases[] = {
        {"teal", "#3f8f8a", "#3f7272"},
        {"coral", "#ee7b62", "#c8553d"},
        {"cream face, tan rim", "#fff6e9", "#d9a878"},
        {"white face, teal rim", "#ffffff", "#3f8f8a"},
    };
    for (const PressCase& c : cases) {
        ButtonScreen screen(c.face, c.rim);
        const ImageData normal = screen.Draw();
        screen.events.PointerDown({240, 130});
        ASSERT_TRUE(screen.button->IsPressed()) << c.name;
        const ImageData pressed = screen.Draw();
        for (const Vector2 at : {Vector2{240, 110}, Vector2{150, 130}}) {  // face, rim
            const Rgba8 before = normal.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
            const Rgba8 after = pressed.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_LT(Luminance(after), Luminance(before) - 10.0f)
                << c.name << " at " << at.x << ", " << at.y << ": " << before << " -> " << after;
            EXPECT_GE(Chroma(after), Chroma(before))
                << c.name << " at " << at.x << ", " << at.y << ": " << before << " -> " << after;
        }
        screen.events.PointerUp({240, 130});
        screen.events.PointerMove({20, 20});
        EXPECT_EQ(testing_support::MaxDifference(screen.Draw(), normal), 0) << c.name;
    }
}

// Under the pointer a control lifts: it is drawn larger about its centre, its label with it, and
// the pointer leaving puts every pixel back. A control that cannot be used does not respond.
TEST(ControlLook, HoverLiftsTheControlAndItsLabel) {
    ButtonScreen screen("#3f8f8a", "#3f7272");
    const ImageData normal = screen.Draw();
    const Rgba8 background = normal.Pixel(138, 130);
    const Rgba8 labelBefore = normal.Pixel(229, 130);  // just left of the label

    screen.events.PointerMove({240, 130});
    EXPECT_EQ(screen.events.HoveredControl(), screen.button);
    EXPECT_TRUE(screen.button->IsHovered());
    const ImageData hovered = screen.Draw();
    EXPECT_FALSE(testing_support::Near(hovered.Pixel(138, 130), background, 8))
        << "the rim should reach past the control's left edge";
    EXPECT_FALSE(testing_support::Near(hovered.Pixel(229, 130), labelBefore, 8))
        << "the label should grow with its control";

    screen.events.PointerMove({20, 20});
    EXPECT_EQ(screen.events.HoveredControl(), nullptr);
    EXPECT_FALSE(screen.button->IsHovered());
    const ImageData left = screen.Draw();
    EXPECT_EQ(testing_support::MaxDifference(left, normal), 0);

    screen.button->SetInteractable(false);
    const ImageData disabled = screen.Draw();
    screen.events.PointerMove({240, 130});
    EXPECT_EQ(screen.events.HoveredControl(), nullptr);
    EXPECT_EQ(testing_support::MaxDifference(screen.Draw(), disabled), 0);

    // With the effect switched off, a hovered control stays as it is.
    screen.button->SetInteractable(true);
    UiEffects::Shared().hoverLift = false;
    screen.events.PointerMove({240, 131});
    const ImageData still = screen.Draw();
    UiEffects::Shared().hoverLift = true;
    EXPECT_EQ(screen.events.HoveredControl(), screen.button);
    EXPECT_EQ(testing_support::MaxDifference(still, normal), 0);
}

}  // namespace
}  // namespace engine
