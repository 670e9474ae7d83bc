#include "game/scenes/ViewElement.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tasks/TaskWaits.h"
#include "game/scenes/EndScenePanel.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/pretty_elements/BasePrettyElement.h"
#include "game/scenes/transitions/AlphaTransition.h"
#include "game/scenes/transitions/BaseTransition.h"
#include "game/scenes/transitions/FromLeftTransition.h"
#include "game/scenes/transitions/FromRightTransition.h"

namespace Vendra::UI::Scenes {

using Transitions::EViewTransition;

void ViewElement::Awake() {
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
}

bool ViewElement::IsCompleted() const {
    return m_currentPrettyElementId >= ElementCount();
}

engine::Node& ViewElement::Rect() const {
    return GetNode();
}

float ViewElement::ScaleForLevelHeight(float levelHeight) {
    // NaN and negative heights read as "no room" rather than spreading into the transform.
    if (!(levelHeight > 0.0f)) {
        return 0.0f;
    }
    return std::min(levelHeight / kAuthoredHeight, 1.0f);
}

void ViewElement::Init(const LevelController* levelController) {
    if (levelController) {
        const float scale = ScaleForLevelHeight(levelController->GetNode().RectSize().y);
        GetNode().SetLocalScale({scale, scale, scale});
    }
    Rewind();
    for (int32_t i = 0; i < ElementCount(); ++i) {
        if (auto* element = ElementAt(i)) {
            element->Init();
        }
    }
    GetNode().SetActive(false);
}

void ViewElement::Show() {
    m_isShown = true;
    GetNode().SetActive(true);
    DestroyTransitionComponent();
    if (!IsCompleted()) {
        NextStep();
    }
    m_ShowListeners.Invoke();
}

void ViewElement::NextStep() {
    // An empty entry counts as played at once, so the elements after it still play.
    while (!IsCompleted() && !ElementAt(m_currentPrettyElementId)) {
        ++m_currentPrettyElementId;
    }
    if (IsCompleted()) {
        return;
    }
    const uint64_t run = m_run;
    if (WaitsForReading(m_currentPrettyElementId)) {
        if (!m_readingPause) {
            m_readingPause = true;
            if (!StartCoroutine(ShowEndPanelAfterReading(run)).IsValid()) {
                m_readingPause = false;  // outside a running world: no pause to wait for
                m_endPanelShowing = true;
                NextStep();
            }
        }
        return;
    }
    if (ElementAt(m_currentPrettyElementId)->GetNode().GetComponent<EndScenePanel>()) {
        m_endPanelShowing = true;
    }
    ElementAt(m_currentPrettyElementId)
        ->Show(engine::Bind(this, &ViewElement::OnElementShown, run));
}

void ViewElement::OnElementShown(uint64_t run) {
    // A view rewound since this element started is left alone (a destroyed one is never called):
    // the element still ends, but it no longer drives the view.
    if (run != m_run) {
        return;
    }
    ++m_currentPrettyElementId;
    NextStep();
}

bool ViewElement::WaitsForReading(int32_t index) const {
    const PrettyElements::BasePrettyElement* element = ElementAt(index);
    return index > 0 && !m_endPanelShowing && element &&
           element->GetNode().GetComponent<EndScenePanel>();
}

engine::Task<> ViewElement::ShowEndPanelAfterReading(uint64_t run) {
    co_await engine::WaitForSeconds{kEndPanelReadingTime};
    if (run != m_run) {
        co_return;
    }
    m_readingPause = false;
    m_endPanelShowing = true;
    NextStep();
}

void ViewElement::Rewind() {
    ++m_run;
    m_currentPrettyElementId = 0;
    m_readingPause = false;
    m_endPanelShowing = false;
}

void ViewElement::InstantComplete() {
    for (int32_t i = 0; i < ElementCount(); ++i) {
        if (WaitsForReading(i)) {
            // The texts before the panel are complete now; the panel still leaves them their
            // reading time (the pause starts here unless it already runs).
            m_currentPrettyElementId = std::max(m_currentPrettyElementId, i);
            NextStep();
            return;
        }
        if (auto* element = ElementAt(i)) {
            element->InstantComplete();
        }
    }
    // An element that was never started (an empty entry, or one whose callback could not run)
    // has been brought to its shown state all the same; the view counts it as played.
    m_currentPrettyElementId = std::max(m_currentPrettyElementId, ElementCount());
}

void ViewElement::ResetView() {
    for (int32_t i = 0; i < ElementCount(); ++i) {
        if (auto* element = ElementAt(i)) {
            element->ResetElement();
        }
    }
}

void ViewElement::Hide() {
    DestroyTransitionComponent();
    // The rewind comes before the resets: a reset that completes a running element runs its
    // callback, which must not start the next element of a view that is going away.
    Rewind();
    ResetView();
    GetNode().SetActive(false);
}

void ViewElement::InitShow(engine::SequenceHandle& seq, EViewTransition transitionType,
                           float transitionTime) {
    m_isShown = false;
    AddTransitionComponent(transitionType);
    if (auto* transition = CurrentTransition()) {
        transition->InitShow(seq, transitionTime);
    }
}

void ViewElement::InitHide(engine::SequenceHandle& seq, EViewTransition transitionType,
                           float transitionTime) {
    AddTransitionComponent(transitionType);
    if (auto* transition = CurrentTransition()) {
        transition->InitHide(seq, transitionTime);
    }
    m_HideListeners.Invoke();
}

void ViewElement::AddTransitionComponent(EViewTransition type) {
    if (m_currentTransition) {
        return;
    }
    engine::Node& node = GetNode();
    switch (type) {
        case EViewTransition::Alpha:
            m_currentTransition = &node.AddComponent<Transitions::AlphaTransition>();
            break;
        case EViewTransition::FromRight:
            m_currentTransition = &node.AddComponent<Transitions::FromRightTransition>();
            break;
        case EViewTransition::FromLeft:
            m_currentTransition = &node.AddComponent<Transitions::FromLeftTransition>();
            break;
    }
}

void ViewElement::DestroyTransitionComponent() {
    if (!m_currentTransition) {
        return;
    }
    if (engine::World* world = GetWorld()) {
        world->Destroy(*m_currentTransition);
    }
    // Destroy is deferred to the end of the frame; the view stops counting it at once.
    m_currentTransition = nullptr;
}

PrettyElements::BasePrettyElement* ViewElement::ElementAt(int32_t index) const {
    if (index < 0 || index >= ElementCount()) {
        return nullptr;
    }
    return PrettyElements[static_cast<size_t>(index)].Get();
}

void ViewElement::RegisterType(engine::TypeBuilder<ViewElement>& type) {
    type.Field("PrettyElements", &ViewElement::PrettyElements)
        .Field("ShowListeners", &ViewElement::m_ShowListeners)
        .Field("HideListeners", &ViewElement::m_HideListeners)
        .Method("Show", &ViewElement::Show)
        .Method("Hide", &ViewElement::Hide)
        .Method("InstantComplete", &ViewElement::InstantComplete)
        .Method("ResetView", &ViewElement::ResetView);
}

KQ_REGISTER_COMPONENT(ViewElement);

}  // namespace Vendra::UI::Scenes
