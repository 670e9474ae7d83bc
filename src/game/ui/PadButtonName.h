#pragma once
// PadButtonName: how the game names a game controller button to the player: what most pads print
// on it ("A", "Start", "LB"), the d-pad's four in words of the game's language, anything else by
// SDL's own name. The controls page and the key prompts show it.
#include <string>

namespace engine {
class Component;
}

namespace Vendra::UI {

// `sdlName` is SDL's name of the button ("a", "dpup"); `at` finds the translations.
std::string PadButtonName(const engine::Component& at, const std::string& sdlName);

}  // namespace Vendra::UI
