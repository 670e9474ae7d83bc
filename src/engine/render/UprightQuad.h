#pragma once
// UprightQuad: two triangles of one colour that together cover an upright rectangle exactly -
// every vertex on one of its corners, and the corner each triangle leaves out opposite the other's,
// so that they meet along a diagonal. It is what the UI makes for an image, a slice of a sliced
// image or a glyph, and what the renderer's copy and fill shortcuts (and the baking of sliced
// pictures) take in place of two triangles.
#include <optional>
#include <span>

#include "engine/render/RenderVertex.h"

namespace engine {

struct UprightQuad {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    // The vertex on each corner, [right][bottom]; all null for an empty quad.
    const RenderVertex* corner[2][2] = {};

    // The quad of the six `indices` into `vertices`, or nullopt when they are not one. A quad of
    // no area counts as one (it draws nothing), with no corners.
    static std::optional<UprightQuad> Find(std::span<const RenderVertex> vertices,
                                           std::span<const int> indices);

    bool Empty() const { return xMax <= xMin || yMax <= yMin; }
    const RenderVertex& TopLeft() const { return *corner[0][0]; }
    const RenderVertex& BottomRight() const { return *corner[1][1]; }
    // The texture coordinates map the rectangle linearly without rotation: u follows x and v
    // follows y, either way round (a mirrored picture runs backwards). Not for an empty quad.
    bool MapsTextureUpright() const;
};

}  // namespace engine
