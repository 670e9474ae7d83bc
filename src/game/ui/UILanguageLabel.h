#pragma once
// UILanguageLabel: the language chooser inside the settings panel. Its arrows step through the
// table's languages in column order, English, Polish, Spanish, German, French, Ukrainian (wrapping
// both ways), and raise LanguagePreview with the language on
// show, which the panel shows on its own texts only; the choice is committed to the translation
// store only by Close, which the panel runs on every way out.
//
// Steps:
//   created                 subscribe Init to the store's LanguageChanged
//   first LanguageChanged   Init: unsubscribe, take the store's language as the one on show, and
//                           bind the two arrows (before this the arrows do nothing)
//   Open                    the label shows its text in the store's language
//   Next / PrevLanguage     step, then LanguagePreview(language on show)
//   Close                   SetLanguage(language on show) when it differs from the store's
//
// The chooser's node sits inside the panel, which must be active when the scene loads so that
// this component is created before the first table arrives.
#include <iterator>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/translations/I18n.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Translations {
class TranslatedText;
}  // namespace Vendra::Translations

namespace Vendra::UI {

class UILanguageLabel : public engine::Component {
public:
    engine::Event<int>& LanguagePreview() { return m_languagePreview; }

    void Init();
    void Open();
    void Close();
    void NextLanguage();
    void PrevLanguage();
    void PreviewLanguage(int lang);
    void SetLanguage(int lang);

    // The system-language number on show.
    int LanguageOnShow() const;
    const std::vector<int>& LanguagesCycle() const { return m_LanguagesCycle; }

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<UILanguageLabel>& type);

private:
    engine::Event<int> m_languagePreview;
    engine::Ref<engine::Button> m_PrevLanguage;                       // content
    engine::Ref<engine::Button> m_NextLanguage;                       // content
    engine::Ref<Translations::TranslatedText> m_CurrentLanguageText;  // content
    int m_CurrentLangId = 0;
    std::vector<int> m_LanguagesCycle{std::begin(Translations::I18n::kLanguages),
                                      std::end(Translations::I18n::kLanguages)};
    engine::Connection m_languageChanged;  // until the first change of language
    engine::Connection m_nextClicked;
    engine::Connection m_prevClicked;
};

}  // namespace Vendra::UI
