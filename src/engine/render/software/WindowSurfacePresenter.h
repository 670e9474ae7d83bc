#pragma once
// WindowSurfacePresenter: shows the software back end's screen in a window through the window's
// own surface, plain memory handed to the display (no OpenGL): scaled to fit with filtering,
// letterboxed, and after a frame that redrew a region, only that region. SoftwareRenderer calls
// it at the end of each frame.
#include <SDL2/SDL.h>

#include <optional>

#include "engine/render/SdlHandles.h"

namespace engine::software {

class WindowSurfacePresenter {
public:
    // Puts `region` of `screen` (all of it when unset) in `window`. The whole screen and the
    // letterbox bars are put there instead when the window's surface is new (the first frame,
    // a resize replaces it) or `stale` says its contents were lost. True when the window was
    // shown whole.
    bool Show(SDL_Window& window, SDL_Surface& screen, std::optional<SDL_Rect> region, bool stale);

private:
    static SDL_Rect ScaledPart(const SDL_Rect& part, const SDL_Rect& dest,
                               const SDL_Surface& screen);
    bool StretchSmoothly(SDL_Surface& screen, SDL_Surface& window, const SDL_Rect& part,
                         const SDL_Rect& dest);

    bool m_reportedNoWindowSurface = false;
    // The screen's pixels described in the window's format, for the filtered stretch.
    SdlSurfaceHandle m_screenInWindowFormat;
    // The window surface last shown whole: a new one is filled whole.
    const SDL_Surface* m_shownSurface = nullptr;
    SDL_Point m_shownSize{};
};

}  // namespace engine::software
