#include "game/ui/UIAccessibilityPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/math/Color.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/data/LevelOwner.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/ResumePoint.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"
#include "game/ui/AccessibilityOptions.h"
#include "game/ui/RowStack.h"
#include "game/ui/UIAccessibilityRow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettings.h"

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
        StackRowsByFit<UIAccessibilityRow>(*m_tabs[m_shownTab], kRowGap);
    }
}

void UIAccessibilityPage::SetStatus(const std::string& key) {
    const Translations::I18n* i18n = Translations::I18n::Of(*this);
    m_status = i18n ? i18n->GetTranslation(key) : key;
    if (m_bookmarkStatus) {
        m_bookmarkStatus->SetText(m_status);
    }
}

void UIAccessibilityPage::SaveBookmark() {
    PlayClick();
    Game* game = Game::Instance();
    Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    Scenes::LevelController* level = scenes ? scenes->CurrentScene() : nullptr;
    const auto point = level ? level->CurrentPoint() : std::nullopt;
    engine::Prefs* prefs = GetServices().platform.prefs.get();
    if (!point || !prefs) {
        SetStatus("A11y_BookmarkNoScene");
        return;
    }
    point->Write(*prefs, Scene::ResumePoint::kBookmarkKey);
    SetStatus("A11y_BookmarkSaved");
}

void UIAccessibilityPage::OpenBookmark() {
    PlayClick();
    engine::Prefs* prefs = GetServices().platform.prefs.get();
    const auto point =
        prefs ? Scene::ResumePoint::Read(*prefs, Scene::ResumePoint::kBookmarkKey) : std::nullopt;
    Game* game = Game::Instance();
    Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    engine::World* world = GetWorld();
    if (!point || !scenes || !world) {
        SetStatus("A11y_NoBookmark");
        return;
    }
    Data::LevelOwner* owner = nullptr;
    for (Data::LevelOwner* candidate : world->FindObjectsOfType<Data::LevelOwner>(true)) {
        if (candidate->LevelPath() == point->level) {
            owner = candidate;
        }
    }
    Scenes::LevelController* running = scenes->CurrentScene();
    if (!owner || (running && scenes->CurrentLevelPath() != point->level)) {
        SetStatus(owner ? "A11y_BookmarkLeaveFirst" : "A11y_NoBookmark");
        return;
    }
    Close();
    if (auto* settings = world->FindObjectOfType<UISettings>(true);
        settings && settings->GetNode().ActiveSelf()) {
        settings->Hide();
    }
    Scene::ResumePoint::SetResumeWords(point->word);
    if (running) {
        running->JumpTo(point->phase, point->view);
        Scene::ResumePoint::ArmResumeWords();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenCategoryInstant(owner->OwnerCategory());
    }
    scenes->EnterLevelAt(owner, point->phase, point->view);
}

void UIAccessibilityPage::RegisterType(engine::TypeBuilder<UIAccessibilityPage>& type) {
    type.Field("m_tabs", &UIAccessibilityPage::m_tabs)
        .Field("m_tabButtons", &UIAccessibilityPage::m_tabButtons)
        .Field("m_preview", &UIAccessibilityPage::m_preview)
        .Field("m_previewBox", &UIAccessibilityPage::m_previewBox)
        .Field("m_bookmarkStatus", &UIAccessibilityPage::m_bookmarkStatus)
        .Method("Open", &UIAccessibilityPage::Open)
        .Method("Close", &UIAccessibilityPage::Close)
        .Method("ShowTab", &UIAccessibilityPage::ShowTab)
        .Method("ResetDefaults", &UIAccessibilityPage::ResetDefaults)
        .Method("SaveBookmark", &UIAccessibilityPage::SaveBookmark)
        .Method("OpenBookmark", &UIAccessibilityPage::OpenBookmark);
}

KQ_REGISTER_COMPONENT(UIAccessibilityPage);

}  // namespace Vendra::UI
