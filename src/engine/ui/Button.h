#pragma once
// Button: a control that runs its click listeners when the player clicks it (press and release
// over it without dragging something else in between), or presses Enter or Space while it has the
// keyboard focus. A button that is not interactable still catches the pointer (its graphic blocks
// what lies below) but does nothing.
#include "engine/events/ListenerList.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;

class Button : public Selectable, public IPointerClickHandler {
public:
    ListenerList<>& OnClick() { return m_onClick; }
    const ListenerList<>& OnClick() const { return m_onClick; }

    // Runs the click listeners when the button is active and interactable; scripted play and the
    // keyboard use it.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override { Press(); }

    static void RegisterType(TypeBuilder<Button>& type);

private:
    ListenerList<> m_onClick;
};

}  // namespace engine
