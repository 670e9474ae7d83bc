#include "app/StartErrorScreen.h"

#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Above every canvas the scenes author.
constexpr int kOnTop = 32000;

void Stretch(engine::Node& node, float margin) {
    node.SetAnchorMin({0.0f, 0.0f});
    node.SetAnchorMax({1.0f, 1.0f});
    node.SetSizeDelta({-2.0f * margin, -2.0f * margin});
    node.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

void StartErrorScreen::Show(engine::World& world, const std::string& message) {
    auto root = std::make_unique<engine::Node>("StartError");
    root->AddComponent<engine::Canvas>().SetSortingOrder(kOnTop);
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1920.0f, 1080.0f});
    scaler.SetMatchWidthOrHeight(0.5f);

    engine::Node& background = root->CreateChild("Background");
    Stretch(background, 0.0f);
    background.AddComponent<engine::Image>().SetColor(engine::Color(0.99f, 0.95f, 0.89f, 1.0f));

    engine::Node& text = root->CreateChild("Message");
    Stretch(text, 120.0f);
    auto& label = text.AddComponent<engine::Text>();
    label.SetFontSize(44);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetColor(engine::Color(0.24f, 0.18f, 0.23f, 1.0f));
    label.SetText(message);
    world.AddRoot(std::move(root));
}

}  // namespace app
