#pragma once
// IInitializePotentialDragHandler: implemented by drag handlers that want to know about a press that may become a drag (a scroll view stops its inertia here).
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
