#pragma once
// DamageTracker: which part of the screen a frame has to redraw. The draw pass describes each
// frame as the list of what it draws, back to front: for every draw a key (the graphic), a
// signature of everything that decides its pixels (picture, mesh, placement, colours, clip) and
// the device rectangle it touches. Compared with the last frame's list, a draw that is new,
// gone, changed or moved in the drawing order damages its old and its new rectangle; the frame's
// damage is the bounding rectangle of those, clipped to the screen. A draw that reads what lies
// behind it (a blur) and overlaps the damage is redrawn whole, so it never reads pixels that
// are still the last frame's result.
//
// The first frame, and the frame after Invalidate, are damaged whole. Called by CanvasRenderer.
#include <cstdint>
#include <span>
#include <unordered_map>

#include "engine/math/Rect.h"

namespace engine {

class DamageTracker {
public:
    struct Entry {
        const void* key = nullptr;
        uint64_t signature = 0;
        Rect bounds;
        bool readsBehind = false;
    };

    // The damage of the frame drawn as `entries` (in drawing order) on a screen of `screen`; an
    // empty rectangle when nothing changed. The entries become the last frame's.
    Rect Compare(std::span<const Entry> entries, const Rect& screen);
    void Invalidate() { m_whole = true; }

private:
    struct Previous {
        uint64_t signature = 0;
        Rect bounds;
        size_t order = 0;
        uint64_t frame = 0;
    };
    std::unordered_map<const void*, Previous> m_previous;
    uint64_t m_frame = 0;
    bool m_whole = true;
    Rect m_screen;
};

}  // namespace engine
