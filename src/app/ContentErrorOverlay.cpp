/*
 * Puts a list of content problems on screen as a message in a band along the bottom edge, and
 * takes it away again. The node tree is made once and afterwards only switched on and off, while
 * the message is kept beside it for others to read.
 */
#include "app/ContentErrorOverlay.h"

#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Above the game's canvases, whatever sorting orders its content uses.
constexpr int kSortingOrder = 30000;

}  // namespace

void ContentErrorOverlay::Build() {
    auto root = std::make_unique<engine::Node>("ContentErrors");
    root->AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1920.0f, 1080.0f});
    scaler.SetMatchWidthOrHeight(0.0f);

    // Anchored to both bottom corners, so the band spans the full width and only its height, 400
    // units, is fixed.
    engine::Node& band = root->CreateChild("Band");
    band.SetAnchorMin({0.0f, 0.0f});
    band.SetAnchorMax({1.0f, 0.0f});
    band.SetPivot({0.5f, 0.0f});
    band.SetSizeDelta({0.0f, 400.0f});
    band.SetAnchoredPosition({0.0f, 0.0f});
    auto& shade = band.AddComponent<engine::Image>();
    shade.SetColor({0.16f, 0.05f, 0.07f, 0.88f});
    shade.SetRaycastTarget(false);

    engine::Node& label = band.CreateChild("Problems");
    label.SetAnchorMin({0.0f, 0.0f});
    label.SetAnchorMax({1.0f, 1.0f});
    // The label stretches with the band but stays 80 units narrower and 48 shorter, which leaves a
    // margin for the text.
    label.SetSizeDelta({-80.0f, -48.0f});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(28);
    text.SetColor({1.0f, 0.93f, 0.88f, 1.0f});
    text.SetRaycastTarget(false);
    m_text = &text;
    m_root = &m_world.AddRoot(std::move(root));
}

void ContentErrorOverlay::Show(const std::vector<std::string>& problems) {
    std::string message = "Content error \u2014 the last good version keeps playing:";
    for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
        message += "\n" + problems[i];
    }
    // With eight problems, six are listed and this line reads "... and 2 more".
    if (problems.size() > kShownProblems) {
        message += "\n... and " + std::to_string(problems.size() - kShownProblems) +
                   " more (the log has them all)";
    }
    if (!m_root) {
        Build();
    }
    m_message = message;
    m_text->SetText(message);
    m_root->SetActive(true);
}

void ContentErrorOverlay::Hide() {
    m_message.clear();
    // Hiding before anything was shown must not build the tree.
    if (m_root) {
        m_root->SetActive(false);
    }
}

}  // namespace app
