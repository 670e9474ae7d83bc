#include "game/ui/UIAccessibilityRow.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/translations/I18n.h"
#include "game/ui/AccessibilityOptions.h"

namespace Vendra::UI {
namespace {

std::string Translate(const engine::Component& at, const std::string& key) {
    const Translations::I18n* i18n = Translations::I18n::Of(at);
    return i18n ? i18n->GetTranslation(key) : key;
}

AccessibilityOptions* Options() {
    Game* game = Game::Instance();
    return game ? &game->Accessibility() : nullptr;
}

float PreferredHeight(const engine::Ref<engine::Text>& text) {
    return text ? text->LayoutPreferredSize(engine::LayoutAxis::Vertical) : 0.0f;
}

}  // namespace

void UIAccessibilityRow::Start() {
    Refresh();
}

void UIAccessibilityRow::StepBy(int direction) {
    AccessibilityOptions* options = Options();
    if (!options) {
        return;
    }
    if (Audios::Audio* audio = Game::Instance()->Audio()) {
        audio->PlayClick();
    }
    AccessibilityValues values = options->Values();
    const int now = AccessibilitySteps::Get(values, m_option);
    AccessibilitySteps::Put(values, m_option, AccessibilitySteps::Step(m_option, now, direction));
    options->Set(values);
    Refresh();
}

void UIAccessibilityRow::Refresh() {
    if (m_value) {
        m_value->SetText(SpokenValue());
    }
}

float UIAccessibilityRow::FitHeight() const {
    return std::max({kMinHeight, PreferredHeight(m_label) + kTextMargin,
                     PreferredHeight(m_value) + kTextMargin});
}

std::string UIAccessibilityRow::SpokenName() const {
    return Translate(*this, AccessibilitySteps::NameKey(m_option));
}

std::string UIAccessibilityRow::SpokenRole() const {
    switch (AccessibilitySteps::Role(m_option)) {
        case EAccessibilityRole::Slider:
            return Translate(*this, "A11y_Role_Slider");
        case EAccessibilityRole::Switch:
            return Translate(*this, "A11y_Role_Switch");
        case EAccessibilityRole::Choice:
            return Translate(*this, "A11y_Role_Choice");
    }
    return {};
}

std::string UIAccessibilityRow::SpokenValue() const {
    const AccessibilityOptions* options = Options();
    const AccessibilityValues values = options ? options->Values() : AccessibilityValues{};
    return AccessibilitySteps::ValueText(
        m_option, AccessibilitySteps::Get(values, m_option),
        [this](const std::string& key) { return Translate(*this, key); });
}

UIAccessibilityRow* UIAccessibilityRow::RowOf(const engine::Node& control) {
    return control.GetComponentInParent<UIAccessibilityRow>();
}

void UIAccessibilityRow::RegisterType(engine::TypeBuilder<UIAccessibilityRow>& type) {
    type.Field("m_option", &UIAccessibilityRow::m_option)
        .Field("m_label", &UIAccessibilityRow::m_label)
        .Field("m_value", &UIAccessibilityRow::m_value)
        .Field("m_previous", &UIAccessibilityRow::m_previous)
        .Field("m_next", &UIAccessibilityRow::m_next)
        .Method("Previous", &UIAccessibilityRow::Previous)
        .Method("Next", &UIAccessibilityRow::Next);
}

KQ_REGISTER_COMPONENT(UIAccessibilityRow);
KQ_REGISTER_ENUM(EAccessibilityOption, {{"TextScale", EAccessibilityOption::TextScale},
                                        {"LineSpacing", EAccessibilityOption::LineSpacing},
                                        {"Font", EAccessibilityOption::Font},
                                        {"HighContrast", EAccessibilityOption::HighContrast},
                                        {"TextSpeed", EAccessibilityOption::TextSpeed},
                                        {"AutoAdvance", EAccessibilityOption::AutoAdvance},
                                        {"ReducedMotion", EAccessibilityOption::ReducedMotion},
                                        {"Narration", EAccessibilityOption::Narration},
                                        {"MasterVolume", EAccessibilityOption::MasterVolume},
                                        {"MusicVolume", EAccessibilityOption::MusicVolume},
                                        {"SoundVolume", EAccessibilityOption::SoundVolume},
                                        {"VoiceVolume", EAccessibilityOption::VoiceVolume},
                                        {"MonoAudio", EAccessibilityOption::MonoAudio}});

}  // namespace Vendra::UI
