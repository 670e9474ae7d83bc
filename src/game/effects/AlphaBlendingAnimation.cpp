#include "game/effects/AlphaBlendingAnimation.h"

#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"

namespace Vendra::KinQuest::Effects {

engine::Image* AlphaBlendingAnimation::Image() {
    if (!m_Image) {
        m_Image = GetComponent<engine::Image>();
    }
    return m_Image.Get();
}

void AlphaBlendingAnimation::SetSources(std::vector<engine::Ref<engine::SpriteAsset>> sources,
                                        float blendDuration, int currentTexture) {
    m_Sources = std::move(sources);
    m_BlendDuration = blendDuration;
    m_CurrentTexture = currentTexture;
}

void AlphaBlendingAnimation::PutSource(const char* slot, int index) {
    engine::SpriteAsset* asset = m_Sources[static_cast<size_t>(index)].Get();
    m_material->SetSprite(slot, asset ? engine::Ref<engine::Sprite>(&asset->GetSprite()) : nullptr);
}

void AlphaBlendingAnimation::Start() {
    engine::Image* image = Image();
    if (!image) {
        engine::Log::Warning("AlphaBlendingAnimation: no image on '" + GetNode().GetName() + "'");
        return;
    }
    if (const engine::Material* shared = image->GetMaterial()) {
        m_material = shared->Clone();
    } else {
        engine::Log::Warning("AlphaBlendingAnimation: the image on '" + GetNode().GetName() +
                             "' has no material; using a plain blend");
        m_material = std::make_shared<engine::Material>("Blend", engine::MaterialEffect::Blend);
    }
    image->SetMaterial(m_material);
    if (m_Sources.empty()) {
        engine::Log::Warning("AlphaBlendingAnimation: no pictures to cycle on '" +
                             GetNode().GetName() + "'");
        return;
    }
    const int count = static_cast<int>(m_Sources.size());
    if (m_CurrentTexture < 0 || m_CurrentTexture >= count) {
        engine::Log::Warning("AlphaBlendingAnimation: starting picture " +
                             std::to_string(m_CurrentTexture) + " is outside the list of " +
                             std::to_string(count) + "; wrapped into it");
        m_CurrentTexture = ((m_CurrentTexture % count) + count) % count;
    }
    PutSource("_FromTex", m_CurrentTexture);
    BlendNext(false);
}

void AlphaBlendingAnimation::BlendNext(bool inverse) {
    m_TweenSeq.Kill();
    engine::World* world = GetWorld();
    if (!world || !m_material || m_Sources.empty()) {
        return;
    }
    const int next = (m_CurrentTexture + 1) % static_cast<int>(m_Sources.size());
    PutSource(inverse ? "_FromTex" : "_TargetTex", next);

    m_blend = inverse ? 1.0f : 0.0f;
    m_material->SetFloat("_blend", m_blend);
    const engine::Ref<AlphaBlendingAnimation> self = this;
    m_TweenSeq = world->Tweens().CreateSequence();
    m_TweenSeq.SetLink(self)
        .Append(engine::Tween::To<float>(
                    self, [self] { return self->m_blend; },
                    [self](const float& value) {
                        self->m_blend = value;
                        self->m_material->SetFloat("_blend", value);
                    },
                    inverse ? 0.0f : 1.0f, m_BlendDuration)
                    .SetEase(engine::Ease::Linear))
        .OnComplete(engine::Bind(this, &AlphaBlendingAnimation::OnBlendDone, next, inverse));
}

void AlphaBlendingAnimation::OnBlendDone(int next, bool inverse) {
    m_CurrentTexture = next;
    BlendNext(!inverse);
}

void AlphaBlendingAnimation::OnDestroy() {
    m_TweenSeq.Kill();
}

void AlphaBlendingAnimation::RegisterType(engine::TypeBuilder<AlphaBlendingAnimation>& type) {
    type.Field("m_Sources", &AlphaBlendingAnimation::m_Sources)
        .Field("m_BlendDuration", &AlphaBlendingAnimation::m_BlendDuration)
        .Field("m_CurrentTexture", &AlphaBlendingAnimation::m_CurrentTexture)
        .Method("BlendNext", &AlphaBlendingAnimation::BlendNext);
}

KQ_REGISTER_COMPONENT(AlphaBlendingAnimation);

}  // namespace Vendra::KinQuest::Effects
