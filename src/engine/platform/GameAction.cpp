#include "engine/platform/GameAction.h"

namespace engine {

std::string_view ActionName(GameAction action) {
    switch (action) {
        case GameAction::Confirm:
            return "Confirm";
        case GameAction::Back:
            return "Back";
        case GameAction::Settings:
            return "Settings";
        case GameAction::NextView:
            return "NextView";
        case GameAction::History:
            return "History";
        case GameAction::RepeatLine:
            return "RepeatLine";
        case GameAction::FocusNext:
            return "FocusNext";
        case GameAction::FocusPrevious:
            return "FocusPrevious";
        case GameAction::Up:
            return "Up";
        case GameAction::Down:
            return "Down";
        case GameAction::Left:
            return "Left";
        case GameAction::Right:
            return "Right";
        case GameAction::Answer1:
            return "Answer1";
        case GameAction::Answer2:
            return "Answer2";
        case GameAction::Answer3:
            return "Answer3";
        case GameAction::Fullscreen:
            return "Fullscreen";
    }
    return "";
}

std::optional<GameAction> ActionFromName(std::string_view name) {
    for (const GameAction action : kGameActions) {
        if (ActionName(action) == name) {
            return action;
        }
    }
    return std::nullopt;
}

}  // namespace engine
