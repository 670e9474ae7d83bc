#include "game/translations/Translated.h"

#include "engine/content/TypeRegistry.h"
#include "game/translations/I18n.h"

namespace Vendra::Translations {

void Translated::RegisterType(engine::TypeBuilder<Translated>& type) {
    type.Field("TranslationKey", &Translated::TranslationKey);
}
KQ_REGISTER_COMPONENT(Translated);

void Translated::OnEnable() {
    if (I18n* store = I18n::Current()) {
        store->LanguageChanged().Subscribe(this, &Translated::OnLanguageChanged);
    }
}

void Translated::OnDisable() {
    if (I18n* store = I18n::Current()) {
        store->LanguageChanged().Unsubscribe(this, &Translated::OnLanguageChanged);
    }
}

}  // namespace Vendra::Translations
