#pragma once
// UIAccessibilityRow: one option of the accessibility page: its name, its value and two arrows that
// step the value back and on (AccessibilitySteps). A step is stored and applied at once through the
// game's AccessibilityOptions, so every text, sound and motion changes while the page is open.
//
// Who calls it: the row's arrows (Previous, Next, bound in content); the page (Refresh after any
// change, FitHeight while it stacks the rows); the narrator, which asks a focused control's row
// (RowOf) for its name, role and value ("Music volume", "slider", "60%").
//
// Height: a row is at least its content height; when its name or value wraps into more lines (a
// large text size, a long language) FitHeight gives the height they need, so nothing is cut.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/AccessibilitySteps.h"

namespace engine {
class Button;
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UIAccessibilityRow : public engine::Component {
public:
    static constexpr float kMinHeight = 104.0f;
    static constexpr float kTextMargin = 16.0f;

    EAccessibilityOption Option() const { return m_option; }
    void SetOption(EAccessibilityOption option) { m_option = option; }

    void Previous() { StepBy(-1); }
    void Next() { StepBy(1); }
    // Shows the current value.
    void Refresh();
    // The height the row needs now for its name and value at their current sizes.
    float FitHeight() const;

    std::string SpokenName() const;
    std::string SpokenRole() const;
    std::string SpokenValue() const;
    // The row a control belongs to (the control's node or one of its parents), or null.
    static UIAccessibilityRow* RowOf(const engine::Node& control);

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UIAccessibilityRow>& type);

private:
    void StepBy(int direction);

    EAccessibilityOption m_option = EAccessibilityOption::TextScale;  // content
    engine::Ref<engine::Text> m_label;                                // content
    engine::Ref<engine::Text> m_value;                                // content
    engine::Ref<engine::Button> m_previous;                           // content
    engine::Ref<engine::Button> m_next;                               // content
};

}  // namespace Vendra::UI
