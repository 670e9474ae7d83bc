#include "game/ui/MainMenuScrollRect.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/CategoryButton.h"

namespace Vendra::UI {

void MainMenuScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    UIScrollRect::OnEndDrag(eventData);
    m_desiredCat = nullptr;
    for (const engine::Ref<engine::Node>& hovered : eventData.hovered) {
        if (!hovered) {
            continue;
        }
        if (CategoryButton* tile = hovered->GetComponent<CategoryButton>()) {
            m_desiredCat = tile;
        }
    }
    if (InThreshhold() && m_desiredCat) {
        m_desiredCat->OpenCategory();
    }
}

void MainMenuScrollRect::RegisterType(engine::TypeBuilder<MainMenuScrollRect>& type) {
    type.Base<UIScrollRect>();
}

KQ_REGISTER_COMPONENT(MainMenuScrollRect);

}  // namespace Vendra::UI
