#include "game/effects/GyroscopeParallaxTransform.h"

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

void GyroscopeParallaxTransform::Start() {
    m_BasePos = GetNode().LocalPosition();
}

void GyroscopeParallaxTransform::Update() {
    engine::World* world = GetWorld();
    const std::optional<engine::Vector2> tilt = DeviceTilt::Read(GetServices().platform);
    if (!world || !tilt || engine::Motion::Reduced()) {
        return;
    }
    m_TweenSequence.Kill();
    const engine::Vector3 goal{m_BasePos.x + tilt->x * m_MaxTranslationX,
                               m_BasePos.y + tilt->y * m_MaxTranslationY, m_BasePos.z};
    const engine::Ref<engine::Node> node = &GetNode();
    m_TweenSequence = world->Tweens().CreateSequence();
    m_TweenSequence.SetLink(this).Append(engine::Tween::To<engine::Vector3>(
        node, [node] { return node->LocalPosition(); },
        [node](const engine::Vector3& v) { node->SetLocalPosition(v); }, goal, kMoveSeconds));
}

void GyroscopeParallaxTransform::OnDestroy() {
    m_TweenSequence.Kill();
}

void GyroscopeParallaxTransform::RegisterType(
    engine::TypeBuilder<GyroscopeParallaxTransform>& type) {
    type.Field("m_MaxTranslationX", &GyroscopeParallaxTransform::m_MaxTranslationX)
        .Field("m_MaxTranslationY", &GyroscopeParallaxTransform::m_MaxTranslationY)
        .Method("SetMaxTranslationX", &GyroscopeParallaxTransform::SetMaxTranslationX)
        .Method("SetMaxTranslationY", &GyroscopeParallaxTransform::SetMaxTranslationY);
}

KQ_REGISTER_COMPONENT(GyroscopeParallaxTransform);

}  // namespace Vendra::KinQuest::Effects
