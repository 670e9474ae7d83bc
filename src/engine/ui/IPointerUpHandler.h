#pragma once
// IPointerUpHandler: implemented by components that pressed and want to know when the press ends (wherever the pointer is then), or when a drag elsewhere takes the gesture over.
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
