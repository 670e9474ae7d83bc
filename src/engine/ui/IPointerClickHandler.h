#pragma once
// IPointerClickHandler: implemented by components that take a click: press and release over the same control, with no drag started in between by another node.
// The event system calls it on enabled components of active nodes only.
namespace engine {

class PointerEventData;

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
