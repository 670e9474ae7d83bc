#include "game/translations/Translated.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "game/translations/I18n.h"

namespace Vendra::Translations {

void Translated::RegisterType(engine::TypeBuilder<Translated>& type) {
    type.Field("TranslationKey", &Translated::TranslationKey);
}
KQ_REGISTER_COMPONENT(Translated);

void Translated::OnEnable() {
    if (I18n* store = I18n::Of(*this)) {
        m_languageChanged =
            store->LanguageChanged().Subscribe(engine::Bind(this, &Translated::OnLanguageChanged));
    }
}

void Translated::OnDisable() {
    m_languageChanged.Disconnect();
}

}  // namespace Vendra::Translations
