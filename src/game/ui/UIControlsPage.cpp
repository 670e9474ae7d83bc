/*
 * Shows and hides the controls page and keeps its rows in step with the bindings. Changes are
 * polled: Update compares the bindings' revision with the one last drawn and calls Refresh when
 * they differ. Refresh has the rows write their texts first and stacks them afterwards, because a
 * row's height depends on its text. Close and the back key both end in Hide, which also calls off
 * a pending wait.
 */
#include "game/ui/UIControlsPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/platform/InputBindings.h"
#include "engine/scene/Node.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/ui/RowStack.h"
#include "game/ui/UIControlsRow.h"

namespace Vendra::UI {
namespace {

void PlayClick() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
}

engine::InputBindings* Bindings() {
    Game* game = Game::Instance();
    return game ? &game->Bindings() : nullptr;
}

}  // namespace

void UIControlsPage::Start() {
    GetNode().SetActive(false);
}

void UIControlsPage::Open() {
    PlayClick();
    GetNode().SetActive(true);
    Refresh();
    // Hide is bound here, not Close: the back key takes the entry off the stack itself, so nothing
    // is left to remove.
    MyInput::SetActiveEscapeAction(engine::Bind(this, &UIControlsPage::Hide), this);
}

void UIControlsPage::Hide() {
    if (engine::InputBindings* bindings = Bindings()) {
        bindings->StopWaiting();
    }
    GetNode().SetActive(false);
}

void UIControlsPage::Close() {
    PlayClick();
    // A Close on a page already hidden leaves the back stack alone.
    if (GetNode().ActiveSelf()) {
        MyInput::RemoveEscapeActionOf(this);
    }
    Hide();
}

void UIControlsPage::ResetDefaults() {
    PlayClick();
    if (engine::InputBindings* bindings = Bindings()) {
        bindings->Reset();
    }
    Refresh();
}

void UIControlsPage::Update() {
    const engine::InputBindings* bindings = Bindings();
    if (bindings && bindings->Revision() != m_shownRevision) {
        Refresh();
    }
}

void UIControlsPage::Refresh() {
    if (const engine::InputBindings* bindings = Bindings()) {
        // Without this note of the revision, Update would see a difference and refresh again every
        // frame.
        m_shownRevision = bindings->Revision();
    }
    for (UIControlsRow* row : GetNode().GetComponentsInChildren<UIControlsRow>(true)) {
        row->Refresh();
    }
    for (const engine::Ref<engine::Node>& column : m_columns) {
        if (column) {
            StackRowsByFit<UIControlsRow>(*column, kRowGap);
        }
    }
}

void UIControlsPage::RegisterType(engine::TypeBuilder<UIControlsPage>& type) {
    type.Field("m_columns", &UIControlsPage::m_columns)
        .Method("Open", &UIControlsPage::Open)
        .Method("Close", &UIControlsPage::Close)
        .Method("ResetDefaults", &UIControlsPage::ResetDefaults);
}

KQ_REGISTER_COMPONENT(UIControlsPage);

}  // namespace Vendra::UI
