#pragma once
// AffineQuad: two triangles of one colour that show an upright rectangle of a picture's texels
// under one affine map - rotated, scaled, sheared or mirrored, anywhere on the screen. It is what
// the UI makes for a tilted character, a prop turning or a glyph of curved text, and what the
// software back end composes with a transform (SoftwareRenderer::DrawTransformed) instead of
// handing two triangles to SDL's rasteriser, which samples the nearest texel and leaves stair
// steps along every slanted edge.
#include <SDL2/SDL.h>

#include <array>
#include <optional>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderVertex.h"

namespace engine::software {

struct AffineQuad {
    // The picture's texels shown, in whole texels.
    SDL_Rect texels{};
    // Where the rectangle's corners land: [0] its top-left texel corner, [1] top-right,
    // [2] bottom-right, [3] bottom-left (in texel order, whatever the screen order).
    std::array<Vector2, 4> corners{};
    Color color;

    // The quad of the six `indices` into `vertices` over a picture of width x height texels, or
    // nullopt when they are not one: not two triangles over the four corners of one rectangle of
    // texture coordinates on whole texels, colours that differ, corners off one parallelogram.
    static std::optional<AffineQuad> Find(std::span<const RenderVertex> vertices,
                                          std::span<const int> indices, int width, int height);

    // Maps a screen point to the texel-rectangle's own coordinates (0..w, 0..h), as the
    // row-major rows of a 2 x 3 matrix. False when the quad covers no area.
    bool ScreenToTexels(std::array<double, 6>& matrix) const;
};

}  // namespace engine::software
