#include "game/ui/UIPortraitPlacement.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/LayoutAspect.h"

namespace Vendra::UI {

void UIPortraitPlacement::Update() {
    const float aspect = LayoutAspect::Of(*this);
    if (!m_ScaleCurve.Empty()) {
        const float k = m_ScaleCurve.Evaluate(aspect);
        GetNode().SetLocalScale({k, k, 1.0f});
    }
    const bool portrait = IsPortrait(aspect);
    if (!m_placed) {
        m_authoredPosition = GetNode().AnchoredPosition();
        m_authoredSize = GetNode().SizeDelta();
        m_placed = true;
        m_portrait = false;
    }
    if (portrait != m_portrait) {
        Place(portrait);
    }
}

void UIPortraitPlacement::Place(bool portrait) {
    m_portrait = portrait;
    engine::Node& node = GetNode();
    if (m_MovesInPortrait) {
        node.SetAnchoredPosition(portrait ? m_PortraitPosition : m_authoredPosition);
    }
    if (m_ResizesInPortrait) {
        node.SetSizeDelta(portrait ? m_PortraitSize : m_authoredSize);
    }
}

void UIPortraitPlacement::RegisterType(engine::TypeBuilder<UIPortraitPlacement>& type) {
    type.Field("m_ScaleCurve", &UIPortraitPlacement::m_ScaleCurve)
        .Field("m_MovesInPortrait", &UIPortraitPlacement::m_MovesInPortrait)
        .Field("m_PortraitPosition", &UIPortraitPlacement::m_PortraitPosition)
        .Field("m_ResizesInPortrait", &UIPortraitPlacement::m_ResizesInPortrait)
        .Field("m_PortraitSize", &UIPortraitPlacement::m_PortraitSize);
}

KQ_REGISTER_COMPONENT(UIPortraitPlacement);

}  // namespace Vendra::UI
