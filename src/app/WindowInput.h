#pragma once
// WindowInput: turns the window's SDL events into the game's input - mouse and touch into pointer
// events in device pixels, Esc into the device back key, Tab / Shift+Tab / arrows / Enter / Space
// into keyboard navigation (and shows a hand pointer over controls), F11 into fullscreen, focus
// loss and minimising into the pause notifications, closing the window into a quit. GameApp calls
// Poll once per frame, before the world's frame runs.
#include <functional>
#include <utility>

#include "app/PointerCursor.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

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
    bool QuitRequested() const { return m_quit; }

private:
    void Handle(const SDL_Event& event, bool playerInput);
    void HandleKey(const SDL_Event& event);
    engine::Vector2 TouchToDevice(float normalisedX, float normalisedY) const;
    void SetPaused(bool paused);
    void PressAt(engine::Vector2 devicePoint);
    void ReleaseAt(engine::Vector2 devicePoint);

    engine::World& m_world;
    engine::EventSystem& m_events;
    std::function<void()> m_toggleFullscreen;
    engine::Renderer& m_renderer;
    engine::DesktopDevice& m_device;
    PointerCursor m_cursor;
    bool m_quit = false;
    bool m_paused = false;
};

}  // namespace app
