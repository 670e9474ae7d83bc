#include "engine/render/software/AffineQuad.h"

#include <algorithm>
#include <cmath>

namespace engine::software {
namespace {

// Texture coordinates are floats: a texel edge of a 2048-wide atlas is within this of a whole
// number after the multiplication, and a corner on a parallelogram within this many pixels.
constexpr float kTexelTolerance = 0.01f;
constexpr float kPixelTolerance = 0.05f;

bool Near(Vector2 a, Vector2 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

}  // namespace

std::optional<AffineQuad> AffineQuad::Find(std::span<const RenderVertex> vertices,
                                           std::span<const int> indices, int width, int height) {
    if (indices.size() != 6 || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const RenderVertex& first = vertices[static_cast<size_t>(indices[0])];
    float uMin = first.uv.x, uMax = first.uv.x, vMin = first.uv.y, vMax = first.uv.y;
    for (const int index : indices) {
        const RenderVertex& v = vertices[static_cast<size_t>(index)];
        if (!(v.color == first.color)) {
            return std::nullopt;
        }
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
        vMin = std::min(vMin, v.uv.y);
        vMax = std::max(vMax, v.uv.y);
    }
    const float edges[4] = {uMin * width, uMax * width, vMin * height, vMax * height};
    for (const float edge : edges) {
        if (!std::isfinite(edge) || std::abs(edge - std::round(edge)) > kTexelTolerance) {
            return std::nullopt;
        }
    }
    AffineQuad quad;
    quad.color = first.color;
    const int x0 = static_cast<int>(std::lround(edges[0]));
    const int y0 = static_cast<int>(std::lround(edges[2]));
    quad.texels = {x0, y0, static_cast<int>(std::lround(edges[1])) - x0,
                   static_cast<int>(std::lround(edges[3])) - y0};
    if (quad.texels.w <= 0 || quad.texels.h <= 0 || x0 < 0 || y0 < 0 ||
        quad.texels.x + quad.texels.w > width || quad.texels.y + quad.texels.h > height) {
        return std::nullopt;
    }
    // Each triangle takes three different corners; the corner each leaves out is opposite the
    // other's (they meet along a diagonal). Corners by texel order: 0 TL, 1 TR, 2 BR, 3 BL.
    int missing[2] = {};
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const RenderVertex& v = vertices[static_cast<size_t>(indices[t * 3 + k])];
            const bool right = v.uv.x == uMax;
            const bool bottom = v.uv.y == vMax;
            if ((!right && v.uv.x != uMin) || (!bottom && v.uv.y != vMin)) {
                return std::nullopt;
            }
            const int corner = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
            if (seen & (1 << corner)) {
                return std::nullopt;
            }
            seen |= 1 << corner;
            if (t == 1 && !(missing[0] & (1 << corner)) && quad.corners[corner] != v.position) {
                return std::nullopt;  // one corner, two places
            }
            quad.corners[static_cast<size_t>(corner)] = v.position;
        }
        missing[t] = 15 & ~seen;
    }
    // Opposite corners differ by two in this numbering.
    const auto index = [](int bit) { return bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3; };
    if (std::abs(index(missing[0]) - index(missing[1])) != 2) {
        return std::nullopt;
    }
    const Vector2 expected = quad.corners[1] + quad.corners[3] - quad.corners[0];
    if (!Near(quad.corners[2], expected, kPixelTolerance)) {
        return std::nullopt;
    }
    return quad;
}

bool AffineQuad::ScreenToTexels(std::array<double, 6>& matrix) const {
    // Screen = corner0 + a x (column / w) + b x (row / h): invert that 2 x 2 map.
    const double ax = (static_cast<double>(corners[1].x) - corners[0].x) / texels.w;
    const double ay = (static_cast<double>(corners[1].y) - corners[0].y) / texels.w;
    const double bx = (static_cast<double>(corners[3].x) - corners[0].x) / texels.h;
    const double by = (static_cast<double>(corners[3].y) - corners[0].y) / texels.h;
    const double det = ax * by - bx * ay;
    if (!std::isfinite(det) || std::abs(det) < 1e-9) {
        return false;
    }
    const double ox = corners[0].x;
    const double oy = corners[0].y;
    matrix = {by / det,  -bx / det, (bx * oy - by * ox) / det,
              -ay / det, ax / det,  (ay * ox - ax * oy) / det};
    return true;
}

}  // namespace engine::software
