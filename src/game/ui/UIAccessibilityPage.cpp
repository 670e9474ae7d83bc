#include "game/ui/UIAccessibilityPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/ui/AccessibilityOptions.h"
#include "game/ui/UIAccessibilityRow.h"

namespace Vendra::UI {
namespace {

// The shown tab's button is lit; the others are the panel's light buttons.
const engine::Color kShownTab{1.0f, 0.86f, 0.62f, 1.0f};
const engine::Color kOtherTab{1.0f, 1.0f, 1.0f, 1.0f};

void PlayClick() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
}

AccessibilityOptions* Options() {
    Game* game = Game::Instance();
    return game ? &game->Accessibility() : nullptr;
}

}  // namespace

void UIAccessibilityPage::Start() {
    GetNode().SetActive(false);
    if (AccessibilityOptions* options = Options()) {
        m_optionsChanged =
            options->Changed().Subscribe(engine::Bind(this, &UIAccessibilityPage::Refresh));
    }
}

void UIAccessibilityPage::Open() {
    PlayClick();
    GetNode().SetActive(true);
    ShowTab(m_shownTab);
    MyInput::SetActiveEscapeAction(engine::Bind(this, &UIAccessibilityPage::Hide), this);
}

void UIAccessibilityPage::Hide() {
    GetNode().SetActive(false);
}

void UIAccessibilityPage::Close() {
    PlayClick();
    if (GetNode().ActiveSelf()) {
        MyInput::RemoveEscapeActionOf(this);
    }
    GetNode().SetActive(false);
}

void UIAccessibilityPage::ShowTab(int tab) {
    if (tab < 0 || static_cast<size_t>(tab) >= m_tabs.size()) {
        tab = 0;
    }
    m_shownTab = tab;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i]) {
            m_tabs[i]->SetActive(static_cast<int>(i) == tab);
        }
        if (i < m_tabButtons.size() && m_tabButtons[i]) {
            m_tabButtons[i]->SetColor(static_cast<int>(i) == tab ? kShownTab : kOtherTab);
        }
    }
    Refresh();
}

void UIAccessibilityPage::ResetDefaults() {
    PlayClick();
    if (AccessibilityOptions* options = Options()) {
        options->Reset();
    }
}

void UIAccessibilityPage::Refresh() {
    for (UIAccessibilityRow* row : GetNode().GetComponentsInChildren<UIAccessibilityRow>(true)) {
        row->Refresh();
    }
    if (m_shownTab >= 0 && static_cast<size_t>(m_shownTab) < m_tabs.size() && m_tabs[m_shownTab]) {
        StackRows(*m_tabs[m_shownTab]);
    }
}

void UIAccessibilityPage::StackRows(engine::Node& tab) const {
    float top = 0.0f;
    for (size_t i = 0; i < tab.ChildCount(); ++i) {
        engine::Node& rowNode = *tab.Child(i);
        auto* row = rowNode.GetComponent<UIAccessibilityRow>();
        if (!row) {
            continue;
        }
        const float height = row->FitHeight();
        rowNode.SetAnchoredPosition({rowNode.AnchoredPosition().x, -top});
        rowNode.SetSizeDelta({rowNode.SizeDelta().x, height});
        top += height + kRowGap;
    }
}

void UIAccessibilityPage::RegisterType(engine::TypeBuilder<UIAccessibilityPage>& type) {
    type.Field("m_tabs", &UIAccessibilityPage::m_tabs)
        .Field("m_tabButtons", &UIAccessibilityPage::m_tabButtons)
        .Field("m_preview", &UIAccessibilityPage::m_preview)
        .Field("m_previewBox", &UIAccessibilityPage::m_previewBox)
        .Method("Open", &UIAccessibilityPage::Open)
        .Method("Close", &UIAccessibilityPage::Close)
        .Method("ShowTab", &UIAccessibilityPage::ShowTab)
        .Method("ResetDefaults", &UIAccessibilityPage::ResetDefaults);
}

KQ_REGISTER_COMPONENT(UIAccessibilityPage);

}  // namespace Vendra::UI
