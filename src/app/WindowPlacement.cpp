#include "app/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace app {
namespace {

constexpr int kMinWidth = 320;
constexpr int kMinHeight = 180;
constexpr int kMaxSide = 16384;

bool UsableSize(int width, int height) {
    return width >= kMinWidth && height >= kMinHeight && width <= kMaxSide && height <= kMaxSide;
}

// Whether a window's top-left corner at (x, y) lies on one of the displays.
bool OnSomeDisplay(int x, int y) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && x >= bounds.x && y >= bounds.y &&
            x < bounds.x + bounds.w && y < bounds.y + bounds.h) {
            return true;
        }
    }
    return false;
}

}  // namespace

WindowPlacement::WindowPlacement(SDL_Window* window, engine::Prefs* prefs)
    : m_window(window), m_prefs(prefs) {
    m_windowed = Current();
}

WindowPlacement::State WindowPlacement::Load(engine::Prefs& prefs, State fallback) {
    State state = fallback;
    const int width = prefs.GetInt("WindowWidth", 0);
    const int height = prefs.GetInt("WindowHeight", 0);
    if (UsableSize(width, height)) {
        state.width = width;
        state.height = height;
    }
    if (prefs.HasKey("WindowX") && prefs.HasKey("WindowY")) {
        const int x = prefs.GetInt("WindowX", 0);
        const int y = prefs.GetInt("WindowY", 0);
        if (OnSomeDisplay(x, y)) {
            state.x = x;
            state.y = y;
        }
    }
    state.fullscreen = fallback.fullscreen || prefs.GetInt("WindowFullscreen", 0) == 1;
    return state;
}

void WindowPlacement::Store(engine::Prefs& prefs, const State& state) {
    if (UsableSize(state.width, state.height)) {
        prefs.SetInt("WindowWidth", state.width);
        prefs.SetInt("WindowHeight", state.height);
    }
    if (state.x && state.y) {
        prefs.SetInt("WindowX", *state.x);
        prefs.SetInt("WindowY", *state.y);
    }
    prefs.SetInt("WindowFullscreen", state.fullscreen ? 1 : 0);
}

void WindowPlacement::Apply(const State& state) {
    if (!m_window) {
        return;
    }
    SetFullscreen(false);
    if (UsableSize(state.width, state.height)) {
        SDL_SetWindowSize(m_window, state.width, state.height);
    }
    if (state.x && state.y) {
        SDL_SetWindowPosition(m_window, *state.x, *state.y);
    }
    m_windowed = Current();
    if (state.fullscreen) {
        SetFullscreen(true);
    }
}

void WindowPlacement::SetFullscreen(bool value) {
    if (!m_window || value == m_fullscreen) {
        return;
    }
    if (value) {
        m_windowed = Current();
        const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) {
            engine::Log::Warning(std::string("Window: no display to fill: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
        SDL_SetWindowSize(m_window, bounds.w, bounds.h);
        SDL_RaiseWindow(m_window);
    } else {
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        if (m_windowed.x && m_windowed.y) {
            SDL_SetWindowPosition(m_window, *m_windowed.x, *m_windowed.y);
        }
    }
    m_fullscreen = value;
    Save();
}

WindowPlacement::State WindowPlacement::Current() const {
    if (m_fullscreen) {
        State state = m_windowed;
        state.fullscreen = true;
        return state;
    }
    State state;
    if (m_window) {
        int x = 0;
        int y = 0;
        SDL_GetWindowSize(m_window, &state.width, &state.height);
        SDL_GetWindowPosition(m_window, &x, &y);
        state.x = x;
        state.y = y;
    }
    return state;
}

void WindowPlacement::Save() const {
    if (m_prefs && m_window) {
        Store(*m_prefs, Current());
    }
}

}  // namespace app
