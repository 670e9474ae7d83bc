#pragma once
// PrettyEnterElement: a picture (or any rectangle) that slides in from one screen edge to where it
// was authored, in 0.5 s. Init remembers the authored anchored position; the hidden state puts the
// element one whole screen away from it, on the side it enters from.
//
// The screen is the device's pixel size (Platform's device; 1920 x 1080 when there is none), added
// to the anchored position unchanged, so the element starts well outside the view whatever the
// canvas scale.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "game/scenes/pretty_elements/BasePrettyElement.h"

namespace Vendra::UI::Scenes::PrettyElements {

class PrettyEnterElement : public BasePrettyElement {
public:
    enum class EDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3 };

    static constexpr float kEnterTime = 0.5f;

    EDirection EnterDirection() const { return m_EnterDirection; }
    void SetEnterDirection(EDirection direction) { m_EnterDirection = direction; }
    engine::Vector2 BaseAnchPos() const { return m_BaseAnchPos; }

    void Init() override;
    void Show(std::function<void()> callback) override;
    void InstantComplete() override;
    void ResetElement() override;
    // Places the element one screen away from its base position, on its entering side.
    void Hide();

    static void RegisterType(engine::TypeBuilder<PrettyEnterElement>& type);

private:
    EDirection m_EnterDirection = EDirection::Left;  // set in content
    engine::Vector2 m_BaseAnchPos;
};

}  // namespace Vendra::UI::Scenes::PrettyElements
