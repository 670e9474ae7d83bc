#pragma once
// Slider: a value between a minimum and a maximum that the player sets by pressing or dragging
// along the slider's track, or with the arrow keys along its direction while it has the focus
// (a tenth of the range per press, or 1 for whole numbers). The fill rectangle's anchors stretch
// from the start to the value and the handle's anchors sit at the value, so both follow it.
//
// Value rules: clamped to [min, max] (min > max is read as the other way round), rounded when
// wholeNumbers is set; the value-changed listeners run only when the stored value changes
// (SetValueWithoutNotify never runs them).
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float Value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool value);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    Node* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(Node* node);
    Node* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(Node* node);

    ListenerList<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    bool OnNavigateKey(NavigationKey key) override;

    void Awake() override;

    static void RegisterType(TypeBuilder<Slider>& type);

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);
    bool IsHorizontal() const;
    bool IsReversed() const;
    // The rectangle the pointer is measured against: the handle's or the fill's parent, else the
    // slider itself.
    Node& Track() const;

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<Node> m_fillRect;
    Ref<Node> m_handleRect;
    ListenerList<float> m_onValueChanged;
};

}  // namespace engine
