#pragma once
// TranslatedText: puts the translation of its TranslationKey into the text widget on its node, and
// cross-fades to the new text on every language change: the widget's alpha goes to 0 over 1 s,
// the new text goes in, and the alpha comes back to 1 over 1 s (the tween engine's default ease).
// Where an animated text element (PrettyText) sits on the same node, it is re-initialised after
// every refresh so that its reveal starts from the new text.
//
// Who calls it: the translation store through LanguageChanged (while enabled); the settings panel
// calls LanguagePreview on the texts below it while the player steps through languages.
//
// Rules:
// - An empty translation (an empty cell, an empty key) leaves the widget's text as it was.
// - On enable the text refreshes at once, without a fade, so a text enabled after a change still
//   shows the current language.
// - A change that arrives during a fade replaces it: the new fade out starts from the alpha the
//   widget has at that moment. The fade belongs to this component and dies with it.
// - Without a text widget on the node (a content error) nothing is faded; one error line says so.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/translations/Translated.h"

namespace engine {
class Text;
}

namespace Vendra::UI::Scenes::PrettyElements {
class PrettyText;
}

namespace Vendra::Translations {

class TranslatedText : public Translated {
public:
    static constexpr float kFadeSeconds = 1.0f;

    // The widget on the same node, looked up on first use and then kept.
    engine::Text* TextRef();

    void OnEnable() override;
    // Looks the text up in the current language and puts it in; then re-initialises PrettyText.
    void RefreshText();
    // Puts `value` into the widget unless it is empty.
    void SetTextValue(const std::string& value);
    void OnLanguageChanged() override;
    // Shows the text in `lang` at once: no fade, PrettyText untouched, the store's language kept.
    void LanguagePreview(int lang);

    static void RegisterType(engine::TypeBuilder<TranslatedText>& type);

private:
    void FadeTo(float alpha, std::function<void()> onComplete);

    engine::Ref<engine::Text> m_textRef;
    bool m_textLookedUp = false;
    engine::Ref<UI::Scenes::PrettyElements::PrettyText> m_PrettyText;
    engine::TweenHandle m_fade;
};

}  // namespace Vendra::Translations
