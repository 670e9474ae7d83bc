#pragma once
// WindowInput: turns the window's SDL events into the game's input - the mouse into pointer
// events in device pixels (and a hand pointer over controls), fingers into touches (TouchInput),
// keys and game controller buttons into game actions through the player's bindings
// (ActionPerformer), focus loss and minimising into the pause notifications, closing the window
// into a quit. GameApp calls Poll once per frame, before the world's frame runs.
//
// Without a window (a test over a headless renderer) touches map onto the device screen.
#include <functional>
#include <utility>

#include "app/ActionPerformer.h"
#include "app/PointerCursor.h"
#include "app/TouchInput.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/platform/GamepadInput.h"

union SDL_Event;

namespace engine {
class DesktopDevice;
class EventSystem;
class Renderer;
class World;
}  // namespace engine

namespace app {

class WindowInput {
public:
    WindowInput(engine::World& world, engine::EventSystem& events, engine::Renderer& renderer,
                engine::DesktopDevice& device);

    // Handles every pending event; with `playerInput` false (a script drives the game) only
    // window management (quit, fullscreen, pause) is handled.
    void Poll(bool playerInput);
    // What F11 does; without one, the renderer's own fullscreen switch.
    void SetFullscreenToggle(std::function<void()> toggle) {
        m_toggleFullscreen = std::move(toggle);
    }
    const engine::GamepadInput& Gamepad() const { return m_gamepad; }
    bool QuitRequested() const { return m_quit; }

private:
    void Handle(const SDL_Event& event, bool playerInput);
    void HandleKey(const SDL_Event& event, bool playerInput);
    void ToggleFullscreen();
    engine::Vector2 TouchToDevice(float normalisedX, float normalisedY) const;
    void SetPaused(bool paused);
    void PressAt(engine::Vector2 devicePoint);
    void ReleaseAt(engine::Vector2 devicePoint);
    void HandleFinger(const SDL_Event& event);

    engine::World& m_world;
    engine::EventSystem& m_events;
    std::function<void()> m_toggleFullscreen;
    engine::Renderer& m_renderer;
    engine::DesktopDevice& m_device;
    PointerCursor m_cursor;
    ActionPerformer m_actions;
    TouchInput m_touch;
    engine::GamepadInput m_gamepad;
    bool m_quit = false;
    bool m_paused = false;
};

}  // namespace app
