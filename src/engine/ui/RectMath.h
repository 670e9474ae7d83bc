#pragma once
// RectMath: the pure arithmetic of UI rectangles, as plain functions of plain values so that each
// rule can be tested by a table. A rectangle is placed by its parent's rectangle, two anchors (the
// fractions of the parent's rectangle its corners hang from), a size delta (how much larger than
// the anchored area it is), a pivot (the fraction of its own rectangle that sits on the anchor
// reference point) and an anchored position (the pivot's offset from that point).
//
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   local rect      = { -size * pivot, size }              (the pivot is the origin)
//   reference point = parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot)
//   local position  = reference point + anchoredPosition   (in the parent's local space)
//
// Node keeps the same rules for its own rectangle; the layout code, the scroll view and the tests
// use these functions where they need the maths without a node.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
};

class RectMath {
public:
    // Width and height of the rectangle inside a parent of `parentSize`.
    static Vector2 Size(Vector2 parentSize, const RectPlacement& placement);
    // The rectangle in its own local space (origin at the pivot).
    static Rect LocalRect(Vector2 parentSize, const RectPlacement& placement);
    // The point of the parent's local rectangle that the anchored position is measured from.
    static Vector2 AnchorReference(const Rect& parentRect, const RectPlacement& placement);
    // Where the pivot lies in the parent's local space.
    static Vector2 LocalPosition(const Rect& parentRect, const RectPlacement& placement);
    // The rectangle expressed in the parent's local space (ignoring rotation and scale).
    static Rect RectInParent(const Rect& parentRect, const RectPlacement& placement);
    // The size delta that gives the rectangle `size` with the placement's anchors.
    static Vector2 SizeDeltaFor(Vector2 parentSize, const RectPlacement& placement, Vector2 size);
    // The anchored position that puts the pivot at `localPosition` in the parent's space.
    static Vector2 AnchoredPositionFor(const Rect& parentRect, const RectPlacement& placement,
                                       Vector2 localPosition);
};

}  // namespace engine
