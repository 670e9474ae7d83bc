#pragma once
// QuickActionsManager: keeps the launcher's app shortcuts in step with the progress and the
// language. Game creates it on first use and owns it (Game::QuickActions()); the menu manager calls
// Init before its first frame, the category cards call ValidateQuickAction whenever one of their
// levels changes its success.
//
// The list, in this order (titles and subtitles are translations taken when the list is built):
//   entry     | present when                               | type            | icon | title /
//   subtitle key
//   ----------+--------------------------------------------+-----------------+------+------------------------------
//   continue  | some category is not completed             | <appId>.continue| 1    |
//   QuickActions_Continue /
//             |                                            |                 |      |
//             QuickActions_Continue_Subtitle
//   category  | the category is completed and the list so  | <appId>.<Name>  | 25   |
//   QuickActions_ProTip_Title /
//             | far holds at most 3 entries (registry order)|                 |      |
//             Category_<Name>
// so the list never holds more than four entries. Icon numbers are the shortcut plugin's: 1 Play,
// 25 Bookmark; the desktop shows them as the icon theme names IconName gives.
//
// States: waiting for both the registry's first DataLoaded and the store's first LanguageChanged
// (nothing is published), then ready (each later load of either republishes).
//
// Launch through a shortcut: the app hands the shortcut the game was started with to the platform
// (--shortcut TYPE). ShowUI, run once the menus start in place of showing the main menu, routes it
// behind a 0.2 s fade: "<appId>.continue" opens the last played category's menu, "<appId>.<Name>"
// shows the main menu and opens that category's card window, any other type only shows the main
// menu. Then the launch shortcut is cleared. IsLaunchedByShortcut is true while a launch shortcut
// waits to be acted on, so resuming the game later does not start the menus again.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/platform/AppShortcuts.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
struct Platform;
}
namespace Vendra::Data {
class ScenesDataBase;
}
namespace Vendra::Translations {
class I18n;
}

namespace Vendra::KinQuest::QuickActions {

class QuickActionsManager {
public:
    static constexpr int kIconPlay = 1;
    static constexpr int kIconBookmark = 25;
    static constexpr float kLaunchFadeTime = 0.2f;

    // One entry as the game fills it; the platform receives it as an engine::AppShortcut.
    struct QuickAction {
        std::string type;
        int icon = -1;  // the plugin's icon number; -1 for none
        std::string image;
        std::string title;
        std::string subtitle;
        bool operator==(const QuickAction&) const = default;
    };

    // The launcher shortcuts, the preferences and the settings are `platform`'s (Game's world's),
    // which outlives this manager.
    explicit QuickActionsManager(const engine::Platform& platform) : m_platform(platform) {}
    ~QuickActionsManager();
    QuickActionsManager(const QuickActionsManager&) = delete;
    QuickActionsManager& operator=(const QuickActionsManager&) = delete;

    // Subscribes to the registry's DataLoaded and the translation store's LanguageChanged.
    void Init();
    void OnDataLoaded();
    void OnLanguageChanged();

    // Builds the list and publishes it through the platform, replacing the previous set.
    void ValidateQuickAction();
    // The list as ValidateQuickAction publishes it.
    std::vector<QuickAction> BuildQuickActions() const;
    // Every category of the registry completed; true for a registry without categories (or none).
    static bool AllScenesCompleted();

    bool IsLaunchedByShortcut() const;
    // The category of the scene started last ("LastCategory"); HandlingEmotions without the key,
    // and (with a warning line) for a stored number that names no category.
    static Data::ECategoryMenu LastCategory(const engine::Platform& platform);

    // Routes a launch shortcut (see above), or runs `defaultAction` when there is none.
    void ShowUI(std::function<void()> defaultAction);

    // "<applicationId>.continue" and "<applicationId>.<category name>".
    // (the application id is the one in `platform`'s settings)
    static std::string ContinueType(const engine::Platform& platform);
    static std::string CategoryType(const engine::Platform& platform, Data::ECategoryMenu category);
    // The desktop icon theme name of a plugin icon number; empty for an unknown one.
    static std::string IconName(int icon);

private:
    static void RouteShortcut(const engine::Platform& platform, const std::string& type);

    const engine::Platform& m_platform;

    bool m_DataLoaded = false;
    bool m_LanguageChanged = false;
    engine::Ref<Data::ScenesDataBase> m_dataBase;
    engine::Ref<Translations::I18n> m_i18n;
    // They end with this manager, which is no scene object: the lambdas may capture `this`.
    engine::Connection m_dataLoaded;
    engine::Connection m_languageChanged;
};

}  // namespace Vendra::KinQuest::QuickActions
