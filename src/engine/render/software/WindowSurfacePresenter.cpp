/*
 * Copies the finished device screen into the window's own surface and asks SDL to show it. Show
 * fits the screen into the window, then chooses between a full redraw and an update of one region,
 * depending on which surface and size it drew to last. At equal size the pixels are copied
 * directly; otherwise ScaledPart finds the target rectangle and StretchSmoothly fills it, with
 * SDL's plain scaled blit as the fallback.
 */
#include "engine/render/software/WindowSurfacePresenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlRects.h"

namespace engine::software {

// Returns true when the whole window was redrawn, and false after a partial update or when the
// window has no surface.
bool WindowSurfacePresenter::Show(SDL_Window& window, SDL_Surface& screen,
                                  std::optional<SDL_Rect> region, bool stale) {
    SDL_Surface* shownOn = SDL_GetWindowSurface(&window);
    if (!shownOn) {
        if (!m_reportedNoWindowSurface) {
            m_reportedNoWindowSurface = true;
            Log::Error(std::string("Render: the window cannot show the screen: ") + SDL_GetError());
        }
        return false;
    }
    SDL_Surface& out = *shownOn;
    const Vector2 screenSize(static_cast<float>(screen.w), static_cast<float>(screen.h));
    const SDL_Rect dest = RoundEdges(
        Letterbox::Fit(screenSize, {static_cast<float>(out.w), static_cast<float>(out.h)}));
    // The size is compared as well as the pointer, since a new surface may reuse the old one's
    // address.
    const bool fresh =
        stale || shownOn != m_shownSurface || out.w != m_shownSize.x || out.h != m_shownSize.y;
    if (fresh) {
        m_shownSurface = shownOn;
        m_shownSize = {out.w, out.h};
        // A new surface holds none of the earlier picture, so a partial region would leave the
        // rest undrawn.
        region.reset();
        // The picture is opaque: only the letterbox bars around it need clearing.
        const Uint32 black = SDL_MapRGB(out.format, 0, 0, 0);
        // For a 1000x600 window with an 800x600 picture at x = 100, the top and bottom bars have
        // no height and are skipped; the side bars are 100 wide, at x = 0 and x = 900.
        const SDL_Rect bars[4] = {{0, 0, out.w, dest.y},
                                  {0, dest.y + dest.h, out.w, out.h - dest.y - dest.h},
                                  {0, dest.y, dest.x, dest.h},
                                  {dest.x + dest.w, dest.y, out.w - dest.x - dest.w, dest.h}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) {
                SDL_FillRect(&out, &bar, black);
            }
        }
    }
    const SDL_Rect part = region.value_or(SDL_Rect{0, 0, screen.w, screen.h});
    SDL_Rect shown{};
    if (dest.w == screen.w && dest.h == screen.h) {
        shown = {dest.x + part.x, dest.y + part.y, part.w, part.h};
        SDL_Rect from = part;
        // The blit writes its clipped rectangle back into `to`, so `shown` stays intact for the
        // window update below.
        SDL_Rect to = shown;
        SDL_SetSurfaceBlendMode(&screen, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(&screen, &from, &out, &to);
    } else {
        shown = ScaledPart(part, dest, screen);
        if (!StretchSmoothly(screen, out, part, shown)) {
            SDL_Rect from = part;
            SDL_Rect to = shown;
            SDL_BlitScaled(&screen, &from, &out, &to);
        }
    }
    if (fresh) {
        SDL_UpdateWindowSurface(&window);
    } else {
        SDL_UpdateWindowSurfaceRects(&window, &shown, 1);
    }
    return fresh;
}

// Where `part` of the device screen lands in the window when the screen fills `dest`.
SDL_Rect WindowSurfacePresenter::ScaledPart(const SDL_Rect& part, const SDL_Rect& dest,
                                            const SDL_Surface& screen) {
    // Rounding outward covers every window pixel the part touches: at scale 1.5 with dest.x = 10,
    // a part at x = 5 of width 5 spans 17 to 25.
    const double sx = static_cast<double>(dest.w) / screen.w;
    const double sy = static_cast<double>(dest.h) / screen.h;
    const int x0 = dest.x + static_cast<int>(std::floor(part.x * sx));
    const int y0 = dest.y + static_cast<int>(std::floor(part.y * sy));
    const int x1 = dest.x + static_cast<int>(std::ceil((part.x + part.w) * sx));
    const int y1 = dest.y + static_cast<int>(std::ceil((part.y + part.h) * sy));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// A filtered stretch needs both pictures in one format: the window's is usually XRGB, the same
// bytes as our ARGB with the alpha ignored, so the screen is read through a second description
// of its pixels in the window's format.
bool WindowSurfacePresenter::StretchSmoothly(SDL_Surface& screen, SDL_Surface& window,
                                             const SDL_Rect& part, const SDL_Rect& dest) {
    const Uint32 format = window.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
        return false;
    }
    // The wrapper borrows the screen's pixels without copying them, so it is rebuilt when their
    // address or the window's format changes.
    if (!m_screenInWindowFormat || m_screenInWindowFormat->format->format != format ||
        m_screenInWindowFormat->pixels != screen.pixels) {
        m_screenInWindowFormat.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            screen.pixels, screen.w, screen.h, 32, screen.pitch, format));
    }
    return m_screenInWindowFormat &&
           SDL_SoftStretchLinear(m_screenInWindowFormat.get(), &part, &window, &dest) == 0;
}

}  // namespace engine::software
