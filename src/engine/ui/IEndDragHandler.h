#pragma once
// IEndDragHandler: implemented by drag handlers told when the button is released after a drag.
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
