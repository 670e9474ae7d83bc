#include "game/ui/CategoryMenu.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/MyInput.h"
#include "game/ui/CategoryScrollMenu.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

void SetCategoryStuffActive(bool active) {
    UIManager* ui = UIManager::Instance();
    if (engine::Node* stuff = ui ? ui->CategoryStuff.Get() : nullptr) {
        stuff->SetActive(active);
    }
}

}  // namespace

void CategoryMenu::Show() {
    BaseMenu::Show();
    if (CategoryScrollMenu* list = m_CategoryScrollMenu.Get()) {
        list->SnapToCurrentElement();
    }
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
    SetCategoryStuffActive(true);
    MyInput::SetActiveEscapeAction(engine::Bind(this, &CategoryMenu::BackToMainMenu));
    const auto& device = GetServices().platform.device;
    engine::VerticalLayoutGroup* layout = VLG();
    if (device && layout) {
        layout->SetSpacing(m_AspectRatioSpacing.Evaluate(device->AspectRatio()));
    }
}

void CategoryMenu::Hide() {
    BaseMenu::Hide();
    SetCategoryStuffActive(false);
}

void CategoryMenu::BackToMainMenu() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenMainMenu(nullptr);
    }
}

engine::VerticalLayoutGroup* CategoryMenu::VLG() {
    if (!m_VLG) {
        m_VLG = GetComponent<engine::VerticalLayoutGroup>();
    }
    return m_VLG.Get();
}

void CategoryMenu::RegisterType(engine::TypeBuilder<CategoryMenu>& type) {
    type.Base<BaseMenu>()
        .Field("Type", &CategoryMenu::Type)
        .Field("m_CategoryScrollMenu", &CategoryMenu::m_CategoryScrollMenu)
        .Field("m_AspectRatioSpacing", &CategoryMenu::m_AspectRatioSpacing)
        .Method("BackToMainMenu", &CategoryMenu::BackToMainMenu);
}

KQ_REGISTER_COMPONENT(CategoryMenu);

}  // namespace Vendra::UI
