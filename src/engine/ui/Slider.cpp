#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/content/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

float Slider::Clamped(float value) const {
    if (!std::isfinite(value)) {
        value = m_value;
    }
    const float lo = std::min(m_minValue, m_maxValue);
    const float hi = std::max(m_minValue, m_maxValue);
    value = MathUtil::Clamp(value, lo, hi);
    if (m_wholeNumbers) {
        value = std::round(value);
    }
    return value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    if (clamped == m_value) {
        UpdateVisuals();
        return;
    }
    m_value = clamped;
    UpdateVisuals();
    if (notify) {
        m_onValueChanged.Invoke(m_value);
    }
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    m_minValue = value;
    Set(m_value, true);
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    m_wholeNumbers = value;
    Set(m_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    return MathUtil::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(MathUtil::LerpUnclamped(m_minValue, m_maxValue, MathUtil::Clamp01(value)));
}

void Slider::SetFillRect(Node* node) {
    m_fillRect = node;
    UpdateVisuals();
}

void Slider::SetHandleRect(Node* node) {
    m_handleRect = node;
    UpdateVisuals();
}

bool Slider::IsHorizontal() const {
    return m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
}

bool Slider::IsReversed() const {
    return m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const float along = IsReversed() ? 1.0f - t : t;
    const int axis = IsHorizontal() ? 0 : 1;
    auto setAxis = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (Node* fill = m_fillRect.Get()) {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        if (IsReversed()) {
            anchorMin = setAxis(anchorMin, along);
        } else {
            anchorMax = setAxis(anchorMax, along);
        }
        if (fill->AnchorMin() != anchorMin) {
            fill->SetAnchorMin(anchorMin);
        }
        if (fill->AnchorMax() != anchorMax) {
            fill->SetAnchorMax(anchorMax);
        }
    }
    if (Node* handle = m_handleRect.Get()) {
        const Vector2 anchorMin = setAxis({0, 0}, along);
        const Vector2 anchorMax = setAxis({1, 1}, along);
        if (handle->AnchorMin() != anchorMin) {
            handle->SetAnchorMin(anchorMin);
        }
        if (handle->AnchorMax() != anchorMax) {
            handle->SetAnchorMax(anchorMax);
        }
    }
}

Node& Slider::Track() const {
    if (const Node* handle = m_handleRect.Get(); handle && handle->Parent()) {
        return *handle->Parent();
    }
    if (const Node* fill = m_fillRect.Get(); fill && fill->Parent()) {
        return *fill->Parent();
    }
    return GetNode();
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    Node& track = Track();
    const std::optional<Vector2> local = CanvasSpace::DeviceToLocal(track, eventData.position);
    if (!local) {
        return;
    }
    const Rect rect = track.LocalRect();
    float t = IsHorizontal() ? MathUtil::InverseLerp(rect.x, rect.XMax(), local->x)
                             : MathUtil::InverseLerp(rect.y, rect.YMax(), local->y);
    if (IsReversed()) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsInteractable()) {
        SetFromPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) {
        SetFromPointer(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The handle follows the finger from the first pixel, not after the drag threshold.
    eventData.useDragThreshold = false;
}

bool Slider::OnNavigateKey(NavigationKey key) {
    const bool horizontal = IsHorizontal();
    float direction = 0.0f;
    if (horizontal && (key == NavigationKey::Left || key == NavigationKey::Right)) {
        direction = key == NavigationKey::Right ? 1.0f : -1.0f;
    } else if (!horizontal && (key == NavigationKey::Up || key == NavigationKey::Down)) {
        direction = key == NavigationKey::Up ? 1.0f : -1.0f;
    } else {
        return false;
    }
    if (IsReversed()) {
        direction = -direction;
    }
    const float step = m_wholeNumbers ? 1.0f : std::fabs(m_maxValue - m_minValue) * 0.1f;
    const float sign = m_maxValue >= m_minValue ? 1.0f : -1.0f;
    SetValue(m_value + direction * sign * step);
    return true;
}

void Slider::Awake() {
    m_value = Clamped(m_value);
    UpdateVisuals();
}

void Slider::RegisterType(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("m_minValue", &Slider::m_minValue)
        .Field("m_maxValue", &Slider::m_maxValue)
        .Field("m_wholeNumbers", &Slider::m_wholeNumbers)
        .Field("m_value", &Slider::m_value)
        .Field("m_direction", &Slider::m_direction)
        .Field("m_fillRect", &Slider::m_fillRect)
        .Field("m_handleRect", &Slider::m_handleRect)
        .Field("m_onValueChanged", &Slider::m_onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

KQ_REGISTER_ENUM(SliderDirection, {{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});
KQ_REGISTER_COMPONENT(Slider);

}  // namespace engine
