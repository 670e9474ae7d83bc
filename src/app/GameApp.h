#pragma once
// GameApp: one run of Kin Quest. It builds the platform services, the world with the game's two
// scenes (splash at build index 0, main at 1), the renderer and input routing, and then drives the
// frame loop: in a window at the display's pace, or headless with a fixed 1/60 s step as fast as
// it can, optionally playing a script.
#include <memory>

#include "app/AppServices.h"
#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The process exit status: 0 success, 1 a script expectation failed.
    int Run();

private:
    void RegisterScenes();
    int RunHeadless();
    void Step(float deltaTime);

    Options m_options;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<engine::World> m_world;
};

}  // namespace app
