#include "game/effects/GyroscopeParallax.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "game/effects/DeviceTilt.h"

namespace Vendra::KinQuest::Effects {

namespace {
constexpr float kMoveSeconds = 0.1f;
}

void GyroscopeParallax::Start() {
    m_BasePos = Rect().AnchoredPosition();
}

void GyroscopeParallax::Update() {
    engine::World* world = GetWorld();
    const std::optional<engine::Vector2> tilt = DeviceTilt::Read(GetServices().platform);
    if (!world || !tilt || engine::Motion::Reduced()) {
        return;
    }
    m_TweenSequence.Kill();
    const engine::Vector2 goal{m_BasePos.x + tilt->x * m_MaxTranslationX,
                               m_BasePos.y + tilt->y * m_MaxTranslationY};
    const engine::Ref<engine::Node> node = &Rect();
    m_TweenSequence = world->Tweens().CreateSequence();
    m_TweenSequence.SetLink(this).Append(engine::Tween::To<engine::Vector2>(
        node, [node] { return node->AnchoredPosition(); },
        [node](const engine::Vector2& v) { node->SetAnchoredPosition(v); }, goal, kMoveSeconds));
}

void GyroscopeParallax::OnDestroy() {
    m_TweenSequence.Kill();
}

void GyroscopeParallax::RegisterType(engine::TypeBuilder<GyroscopeParallax>& type) {
    type.Field("m_MaxTranslationX", &GyroscopeParallax::m_MaxTranslationX)
        .Field("m_MaxTranslationY", &GyroscopeParallax::m_MaxTranslationY)
        .Method("SetMaxTranslationX", &GyroscopeParallax::SetMaxTranslationX)
        .Method("SetMaxTranslationY", &GyroscopeParallax::SetMaxTranslationY);
}

KQ_REGISTER_COMPONENT(GyroscopeParallax);

}  // namespace Vendra::KinQuest::Effects
