#include "game/ui/PanelScaleController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutElement.h"

namespace Vendra::UI {

engine::LayoutElement* PanelScaleController::LayoutElement() {
    if (!m_LayoutElement) {
        m_LayoutElement = GetComponent<engine::LayoutElement>();
    }
    return m_LayoutElement.Get();
}

void PanelScaleController::Update() {
    engine::Node* target = m_TargetTransform.Get();
    const engine::LayoutElement* element = LayoutElement();
    if (!target || !element) {
        return;
    }
    const float preferred = element->PreferredHeight();
    if (!(preferred > 0.0f)) {
        if (!m_warned) {
            m_warned = true;
            engine::Log::Warning("PanelScaleController on " + GetNode().Path() +
                                 ": the layout element has no positive preferred height");
        }
        return;
    }
    const float k = engine::MathUtil::Clamp(Rect().SizeDelta().y / preferred, 0.0f, 1.0f);
    target->SetLocalScale({k, k, k});
}

void PanelScaleController::RegisterType(engine::TypeBuilder<PanelScaleController>& type) {
    type.Field("m_TargetTransform", &PanelScaleController::m_TargetTransform);
}

KQ_REGISTER_COMPONENT(PanelScaleController);

}  // namespace Vendra::UI
