#include "game/effects/PointerParallax.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/ui/PointerInput.h"

namespace Vendra::KinQuest::Effects {
namespace {

constexpr float kRestDistance = 0.05f;  // canvas units: closer than this, the layer has arrived

}  // namespace

engine::Vector2 PointerParallax::TargetFor(engine::Vector2 devicePoint,
                                           engine::Vector2 screen) const {
    if (m_reducedMotion || screen.x <= 0.0f || screen.y <= 0.0f || !std::isfinite(devicePoint.x) ||
        !std::isfinite(devicePoint.y)) {
        return m_BasePos;
    }
    const float x = std::clamp(devicePoint.x / screen.x * 2.0f - 1.0f, -1.0f, 1.0f);
    const float y = std::clamp(1.0f - devicePoint.y / screen.y * 2.0f, -1.0f, 1.0f);
    return {m_BasePos.x + x * m_MaxTranslationX, m_BasePos.y + y * m_MaxTranslationY};
}

void PointerParallax::OnEnable() {
    const auto& prefs = GetServices().platform.prefs;
    m_reducedMotion = prefs && prefs->GetString("ReducedMotion", "false") == "true";
    if (m_reducedMotion && m_started) {
        GetNode().SetAnchoredPosition(m_BasePos);
    }
}

void PointerParallax::Start() {
    m_BasePos = GetNode().AnchoredPosition();
    m_started = true;
}

void PointerParallax::Update() {
    const engine::World* world = GetWorld();
    const auto& device = GetServices().platform.device;
    const std::optional<engine::Vector2> pointer = UI::PointerInput::Position();
    if (!world || !m_started) {
        return;
    }
    const engine::Vector2 screen = device
                                       ? engine::Vector2{static_cast<float>(device->ScreenWidth()),
                                                         static_cast<float>(device->ScreenHeight())}
                                       : engine::Vector2{0.0f, 0.0f};
    const engine::Vector2 target = pointer ? TargetFor(*pointer, screen) : m_BasePos;
    const engine::Vector2 now = GetNode().AnchoredPosition();
    const engine::Vector2 gap = target - now;
    if (std::abs(gap.x) < kRestDistance && std::abs(gap.y) < kRestDistance) {
        if (gap.x != 0.0f || gap.y != 0.0f) {
            GetNode().SetAnchoredPosition(target);
        }
        return;
    }
    const float delta = world->GetTime().deltaTime;
    const float share = std::isfinite(delta) ? std::clamp(delta * kFollowRate, 0.0f, 1.0f) : 0.0f;
    GetNode().SetAnchoredPosition(now + gap * share);
}

void PointerParallax::RegisterType(engine::TypeBuilder<PointerParallax>& type) {
    type.Field("m_MaxTranslationX", &PointerParallax::m_MaxTranslationX)
        .Field("m_MaxTranslationY", &PointerParallax::m_MaxTranslationY);
}

KQ_REGISTER_COMPONENT(PointerParallax);

}  // namespace Vendra::KinQuest::Effects
