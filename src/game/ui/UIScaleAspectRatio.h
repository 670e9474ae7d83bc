#pragma once
// UIScaleAspectRatio: scales its node uniformly by clamp(m_BaseAspect / screen aspect, 0, 1)
// every frame: full size up to a 16:9 screen (or whatever m_BaseAspect says), shrinking in
// proportion on wider screens, never larger than 1. Placed by content; nothing calls it.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI {

class UIScaleAspectRatio : public engine::Component {
public:
    // The scale for a screen of `aspect` with this base aspect.
    static float ScaleFor(float baseAspect, float aspect);

    void Update() override;

    static void RegisterType(engine::TypeBuilder<UIScaleAspectRatio>& type);

private:
    float m_BaseAspect = 16.0f / 9.0f;  // content
};

}  // namespace Vendra::UI
