#include "engine/ui/Selectable.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (m_interactable == value) {
        return;
    }
    m_interactable = value;
    if (!value) {
        m_pressed = false;
    }
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(GetNode());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = m_targetGraphic.Get(); old && old != graphic) {
        old->SetTint(Color::White());
    }
    m_targetGraphic = graphic;
    RefreshTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) {
        return;
    }
    m_pressed = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    m_pressed = false;
    RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    m_pressed = false;
    m_focused = false;
    if (Graphic* graphic = m_targetGraphic.Get()) {
        graphic->SetTint(Color::White());
    }
}

void Selectable::SetFocused(bool focused) {
    if (m_focused == focused) {
        return;
    }
    m_focused = focused;
    RefreshTint();
    if (World* world = GetWorld()) {
        world->MarkDirty();  // the focus ring moves
    }
}

Color Selectable::CurrentTint() const {
    Color tint = m_colors.normal;
    if (!IsInteractable()) {
        tint = m_colors.disabled;
    } else if (m_pressed) {
        tint = m_colors.pressed;
    } else if (m_focused) {
        tint = m_colors.focused;
    }
    const float m = m_colors.multiplier;
    return {tint.r * m, tint.g * m, tint.b * m, tint.a * m};
}

void Selectable::RefreshTint() {
    if (Graphic* graphic = m_targetGraphic.Get()) {
        graphic->SetTint(CurrentTint());
    }
}

}  // namespace engine
