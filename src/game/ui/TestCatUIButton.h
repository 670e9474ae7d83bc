#pragma once
// TestCatUIButton: scales a control placed on a scene button with that button's distance from the
// scene list's reference point, measured as the list measures focus:
//   d = |pivot x * width - list x - own x|,  t = 1 - min(d / 540, 1),  scale := m_ScaleCurve(t)
// so t is 1 at the focus point and 0 from 540 canvas units on. Every frame; placed by content.
// Outside any scene list it does nothing.
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class TestCatUIButton : public engine::Component {
public:
    static constexpr float kFadeDistance = 540.0f;

    engine::Node& Rect() { return GetNode(); }
    // The rectangle of the nearest CategoryScrollMenu on this node or above it.
    engine::Node* ParentRect();

    void Update() override;

    static void RegisterType(engine::TypeBuilder<TestCatUIButton>& type);

private:
    engine::Curve m_ScaleCurve;  // content
    engine::Ref<engine::Node> m_ParentRect;
};

}  // namespace Vendra::UI
