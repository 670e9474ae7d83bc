#pragma once
// VerticalLayoutGroup: stacks the node's active children top to bottom inside its padding, with
// `spacing` between them, during the layout pass. Children that ignore layout are left alone.
//
// Along the stack (height), with control of the children's height:
//   - each child gets a size between its minimum and its preferred height: all at their minimum
//     when the group is no taller than the sum of minimums, all at their preferred height when it
//     is at least the sum of preferred heights, and the same fraction of the way in between;
//   - height left over beyond the preferred sizes goes to the children in proportion to their
//     flexible heights (forceExpandHeight counts every child as at least 1);
//   - with nothing flexible, the block of children is placed by the child alignment.
// Without control, children keep their height and are stacked by it.
// Across (width), with control, each child gets the inner width when it is flexible (or forced to
// expand), else its preferred width capped by the inner width, never less than its minimum; the
// child alignment places it. Without control it keeps its width and is only placed.
//
// Driven children are anchored to the group's top-left corner; their pivots are kept. The group
// also reports its own sizes (padding + children) to whoever lays it out.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutSizeProvider.h"
#include "engine/ui/RectOffset.h"
#include "engine/render/TextSettings.h"

namespace engine {

template <class T>
class TypeBuilder;

class VerticalLayoutGroup : public Component, public ILayoutSizeProvider, public ILayoutController {
public:
    const RectOffset& Padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding);
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    bool ChildControlWidth() const { return m_childControlWidth; }
    bool ChildControlHeight() const { return m_childControlHeight; }
    bool ChildForceExpandWidth() const { return m_childForceExpandWidth; }
    bool ChildForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildControlWidth(bool value);
    void SetChildControlHeight(bool value);
    void SetChildForceExpandWidth(bool value);
    void SetChildForceExpandHeight(bool value);

    // The children the group arranges, in sibling order.
    std::vector<Node*> LayoutChildren() const;

    float LayoutMinSize(LayoutAxis axis) const override;
    float LayoutPreferredSize(LayoutAxis axis) const override;
    float LayoutFlexibleSize(LayoutAxis axis) const override;

    LayoutPhase GetLayoutPhase() const override { return LayoutPhase::ArrangeChildren; }
    void ApplyLayout() override;

    static void RegisterType(TypeBuilder<VerticalLayoutGroup>& type);

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    struct Totals {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes SizesOf(const Node& child, LayoutAxis axis) const;
    Totals ComputeTotals(LayoutAxis axis) const;
    void ArrangeAcross(const std::vector<Node*>& children, float width);
    void ArrangeAlong(const std::vector<Node*>& children, float height);
    void MarkLayoutChanged();

    RectOffset m_padding;
    float m_spacing = 0.0f;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
};

}  // namespace engine
