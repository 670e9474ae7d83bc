#pragma once
// IScrollHandler: implemented by components that take mouse-wheel scrolling over their node (the nearest one at or above the node hit).
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
