#pragma once
// IDragHandler: implemented by components that follow the pointer while it drags; the nearest one at or above the node pressed receives the gesture.
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
