/*
 * Turns one action name from content into the texts of a controls row and starts the wait for a
 * new key or pad button. The row stores no binding: each text is worked out from the game's
 * bindings at the moment it is asked for, and the narrator gets its words from the same functions
 * as the screen. ChangeKey and ChangeButton only begin a wait; the new texts appear when Refresh
 * is next called.
 */
#include "game/ui/UIControlsRow.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/InputBindings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/translations/I18n.h"
#include "game/ui/PadButtonName.h"

namespace Vendra::UI {
namespace {

std::string Translate(const engine::Component& at, const std::string& key) {
    // With no translation service to ask, the key itself is returned, so the control still shows
    // some text.
    const Translations::I18n* i18n = Translations::I18n::Of(at);
    return i18n ? i18n->GetTranslation(key) : key;
}

engine::InputBindings* Bindings() {
    Game* game = Game::Instance();
    return game ? &game->Bindings() : nullptr;
}

float PreferredHeight(const engine::Ref<engine::Text>& text) {
    return text ? text->LayoutPreferredSize(engine::LayoutAxis::Vertical) : 0.0f;
}

void PlayClick() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
}

}  // namespace

void UIControlsRow::Start() {
    Refresh();
}

void UIControlsRow::ChangeKey() {
    const auto action = engine::ActionFromName(m_action);
    engine::InputBindings* bindings = Bindings();
    // An action name that is not known gives no action, so the press has no effect, not even the
    // click sound.
    if (action && bindings) {
        PlayClick();
        bindings->AwaitKey(*action);
    }
}

void UIControlsRow::ChangeButton() {
    const auto action = engine::ActionFromName(m_action);
    engine::InputBindings* bindings = Bindings();
    if (action && bindings) {
        PlayClick();
        bindings->AwaitButton(*action);
    }
}

std::string UIControlsRow::KeyText() const {
    const auto action = engine::ActionFromName(m_action);
    const engine::InputBindings* bindings = Bindings();
    if (!action || !bindings) {
        return {};
    }
    const auto& wait = bindings->Waiting();
    // Both the action and the kind of input must match. While this row waits for a key, its pad
    // button goes on showing its own label, and so do the other rows.
    if (wait && wait->action == *action && wait->input == engine::InputBindings::Input::Key) {
        return Translate(*this, "Controls_PressKey");
    }
    const std::string label = bindings->KeyLabel(*action);
    // An empty label means that nothing is bound, and the translated "none" text stands in for it.
    return label.empty() ? Translate(*this, "Controls_None") : label;
}

std::string UIControlsRow::ButtonText() const {
    const auto action = engine::ActionFromName(m_action);
    const engine::InputBindings* bindings = Bindings();
    if (!action || !bindings) {
        return {};
    }
    const auto& wait = bindings->Waiting();
    if (wait && wait->action == *action && wait->input == engine::InputBindings::Input::Button) {
        return Translate(*this, "Controls_PressButton");
    }
    const std::string label = bindings->ButtonLabel(*action);
    // Unlike a key label, which is shown as it comes, the pad label goes through PadButtonName
    // first.
    return label.empty() ? Translate(*this, "Controls_None") : PadButtonName(*this, label);
}

void UIControlsRow::Refresh() {
    if (m_key) {
        m_key->SetText(KeyText());
    }
    if (m_button) {
        m_button->SetText(ButtonText());
    }
}

float UIControlsRow::FitHeight() const {
    // The tallest of the three texts decides, with the margin added, but never less than
    // kMinHeight. Texts 60 high need 76, so the row stays at 86; a label 90 high makes it 106. A
    // reference that is not set counts as height 0.
    return std::max({kMinHeight, PreferredHeight(m_label) + kTextMargin,
                     PreferredHeight(m_key) + kTextMargin,
                     PreferredHeight(m_button) + kTextMargin});
}

std::string UIControlsRow::SpokenName() const {
    return Translate(*this, "Action_" + m_action);
}

std::string UIControlsRow::SpokenValueOf(const engine::Node& control) const {
    // The node's name picks the text: only a control named exactly "Key" gets the key's text, and
    // any other gets the pad button's. Renaming that node in content would change what is read
    // aloud.
    return control.GetName() == "Key" ? KeyText() : ButtonText();
}

UIControlsRow* UIControlsRow::RowOf(const engine::Node& control) {
    return control.GetComponentInParent<UIControlsRow>();
}

void UIControlsRow::RegisterType(engine::TypeBuilder<UIControlsRow>& type) {
    type.Field("m_action", &UIControlsRow::m_action)
        .Field("m_label", &UIControlsRow::m_label)
        .Field("m_key", &UIControlsRow::m_key)
        .Field("m_button", &UIControlsRow::m_button)
        .Method("ChangeKey", &UIControlsRow::ChangeKey)
        .Method("ChangeButton", &UIControlsRow::ChangeButton);
}

KQ_REGISTER_COMPONENT(UIControlsRow);

}  // namespace Vendra::UI
