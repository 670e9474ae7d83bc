#pragma once
// CanvasSpace: conversions between a UI node's local space (canvas units, y up, origin at the
// node's pivot) and device pixels (y down), through the node's root canvas. The draw pass, the
// event system, the scroll view and the slider use it; game code can too (e.g. to find where a
// pointer lies inside a rectangle).
//
// Each node's local-to-parent map is translate(local position) * rotate(z) * scale(x, y); the
// chain stops at the root canvas, whose own map is Canvas::CanvasToDevice. Nodes above the canvas
// do not move what it draws.
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Node;

class CanvasSpace {
public:
    static Affine2D LocalToParent(const Node& node);
    // None when the node is not under a canvas.
    static std::optional<Affine2D> LocalToDevice(const Node& node);
    // The device point in the node's local space; none when the node is not under a canvas or its
    // transform collapses (a zero scale).
    static std::optional<Vector2> DeviceToLocal(const Node& node, Vector2 devicePoint);
    // The axis-aligned device-pixel box around the node's rectangle (empty when not on a canvas).
    static Rect DeviceBounds(const Node& node);
    // The axis-aligned box around `local` mapped by `map`.
    static Rect Bounds(const Affine2D& map, const Rect& local);
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
