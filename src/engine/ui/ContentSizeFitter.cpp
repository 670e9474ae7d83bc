#include "engine/ui/ContentSizeFitter.h"

#include "engine/content/TypeRegistry.h"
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

void ContentSizeFitter::RegisterType(TypeBuilder<ContentSizeFitter>& type) {
    type.Field("m_horizontalFit", &ContentSizeFitter::m_horizontalFit)
        .Field("m_verticalFit", &ContentSizeFitter::m_verticalFit);
}

KQ_REGISTER_ENUM(FitMode, {{"Unconstrained", FitMode::Unconstrained},
                           {"MinSize", FitMode::MinSize},
                           {"PreferredSize", FitMode::PreferredSize}});
KQ_REGISTER_COMPONENT(ContentSizeFitter);

}  // namespace engine
