#pragma once
// PanelScaleController: shrinks a target when its panel gets less height than it prefers. Every
// frame the target's scale := clamp(panel height (size delta y) / the preferred height of the
// layout element on the panel's node, 0, 1), uniformly. Placed by content; nothing calls it.
//
// A layout element without a positive preferred height gives no ratio: the target keeps its scale
// and one warning names the node (a division by it would scale the target to infinity or NaN).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class LayoutElement;
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class PanelScaleController : public engine::Component {
public:
    engine::Node& Rect() { return GetNode(); }
    engine::LayoutElement* LayoutElement();

    void Update() override;

    static void RegisterType(engine::TypeBuilder<PanelScaleController>& type);

private:
    engine::Ref<engine::Node> m_TargetTransform;  // content
    engine::Ref<engine::LayoutElement> m_LayoutElement;
    bool m_warned = false;
};

}  // namespace Vendra::UI
