#pragma once
// Translated: the abstract base of every component that shows a text from the translation table
// (TranslatedText, TranslatedProTip, LevelOwner). While enabled it is subscribed to the store's
// LanguageChanged, so a derived class only has to say how it refreshes itself in
// OnLanguageChanged().
//
// Contract: OnEnable subscribes and OnDisable unsubscribes, each only when Game::Instance() and
// its I18n() exist at that moment; with no store there is nothing to listen to and the step does
// nothing. A derived class that overrides OnEnable / OnDisable calls these first.
#include <string>

#include "engine/events/Connection.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Translations {

class Translated : public engine::Component {
public:
    // The key this object shows; set in content.
    std::string TranslationKey;

    // Registered as an abstract base: derived types name it with Base<Translated>() so that
    // content sets TranslationKey on any of them.
    static void RegisterType(engine::TypeBuilder<Translated>& type);

    void OnEnable() override;
    void OnDisable() override;
    // Called on every LanguageChanged while enabled.
    virtual void OnLanguageChanged() = 0;
    engine::Connection m_languageChanged;
};

}  // namespace Vendra::Translations
