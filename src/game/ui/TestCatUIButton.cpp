#include "game/ui/TestCatUIButton.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/CategoryScrollMenu.h"

namespace Vendra::UI {

engine::Node* TestCatUIButton::ParentRect() {
    if (!m_ParentRect) {
        if (CategoryScrollMenu* list = GetComponentInParent<CategoryScrollMenu>(true)) {
            m_ParentRect = &list->GetNode();
        }
    }
    return m_ParentRect.Get();
}

void TestCatUIButton::Update() {
    const engine::Node* parent = ParentRect();
    if (!parent) {
        return;
    }
    const engine::Node& own = Rect();
    const float d = std::fabs(own.Pivot().x * own.SizeDelta().x - parent->AnchoredPosition().x -
                              own.AnchoredPosition().x);
    const float t = 1.0f - std::min(d / kFadeDistance, 1.0f);
    const float c = m_ScaleCurve.Evaluate(t);
    GetNode().SetLocalScale({c, c, c});
}

void TestCatUIButton::RegisterType(engine::TypeBuilder<TestCatUIButton>& type) {
    type.Field("m_ScaleCurve", &TestCatUIButton::m_ScaleCurve);
}

KQ_REGISTER_COMPONENT(TestCatUIButton);

}  // namespace Vendra::UI
