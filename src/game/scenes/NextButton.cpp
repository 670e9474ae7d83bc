#include "game/scenes/NextButton.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/ScenePhase.h"
#include "game/scenes/ViewElement.h"

namespace Vendra::UI::Scenes {

NextButton::NextButton() : m_signalKey(engine::Animator::StringToHash(kSignalParameter)) {}

LevelController* NextButton::Controller() {
    // Kept once found; looked for again until then (the play screen is put under its level right
    // after it is created).
    if (!m_controller) {
        m_controller = GetComponentInParent<LevelController>();
    }
    return m_controller.Get();
}

void NextButton::Start() {
    m_anim = GetComponent<engine::Animator>();
    if (m_anim) {
        m_anim->SetEnabled(true);
    }
}

void NextButton::Update() {
    const LevelController* controller = Controller();
    const ScenePhase* phase = controller ? controller->CurrentPhase.Get() : nullptr;
    const ViewElement* view = phase ? phase->GetCurrentViewElement() : nullptr;
    const bool viewDone = view && view->IsCompleted();
    // An end panel brings its own Continue; the control stands down as soon as the panel comes.
    const bool phaseDone = (phase && phase->IsCompleted()) || (view && view->EndPanelShowing());

    if (m_anim && m_anim->IsInitialized()) {
        // The beckoning is a pulse: reduced motion keeps the control still.
        m_anim->SetBool(m_signalKey, viewDone && !phaseDone && !engine::Motion::Reduced());
    }
    if (phaseDone == m_hide) {
        if (phaseDone) {
            HideButton();
        } else {
            ShowButton();
        }
        m_hide = !phaseDone;
    }
    if (engine::Node* parent = GetNode().Parent()) {
        if (auto* target = parent->GetComponent<engine::Image>()) {
            target->SetRaycastTarget(!phaseDone);
        }
    }
}

void NextButton::HideButton() {
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    // A fade-out still running is ended first: its images would otherwise be disabled later by a
    // sequence nobody holds any more.
    hideKeySeq.Kill(true);
    hideKeySeq = world->Tweens().CreateSequence();
    hideKeySeq.SetLink(engine::Ref<engine::Object>(this));
    for (const auto& image : m_FadeImages) {
        engine::Image* target = image.Get();
        if (!target) {
            continue;
        }
        engine::Ref<engine::Image> keep = target;
        hideKeySeq.Insert(
            0.0f, engine::Tween::ToAlpha(
                      target, [target] { return target->GetColor(); },
                      [target](const engine::Color& c) { target->SetColor(c); }, 0.0f, kFadeTime)
                      .OnComplete([keep] {
                          if (keep) {
                              keep->SetEnabled(false);
                          }
                      }));
    }
}

void NextButton::ShowButton() {
    hideKeySeq.Kill(true);
    for (const auto& image : m_FadeImages) {
        if (image) {
            image->SetEnabled(true);
            image->SetColor(engine::Color::White());
        }
    }
}

void NextButton::RegisterType(engine::TypeBuilder<NextButton>& type) {
    type.Field("m_FadeImages", &NextButton::m_FadeImages)
        .Method("HideButton", &NextButton::HideButton)
        .Method("ShowButton", &NextButton::ShowButton);
}

KQ_REGISTER_COMPONENT(NextButton);

}  // namespace Vendra::UI::Scenes
