#pragma once
// KeyboardNavigator: lets a player without a mouse use every menu. It keeps one focused control
// (a Selectable) among those the player can use now: enabled on an active node, interactable, and
// visible on the screen (inside its masks), or inside the content of a visible scroll view, which
// then scrolls to show it.
//
//   key              | effect
//   -----------------+----------------------------------------------------------------------
//   Next / Previous  | the next / previous control in reading order (rows top to bottom, left
//                    | to right within a row), wrapping around
//   Up/Down/Left/Right| the focused control may use it (a slider's left and right); otherwise the
//                    | nearest control in that direction (distance along it plus twice the
//                    | distance across); nothing when there is none
//   Submit           | the focused control's OnSubmit (a button's click)
//   any, no focus    | focuses the first control in reading order (Submit does nothing more)
//
// The draw pass draws a ring around the focused control. A pointer press clears the focus, so the
// ring shows only while the keyboard is in use. Owned by the EventSystem.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/NavigationKey.h"

namespace engine {

class Selectable;
class World;

class KeyboardNavigator {
public:
    explicit KeyboardNavigator(World& world) : m_world(world) {}

    // True when the key did something.
    bool HandleKey(NavigationKey key);

    // The focused control, or null when there is none or it can no longer be used.
    Selectable* Focused() const;
    void SetFocus(Selectable* selectable);
    void ClearFocus();

    struct Candidate {
        Selectable* selectable;
        Rect bounds;  // device pixels
    };
    // The controls that can take the focus now, in reading order.
    std::vector<Candidate> Candidates() const;

private:
    bool IsUsable(const Selectable* selectable) const;
    bool MoveInReadingOrder(int step);
    bool MoveInDirection(NavigationKey key);

    World& m_world;
    Ref<Selectable> m_focused;
};

}  // namespace engine
