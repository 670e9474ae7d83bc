#include "engine/ui/Selectable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlLook.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/JsonValues.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEffects.h"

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

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    m_focused = false;
    m_hovered = false;
    if (Graphic* graphic = DrawnGraphic()) {
        graphic->SetTint(Color::White());
    }
}

void Selectable::SetHovered(bool hovered) {
    if (m_hovered == hovered) {
        return;
    }
    m_hovered = hovered;
    if (World* world = GetWorld()) {
        world->MarkDirty();  // the lift shows or goes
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

// The graphic the tints go to: the one content names, else the control's own.
Graphic* Selectable::DrawnGraphic() const {
    if (Graphic* graphic = m_targetGraphic.Get()) {
        return graphic;
    }
    return const_cast<Selectable*>(this)->GetComponent<Graphic>();
}

Color Selectable::PressedTint() {
    if (!UiEffects::Shared().pressDeepen) {
        return m_colors.pressed;
    }
    const Graphic* graphic = DrawnGraphic();
    const auto* image = dynamic_cast<const Image*>(graphic);
    Sprite* sprite = image ? image->GetSprite() : nullptr;
    if (!sprite) {
        return ControlLook::PressedTint(graphic ? graphic->GetColor() : Color::White());
    }
    if (m_keySprite.Get() != sprite) {
        m_keySprite = sprite;
        const Color key = ControlLook::KeyColor(*sprite).value_or(Color::White());
        m_keyTint = ControlLook::PressedTint(key * image->GetColor());
    }
    return m_keyTint;
}

Color Selectable::CurrentTint() {
    Color tint = m_colors.normal;
    if (!IsInteractable()) {
        tint = m_colors.disabled;
    } else if (m_pressed) {
        tint = PressedTint();
    } else if (m_focused) {
        tint = m_colors.focused;
    }
    const float m = m_colors.multiplier;
    return {tint.r * m, tint.g * m, tint.b * m, tint.a * m};
}

void Selectable::RefreshTint() {
    if (Graphic* graphic = DrawnGraphic()) {
        graphic->SetTint(CurrentTint());
    }
}

namespace {

// {"normal": colour, "pressed": .., "focused": .., "disabled": .., "multiplier": number}; sides
// left out keep their defaults.
std::optional<ColorBlock> ParseColors(const ContentJson& json, std::string& error) {
    if (!json.is_object()) {
        error =
            "expected {\"normal\", \"pressed\", \"focused\", \"disabled\", "
            "\"multiplier\"}, got " +
            ContentError::Describe(json);
        return std::nullopt;
    }
    ColorBlock colors;
    for (const auto& [key, value] : json.items()) {
        Color* slot = key == "normal"     ? &colors.normal
                      : key == "pressed"  ? &colors.pressed
                      : key == "focused"  ? &colors.focused
                      : key == "disabled" ? &colors.disabled
                                          : nullptr;
        if (slot) {
            const std::optional<Color> color = JsonValues::ParseColor(value, error);
            if (!color) {
                return std::nullopt;
            }
            *slot = *color;
        } else if (key == "multiplier") {
            const std::optional<float> number = JsonValues::Number(value, error);
            if (!number) {
                return std::nullopt;
            }
            colors.multiplier = *number;
        } else {
            error = "unknown state \"" + key + "\"";
            return std::nullopt;
        }
    }
    return colors;
}

}  // namespace

void Selectable::RegisterType(TypeBuilder<Selectable>& type) {
    type.Field("m_interactable", &Selectable::m_interactable)
        .Field("m_targetGraphic", &Selectable::m_targetGraphic)
        .CustomField<ColorBlock>(
            "m_colors", ParseColors,
            [](Selectable& s, const ColorBlock& colors) { s.m_colors = colors; })
        .Method("SetInteractable", &Selectable::SetInteractable);
}

KQ_REGISTER_COMPONENT(Selectable);

}  // namespace engine
