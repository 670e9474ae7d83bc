#include "game/ui/IntroController.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace Vendra::KinQuest::Intro {

float IntroController::TitleScale(float aspect) {
    if (!(aspect > 0.0f)) {
        return 1.0f;
    }
    return engine::MathUtil::Clamp(kBaseAspect / aspect, 0.0f, 1.0f);
}

void IntroController::Init(std::function<void()> onCompleted) {
    m_OnCompleted = std::move(onCompleted);
    engine::Animator* animator = m_Anim.Get();
    if (animator && animator->HasOnlyStandIns()) {
        // The animation's file is broken: its end, with the title in place and the menus on.
        engine::Log::Error("IntroController: the intro animation cannot play; the menus start");
        TakeTitleControl();
        OnCompleted();
        return;
    }
    if (animator) {
        animator->SetEnabled(true);
    }
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
}

void IntroController::TakeTitleControl() {
    m_Seq.Kill();
    engine::Node* title = m_IndependentTitleTransform.Get();
    engine::World* world = GetWorld();
    if (!title || !world) {
        engine::Log::Error("IntroController: no title copy to move");
        return;
    }
    m_Seq = world->Tweens().CreateSequence();
    m_Seq.SetLink(this);
    title->SetActive(true);

    float targetY = 0.0f;
    if (const UI::MainMenu* menu = MainMenuRef.Get()) {
        targetY = menu->TitlePosition().y;
    }
    if (UI::UIManager* ui = UI::UIManager::Instance()) {
        targetY += 0.5f * ui->ScreenSize().y;
    }
    const auto& device = GetServices().platform.device;
    const float scale = TitleScale(device ? device->AspectRatio() : kBaseAspect);

    m_Seq.Insert(0.0f, engine::Tween::To<engine::Vector2>(
                           title, [title] { return title->AnchoredPosition(); },
                           [title](const engine::Vector2& v) { title->SetAnchoredPosition(v); },
                           engine::Vector2{0.0f, targetY}, kGlideSeconds));
    m_Seq.Insert(0.0f, engine::Tween::To<engine::Vector3>(
                           title, [title] { return title->LocalScale(); },
                           [title](const engine::Vector3& v) { title->SetLocalScale(v); },
                           engine::Vector3{scale, scale, scale}, kGlideSeconds));
}

void IntroController::OnCompleted() {
    if (!m_OnCompleted) {
        return;
    }
    GetNode().SetActive(false);
    // A copy: the callback may hand this intro a new one (Init) while it runs.
    const std::function<void()> callback = m_OnCompleted;
    callback();
}

void IntroController::RegisterType(engine::TypeBuilder<IntroController>& type) {
    type.Field("m_IndependentTitleTransform", &IntroController::m_IndependentTitleTransform)
        .Field("MainMenuRef", &IntroController::MainMenuRef)
        .Field("m_Anim", &IntroController::m_Anim)
        .Method("TakeTitleControl", &IntroController::TakeTitleControl)
        .Method("OnCompleted", &IntroController::OnCompleted);
}

KQ_REGISTER_COMPONENT(IntroController);

}  // namespace Vendra::KinQuest::Intro
