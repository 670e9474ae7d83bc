#pragma once
// Selectable: the base of controls the player operates (Button, Slider). It knows whether it is
// interactable (its own flag and every canvas group above it), whether a press is holding it down,
// whether the pointer is over it and whether it has the keyboard focus, and tints its target
// graphic (the graphic content names, else the one on its own node) for those states:
//
//   state (first that applies)   | tint
//   -----------------------------+-------------------------------------------------------------
//   not interactable             | colors.disabled
//   pressed                      | ControlLook::PressedTint of the picture's key colour (its own
//                                | colours, darker); colors.pressed with UiEffects' pressDeepen off
//   focused                      | colors.focused
//   otherwise (hovered or not)   | colors.normal
//
// A hovered control is lifted by the draw pass (CanvasRenderer::SetHovered), not tinted. The
// event system sets the hover state (the nearest interactable control above the node under the
// pointer).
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
class Sprite;
template <class T>
class TypeBuilder;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // The own flag and the canvas groups above allow use.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    // The graphic the states show on: the target graphic, else the graphic on the control's own
    // node (null when there is neither). The focus ring goes round it.
    Graphic* DrawnGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);

    bool IsPressed() const { return m_pressed; }
    bool IsHovered() const { return m_hovered && IsInteractable(); }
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
    friend class EventSystem;
    void SetFocused(bool focused);
    void SetHovered(bool hovered);
    Color CurrentTint();
    Color PressedTint();

    bool m_pressed = false;
    bool m_focused = false;
    bool m_hovered = false;
    // The pressed tint found for the picture it was found for.
    Ref<Sprite> m_keySprite;
    Color m_keyTint = Color::White();
};

}  // namespace engine
