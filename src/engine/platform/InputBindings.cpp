#include "engine/platform/InputBindings.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

constexpr std::string_view kShift = "shift+";

std::vector<std::string_view> SplitOnCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    if (text.empty()) {
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

std::optional<KeyChord> ParseChord(std::string_view text) {
    KeyChord chord;
    if (text.substr(0, kShift.size()) == kShift) {
        chord.shift = true;
        text.remove_prefix(kShift.size());
    }
    long code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error != std::errc() || end != text.data() + text.size() || code <= 0 ||
        code > 0x7fffffffL) {
        return std::nullopt;
    }
    chord.key = static_cast<SDL_Keycode>(code);
    return chord;
}

std::optional<std::vector<KeyChord>> ParseKeys(std::string_view text) {
    std::vector<KeyChord> keys;
    for (const std::string_view part : SplitOnCommas(text)) {
        const std::optional<KeyChord> chord = ParseChord(part);
        if (!chord) {
            return std::nullopt;
        }
        keys.push_back(*chord);
    }
    return keys;
}

std::optional<std::vector<SDL_GameControllerButton>> ParseButtons(std::string_view text) {
    std::vector<SDL_GameControllerButton> buttons;
    for (const std::string_view part : SplitOnCommas(text)) {
        const SDL_GameControllerButton button =
            SDL_GameControllerGetButtonFromString(std::string(part).c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            return std::nullopt;
        }
        buttons.push_back(button);
    }
    return buttons;
}

bool IsModifier(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
            return true;
        default:
            return false;
    }
}

template <class T>
void Erase(std::vector<T>& list, const T& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

InputBindings::InputBindings(Prefs* prefs) : m_prefs(prefs) {
    Load();
}

std::vector<KeyChord> InputBindings::DefaultKeys(GameAction action) {
    switch (action) {
        case GameAction::Confirm:
            return {{SDLK_RETURN}, {SDLK_KP_ENTER}, {SDLK_SPACE}};
        case GameAction::Back:
            return {{SDLK_ESCAPE}, {SDLK_AC_BACK}};
        case GameAction::Settings:
            return {{SDLK_s}};
        case GameAction::NextView:
            return {{SDLK_n}};
        case GameAction::History:
            return {{SDLK_h}};
        case GameAction::RepeatLine:
            return {{SDLK_r}};
        case GameAction::FocusNext:
            return {{SDLK_TAB}};
        case GameAction::FocusPrevious:
            return {{SDLK_TAB, true}};
        case GameAction::Up:
            return {{SDLK_UP}};
        case GameAction::Down:
            return {{SDLK_DOWN}};
        case GameAction::Left:
            return {{SDLK_LEFT}};
        case GameAction::Right:
            return {{SDLK_RIGHT}};
        case GameAction::Answer1:
            return {{SDLK_1}, {SDLK_KP_1}};
        case GameAction::Answer2:
            return {{SDLK_2}, {SDLK_KP_2}};
        case GameAction::Answer3:
            return {{SDLK_3}, {SDLK_KP_3}};
        case GameAction::Fullscreen:
            return {{SDLK_F11}};
    }
    return {};
}

std::vector<SDL_GameControllerButton> InputBindings::DefaultButtons(GameAction action) {
    switch (action) {
        case GameAction::Confirm:
            return {SDL_CONTROLLER_BUTTON_A};
        case GameAction::Back:
            return {SDL_CONTROLLER_BUTTON_B};
        case GameAction::Settings:
            return {SDL_CONTROLLER_BUTTON_START};
        case GameAction::History:
            return {SDL_CONTROLLER_BUTTON_Y};
        case GameAction::RepeatLine:
            return {SDL_CONTROLLER_BUTTON_X};
        case GameAction::FocusNext:
            return {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
        case GameAction::FocusPrevious:
            return {SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
        case GameAction::Up:
            return {SDL_CONTROLLER_BUTTON_DPAD_UP};
        case GameAction::Down:
            return {SDL_CONTROLLER_BUTTON_DPAD_DOWN};
        case GameAction::Left:
            return {SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        case GameAction::Right:
            return {SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        case GameAction::Fullscreen:
            return {SDL_CONTROLLER_BUTTON_BACK};
        // The next view and the answers are reached by the focus (A on the control).
        case GameAction::NextView:
        case GameAction::Answer1:
        case GameAction::Answer2:
        case GameAction::Answer3:
            return {};
    }
    return {};
}

std::string InputBindings::KeyPrefKey(GameAction action) {
    return "KeyBinding" + std::string(ActionName(action));
}

std::string InputBindings::PadPrefKey(GameAction action) {
    return "PadBinding" + std::string(ActionName(action));
}

std::string InputBindings::KeyName(KeyChord chord) {
    std::string name = SDL_GetKeyName(chord.key);
    if (name.empty()) {
        name = "#" + std::to_string(chord.key);
    }
    return chord.shift ? "Shift+" + name : name;
}

std::optional<KeyChord> InputBindings::ChordFromName(std::string_view name) {
    KeyChord chord;
    constexpr std::string_view kShiftName = "shift+";
    if (name.size() > kShiftName.size() &&
        SDL_strncasecmp(name.data(), kShiftName.data(), kShiftName.size()) == 0) {
        chord.shift = true;
        name.remove_prefix(kShiftName.size());
    }
    chord.key = SDL_GetKeyFromName(std::string(name).c_str());
    if (chord.key == SDLK_UNKNOWN) {
        return std::nullopt;
    }
    return chord;
}

void InputBindings::Load() {
    for (const GameAction action : kGameActions) {
        Binding& binding = Of(action);
        binding.keys = DefaultKeys(action);
        binding.buttons = DefaultButtons(action);
        if (!m_prefs) {
            continue;
        }
        if (const std::string key = KeyPrefKey(action); m_prefs->HasKey(key)) {
            if (auto keys = ParseKeys(m_prefs->GetString(key, "?"))) {
                binding.keys = std::move(*keys);
            } else {
                Log::Warning("InputBindings: unreadable " + key + "; its default keys apply");
            }
        }
        if (const std::string key = PadPrefKey(action); m_prefs->HasKey(key)) {
            if (auto buttons = ParseButtons(m_prefs->GetString(key, "?"))) {
                binding.buttons = std::move(*buttons);
            } else {
                Log::Warning("InputBindings: unreadable " + key + "; its default buttons apply");
            }
        }
    }
}

void InputBindings::Store(GameAction action) {
    if (!m_prefs) {
        return;
    }
    const Binding& binding = Of(action);
    std::string keys;
    for (const KeyChord& chord : binding.keys) {
        keys += (keys.empty() ? "" : ",") + std::string(chord.shift ? kShift : "") +
                std::to_string(chord.key);
    }
    std::string buttons;
    for (const SDL_GameControllerButton button : binding.buttons) {
        buttons += (buttons.empty() ? "" : ",") +
                   std::string(SDL_GameControllerGetStringForButton(button));
    }
    m_prefs->SetString(KeyPrefKey(action), keys);
    m_prefs->SetString(PadPrefKey(action), buttons);
}

std::optional<GameAction> InputBindings::ActionForKey(SDL_Keycode key, bool shift) const {
    for (const bool withShift : {shift, false}) {
        for (const GameAction action : kGameActions) {
            const std::vector<KeyChord>& keys = Of(action).keys;
            if (std::find(keys.begin(), keys.end(), KeyChord{key, withShift}) != keys.end()) {
                return action;
            }
        }
    }
    return std::nullopt;
}

std::optional<GameAction> InputBindings::ActionForButton(SDL_GameControllerButton button) const {
    for (const GameAction action : kGameActions) {
        const std::vector<SDL_GameControllerButton>& buttons = Of(action).buttons;
        if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) {
            return action;
        }
    }
    return std::nullopt;
}

const std::vector<KeyChord>& InputBindings::Keys(GameAction action) const {
    return Of(action).keys;
}

const std::vector<SDL_GameControllerButton>& InputBindings::Buttons(GameAction action) const {
    return Of(action).buttons;
}

void InputBindings::BindKey(GameAction action, KeyChord chord) {
    for (const GameAction other : kGameActions) {
        Binding& binding = Of(other);
        if (other != action &&
            std::find(binding.keys.begin(), binding.keys.end(), chord) != binding.keys.end()) {
            Erase(binding.keys, chord);
            Store(other);
        }
    }
    Of(action).keys = {chord};
    Store(action);
    ++m_revision;
}

void InputBindings::BindButton(GameAction action, SDL_GameControllerButton button) {
    for (const GameAction other : kGameActions) {
        Binding& binding = Of(other);
        if (other != action && std::find(binding.buttons.begin(), binding.buttons.end(), button) !=
                                   binding.buttons.end()) {
            Erase(binding.buttons, button);
            Store(other);
        }
    }
    Of(action).buttons = {button};
    Store(action);
    ++m_revision;
}

void InputBindings::Reset() {
    for (const GameAction action : kGameActions) {
        if (m_prefs) {
            m_prefs->DeleteKey(KeyPrefKey(action));
            m_prefs->DeleteKey(PadPrefKey(action));
        }
    }
    Load();
    m_wait.reset();
    ++m_revision;
}

void InputBindings::StopWaiting() {
    if (m_wait) {
        m_wait.reset();
        ++m_revision;
    }
}

bool InputBindings::OfferKey(KeyChord chord) {
    if (!m_wait) {
        return false;
    }
    if (chord.key == SDLK_ESCAPE) {
        StopWaiting();
        return true;
    }
    if (m_wait->input != Input::Key) {
        return false;
    }
    // Shift on its way to Shift+Tab: the chord is still coming.
    if (IsModifier(chord.key)) {
        return true;
    }
    const GameAction action = m_wait->action;
    m_wait.reset();
    BindKey(action, chord);
    return true;
}

bool InputBindings::OfferButton(SDL_GameControllerButton button) {
    if (!m_wait) {
        return false;
    }
    if (m_wait->input == Input::Key) {
        if (button != SDL_CONTROLLER_BUTTON_B) {
            return false;
        }
        StopWaiting();
        return true;
    }
    const GameAction action = m_wait->action;
    m_wait.reset();
    BindButton(action, button);
    return true;
}

std::string InputBindings::KeyLabel(GameAction action) const {
    const std::vector<KeyChord>& keys = Of(action).keys;
    return keys.empty() ? std::string() : KeyName(keys.front());
}

std::string InputBindings::ButtonLabel(GameAction action) const {
    const std::vector<SDL_GameControllerButton>& buttons = Of(action).buttons;
    return buttons.empty() ? std::string()
                           : std::string(SDL_GameControllerGetStringForButton(buttons.front()));
}

}  // namespace engine
