#include "game/scenes/PlayScreenUI.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/ScenePhase.h"

namespace Vendra::UI::Scenes {

float PlayScreenUI::AspectRatioOf(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return 1.0f;
    }
    const float ratio = width / height;
    return std::max(ratio, 1.0f / ratio);
}

float PlayScreenUI::AspectRatio() const {
    if (const auto& device = GetServices().platform.device) {
        return AspectRatioOf(static_cast<float>(device->ScreenWidth()),
                             static_cast<float>(device->ScreenHeight()));
    }
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    return AspectRatioOf(screen.x, screen.y);
}

bool PlayScreenUI::UsesWideFrame(float aspectRatio) {
    return std::fabs(aspectRatio - kWideRatio) < kWideTolerance;
}

void PlayScreenUI::Start() {
    if (m_frameRef) {
        m_frameRef->SetSprite(UsesWideFrame(AspectRatio()) ? m_16x9frame : m_blankFrame);
    }
    for (const auto& icon : m_RegularIcons) {
        if (icon) {
            icon->GetNode().SetActive(true);
        }
    }
    m_levelController = GetComponentInParent<LevelController>();
}

void PlayScreenUI::Update() {
    const LevelController* controller = m_levelController.Get();
    const ScenePhase* phase = controller ? controller->CurrentPhase.Get() : nullptr;
    if (!phase) {
        return;
    }
    const bool first = phase->IsFirst();
    if (BackButton) {
        BackButton->GetNode().SetActive(phase->IsIntro || !first);
    }
    const bool leavesLevel = phase->IsIntro && first;
    if (HomeImage) {
        HomeImage->SetEnabled(leavesLevel);
    }
    if (BackImage) {
        BackImage->SetEnabled(!leavesLevel);
    }
}

void PlayScreenUI::RegisterType(engine::TypeBuilder<PlayScreenUI>& type) {
    type.Field("NextButton", &PlayScreenUI::NextButton)
        .Field("BackButton", &PlayScreenUI::BackButton)
        .Field("SettingsButton", &PlayScreenUI::SettingsButton)
        .Field("BackImage", &PlayScreenUI::BackImage)
        .Field("HomeImage", &PlayScreenUI::HomeImage)
        .Field("m_16x9frame", &PlayScreenUI::m_16x9frame)
        .Field("m_blankFrame", &PlayScreenUI::m_blankFrame)
        .Field("m_frameRef", &PlayScreenUI::m_frameRef)
        .Field("m_RegularIcons", &PlayScreenUI::m_RegularIcons);
}

KQ_REGISTER_COMPONENT(PlayScreenUI);

}  // namespace Vendra::UI::Scenes
