#include "engine/ui/RectMath.h"

namespace engine {

Vector2 RectMath::Size(Vector2 parentSize, const RectPlacement& p) {
    return {parentSize.x * (p.anchorMax.x - p.anchorMin.x) + p.sizeDelta.x,
            parentSize.y * (p.anchorMax.y - p.anchorMin.y) + p.sizeDelta.y};
}

Rect RectMath::LocalRect(Vector2 parentSize, const RectPlacement& p) {
    const Vector2 size = Size(parentSize, p);
    return {-size.x * p.pivot.x, -size.y * p.pivot.y, size.x, size.y};
}

Vector2 RectMath::AnchorReference(const Rect& parentRect, const RectPlacement& p) {
    const Vector2 anchor{p.anchorMin.x + (p.anchorMax.x - p.anchorMin.x) * p.pivot.x,
                         p.anchorMin.y + (p.anchorMax.y - p.anchorMin.y) * p.pivot.y};
    return {parentRect.x + parentRect.width * anchor.x, parentRect.y + parentRect.height * anchor.y};
}

Vector2 RectMath::LocalPosition(const Rect& parentRect, const RectPlacement& p) {
    return AnchorReference(parentRect, p) + p.anchoredPosition;
}

Rect RectMath::RectInParent(const Rect& parentRect, const RectPlacement& p) {
    const Rect local = LocalRect(parentRect.Size(), p);
    const Vector2 origin = LocalPosition(parentRect, p);
    return {origin.x + local.x, origin.y + local.y, local.width, local.height};
}

Vector2 RectMath::SizeDeltaFor(Vector2 parentSize, const RectPlacement& p, Vector2 size) {
    return {size.x - parentSize.x * (p.anchorMax.x - p.anchorMin.x),
            size.y - parentSize.y * (p.anchorMax.y - p.anchorMin.y)};
}

Vector2 RectMath::AnchoredPositionFor(const Rect& parentRect, const RectPlacement& p,
                                      Vector2 localPosition) {
    return localPosition - AnchorReference(parentRect, p);
}

}  // namespace engine
