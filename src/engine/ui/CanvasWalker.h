#pragma once
// CanvasWalker: the one walk over the canvas trees that drawing, raycasting and keyboard focus
// share, so that what is hit is exactly what is drawn. Root canvases come in drawing order
// (ascending sorting order, ties in hierarchy order); inside a canvas, active nodes in hierarchy
// order (a node before its children, children in sibling order), i.e. back to front.
//
// For each node the visit carries its local-to-device map, the clip in force (the overlap of the
// RectMask2Ds at and above it, device pixels) and what the canvas groups above it say: the alpha
// product and whether its graphics catch the pointer.
//
// The visitor must not change the tree (activate, add, remove or move nodes) during the walk.
#include <functional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class Node;
class World;

class CanvasWalker {
public:
    struct Visit {
        Node& node;
        Canvas& canvas;
        const Affine2D& toDevice;
        bool clipped;
        const Rect& clip;  // meaningful when `clipped`
        float alpha;
        bool blocksRaycasts;
    };
    using Visitor = std::function<void(const Visit&)>;

    // Enabled root canvases on active nodes, in drawing order.
    static std::vector<Canvas*> RootCanvases(World& world);
    static void Walk(World& world, const Visitor& visitor);
    static void WalkCanvas(Canvas& canvas, const Visitor& visitor);
};

}  // namespace engine
