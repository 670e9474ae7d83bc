#pragma once
// SdlRects: the few conversions between the engine's rectangles and colours and SDL's that the
// renderer's front end and its back ends share. Colours are rounded to the nearest byte;
// rectangles to whole pixels by their edges, so that rectangles sharing an edge share a column.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

inline uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) {
        return 0;
    }
    return static_cast<uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

inline SDL_Color ToSdlColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

inline SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rounds edges (not position and size) so that rectangles sharing an edge share a pixel column.
inline SDL_Rect RoundEdges(const Rect& r) {
    auto edge = [](float v) {
        return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1.0e8f, 1.0e8f))) : 0;
    };
    const int x0 = edge(r.x);
    const int y0 = edge(r.y);
    return {x0, y0, std::max(0, edge(r.x + r.width) - x0), std::max(0, edge(r.y + r.height) - y0)};
}

}  // namespace engine
