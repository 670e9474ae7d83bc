#pragma once
// CategoryMenu: the menu screen of one category, with its scene list, whose vertical layout
// spacing follows the screen's aspect ratio.
//
// Who calls it: UIManager (Show, Hide), the back-key stack (BackToMainMenu, pushed by every Show).
//
//   Show   base Show; the scene list glides back to its focused scene; the menu to (0, 0); the
//          shared category decoration (UIManager::CategoryStuff) on; BackToMainMenu pushed; the
//          layout spacing := m_AspectRatioSpacing at screen width / height (device pixels)
//   Hide   base Hide; the shared category decoration off
//
// The menu manager maps menus by their position in its list, not by Type.
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "game/data/ECategoryMenu.h"
#include "game/ui/BaseMenu.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace Vendra::UI {

class CategoryScrollMenu;

class CategoryMenu : public BaseMenu {
public:
    Data::ECategoryMenu Type = Data::ECategoryMenu::HandlingEmotions;  // content

    void Show() override;
    void Hide() override;
    void BackToMainMenu();

    engine::VerticalLayoutGroup* VLG();
    CategoryScrollMenu* ScrollMenu() const { return m_CategoryScrollMenu.Get(); }

    static void RegisterType(engine::TypeBuilder<CategoryMenu>& type);

private:
    engine::Ref<CategoryScrollMenu> m_CategoryScrollMenu;  // content
    engine::Curve m_AspectRatioSpacing;                    // content
    engine::Ref<engine::VerticalLayoutGroup> m_VLG;
};

}  // namespace Vendra::UI
