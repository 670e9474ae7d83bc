#pragma once
// UIMinHeightAspectRatio: keeps the minimum height of the layout element on its node at
// m_ValueCurve evaluated at the screen's aspect ratio, every frame, so a menu row can take more
// or less height on narrow and wide phones. Placed by content; nothing calls it.
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class LayoutElement;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UIMinHeightAspectRatio : public engine::Component {
public:
    engine::LayoutElement* LayoutElement();

    void Update() override;

    static void RegisterType(engine::TypeBuilder<UIMinHeightAspectRatio>& type);

private:
    engine::Curve m_ValueCurve;  // content
    engine::Ref<engine::LayoutElement> m_LayoutElement;
};

}  // namespace Vendra::UI
