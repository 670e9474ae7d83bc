#pragma once
// SceneJump: starts the game straight in one scene for `kinquest --scene` (see SceneTarget). Once
// the main scene's menus have their first translation table, it ends the intro at once, makes the
// scene's category menu current (so that leaving the level lands there, as if the scene had been
// entered from it), and enters the level through the level loader at the target's phase and view.
// A level path that the registry does not list gets one error line naming the scenes that it
// does list; the game then stays in the menus.
//
// Who calls it: GameApp, once a frame (a layout stage) until Done().
#include <string>

#include "app/SceneTarget.h"

namespace engine {
class World;
}

namespace app {

class SceneJump {
public:
    SceneJump(SceneTarget target, engine::World& world)
        : m_target(std::move(target)), m_world(world) {}

    void Update();
    bool Done() const { return m_done; }

private:
    SceneTarget m_target;
    engine::World& m_world;
    bool m_done = false;
};

}  // namespace app
