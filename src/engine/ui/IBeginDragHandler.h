#pragma once
// IBeginDragHandler: implemented by components that start a drag once the pointer has moved past the drag threshold with the button held.
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
