#include "game/scenes/ScenePhase.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Motion.h"
#include "game/scenes/ViewElement.h"

namespace Vendra::UI::Scenes {

void ScenePhase::Init(const LevelController* levelController) {
    if (m_inited) {
        return;
    }
    m_inited = true;
    m_currentViewId = 0;
    for (int32_t i = 0; i < ViewCount(); ++i) {
        if (ViewElement* view = ViewAt(i)) {
            view->Init(levelController);
        }
    }
}

void ScenePhase::Show() {
    if (ViewElements.empty()) {
        engine::Log::Error("Scene phase is empty!");
        return;
    }
    m_inited = false;
    m_currentViewId = 0;
    if (ViewElement* first = ViewAt(0)) {
        first->Show();
    }
}

bool ScenePhase::IsCompleted() const {
    if (ViewElements.empty() || m_currentViewId < ViewCount() - 1) {
        return false;
    }
    const ViewElement* last = ViewAt(ViewCount() - 1);
    return !last || last->IsCompleted();
}

void ScenePhase::SetView(int targetId) {
    if (ViewElements.empty()) {
        return;
    }
    targetId = std::clamp(targetId, 0, ViewCount() - 1);
    ViewElement* current = ViewAt(m_currentViewId);
    if (current && !current->IsShown()) {
        m_TransitionTween.Kill(true);
        return;
    }
    if (current && !current->IsCompleted()) {
        current->InstantComplete();
        return;
    }
    if (targetId == m_currentViewId) {
        return;
    }
    engine::World* world = GetWorld();
    if (!world) {
        engine::Log::Error("ScenePhase: " + GetNode().GetName() +
                           " is in no world, so it cannot change views");
        return;
    }
    const bool forward = targetId > m_currentViewId;
    // Reduced motion: the views cut (an alpha change of no length), nothing slides.
    const bool still = engine::Motion::Reduced();
    const EViewTransition type =
        still ? EViewTransition::Alpha : TransitionFor(m_currentViewId, forward);
    const float transitionTime = still ? 0.0f : viewTransitionTime;
    engine::Ref<ViewElement> toHide = current;
    engine::Ref<ViewElement> toShow = ViewAt(targetId);

    m_TransitionTween = world->Tweens().CreateSequence();
    m_TransitionTween.SetLink(engine::Ref<engine::Object>(this));
    if (toHide) {
        toHide->InitHide(m_TransitionTween, type, transitionTime);
    }
    if (toShow) {
        toShow->InitShow(m_TransitionTween, type, transitionTime);
        toShow->ResetView();
    }
    m_TransitionTween.OnComplete([toHide, toShow] {
        if (toHide) {
            toHide->Hide();
        }
        if (toShow) {
            toShow->Show();
        }
    });
    m_currentViewId = targetId;
}

void ScenePhase::JumpToView(int targetId) {
    if (ViewElements.empty()) {
        return;
    }
    targetId = std::clamp(targetId, 0, ViewCount() - 1);
    // Each SetView does one step of the stepping rule (complete, start the change, end it); a
    // view whose reference did not resolve stops the walk rather than looping.
    for (int step = 0; step < 3 * ViewCount() + 3; ++step) {
        const ViewElement* current = ViewAt(m_currentViewId);
        if (!current || (m_currentViewId == targetId && current->IsShown())) {
            return;
        }
        SetView(targetId);
    }
}

void ScenePhase::NextScreen() {
    SetView(m_currentViewId + 1);
}

void ScenePhase::PreviousScreen() {
    SetView(m_currentViewId - 1);
}

ViewElement* ScenePhase::GetCurrentViewElement() const {
    return ViewAt(m_currentViewId);
}

void ScenePhase::HidePrevious() {
    if (ViewElement* last = ViewAt(ViewCount() - 1)) {
        last->Hide();
    }
}

void ScenePhase::Reset() {
    // A change still running would otherwise end later and bring its view back over whatever
    // plays next (an answer tapped while the answers view comes in).
    m_TransitionTween.Kill(true);
    for (int32_t i = 0; i < ViewCount(); ++i) {
        if (ViewElement* view = ViewAt(i)) {
            view->ResetView();
        }
    }
}

void ScenePhase::SkipViewElementTransition() {
    m_TransitionTween.Kill(true);
}

void ScenePhase::ValidateTransitions() {
    engine::Log::Warning("ValidateTranitions");
    if (ViewElements.empty()) {
        return;
    }
    const size_t wanted = ViewElements.size() - 1;
    int repairs = 0;
    while (Transitions.size() < wanted) {
        Transitions.push_back(EViewTransition::Alpha);
        if (++repairs > kMaxRepairs) {
            engine::Log::Error("Fatal error");
            return;
        }
    }
    while (Transitions.size() > wanted) {
        Transitions.pop_back();
        if (++repairs > kMaxRepairs) {
            engine::Log::Error("Fatal error");
            return;
        }
    }
}

ViewElement* ScenePhase::ViewAt(int32_t index) const {
    if (index < 0 || index >= ViewCount()) {
        return nullptr;
    }
    return ViewElements[static_cast<size_t>(index)].Get();
}

EViewTransition ScenePhase::TransitionFor(int32_t fromId, bool forward) const {
    const int32_t entry = forward ? fromId : fromId - 1;
    if (entry < 0 || entry >= static_cast<int32_t>(Transitions.size())) {
        engine::Log::Warning("ScenePhase: " + GetNode().GetName() +
                             " has no transition after view " + std::to_string(entry) +
                             "; using Alpha");
        return EViewTransition::Alpha;
    }
    const EViewTransition type = Transitions[static_cast<size_t>(entry)];
    // Going back across a slide from the right slides from the left: the views move the other way.
    if (!forward && type == EViewTransition::FromRight) {
        return EViewTransition::FromLeft;
    }
    return type;
}

void ScenePhase::RegisterType(engine::TypeBuilder<ScenePhase>& type) {
    type.Field("IsIntro", &ScenePhase::IsIntro)
        .Field("ViewElements", &ScenePhase::ViewElements)
        .Field("Transitions", &ScenePhase::Transitions)
        .Method("NextScreen", &ScenePhase::NextScreen)
        .Method("PreviousScreen", &ScenePhase::PreviousScreen)
        .Method("SkipViewElementTransition", &ScenePhase::SkipViewElementTransition)
        .Method("ValidateTransitions", &ScenePhase::ValidateTransitions);
}

KQ_REGISTER_COMPONENT(ScenePhase);

}  // namespace Vendra::UI::Scenes
