#pragma once
// ILayoutController: a component that changes rectangles during the layout pass. The pass visits
// the canvas tree top-down and, on each node, first runs the controllers that size the node itself
// (a content size fitter), then those that arrange its children (a layout group), so a child's
// controllers always see their node's final size.
namespace engine {

enum class LayoutPhase { SizeSelf, ArrangeChildren };

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual LayoutPhase GetLayoutPhase() const = 0;
    virtual void ApplyLayout() = 0;
};

}  // namespace engine
