#pragma once
// ActionPerformer: does what a GameAction asks, whichever input asked for it. WindowInput calls it
// for the window's keys and pad buttons, the scripted-play host for its `key`, `press` and `pad`
// verbs, so a script goes through the same road as a player.
//
//   action                        | what it does
//   ------------------------------+-------------------------------------------------------------
//   Confirm, focus moves          | the keyboard navigator's Submit and moves (the first use of
//                                 | any of them focuses the first control and shows its ring)
//   Back                          | the back key
//   History, RepeatLine           | the history view's toggle, the narrator's last line again
//   Settings, NextView, Answer1-3 | presses the on-screen control for it, when one can be used:
//                                 | active, interactable and not covered (so a key never reaches
//                                 | what the mouse could not)
//   Fullscreen                    | the toggle it was given; nothing without one
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/GameAction.h"
#include "engine/platform/InputBindings.h"

namespace engine {
class Button;
class EventSystem;
class World;
}  // namespace engine

namespace app {

class ActionPerformer {
public:
    ActionPerformer(engine::World& world, engine::EventSystem& events)
        : m_world(world), m_events(events) {}

    void SetFullscreenToggle(std::function<void()> toggle) {
        m_toggleFullscreen = std::move(toggle);
    }
    // The player's bindings (the game's, once its main scene runs; the defaults before).
    static engine::InputBindings& Bindings();

    // True when the action did something.
    bool Perform(engine::GameAction action);
    // A key or a pad button as the player pressed it: first to a binding waiting for one (the
    // controls page), else its action, if it has one.
    void PressKey(engine::KeyChord chord);
    void PressButton(SDL_GameControllerButton button);
    // The pointer (mouse or finger) pressed, moved and let go: routed to the widgets and to the
    // game's own per-frame pointer reader (the scene list's snap on release), and noted as the
    // input in use, which hides the key prompts.
    void PressPointer(engine::Vector2 devicePoint);
    void MovePointer(engine::Vector2 devicePoint);
    void ReleasePointer(engine::Vector2 devicePoint);
    // Ends the pointer's gesture without a click.
    void CancelPointer();
    // The pointer points at nothing (a lifted finger, the mouse out of the window).
    void LeavePointer();
    engine::World& World() { return m_world; }

    // The control an on-screen action would press now (null when none can be used): the first
    // usable button whose node path ends with one of the action's names.
    engine::Button* OnScreenControl(engine::GameAction action) const;

private:
    static std::vector<std::string_view> OnScreenNames(engine::GameAction action);
    bool CanBePressed(engine::Button& button) const;

    engine::World& m_world;
    engine::EventSystem& m_events;
    std::function<void()> m_toggleFullscreen;
};

}  // namespace app
