#include "app/WindowInput.h"

#include <SDL.h>

#include <optional>

#include "engine/platform/DesktopDevice.h"
#include "engine/platform/InputBindings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEffects.h"

namespace app {

WindowInput::WindowInput(engine::World& world, engine::EventSystem& events,
                         engine::Renderer& renderer, engine::DesktopDevice& device)
    : m_world(world),
      m_events(events),
      m_renderer(renderer),
      m_device(device),
      m_actions(world, events),
      m_touch(m_actions) {
    m_actions.SetFullscreenToggle([this] { ToggleFullscreen(); });
}

void WindowInput::ToggleFullscreen() {
    if (m_toggleFullscreen) {
        m_toggleFullscreen();
    } else {
        m_renderer.ToggleFullscreen();
    }
}

void WindowInput::Poll(bool playerInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, playerInput);
    }
    if (SDL_Window* window = m_renderer.Window()) {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowSize(window, &width, &height);
        m_device.SetPointer({static_cast<float>(x), static_cast<float>(y)},
                            {static_cast<float>(width), static_cast<float>(height)});
    }
    m_cursor.Show(engine::UiEffects::Shared().handPointer && m_events.HoveredControl());
}

engine::Vector2 WindowInput::TouchToDevice(float normalisedX, float normalisedY) const {
    SDL_Window* window = m_renderer.Window();
    if (!window) {
        const engine::Vector2 device = m_renderer.DeviceSize();
        return {normalisedX * device.x, normalisedY * device.y};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return m_renderer.WindowToDevice(
        {normalisedX * static_cast<float>(width), normalisedY * static_cast<float>(height)});
}

// The event system routes the press to the widgets; the game's own per-frame pointer reader
// (the scene list's snap on release) hears it too.
void WindowInput::PressAt(engine::Vector2 devicePoint) {
    m_actions.PressPointer(devicePoint);
}

void WindowInput::ReleaseAt(engine::Vector2 devicePoint) {
    m_actions.ReleasePointer(devicePoint);
}

void WindowInput::SetPaused(bool paused) {
    if (paused != m_paused) {
        m_paused = paused;
        m_world.NotifyApplicationPause(paused);
    }
}

void WindowInput::Handle(const SDL_Event& event, bool playerInput) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                    m_events.PointerLeft();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            // Exposed or resized: the picture is shown again, all of it.
            m_renderer.InvalidateWindow();
            m_world.MarkDirty();
            return;
        case SDL_KEYDOWN:
            HandleKey(event, playerInput);
            return;
        default:
            break;
    }
    // A controller plugged in or out is tracked whatever drives the game.
    if (const std::optional<SDL_GameControllerButton> button = m_gamepad.Handle(event)) {
        if (playerInput) {
            m_actions.PressButton(*button);
        }
        return;
    }
    if (!playerInput) {
        return;
    }
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                PressAt(m_renderer.WindowToDevice(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                ReleaseAt(m_renderer.WindowToDevice(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const engine::Vector2 point = m_renderer.WindowToDevice(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                m_actions.MovePointer(point);
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            m_events.Scroll(
                m_renderer.WindowToDevice({static_cast<float>(x), static_cast<float>(y)}),
                {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        }
        // SDL also synthesises mouse events for a touch, which are skipped above so that a touch
        // is not seen twice.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        default:
            break;
    }
}

void WindowInput::HandleFinger(const SDL_Event& event) {
    const engine::Vector2 point = TouchToDevice(event.tfinger.x, event.tfinger.y);
    const SDL_FingerID finger = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN) {
        m_touch.FingerDown(finger, point);
    } else if (event.type == SDL_FINGERMOTION) {
        m_touch.FingerMove(finger, point);
    } else {
        m_touch.FingerUp(finger, point);
    }
}

// Fullscreen answers even while a script plays; every other key only to the player.
void WindowInput::HandleKey(const SDL_Event& event, bool playerInput) {
    const engine::KeyChord chord{event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0};
    // A key held down after choosing "change" must not become its own new binding.
    if (event.key.repeat != 0 && ActionPerformer::Bindings().Waiting()) {
        return;
    }
    if (playerInput) {
        m_actions.PressKey(chord);
    } else if (ActionPerformer::Bindings().ActionForKey(chord.key, chord.shift) ==
               engine::GameAction::Fullscreen) {
        m_actions.Perform(engine::GameAction::Fullscreen);
    }
}

}  // namespace app
