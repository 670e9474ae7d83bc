#include "engine/ui/Button.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    Press();
}

void Button::RegisterType(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("m_onClick", &Button::m_onClick).Method("Press", &Button::Press);
}

KQ_REGISTER_COMPONENT(Button);

}  // namespace engine
