#pragma once
// RectLayoutWriter: how layout controllers write rectangles. Every write compares first and
// leaves equal values alone, because each node setter marks the world dirty and a layout pass
// that rewrote the same numbers every frame would make the game redraw every frame.
#include "engine/ui/LayoutAxis.h"

namespace engine {

class Node;

class RectLayoutWriter {
public:
    // Anchors the child to its parent's top-left corner on `axis` and puts its rectangle `offset`
    // units in from the left (horizontal) or down from the top (vertical), `size` long.
    static void PlaceFromTopLeft(Node& child, LayoutAxis axis, float offset, float size);
    // Gives the node's rectangle `size` along `axis`, keeping its anchors.
    static void SetSizeAlong(Node& node, LayoutAxis axis, float size);
};

}  // namespace engine
