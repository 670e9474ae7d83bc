#pragma once
// PointerEventData: what the event system tells a handler about the pointer. One record lives for
// a whole gesture (press to release) and is updated as it goes, so a drag handler can keep the
// press position; positions are device pixels (origin top-left, y down).
//
// `hovered` is the node hit under the pointer and then each of its ancestors up to the root, in
// that order, rebuilt on every pointer event (empty when nothing is hit).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Node;

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
public:
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the previous pointer event
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;    // wheel notches of a scroll event (y > 0: away from the player)
    PointerButton button = PointerButton::Left;

    std::vector<Ref<Node>> hovered;
    Ref<Node> pointerEnter;     // the node hit now
    Ref<Node> rawPointerPress;  // the node hit when the press began
    Ref<Node> pointerPress;     // the node handling the press (down/up/click)
    Ref<Node> pointerDrag;      // the node handling the drag
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers may turn this off on InitializePotentialDrag to start dragging at once.
    bool useDragThreshold = true;

    bool IsHovering(const Node& node) const;
};

}  // namespace engine
