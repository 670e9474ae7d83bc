#pragma once
// ContentSizeFitter: makes its node as large as its content asks, along the axes chosen: its
// minimum or preferred size as the node's layout size providers report it (typically a layout
// group summing its children, or a text's measured lines). The usual use is a scroll view's
// content growing with its list. Runs during the layout pass before the node's own children are
// arranged.
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutController {
public:
    FitMode HorizontalFit() const { return m_horizontalFit; }
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    LayoutPhase GetLayoutPhase() const override { return LayoutPhase::SizeSelf; }
    void ApplyLayout() override;

    static void RegisterType(TypeBuilder<ContentSizeFitter>& type);

private:
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
