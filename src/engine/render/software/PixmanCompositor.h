#pragma once
// PixmanCompositor: draws an AffineQuad onto the software screen through pixman - the picture
// sampled through the quad's inverse transform with bilinear filtering, and laid down through an
// antialiased mask of the quad's two triangles, so a rotated or scaled picture has smooth edges
// where SDL's rasteriser leaves stair steps. SoftwareRenderer calls it for the meshes that are
// such quads.
//
// pixman composes premultiplied colour; the game's pictures are straight alpha, so the texels a
// quad shows are premultiplied (and tinted) into a scratch first, kept for the next draw.
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/SoftwareBlend.h"
#include "engine/render/software/AffineQuad.h"

namespace engine::software {

class PixmanCompositor {
public:
    // The picture whose texels `quad` shows: `pixels` point at texel (0, 0), rows `pitch` bytes
    // apart, in `order`.
    struct Picture {
        const uint8_t* pixels = nullptr;
        int pitch = 0;
        SourceOrder order = SourceOrder::Rgba;
    };

    // Blends `quad` of `picture`, multiplied by `tint`, over `screen` (ARGB8888, opaque) inside
    // `clip` when set.
    void Draw(const Picture& picture, const AffineQuad& quad, SDL_Color tint, SDL_Surface& screen,
              std::optional<SDL_Rect> clip);
    // The same quad filled with one colour (a flat picture), edges antialiased alike.
    void Fill(const AffineQuad& quad, SDL_Color color, SDL_Surface& screen,
              std::optional<SDL_Rect> clip);
    void ReleaseScratch() { m_premultiplied = std::vector<uint32_t>(); }
    bool HoldsScratch() const { return !m_premultiplied.empty(); }

private:
    void Premultiply(const Picture& picture, const SDL_Rect& texels, SDL_Color tint);

    // The quad's texels, premultiplied, in pixman's a8r8g8b8.
    std::vector<uint32_t> m_premultiplied;
};

}  // namespace engine::software
