#pragma once
// CanvasLayout: the layout pass. For every root canvas: size and scale it for the screen
// (Canvas::ApplyScreen), then visit its active nodes top-down and run each node's enabled layout
// controllers, those sizing the node first, then those arranging its children. Run once a frame by
// the UI system's layout stage and on demand by Canvas::ForceUpdateCanvases.
//
// The pass writes only values that differ, so a steady screen leaves the world clean.
namespace engine {

class Canvas;
class Node;
class World;
struct Vector2;

class CanvasLayout {
public:
    static void UpdateAll(World& world, Vector2 screenSize);
    static void UpdateCanvas(Canvas& canvas, Vector2 screenSize);
    // The controllers of `node` and its active subtree (no canvas sizing).
    static void UpdateSubtree(Node& node);
};

}  // namespace engine
