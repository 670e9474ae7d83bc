#pragma once
// Affine2D: a 2D affine map (rotation, scale, shear and translation), the composed transform from a
// node's local space to device pixels that the draw pass applies to every mesh vertex and that the
// event system inverts to bring the pointer into a node's space. Plain value type.
//
//   x' = a * x + c * y + tx
//   y' = b * x + d * y + ty
#include <cmath>
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {

struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        if (degrees == 0.0f) {
            return {};
        }
        const float radians = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The linear part only (for directions and sizes).
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * other)(p) == this(other(p)): `other` is applied first.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    constexpr float Determinant() const { return a * d - b * c; }

    // None when the map collapses the plane (a zero scale), so callers treat the node as hit by
    // nothing instead of dividing by zero.
    std::optional<Affine2D> Inverse() const {
        const float det = Determinant();
        if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
            return std::nullopt;
        }
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
