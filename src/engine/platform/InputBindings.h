#pragma once
// InputBindings: which keys and which pad buttons ask for each GameAction. Every action has a list
// of keys and a list of buttons (either may be empty: the action is then reached another way, by
// its on-screen control or the focus). Read from the preferences store when made; each change is
// written at once. WindowInput and the scripted-play host look actions up here; the settings
// panel's controls page changes them; the on-screen prompts name the first bound key.
//
// Stored form (strings, one key per action and input, next to the other preferences):
//   `KeyBinding<Action>`  SDL key codes as decimal text, comma-separated, each optionally led by
//                         "shift+" ("shift+9" is Shift+Tab); "" means no key
//   `PadBinding<Action>`  SDL game controller button names, comma-separated ("a,dpdown"); ""
//                         means no button
// A missing key reads as the default list; text that cannot be read wholly (an unknown button, a
// number that is not a key) reads as the default too, so a damaged store never leaves an action
// unreachable.
//
// Binding a key or button to an action replaces that action's list with it and takes it off every
// other action, so one press never asks for two things. Reset puts every default back and removes
// the stored keys.
//
// Changing a binding by pressing it (the controls page): AwaitKey or AwaitButton names the action;
// the input then offers every press here first (OfferKey, OfferButton), and the wait lasts until
// one comes - there is no time limit.
//
//   waiting for | a key                          | a pad button
//   ------------+--------------------------------+------------------------------------------
//   a key       | Escape: no change; a modifier  | B: no change; others act as usual
//               | alone: still waiting; else bound |
//   a button    | Escape: no change; others act  | bound (B too)
//   nothing     | acts as usual                  | acts as usual
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/GameAction.h"

namespace engine {

class Prefs;

struct KeyChord {
    SDL_Keycode key = SDLK_UNKNOWN;
    bool shift = false;
    bool operator==(const KeyChord&) const = default;
};

class InputBindings {
public:
    // Without a store the defaults apply and changes last for the run.
    explicit InputBindings(Prefs* prefs = nullptr);

    // The action a key press asks for: the chord with its shift first, then the key alone (so
    // Shift+Enter still confirms); none when the key is not bound.
    std::optional<GameAction> ActionForKey(SDL_Keycode key, bool shift) const;
    std::optional<GameAction> ActionForButton(SDL_GameControllerButton button) const;

    const std::vector<KeyChord>& Keys(GameAction action) const;
    const std::vector<SDL_GameControllerButton>& Buttons(GameAction action) const;

    void BindKey(GameAction action, KeyChord chord);
    void BindButton(GameAction action, SDL_GameControllerButton button);
    void Reset();

    enum class Input { Key, Button };
    struct Wait {
        GameAction action;
        Input input;
    };
    void AwaitKey(GameAction action) {
        m_wait = Wait{action, Input::Key};
        ++m_revision;
    }
    void AwaitButton(GameAction action) {
        m_wait = Wait{action, Input::Button};
        ++m_revision;
    }
    void StopWaiting();
    const std::optional<Wait>& Waiting() const { return m_wait; }
    // True when the press was taken by a wait (bound, or the wait called off).
    bool OfferKey(KeyChord chord);
    bool OfferButton(SDL_GameControllerButton button);
    // Grows with every change of a binding or of the wait, so a page knows when to show them again.
    unsigned Revision() const { return m_revision; }

    // What the player used last, so that prompts name a key, a pad button or nothing (a pointer
    // or a finger needs no prompt). The input calls NoteUsed with each press.
    enum class Device { Pointer, Keyboard, Pad };
    void NoteUsed(Device device) { m_lastUsed = device; }
    Device LastUsed() const { return m_lastUsed; }

    // What a prompt shows: the first key's name ("Return", "Shift+Tab", "H") or the first
    // button's ("a", "start"); empty when none is bound.
    std::string KeyLabel(GameAction action) const;
    std::string ButtonLabel(GameAction action) const;

    static std::vector<KeyChord> DefaultKeys(GameAction action);
    static std::vector<SDL_GameControllerButton> DefaultButtons(GameAction action);
    static std::string KeyPrefKey(GameAction action);
    static std::string PadPrefKey(GameAction action);
    static std::string KeyName(KeyChord chord);
    // The chord a name stands for ("Return", "H", "shift+Tab", case as SDL's names or any);
    // none for a name SDL does not know.
    static std::optional<KeyChord> ChordFromName(std::string_view name);

private:
    struct Binding {
        std::vector<KeyChord> keys;
        std::vector<SDL_GameControllerButton> buttons;
    };

    Binding& Of(GameAction action) { return m_bindings[static_cast<size_t>(action)]; }
    const Binding& Of(GameAction action) const { return m_bindings[static_cast<size_t>(action)]; }
    void Load();
    void Store(GameAction action);

    Prefs* m_prefs;
    std::array<Binding, kGameActions.size()> m_bindings;
    std::optional<Wait> m_wait;
    unsigned m_revision = 0;
    Device m_lastUsed = Device::Pointer;
};

}  // namespace engine
