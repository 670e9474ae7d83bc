#pragma once
// Selectable: the base of controls the player operates (Button, Slider). It knows whether it is
// interactable (its own flag and every canvas group above it), whether a press is holding it down,
// and whether it has the keyboard focus, and tints its target graphic for those states:
//
//   state (first that applies)   | tint
//   -----------------------------+----------------
//   not interactable             | colors.disabled
//   pressed                      | colors.pressed
//   focused                      | colors.focused
//   otherwise                    | colors.normal
//
// The keyboard navigator gives and takes the focus and calls OnSubmit (Enter or Space) and
// OnNavigateKey (a control may keep some arrows for itself, as a slider keeps left and right).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/NavigationKey.h"

namespace engine {

class Graphic;
class KeyboardNavigator;
template <class T>
class TypeBuilder;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // The own flag and the canvas groups above allow use.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);

    bool IsPressed() const { return m_pressed; }
    bool IsFocused() const { return m_focused; }

    // Enter or Space while focused.
    virtual void OnSubmit() {}
    // An arrow key while focused; true when the control used it (so focus does not move).
    virtual bool OnNavigateKey(NavigationKey /*key*/) { return false; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<Selectable>& type);

protected:
    void RefreshTint();

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    ColorBlock m_colors;

private:
    friend class KeyboardNavigator;
    void SetFocused(bool focused);
    Color CurrentTint() const;

    bool m_pressed = false;
    bool m_focused = false;
};

}  // namespace engine
