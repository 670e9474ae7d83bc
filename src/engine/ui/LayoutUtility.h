#pragma once
// LayoutUtility: what a node asks of a layout group, gathered from the ILayoutSizeProviders on it
// (enabled components only). For each value the highest-priority provider with an opinion (a
// value of 0 or more) wins, ties take the largest; no opinion gives 0. The preferred size is never
// below the minimum.
#include "engine/ui/LayoutAxis.h"

namespace engine {

class Node;

class LayoutUtility {
public:
    static float MinSize(const Node& node, LayoutAxis axis);
    static float PreferredSize(const Node& node, LayoutAxis axis);
    static float FlexibleSize(const Node& node, LayoutAxis axis);
    // True when an enabled LayoutElement on the node asks to be left out of layouts.
    static bool IgnoresLayout(const Node& node);
};

}  // namespace engine
