#include "game/core/BufferScene.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/analytics/AnalyticsManager.h"

namespace Vendra::KinQuest::Buffer {

void BufferScene::Start() {
    AnalyticsStuff::AnalyticsManager::Initialize();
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
}

void BufferScene::LoadMainScene() {
    if (engine::World* world = GetWorld()) {
        world->LoadSceneAsync(kMainSceneIndex);
    }
}

void BufferScene::RegisterType(engine::TypeBuilder<BufferScene>& type) {
    type.Field("m_Fade", &BufferScene::m_Fade);
}

KQ_REGISTER_COMPONENT(BufferScene);

}  // namespace Vendra::KinQuest::Buffer
