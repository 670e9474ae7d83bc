#pragma once
// NotificationsManager: the hook for a reminder notification. It prepares the reminder's title
// ("QuickActions_Continue") and message ("Notifications_Reminder") in the current language and
// hands them to PushNotification, which delivers nothing: no reminder is scheduled on any
// platform yet. Nothing in the game calls PushDefaultNotification; content may.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::KinQuest::QuickActions {

class NotificationsManager : public engine::Component {
public:
    void PushDefaultNotification();
    static void PushNotification(const std::string& title, const std::string& message);

    static void RegisterType(engine::TypeBuilder<NotificationsManager>& type);
};

}  // namespace Vendra::KinQuest::QuickActions
