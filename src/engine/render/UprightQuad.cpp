#include "engine/render/UprightQuad.h"

#include <algorithm>
#include <cstddef>

namespace engine {

std::optional<UprightQuad> UprightQuad::Find(std::span<const RenderVertex> vertices,
                                             std::span<const int> indices) {
    if (indices.size() != 6) {
        return std::nullopt;
    }
    const RenderVertex& first = vertices[static_cast<size_t>(indices[0])];
    UprightQuad quad;
    quad.xMin = quad.xMax = first.position.x;
    quad.yMin = quad.yMax = first.position.y;
    for (const int index : indices) {
        const RenderVertex& v = vertices[static_cast<size_t>(index)];
        if (!(v.color == first.color)) {
            return std::nullopt;
        }
        quad.xMin = std::min(quad.xMin, v.position.x);
        quad.xMax = std::max(quad.xMax, v.position.x);
        quad.yMin = std::min(quad.yMin, v.position.y);
        quad.yMax = std::max(quad.yMax, v.position.y);
    }
    if (quad.Empty()) {
        return quad;
    }
    // Corners are numbered (right ? 2 : 0) + (bottom ? 1 : 0): opposite corners add up to 3, so
    // the corners the two triangles leave out are opposite when they differ in both bits.
    int missing[2] = {};
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        int sum = 0;
        for (int k = 0; k < 3; ++k) {
            const RenderVertex& v = vertices[static_cast<size_t>(indices[t * 3 + k])];
            const bool right = v.position.x == quad.xMax;
            const bool bottom = v.position.y == quad.yMax;
            if ((!right && v.position.x != quad.xMin) || (!bottom && v.position.y != quad.yMin)) {
                return std::nullopt;
            }
            const int corner = (right ? 2 : 0) + (bottom ? 1 : 0);
            if (seen & (1 << corner)) {
                return std::nullopt;
            }
            seen |= 1 << corner;
            sum += corner;
            quad.corner[right][bottom] = &v;
        }
        missing[t] = 6 - sum;
    }
    if ((missing[0] ^ missing[1]) != 3) {
        return std::nullopt;
    }
    return quad;
}

bool UprightQuad::MapsTextureUpright() const {
    const Vector2 topLeft = corner[0][0]->uv;
    const Vector2 bottomRight = corner[1][1]->uv;
    return corner[1][0]->uv.x == bottomRight.x && corner[1][0]->uv.y == topLeft.y &&
           corner[0][1]->uv.x == topLeft.x && corner[0][1]->uv.y == bottomRight.y;
}

}  // namespace engine
