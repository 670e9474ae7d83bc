#pragma once
// EventSystem: routes the pointer and the navigation keys to the UI. The app's input stage feeds
// it device-pixel positions (Renderer::WindowToDevice maps window positions); tests drive it the
// same way. One pointer, one button at a time: a second button pressed during a gesture is ignored.
//
// A gesture, step by step:
//   PointerDown  raycast (UiRaycaster); hovered := hit node and its ancestors; the nearest
//                IPointerDownHandler at or above the hit gets OnPointerDown and becomes the
//                pressed node (else the nearest IPointerClickHandler does, silently); the nearest
//                IDragHandler becomes the drag node and gets OnInitializePotentialDrag.
//   PointerMove  hovered is rebuilt. While pressed: once the pointer is `dragThreshold` pixels or
//                more from the press position (at once if a handler turned useDragThreshold off),
//                the drag node gets OnBeginDrag; if the pressed node is another node it gets
//                OnPointerUp and loses the gesture (no click). While dragging, each move sends
//                OnDrag to the drag node.
//   PointerUp    (a move first if the position changed) OnPointerUp to the pressed node; then
//                OnPointerClick when the nearest click handler above the node now under the
//                pointer is the pressed node; then OnEndDrag to the drag node if dragging.
//   Scroll       OnScroll to the nearest IScrollHandler above the node under the pointer.
// Any press clears the keyboard focus; KeyPressed hands navigation keys to the KeyboardNavigator.
//
// Lifetime: owned by the UI system (or a test) and must not outlive the world it was given.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/KeyboardNavigator.h"
#include "engine/ui/NavigationKey.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

class Selectable;
class World;

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit EventSystem(World& world);

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    void PointerDown(Vector2 position, PointerButton button = PointerButton::Left);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position, PointerButton button = PointerButton::Left);
    void Scroll(Vector2 position, Vector2 notches);
    // Ends a gesture without a click (the window lost focus): pointer up and end-drag.
    void CancelPointer();

    bool KeyPressed(NavigationKey key);
    KeyboardNavigator& Navigator() { return m_navigator; }
    const KeyboardNavigator& Navigator() const { return m_navigator; }

    bool IsPointerPressed() const { return m_pressed; }
    // The control the pointer is over (the nearest interactable Selectable at or above the node
    // under it), or null: it is drawn lifted and the window shows a hand pointer over it.
    Selectable* HoveredControl() const;
    // The pointer left the window: nothing is under it any more.
    void PointerLeft();
    const PointerEventData& Pointer() const { return m_pointer; }
    // Whether a raycast-target graphic lies under `position`.
    bool IsPointerOverUi(Vector2 position) const;
    RaycastHit Raycast(Vector2 position) const;

private:
    void UpdateHover(Vector2 position);
    void ProcessDrag();
    void EndGesture(bool allowClick);

    World& m_world;
    KeyboardNavigator m_navigator;
    Ref<Selectable> m_hoveredControl;
    PointerEventData m_pointer;
    float m_dragThreshold = kDefaultDragThreshold;
    bool m_pressed = false;
};

}  // namespace engine
