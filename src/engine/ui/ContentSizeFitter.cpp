#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/World.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayoutWriter.h"

namespace engine {
namespace {

void Fit(Node& node, LayoutAxis axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(node, axis)
                                                : LayoutUtility::PreferredSize(node, axis);
    RectLayoutWriter::SetSizeAlong(node, axis, size);
}

}  // namespace

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    m_horizontalFit = mode;
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    m_verticalFit = mode;
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void ContentSizeFitter::ApplyLayout() {
    Fit(GetNode(), LayoutAxis::Horizontal, m_horizontalFit);
    Fit(GetNode(), LayoutAxis::Vertical, m_verticalFit);
}

}  // namespace engine
