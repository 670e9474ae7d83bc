#include "game/ui/Fade.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Vendra::UI {

void Fade::Init(std::function<void()> callback, float fadeTime) {
    if (!callback) {
        return;
    }
    m_Actions.emplace_back(std::move(callback), fadeTime);
    if (m_Actions.size() == 1 && !m_IsBusy) {
        ExecuteNextQueued();
    }
}

void Fade::Show(std::function<void()> onCompleted, float fadeTime) {
    m_IsBusy = true;
    TweenFade(true, fadeTime, [this, onCompleted = std::move(onCompleted)] {
        m_IsBusy = false;
        m_covered = true;
        if (onCompleted) {
            onCompleted();
        }
    });
}

void Fade::Hide(float fadeTime) {
    m_IsBusy = true;
    TweenFade(false, fadeTime, [this] {
        m_IsBusy = false;
        ExecuteNextQueued();
    });
}

void Fade::ExecuteAction(FadeAction source) {
    if (m_IsBusy) {
        return;
    }
    m_IsBusy = true;
    const float fadeTime = source.FadeTime;
    TweenFade(true, fadeTime, [this, action = std::move(source.Action), fadeTime] {
        action();
        TweenFade(false, fadeTime, [this] {
            m_IsBusy = false;
            ExecuteNextQueued();
        });
    });
}

void Fade::ExecuteNextQueued() {
    if (m_Actions.empty()) {
        return;
    }
    FadeAction next = std::move(m_Actions.front());
    m_Actions.pop_front();
    ExecuteAction(std::move(next));
}

void Fade::TweenFade(bool value, float time, std::function<void()> onComplete) {
    m_FadeSequence.Kill();
    if (!value) {
        m_covered = false;
    }
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    m_FadeSequence = world->Tweens().CreateSequence();
    m_FadeSequence.SetLink(this);
    const float alpha = value ? 1.0f : 0.0f;
    for (const engine::Ref<engine::Graphic>& graphic : Maskables()) {
        if (!graphic) {
            continue;
        }
        engine::Graphic* target = graphic.Get();
        m_FadeSequence.Insert(
            0.0f,
            engine::Tween::ToAlpha(
                target, [target] { return target->GetColor(); },
                [target](const engine::Color& color) { target->SetColor(color); }, alpha, time));
    }
    if (onComplete) {
        m_FadeSequence.OnComplete(std::move(onComplete));
    }
}

const std::vector<engine::Ref<engine::Graphic>>& Fade::Maskables() {
    if (!m_maskablesGathered) {
        m_maskablesGathered = true;
        for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>()) {
            m_Maskables.emplace_back(graphic);
        }
    }
    return m_Maskables;
}

void Fade::Start() {
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
}

void Fade::RegisterType(engine::TypeBuilder<Fade>&) {}

KQ_REGISTER_COMPONENT(Fade);

}  // namespace Vendra::UI
