#pragma once
// StartErrorScreen: what a window shows when the game cannot start because a scene file it needs
// is damaged or missing: a plain screen, drawn over everything, naming the file. GameApp shows it
// once the scene load has failed and keeps the window open until the player closes it; the run
// then ends with exit status 1. Headless runs never show it: they end at once with that status.
//
// Built in code from the engine's own UI pieces and the system font, so that it does not depend
// on any packaged file, the broken one included.
#include <string>

namespace engine {
class World;
}

namespace app {

class StartErrorScreen {
public:
    static void Show(engine::World& world, const std::string& message);
};

}  // namespace app
