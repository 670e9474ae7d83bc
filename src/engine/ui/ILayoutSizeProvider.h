#pragma once
// ILayoutSizeProvider: a component that tells layout groups how large its node would like to be
// along an axis: a minimum, a preferred size and a flexible weight (how eagerly it takes space
// left over). Text, Image and layout groups implement it from their content; LayoutElement from
// values set in content, at a higher priority so that it overrides them.
//
// A negative value means "no opinion": LayoutUtility then asks the next provider, and falls back
// to 0.
#include "engine/ui/LayoutAxis.h"

namespace engine {

class ILayoutSizeProvider {
public:
    virtual ~ILayoutSizeProvider() = default;
    virtual float LayoutMinSize(LayoutAxis axis) const = 0;
    virtual float LayoutPreferredSize(LayoutAxis axis) const = 0;
    virtual float LayoutFlexibleSize(LayoutAxis axis) const = 0;
    // Among providers on one node the highest priority with an opinion wins; ties take the
    // largest value.
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine
