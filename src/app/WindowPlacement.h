#pragma once
// WindowPlacement: the game window's size, position and fullscreen state. At start it puts the
// window where the player left it (read from the preferences store); F11 and --fullscreen switch
// it to fullscreen as desktops do it; at quit (and after each switch) it writes the state back.
//
// Fullscreen is a borderless window over the whole display the window is on, at the display's
// own resolution: the renderer letterboxes the game's picture into it as into any window. It is
// done by hand rather than by asking a window manager, which is not always there (a bare X
// server, a kiosk session) and left the picture unscaled in a corner of an unchanged window;
// window managers treat a borderless display-sized window as fullscreen too. Leaving it gives the
// window back its border, size and position.
//
// Kept in the preferences store (the data folder's prefs.sqlite3) rather than the settings file:
// the settings file is packaged, read-only configuration, while the store is the player's own,
// written per key and already open when the window is made. The keys are WindowWidth,
// WindowHeight, WindowX, WindowY (the windowed rectangle, also while fullscreen) and
// WindowFullscreen (0 or 1). A stored size outside 320 x 180 .. 16384 x 16384, or a position on
// no display, is not used: the window gets the usual size, centred.
//
// Who calls it: GameApp makes it once the window is open and saves it at quit; WindowInput's F11
// and the script's `key fullscreen` toggle it.
#include <optional>

struct SDL_Window;

namespace engine {
class Prefs;
}  // namespace engine

namespace app {

class WindowPlacement {
public:
    struct State {
        int width = 0;
        int height = 0;
        std::optional<int> x;  // unset: centred on the first display
        std::optional<int> y;
        bool fullscreen = false;
    };

    WindowPlacement(SDL_Window* window, engine::Prefs* prefs);

    // What the store holds; sizes and positions that cannot be used are left out.
    static State Load(engine::Prefs& prefs, State fallback);
    static void Store(engine::Prefs& prefs, const State& state);

    // Sizes, places and (un)fullscreens the window as `state` says.
    void Apply(const State& state);
    void SetFullscreen(bool value);
    void ToggleFullscreen() { SetFullscreen(!m_fullscreen); }
    bool IsFullscreen() const { return m_fullscreen; }
    // The window's state now: its windowed rectangle (the one it had before fullscreen).
    State Current() const;
    // Writes Current() to the store (when there is one).
    void Save() const;

private:
    SDL_Window* m_window;
    engine::Prefs* m_prefs;
    bool m_fullscreen = false;
    State m_windowed;  // while fullscreen: the rectangle to go back to
};

}  // namespace app
