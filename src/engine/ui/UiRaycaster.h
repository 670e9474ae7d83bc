#pragma once
// UiRaycaster: finds the graphic under a device point, the one drawn last (topmost) among those
// that catch the pointer: enabled, raycast target, not under a canvas group that lets the pointer
// through, inside every RectMask2D above it and inside its own rectangle. Transparency does not
// matter: an invisible raycast-target image still blocks what lies below it.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;
class Node;
class World;

struct RaycastHit {
    Ref<Graphic> graphic;
    Ref<Node> node;
    Vector2 localPoint;  // the device point in the node's local space
};

class UiRaycaster {
public:
    // Empty (null graphic and node) when nothing catches the point.
    static RaycastHit Raycast(World& world, Vector2 devicePoint);
};

}  // namespace engine
