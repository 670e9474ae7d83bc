#include "game/translations/Translated.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/Game.h"
#include "game/translations/I18n.h"

namespace Vendra::Translations {

namespace {

I18n* Store() {
    Game* game = Game::Instance();
    return game ? game->I18n() : nullptr;
}

}  // namespace

void Translated::RegisterType(engine::TypeBuilder<Translated>& type) {
    type.Field("TranslationKey", &Translated::TranslationKey);
}
KQ_REGISTER_COMPONENT(Translated);

void Translated::OnEnable() {
    if (I18n* store = Store()) {
        store->LanguageChanged().Subscribe(this, &Translated::OnLanguageChanged);
    }
}

void Translated::OnDisable() {
    if (I18n* store = Store()) {
        store->LanguageChanged().Unsubscribe(this, &Translated::OnLanguageChanged);
    }
}

}  // namespace Vendra::Translations
