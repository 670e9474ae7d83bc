#pragma once
// IPointerDownHandler: implemented by components that react when a press begins over their node (the nearest one at or above the node hit).
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
