#include "game/quick_actions/NotificationsManager.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/Game.h"
#include "game/translations/I18n.h"

namespace Vendra::KinQuest::QuickActions {

void NotificationsManager::PushDefaultNotification() {
    Game* game = Game::Instance();
    Translations::I18n* i18n = game ? game->I18n() : nullptr;
    const std::string title =
        i18n ? i18n->GetTranslation("QuickActions_Continue") : "QuickActions_Continue";
    const std::string message =
        i18n ? i18n->GetTranslation("Notifications_Reminder") : "Notifications_Reminder";
    PushNotification(title, message);
}

void NotificationsManager::PushNotification(const std::string& /*title*/,
                                            const std::string& /*message*/) {}

void NotificationsManager::RegisterType(engine::TypeBuilder<NotificationsManager>& type) {
    type.Method("PushDefaultNotification", &NotificationsManager::PushDefaultNotification);
}

KQ_REGISTER_COMPONENT(NotificationsManager);

}  // namespace Vendra::KinQuest::QuickActions
