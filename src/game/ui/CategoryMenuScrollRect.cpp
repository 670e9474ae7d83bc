#include "game/ui/CategoryMenuScrollRect.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/SceneButton.h"

namespace Vendra::UI {

void CategoryMenuScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    UIScrollRect::OnEndDrag(eventData);
    SceneButton* button = nullptr;
    for (const engine::Ref<engine::Node>& hovered : eventData.hovered) {
        if (!hovered) {
            continue;
        }
        if (SceneButton* found = hovered->GetComponent<SceneButton>()) {
            button = found;
        }
    }
    if (InThreshhold()) {
        LoadNewLevel(button);
    }
}

void CategoryMenuScrollRect::LoadNewLevel(SceneButton* button) {
    if (button) {
        button->LoadNewLevel();
    }
}

void CategoryMenuScrollRect::RegisterType(engine::TypeBuilder<CategoryMenuScrollRect>& type) {
    type.Base<UIScrollRect>();
}

KQ_REGISTER_COMPONENT(CategoryMenuScrollRect);

}  // namespace Vendra::UI
