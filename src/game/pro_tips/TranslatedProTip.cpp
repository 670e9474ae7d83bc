#include "game/pro_tips/TranslatedProTip.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/Game.h"
#include "game/pro_tips/ProTip.h"
#include "game/translations/I18n.h"

namespace Vendra::Translations {

ProTip* TranslatedProTip::GetProTip() const {
    return GetComponent<ProTip>();
}

std::string TranslatedProTip::TranslationKey() const {
    const ProTip* tip = GetProTip();
    return tip ? tip->TranslationKey : std::string();
}

void TranslatedProTip::SetTextValue(const std::string& value) {
    if (ProTip* tip = GetProTip()) {
        tip->TextValue = value;
    }
}

void TranslatedProTip::RefreshText() {
    if (!GetProTip()) {
        return;
    }
    const std::string key = TranslationKey();
    Game* game = Game::Instance();
    const I18n* i18n = game ? game->I18n() : nullptr;
    const std::string text = i18n ? i18n->GetTranslation(key) : key;
    if (!text.empty()) {
        SetTextValue(text);
    }
}

void TranslatedProTip::OnEnable() {
    Translated::OnEnable();
    RefreshText();
}

void TranslatedProTip::OnLanguageChanged() {
    RefreshText();
}

KQ_REGISTER_COMPONENT(TranslatedProTip);

}  // namespace Vendra::Translations
