#include "engine/ui/CanvasSpace.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

Affine2D CanvasSpace::LocalToParent(const Node& node) {
    const Vector3 position = node.LocalPosition();
    const Vector3 scale = node.LocalScale();
    return Affine2D::Translation(position.XY()) * Affine2D::Rotation(node.LocalRotation()) *
           Affine2D::Scale(scale.XY());
}

std::optional<Affine2D> CanvasSpace::LocalToDevice(const Node& node) {
    const Canvas* canvas = Canvas::RootCanvasOf(node);
    if (!canvas) {
        return std::nullopt;
    }
    const Node* canvasNode = &canvas->GetNode();
    Affine2D toCanvas = Affine2D::Identity();
    for (const Node* n = &node; n && n != canvasNode; n = n->Parent()) {
        toCanvas = LocalToParent(*n) * toCanvas;
    }
    return canvas->CanvasToDevice() * toCanvas;
}

std::optional<Vector2> CanvasSpace::DeviceToLocal(const Node& node, Vector2 devicePoint) {
    const std::optional<Affine2D> toDevice = LocalToDevice(node);
    if (!toDevice) {
        return std::nullopt;
    }
    const std::optional<Affine2D> inverse = toDevice->Inverse();
    if (!inverse) {
        return std::nullopt;
    }
    return inverse->Apply(devicePoint);
}

Rect CanvasSpace::DeviceBounds(const Node& node) {
    const std::optional<Affine2D> toDevice = LocalToDevice(node);
    return toDevice ? Bounds(*toDevice, node.LocalRect()) : Rect{};
}

Rect CanvasSpace::Bounds(const Affine2D& map, const Rect& local) {
    const Vector2 corners[4] = {map.Apply({local.x, local.y}), map.Apply({local.x, local.YMax()}),
                                map.Apply({local.XMax(), local.YMax()}),
                                map.Apply({local.XMax(), local.y})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect CanvasSpace::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    if (x1 <= x0 || y1 <= y0) {
        return {x0, y0, 0.0f, 0.0f};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
