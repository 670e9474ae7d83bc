#pragma once
// BaseMenu: the base of every menu screen (the main menu, the category menus). A menu is shown by
// activating its node and hidden by deactivating it; subclasses extend Show (to push their back
// action, to snap a list) and Hide, and call the base first.
//
// Who calls it: UIManager, whenever it switches, hides or re-shows the menu layer.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI {

class BaseMenu : public engine::Component {
public:
    // Clears the hidden flag and activates the menu's node.
    virtual void Show();
    // Sets the hidden flag and deactivates the menu's node.
    virtual void Hide();

    bool IsHidden() const { return m_IsHidden; }

    static void RegisterType(engine::TypeBuilder<BaseMenu>& type);

protected:
    bool m_IsHidden = false;
};

}  // namespace Vendra::UI
