#pragma once
// UIControlsRow: one game action on the controls page: its name, the key bound to it and the pad
// button bound to it, each shown on a button that changes it. Pressing the key button makes the
// game wait for the next key (Escape keeps the old one); pressing the pad button waits for the
// next pad button. The wait has no time limit; the button says what it waits for meanwhile.
//
// Who calls it: its two buttons (ChangeKey, ChangeButton, bound in content); the controls page
// (Refresh after any change of the bindings, FitHeight while it stacks the rows); the narrator,
// through SpokenName and SpokenValue of a focused control's row (RowOf).
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/GameAction.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UIControlsRow : public engine::Component {
public:
    static constexpr float kMinHeight = 86.0f;
    static constexpr float kTextMargin = 16.0f;

    // The action's name as stored ("Confirm"); an unknown name shows and changes nothing.
    const std::string& ActionName() const { return m_action; }
    void SetActionName(std::string name) { m_action = std::move(name); }

    void ChangeKey();
    void ChangeButton();
    // Shows the bound key and button, or what the row waits for.
    void Refresh();
    float FitHeight() const;

    std::string SpokenName() const;
    // What the row's key or pad button (`control`) shows now.
    std::string SpokenValueOf(const engine::Node& control) const;
    static UIControlsRow* RowOf(const engine::Node& control);

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UIControlsRow>& type);

private:
    std::string KeyText() const;
    std::string ButtonText() const;

    std::string m_action;                // content
    engine::Ref<engine::Text> m_label;   // content
    engine::Ref<engine::Text> m_key;     // content
    engine::Ref<engine::Text> m_button;  // content
};

}  // namespace Vendra::UI
