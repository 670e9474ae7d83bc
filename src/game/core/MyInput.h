#pragma once
// MyInput: the back-key action stack. Each screen pushes its back action when it is shown (the
// main menu: close the game; a category menu or the card window: back; the settings panel: hide
// itself; a running level: back to the main menu), and each press of the back key pops and runs
// only the newest one. Entries of screens no longer shown may stay on the stack; nothing pops an
// entry when a screen is left by a button.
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

    static void SetActiveEscapeAction(EscapeAction action);
    // Pops the top action without running it; nothing on an empty stack.
    static void SkipTopAction();
    static size_t EscapeActionCount() { return EscapeButtonActions().size(); }

    void Awake() override;
    void Update() override;

private:
    // Last in, first out: the back of the vector is the top.
    static std::vector<EscapeAction>& EscapeButtonActions();
};

}  // namespace Vendra
