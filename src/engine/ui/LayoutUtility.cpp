#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/ui/ILayoutSizeProvider.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

template <class Get>
float Resolve(const Node& node, Get get) {
    int bestPriority = std::numeric_limits<int>::min();
    float best = -1.0f;
    for (const auto& component : node.Components()) {
        const auto* provider = dynamic_cast<const ILayoutSizeProvider*>(component.get());
        if (!provider || !component->IsEnabled()) {
            continue;
        }
        const float value = get(*provider);
        if (!(value >= 0.0f)) {  // also rejects NaN
            continue;
        }
        const int priority = provider->LayoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return std::max(best, 0.0f);
}

}  // namespace

float LayoutUtility::MinSize(const Node& node, LayoutAxis axis) {
    return Resolve(node, [axis](const ILayoutSizeProvider& p) { return p.LayoutMinSize(axis); });
}

float LayoutUtility::PreferredSize(const Node& node, LayoutAxis axis) {
    const float preferred = Resolve(
        node, [axis](const ILayoutSizeProvider& p) { return p.LayoutPreferredSize(axis); });
    return std::max(preferred, MinSize(node, axis));
}

float LayoutUtility::FlexibleSize(const Node& node, LayoutAxis axis) {
    return Resolve(node,
                   [axis](const ILayoutSizeProvider& p) { return p.LayoutFlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const Node& node) {
    for (const LayoutElement* element : node.GetComponents<LayoutElement>()) {
        if (element->IsEnabled() && element->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
