#include "game/core/BufferScene.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/analytics/AnalyticsManager.h"

namespace Vendra::KinQuest::Buffer {

void BufferScene::Start() {
    AnalyticsStuff::AnalyticsManager::Initialize(GetServices().platform);
}

void BufferScene::Update() {
    engine::World* world = GetWorld();
    if (m_LoadingAlready || !world) {
        return;
    }
    m_LoadingAlready = true;
    // Linked to this component rather than the image, so a missing image still ends the fade.
    const engine::Ref<engine::Graphic> fade = m_Fade;
    world->Tweens().Play(engine::Tween::ToAlpha(
                             this,
                             [fade] { return fade ? fade->GetColor() : engine::Color::Clear(); },
                             [fade](const engine::Color& color) {
                                 if (fade) {
                                     fade->SetColor(color);
                                 }
                             },
                             0.0f, kFadeSeconds)
                             .OnComplete([this] { LoadMainScene(); }));
    if (engine::Node* logo = m_Logo.Get()) {
        const float s = m_LogoStartScale;
        logo->SetLocalScale({s, s, 1.0f});
        world->Tweens().Play(engine::Tween::To<engine::Vector3>(
            logo, [logo] { return logo->LocalScale(); },
            [logo](const engine::Vector3& scale) { logo->SetLocalScale(scale); },
            engine::Vector3::One(), kFadeSeconds));
    }
}

void BufferScene::LoadMainScene() {
    if (engine::World* world = GetWorld()) {
        world->LoadSceneAsync(kMainSceneIndex);
    }
}

void BufferScene::RegisterType(engine::TypeBuilder<BufferScene>& type) {
    type.Field("m_Fade", &BufferScene::m_Fade)
        .Field("m_Logo", &BufferScene::m_Logo)
        .Field("m_LogoStartScale", &BufferScene::m_LogoStartScale);
}

KQ_REGISTER_COMPONENT(BufferScene);

}  // namespace Vendra::KinQuest::Buffer
