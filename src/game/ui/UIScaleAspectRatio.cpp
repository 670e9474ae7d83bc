#include "game/ui/UIScaleAspectRatio.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"
#include "game/ui/LayoutAspect.h"

namespace Vendra::UI {

float UIScaleAspectRatio::ScaleFor(float baseAspect, float aspect) {
    if (!(aspect > 0.0f)) {
        return 1.0f;
    }
    return engine::MathUtil::Clamp(baseAspect / aspect, 0.0f, 1.0f);
}

void UIScaleAspectRatio::Update() {
    const float k = ScaleFor(m_BaseAspect, LayoutAspect::Of(*this));
    GetNode().SetLocalScale({k, k, k});
}

void UIScaleAspectRatio::RegisterType(engine::TypeBuilder<UIScaleAspectRatio>& type) {
    type.Field("m_BaseAspect", &UIScaleAspectRatio::m_BaseAspect);
}

KQ_REGISTER_COMPONENT(UIScaleAspectRatio);

}  // namespace Vendra::UI
