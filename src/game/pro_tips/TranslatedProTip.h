#pragma once
// TranslatedProTip: fills the TextValue of the ProTip on its node from the translation table in the
// current language - when enabled and, at once and without any fade, on every language change. An
// empty text in the table leaves the tip's text as it was; a key without text gives the key.
//
// The key is the tip's own (ProTip::TranslationKey), so the TranslationKey this class inherits
// from Translated is not used; TranslationKey() below names the tip's. The ProTip is looked up on
// every use. A node without a ProTip is a content error: nothing happens.
#include <string>

#include "game/translations/Translated.h"

namespace Vendra::Translations {

class ProTip;

class TranslatedProTip : public Translated {
public:
    ProTip* GetProTip() const;
    // The pro tip's key; empty without a pro tip.
    std::string TranslationKey() const;
    void SetTextValue(const std::string& value);

    void RefreshText();

    void OnEnable() override;
    void OnLanguageChanged() override;
};

}  // namespace Vendra::Translations
