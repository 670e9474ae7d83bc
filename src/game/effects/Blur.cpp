#include "game/effects/Blur.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"

namespace Vendra::KinQuest::Effects {

engine::Image* Blur::ImageRef() {
    if (!m_ImageRef) {
        m_ImageRef = GetComponent<engine::Image>();
    }
    return m_ImageRef.Get();
}

engine::Node& Blur::RectT() {
    return GetNode();
}

void Blur::EnsureMaterial() {
    if (m_BlurMaterial) {
        return;
    }
    engine::Image* image = ImageRef();
    engine::Material* shared = image ? image->GetMaterial() : nullptr;
    if (shared) {
        m_BlurMaterial = shared->Clone();
    } else {
        // Without content's material the overlay still blurs: a fresh blur material of its own.
        engine::Log::Warning("Blur: the overlay's image has no material; using a plain blur");
        m_BlurMaterial = std::make_shared<engine::Material>("Blur", engine::MaterialEffect::Blur);
    }
    if (image) {
        image->SetMaterial(m_BlurMaterial);
    } else {
        engine::Log::Warning("Blur: no image on the overlay's node; nothing will be drawn");
    }
}

void Blur::SetFullStrength(engine::Color color, float bright, float size) {
    m_BlurColor = color;
    m_Bright = bright;
    m_BlureSize = size;
}

void Blur::Start() {
    // Content's full-strength values are meant to lie within the ranges the blur looks right in.
    const float bright = std::isfinite(m_Bright) ? std::clamp(m_Bright, 0.0f, 1.0f) : 0.4f;
    const float size = std::isfinite(m_BlureSize) ? std::clamp(m_BlureSize, 0.0f, 3.0f) : 1.4f;
    if (bright != m_Bright || size != m_BlureSize) {
        engine::Log::Warning("Blur: full-strength brightness or size out of range; held to it");
        m_Bright = bright;
        m_BlureSize = size;
    }
    EnsureMaterial();
    m_BlurMaterial->SetFloat("_Size", 0.0f);
    // A Show that came first (the node was inactive in content) already owns the node's state.
    if (!m_shownBeforeStart) {
        GetNode().SetActive(false);
    }
}

void Blur::Show(float showTime) {
    if (!HasStarted()) {
        m_shownBeforeStart = true;
    }
    m_size = 0.0f;
    m_bright = 0.0f;
    m_color = engine::Color::White();
    GetNode().SetActive(true);
    Animate(showTime, m_BlureSize, m_Bright, m_BlurColor, false);
}

void Blur::Hide(float hideTime) {
    m_size = m_BlureSize;
    m_bright = m_Bright;
    m_color = m_BlurColor;
    Animate(hideTime, 0.0f, 0.0f, engine::Color::White(), true);
}

void Blur::WriteParameters() {
    EnsureMaterial();
    m_BlurMaterial->SetFloat("_Size", m_size);
    m_BlurMaterial->SetFloat("_Bright", m_bright);
    m_BlurMaterial->SetColor("_Color", m_color);
}

void Blur::Animate(float seconds, float size, float bright, engine::Color color,
                   bool deactivateAtEnd) {
    m_tweenSequence.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        engine::Log::Warning("Blur: no world to animate in; jumping to the end values");
        m_size = size;
        m_bright = bright;
        m_color = color;
        WriteParameters();
        if (deactivateAtEnd) {
            GetNode().SetActive(false);
        }
        return;
    }
    const engine::Ref<Blur> self = this;
    m_tweenSequence = world->Tweens().CreateSequence();
    m_tweenSequence.SetLink(self)
        .Insert(0.0f, engine::Tween::To<float>(
                          self, [self] { return self->m_size; },
                          [self](const float& v) { self->m_size = v; }, size, seconds))
        .Insert(0.0f, engine::Tween::To<float>(
                          self, [self] { return self->m_bright; },
                          [self](const float& v) { self->m_bright = v; }, bright, seconds))
        .Insert(0.0f, engine::Tween::To<engine::Color>(
                          self, [self] { return self->m_color; },
                          [self](const engine::Color& v) { self->m_color = v; }, color, seconds))
        .OnUpdate(engine::Bind(this, &Blur::WriteParameters));
    if (deactivateAtEnd) {
        m_tweenSequence.OnComplete(engine::Bind(this, &Blur::Deactivate));
    }
}

void Blur::Deactivate() {
    GetNode().SetActive(false);
}

void Blur::RegisterType(engine::TypeBuilder<Blur>& type) {
    type.Field("m_BlurColor", &Blur::m_BlurColor)
        .Field("m_Bright", &Blur::m_Bright)
        .Field("m_BlureSize", &Blur::m_BlureSize)
        .Method("Show", &Blur::Show)
        .Method("Hide", &Blur::Hide);
}

KQ_REGISTER_COMPONENT(Blur);

}  // namespace Vendra::KinQuest::Effects
