#include "game/ui/UILanguageLabel.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/translations/I18n.h"
#include "game/translations/TranslatedText.h"

namespace Vendra::UI {

void UILanguageLabel::Awake() {
    if (Translations::I18n* store = Translations::I18n::Of(*this)) {
        m_languageChanged =
            store->LanguageChanged().Subscribe(engine::Bind(this, &UILanguageLabel::Init));
    } else {
        engine::Log::Error("UILanguageLabel: no translation store; the language arrows stay off");
    }
}

void UILanguageLabel::Init() {
    m_languageChanged.Disconnect();
    if (Translations::I18n* store = Translations::I18n::Of(*this)) {
        const auto found =
            std::find(m_LanguagesCycle.begin(), m_LanguagesCycle.end(), store->CurrentLanguage());
        if (found != m_LanguagesCycle.end()) {
            m_CurrentLangId = static_cast<int>(found - m_LanguagesCycle.begin());
        }
    }
    if (m_NextLanguage) {
        m_nextClicked = m_NextLanguage->OnClick().AddListener(
            engine::Bind(this, &UILanguageLabel::NextLanguage));
    }
    if (m_PrevLanguage) {
        m_prevClicked = m_PrevLanguage->OnClick().AddListener(
            engine::Bind(this, &UILanguageLabel::PrevLanguage));
    }
}

void UILanguageLabel::Open() {
    if (m_CurrentLanguageText) {
        m_CurrentLanguageText->RefreshText();
    }
}

int UILanguageLabel::LanguageOnShow() const {
    if (m_CurrentLangId < 0 || m_CurrentLangId >= static_cast<int>(m_LanguagesCycle.size())) {
        return m_LanguagesCycle.empty() ? Translations::I18n::kEnglish : m_LanguagesCycle.front();
    }
    return m_LanguagesCycle[static_cast<size_t>(m_CurrentLangId)];
}

void UILanguageLabel::NextLanguage() {
    const int count = static_cast<int>(m_LanguagesCycle.size());
    if (count == 0) {
        return;
    }
    m_CurrentLangId = (m_CurrentLangId + 1) % count;
    m_languagePreview.Invoke(LanguageOnShow());
}

void UILanguageLabel::PrevLanguage() {
    const int count = static_cast<int>(m_LanguagesCycle.size());
    if (count == 0) {
        return;
    }
    m_CurrentLangId = (m_CurrentLangId + count - 1) % count;
    m_languagePreview.Invoke(LanguageOnShow());
}

void UILanguageLabel::PreviewLanguage(int lang) {
    m_languagePreview.Invoke(lang);
}

void UILanguageLabel::SetLanguage(int lang) {
    if (Translations::I18n* store = Translations::I18n::Of(*this)) {
        store->SetCurrentLanguage(lang);
    }
}

void UILanguageLabel::Close() {
    Translations::I18n* store = Translations::I18n::Of(*this);
    if (store && LanguageOnShow() != store->CurrentLanguage()) {
        SetLanguage(LanguageOnShow());
    }
}

void UILanguageLabel::RegisterType(engine::TypeBuilder<UILanguageLabel>& type) {
    type.Field("m_PrevLanguage", &UILanguageLabel::m_PrevLanguage)
        .Field("m_NextLanguage", &UILanguageLabel::m_NextLanguage)
        .Field("m_CurrentLanguageText", &UILanguageLabel::m_CurrentLanguageText)
        .Method("PreviewLanguage", &UILanguageLabel::PreviewLanguage);
}

KQ_REGISTER_COMPONENT(UILanguageLabel);

}  // namespace Vendra::UI
