#include "app/WindowInput.h"

#include <SDL.h>

#include "engine/platform/DesktopDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEffects.h"
#include "game/core/BackKey.h"
#include "game/core/Narrator.h"
#include "game/ui/PointerInput.h"
#include "game/ui/UIHistory.h"

namespace app {

WindowInput::WindowInput(engine::World& world, engine::EventSystem& events,
                         engine::Renderer& renderer, engine::DesktopDevice& device)
    : m_world(world), m_events(events), m_renderer(renderer), m_device(device) {}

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
    int width = 0;
    int height = 0;
    if (SDL_Window* window = m_renderer.Window()) {
        SDL_GetWindowSize(window, &width, &height);
    }
    return m_renderer.WindowToDevice(
        {normalisedX * static_cast<float>(width), normalisedY * static_cast<float>(height)});
}

// The event system routes the press to the widgets; the game's own per-frame pointer reader
// (the scene list's snap on release) hears it too.
void WindowInput::PressAt(engine::Vector2 devicePoint) {
    m_events.PointerDown(devicePoint);
    Vendra::UI::PointerInput::Press(m_world);
}

void WindowInput::ReleaseAt(engine::Vector2 devicePoint) {
    m_events.PointerUp(devicePoint);
    Vendra::UI::PointerInput::Release(m_world);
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
            if (event.key.keysym.sym == SDLK_F11) {
                if (m_toggleFullscreen) {
                    m_toggleFullscreen();
                } else {
                    m_renderer.ToggleFullscreen();
                }
                m_world.MarkDirty();
            } else if (playerInput) {
                HandleKey(event);
            }
            return;
        default:
            break;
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
                m_events.PointerMove(point);
                Vendra::UI::PointerInput::Move(point);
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
        // Touch: one finger is the pointer; SDL also synthesises mouse events for it, which are
        // skipped above so that a touch is not seen twice.
        case SDL_FINGERDOWN:
            PressAt(TouchToDevice(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            m_events.PointerMove(TouchToDevice(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            ReleaseAt(TouchToDevice(event.tfinger.x, event.tfinger.y));
            // A lifted finger points at nothing: the control it let go of does not stay lifted.
            m_events.PointerLeft();
            break;
        default:
            break;
    }
}

void WindowInput::HandleKey(const SDL_Event& event) {
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Vendra::BackKey::Press();
            break;
        case SDLK_TAB:
            m_events.KeyPressed(shift ? engine::NavigationKey::Previous
                                      : engine::NavigationKey::Next);
            break;
        case SDLK_LEFT:
            m_events.KeyPressed(engine::NavigationKey::Left);
            break;
        case SDLK_RIGHT:
            m_events.KeyPressed(engine::NavigationKey::Right);
            break;
        case SDLK_UP:
            m_events.KeyPressed(engine::NavigationKey::Up);
            break;
        case SDLK_DOWN:
            m_events.KeyPressed(engine::NavigationKey::Down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            m_events.KeyPressed(engine::NavigationKey::Submit);
            break;
        case SDLK_h:
            // Opens (or closes) the lines of the running scene so far.
            if (Vendra::UI::UIHistory* history = Vendra::UI::UIHistory::Find()) {
                history->Toggle();
            }
            break;
        case SDLK_r:
            // Says the last narrated line again.
            if (Vendra::Audios::Narrator* narrator = Vendra::Audios::Narrator::Find()) {
                narrator->RepeatLast();
            }
            break;
        default:
            break;
    }
}

}  // namespace app
