#include "engine/ui/RectLayoutWriter.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

void SetComponent(Vector2& v, LayoutAxis axis, float value) {
    (axis == LayoutAxis::Horizontal ? v.x : v.y) = value;
}

}  // namespace

void RectLayoutWriter::PlaceFromTopLeft(Node& child, LayoutAxis axis, float offset, float size) {
    Vector2 anchorMin = child.AnchorMin();
    Vector2 anchorMax = child.AnchorMax();
    const float anchor = axis == LayoutAxis::Horizontal ? 0.0f : 1.0f;
    SetComponent(anchorMin, axis, anchor);
    SetComponent(anchorMax, axis, anchor);
    if (anchorMin != child.AnchorMin()) {
        child.SetAnchorMin(anchorMin);
    }
    if (anchorMax != child.AnchorMax()) {
        child.SetAnchorMax(anchorMax);
    }
    Vector2 sizeDelta = child.SizeDelta();
    SetComponent(sizeDelta, axis, size);
    if (sizeDelta != child.SizeDelta()) {
        child.SetSizeDelta(sizeDelta);
    }
    Vector2 position = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (axis == LayoutAxis::Horizontal) {
        position.x = offset + size * pivot.x;
    } else {
        position.y = -offset - size * (1.0f - pivot.y);
    }
    if (position != child.AnchoredPosition()) {
        child.SetAnchoredPosition(position);
    }
}

void RectLayoutWriter::SetSizeAlong(Node& node, LayoutAxis axis, float size) {
    Vector2 target = node.RectSize();
    SetComponent(target, axis, size);
    const Vector2 parentSize = node.Parent() ? node.Parent()->RectSize() : Vector2{};
    const Vector2 anchorSpan = node.AnchorMax() - node.AnchorMin();
    Vector2 sizeDelta = node.SizeDelta();
    if (axis == LayoutAxis::Horizontal) {
        sizeDelta.x = target.x - parentSize.x * anchorSpan.x;
    } else {
        sizeDelta.y = target.y - parentSize.y * anchorSpan.y;
    }
    if (sizeDelta != node.SizeDelta()) {
        node.SetSizeDelta(sizeDelta);
    }
}

}  // namespace engine
