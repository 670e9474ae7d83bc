#include "game/translations/TranslatedText.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Text.h"
#include "game/scenes/pretty_elements/PrettyText.h"
#include "game/translations/I18n.h"

namespace Vendra::Translations {

void TranslatedText::RegisterType(engine::TypeBuilder<TranslatedText>& type) {
    type.Base<Translated>().Method("RefreshText", &TranslatedText::RefreshText);
}
KQ_REGISTER_COMPONENT(TranslatedText);

engine::Text* TranslatedText::TextRef() {
    if (!m_textLookedUp) {
        m_textLookedUp = true;
        m_textRef = GetComponent<engine::Text>();
        if (!m_textRef) {
            engine::Log::Error("[Translations] TranslatedText on " + GetNode().Path() +
                               " has no Text on its node");
        }
    }
    return m_textRef.Get();
}

void TranslatedText::OnEnable() {
    Translated::OnEnable();
    m_PrettyText = GetComponent<UI::Scenes::PrettyElements::PrettyText>();
    RefreshText();
}

void TranslatedText::RefreshText() {
    if (I18n* store = I18n::Of(*this)) {
        SetTextValue(store->GetTranslation(TranslationKey, store->CurrentLanguage()));
    }
    if (UI::Scenes::PrettyElements::PrettyText* pretty = m_PrettyText.Get()) {
        pretty->Init();
    }
}

void TranslatedText::SetTextValue(const std::string& value) {
    if (value.empty()) {
        return;
    }
    if (engine::Text* text = TextRef()) {
        text->SetText(value);
    }
}

void TranslatedText::OnLanguageChanged() {
    if (!TextRef() || !GetWorld()) {
        RefreshText();
        return;
    }
    FadeTo(0.0f, [this] {
        RefreshText();
        FadeTo(1.0f, {});
    });
}

void TranslatedText::LanguagePreview(int lang) {
    if (I18n* store = I18n::Of(*this)) {
        SetTextValue(store->GetTranslation(TranslationKey, lang));
    }
}

void TranslatedText::FadeTo(float alpha, std::function<void()> onComplete) {
    m_fade.Kill();
    // Linked to this component, not to the widget: the completion handler calls back into it.
    engine::Tween fade = engine::Tween::ToAlpha(
        this,
        [this] {
            engine::Text* text = m_textRef.Get();
            return text ? text->GetColor() : engine::Color::White();
        },
        [this](const engine::Color& color) {
            if (engine::Text* text = m_textRef.Get()) {
                text->SetColor(color);
            }
        },
        alpha, kFadeSeconds);
    if (onComplete) {
        fade.OnComplete(std::move(onComplete));
    }
    m_fade = GetWorld()->Tweens().Play(std::move(fade));
}

}  // namespace Vendra::Translations
