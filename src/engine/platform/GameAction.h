#pragma once
// GameAction: what the player can ask of the game with a key or a pad button, whatever input they
// use. InputBindings maps keys and buttons onto these; the app performs them
// (app::ActionPerformer). The names are the preference keys' suffixes and the translation keys'
// (`Action_<Name>`), so they never change once shipped.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class GameAction {
    Confirm,     // the focused control
    Back,        // close or leave what is open
    Settings,    // the settings panel
    NextView,    // the next view of a scene
    History,     // the lines of the running scene so far
    RepeatLine,  // the narrator's last line again
    FocusNext,   // focus in reading order
    FocusPrevious,
    Up,  // focus (or the focused control) by direction
    Down,
    Left,
    Right,
    Answer1,  // the answers of a scene's question, left to right
    Answer2,
    Answer3,
    Fullscreen,
};

inline constexpr std::array<GameAction, 16> kGameActions = {
    GameAction::Confirm, GameAction::Back,       GameAction::Settings,  GameAction::NextView,
    GameAction::History, GameAction::RepeatLine, GameAction::FocusNext, GameAction::FocusPrevious,
    GameAction::Up,      GameAction::Down,       GameAction::Left,      GameAction::Right,
    GameAction::Answer1, GameAction::Answer2,    GameAction::Answer3,   GameAction::Fullscreen};

std::string_view ActionName(GameAction action);
std::optional<GameAction> ActionFromName(std::string_view name);

}  // namespace engine
