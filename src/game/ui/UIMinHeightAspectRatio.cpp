#include "game/ui/UIMinHeightAspectRatio.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "game/ui/LayoutAspect.h"

namespace Vendra::UI {

engine::LayoutElement* UIMinHeightAspectRatio::LayoutElement() {
    if (!m_LayoutElement) {
        m_LayoutElement = GetComponent<engine::LayoutElement>();
    }
    return m_LayoutElement.Get();
}

void UIMinHeightAspectRatio::Update() {
    if (engine::LayoutElement* element = LayoutElement()) {
        element->SetMinHeight(m_ValueCurve.Evaluate(LayoutAspect::Of(*this)));
    }
}

void UIMinHeightAspectRatio::RegisterType(engine::TypeBuilder<UIMinHeightAspectRatio>& type) {
    type.Field("m_ValueCurve", &UIMinHeightAspectRatio::m_ValueCurve);
}

KQ_REGISTER_COMPONENT(UIMinHeightAspectRatio);

}  // namespace Vendra::UI
