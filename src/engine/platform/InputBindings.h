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
};

}  // namespace engine
