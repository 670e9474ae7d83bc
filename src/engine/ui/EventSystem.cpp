#include "engine/ui/EventSystem.h"

#include "engine/scene/World.h"
#include "engine/ui/HandlerLookup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

EventSystem::EventSystem(World& world) : m_world(world), m_navigator(world) {}

RaycastHit EventSystem::Raycast(Vector2 position) const {
    return UiRaycaster::Raycast(m_world, position);
}

bool EventSystem::IsPointerOverUi(Vector2 position) const {
    return Raycast(position).node.Get() != nullptr;
}

void EventSystem::UpdateHover(Vector2 position) {
    const RaycastHit hit = Raycast(position);
    m_pointer.pointerEnter = hit.node;
    m_pointer.hovered.clear();
    for (Node* node = hit.node.Get(); node; node = node->Parent()) {
        m_pointer.hovered.emplace_back(node);
    }
    Node* controlNode = HandlerLookup::Find<Selectable>(hit.node.Get());
    Selectable* control = controlNode ? controlNode->GetComponent<Selectable>() : nullptr;
    if (control == m_hoveredControl.Get()) {
        return;
    }
    if (Selectable* old = m_hoveredControl.Get()) {
        old->SetHovered(false);
    }
    m_hoveredControl = control;
    if (control) {
        control->SetHovered(true);
    }
}

Selectable* EventSystem::HoveredControl() const {
    Selectable* control = m_hoveredControl.Get();
    return control && control->IsHovered() && control->IsActiveAndEnabled() ? control : nullptr;
}

void EventSystem::PointerLeft() {
    m_pointer.pointerEnter = nullptr;
    m_pointer.hovered.clear();
    if (Selectable* old = m_hoveredControl.Get()) {
        old->SetHovered(false);
    }
    m_hoveredControl = nullptr;
}

void EventSystem::PointerDown(Vector2 position, PointerButton button) {
    if (m_pressed) {
        return;
    }
    m_navigator.ClearFocus();
    m_pointer = PointerEventData{};
    m_pointer.position = position;
    m_pointer.pressPosition = position;
    m_pointer.button = button;
    UpdateHover(position);
    m_pressed = true;
    m_pointer.eligibleForClick = true;

    Node* hit = m_pointer.pointerEnter.Get();
    m_pointer.rawPointerPress = hit;
    Node* press = HandlerLookup::Find<IPointerDownHandler>(hit);
    if (press) {
        HandlerLookup::Execute<IPointerDownHandler>(
            press, [&](IPointerDownHandler& h) { h.OnPointerDown(m_pointer); });
    } else {
        press = HandlerLookup::Find<IPointerClickHandler>(hit);
    }
    m_pointer.pointerPress = press;

    Node* drag = HandlerLookup::Find<IDragHandler>(hit);
    m_pointer.pointerDrag = drag;
    HandlerLookup::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_pointer); });
}

void EventSystem::PointerMove(Vector2 position) {
    m_pointer.delta = position - m_pointer.position;
    m_pointer.position = position;
    UpdateHover(position);
    if (m_pressed) {
        ProcessDrag();
    }
}

void EventSystem::ProcessDrag() {
    Node* drag = m_pointer.pointerDrag.Get();
    if (!drag) {
        return;
    }
    if (!m_pointer.dragging) {
        const float distance = Vector2::Distance(m_pointer.position, m_pointer.pressPosition);
        if (m_pointer.useDragThreshold && distance < m_dragThreshold) {
            return;
        }
        HandlerLookup::Execute<IBeginDragHandler>(
            drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_pointer); });
        m_pointer.dragging = true;
        Node* press = m_pointer.pointerPress.Get();
        if (press && press != m_pointer.pointerDrag.Get()) {
            HandlerLookup::Execute<IPointerUpHandler>(
                press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_pointer); });
            m_pointer.eligibleForClick = false;
            m_pointer.pointerPress = nullptr;
            m_pointer.rawPointerPress = nullptr;
        }
    }
    HandlerLookup::Execute<IDragHandler>(m_pointer.pointerDrag.Get(),
                                         [&](IDragHandler& h) { h.OnDrag(m_pointer); });
}

void EventSystem::PointerUp(Vector2 position, PointerButton button) {
    if (!m_pressed || button != m_pointer.button) {
        if (position != m_pointer.position) {
            PointerMove(position);
        }
        return;
    }
    if (position != m_pointer.position) {
        PointerMove(position);
    }
    EndGesture(true);
}

void EventSystem::CancelPointer() {
    if (m_pressed) {
        EndGesture(false);
    }
}

void EventSystem::EndGesture(bool allowClick) {
    Node* press = m_pointer.pointerPress.Get();
    HandlerLookup::Execute<IPointerUpHandler>(
        press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_pointer); });
    Node* clickTarget = HandlerLookup::Find<IPointerClickHandler>(m_pointer.pointerEnter.Get());
    if (allowClick && press && press == clickTarget && m_pointer.eligibleForClick) {
        HandlerLookup::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(m_pointer); });
    }
    if (m_pointer.dragging) {
        HandlerLookup::Execute<IEndDragHandler>(
            m_pointer.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(m_pointer); });
    }
    m_pointer.eligibleForClick = false;
    m_pointer.pointerPress = nullptr;
    m_pointer.rawPointerPress = nullptr;
    m_pointer.pointerDrag = nullptr;
    m_pointer.dragging = false;
    m_pressed = false;
}

void EventSystem::Scroll(Vector2 position, Vector2 notches) {
    if (position != m_pointer.position) {
        PointerMove(position);
    }
    m_pointer.scrollDelta = notches;
    Node* target = HandlerLookup::Find<IScrollHandler>(m_pointer.pointerEnter.Get());
    HandlerLookup::Execute<IScrollHandler>(target,
                                           [&](IScrollHandler& h) { h.OnScroll(m_pointer); });
    m_pointer.scrollDelta = {0, 0};
}

bool EventSystem::KeyPressed(NavigationKey key) {
    return m_navigator.HandleKey(key);
}

}  // namespace engine
