#include "app/TouchInput.h"

#include <cmath>

#include "app/ActionPerformer.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/UICard.h"

namespace app {
namespace {

constexpr float kSpread = 1.3f;  // the fingers this much further apart: zoom in
constexpr float kClose = 1.0f / kSpread;

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void TouchInput::FingerDown(SDL_FingerID finger, engine::Vector2 devicePoint) {
    if (!m_first) {
        m_first = Finger{finger, devicePoint};
        m_pointer.PressPointer(devicePoint);
        return;
    }
    if (m_second || finger == m_first->id) {
        return;
    }
    m_second = Finger{finger, devicePoint};
    m_pinchStartDistance = Distance(m_first->at, devicePoint);
    m_pinchDone = false;
    // Two fingers are a pinch, not a tap or a drag of what the first one pressed.
    m_pointer.CancelPointer();
}

void TouchInput::FingerMove(SDL_FingerID finger, engine::Vector2 devicePoint) {
    if (m_first && finger == m_first->id) {
        m_first->at = devicePoint;
        if (!m_second) {
            m_pointer.MovePointer(devicePoint);
            return;
        }
    } else if (m_second && finger == m_second->id) {
        m_second->at = devicePoint;
    } else {
        return;
    }
    Pinch();
}

void TouchInput::FingerUp(SDL_FingerID finger, engine::Vector2 devicePoint) {
    if (m_second && (finger == m_second->id || finger == m_first->id)) {
        // The pinch ends with either finger; the one left on the glass points at nothing.
        m_first.reset();
        m_second.reset();
        return;
    }
    if (m_first && finger == m_first->id) {
        m_first.reset();
        m_pointer.ReleasePointer(devicePoint);
        // A lifted finger points at nothing: the control it let go of does not stay lifted.
        m_pointer.LeavePointer();
    }
}

void TouchInput::Pinch() {
    if (m_pinchDone || m_pinchStartDistance <= 0.0f) {
        return;
    }
    const float ratio = Distance(m_first->at, m_second->at) / m_pinchStartDistance;
    if (ratio < kSpread && ratio > kClose) {
        return;
    }
    auto* card = m_pointer.World().FindObjectOfType<Vendra::UI::UICard>();
    if (!card || !card->GetNode().ActiveInHierarchy()) {
        return;
    }
    m_pinchDone = true;
    const bool zoomIn = ratio >= kSpread;
    if (zoomIn != card->ZoomEnabled()) {
        card->SetZoom(zoomIn, false);
    }
}

}  // namespace app
