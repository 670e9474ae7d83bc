#include "game/ui/BaseMenu.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"

namespace Vendra::UI {

void BaseMenu::Show() {
    m_IsHidden = false;
    GetNode().SetActive(true);
}

void BaseMenu::Hide() {
    m_IsHidden = true;
    GetNode().SetActive(false);
}

void BaseMenu::RegisterType(engine::TypeBuilder<BaseMenu>& type) {
    type.Method("Show", &BaseMenu::Show).Method("Hide", &BaseMenu::Hide);
}

KQ_REGISTER_COMPONENT(BaseMenu);

}  // namespace Vendra::UI
