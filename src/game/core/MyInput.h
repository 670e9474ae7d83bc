#pragma once
// MyInput: the back-key action stack. Each screen pushes its back action when it is shown (the
// main menu: close the game; a category menu or the card window: back; the settings panel: hide
// itself; a running level: back to the main menu), and each press of the back key pops and runs
// only the newest one. Entries of screens no longer shown may stay on the stack, except where a
// screen left by its own control takes its entry back (RemoveEscapeActionOf; the card window
// does), so that the next press goes back instead of closing what is already closed.
//
// The stack is static, shared by every instance, lives as long as the process and is never
// cleared. One MyInput sits in the main scene so that its per-frame step reads the key (BackKey).
//
//   frame                                  | effect
//   ---------------------------------------+-----------------------------------------------
//   back key not pressed                   | nothing
//   pressed, stack empty                   | nothing
//   pressed while the fade changes screens | nothing: the press is dropped, the stack kept
//   pressed, stack holds actions           | pop the top action, then run it (an empty
//                                          | callback is just dropped); one action per frame
// Main thread only.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace Vendra {

class MyInput : public engine::Component {
public:
    using EscapeAction = std::function<void()>;

    // `owner` names the screen the action belongs to, for RemoveEscapeActionOf; null for none.
    static void SetActiveEscapeAction(EscapeAction action, const void* owner = nullptr);
    // Pops the top action without running it; nothing on an empty stack.
    static void SkipTopAction();
    // Removes the newest action pushed for `owner`, wherever it sits; nothing when there is none.
    static void RemoveEscapeActionOf(const void* owner);
    static size_t EscapeActionCount() { return EscapeButtonActions().size(); }

    void Awake() override;
    void Update() override;

private:
    struct Entry {
        EscapeAction action;
        const void* owner = nullptr;
    };
    // Last in, first out: the back of the vector is the top.
    static std::vector<Entry>& EscapeButtonActions();
};

}  // namespace Vendra
