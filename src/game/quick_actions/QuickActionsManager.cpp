#include "game/quick_actions/QuickActionsManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/translations/I18n.h"
#include "game/ui/Fade.h"
#include "game/ui/UICard.h"
#include "game/ui/UIManager.h"

namespace Vendra::KinQuest::QuickActions {
namespace {

constexpr const char* kLastCategoryKey = "LastCategory";

std::string ApplicationId(const engine::Platform& platform) {
    const auto& settings = platform.settings;
    return settings ? settings->ApplicationId() : engine::Settings::kDefaultApplicationId;
}

std::string Translate(const std::string& key) {
    Game* game = Game::Instance();
    Translations::I18n* i18n = game ? game->I18n() : nullptr;
    return i18n ? i18n->GetTranslation(key) : key;
}

// False when the translation store's table has no text for `key` (its lookup gives the key
// back). Without a store at all there is no table to wait for, and the texts are what they are.
bool HasText(const std::string& key) {
    Game* game = Game::Instance();
    Translations::I18n* i18n = game ? game->I18n() : nullptr;
    return !i18n || i18n->Translations().contains(key);
}

}  // namespace

QuickActionsManager::~QuickActionsManager() = default;

void QuickActionsManager::Init() {
    if (Data::ScenesDataBase* dataBase = Data::ScenesDataBase::Instance()) {
        m_dataBase = dataBase;
        m_dataLoaded = dataBase->DataLoaded().Subscribe([this] { OnDataLoaded(); });
    } else {
        engine::Log::Error(
            "QuickActionsManager: no progress registry; the shortcuts wait for ever");
    }
    Game* game = Game::Instance();
    if (Translations::I18n* i18n = game ? game->I18n() : nullptr) {
        m_i18n = i18n;
        m_languageChanged = i18n->LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    } else {
        engine::Log::Error(
            "QuickActionsManager: no translation store; the shortcuts wait for ever");
    }
}

void QuickActionsManager::OnDataLoaded() {
    m_DataLoaded = true;
    if (m_LanguageChanged) {
        ValidateQuickAction();
    }
}

void QuickActionsManager::OnLanguageChanged() {
    m_LanguageChanged = true;
    if (m_DataLoaded) {
        ValidateQuickAction();
    }
}

std::string QuickActionsManager::ContinueType(const engine::Platform& platform) {
    return ApplicationId(platform) + ".continue";
}

std::string QuickActionsManager::CategoryType(const engine::Platform& platform,
                                              Data::ECategoryMenu category) {
    return ApplicationId(platform) + "." + Data::CategoryName(category);
}

std::string QuickActionsManager::IconName(int icon) {
    switch (icon) {
        case kIconPlay:
            return "media-playback-start";
        case kIconBookmark:
            return "bookmark-new";
        default:
            return "";
    }
}

std::vector<QuickActionsManager::QuickAction> QuickActionsManager::BuildQuickActions() const {
    std::vector<QuickAction> list;
    if (!AllScenesCompleted()) {
        list.push_back({ContinueType(m_platform), kIconPlay, "", Translate("QuickActions_Continue"),
                        Translate("QuickActions_Continue_Subtitle")});
    }
    Data::ScenesDataBase* dataBase = Data::ScenesDataBase::Instance();
    if (!dataBase) {
        return list;
    }
    for (const engine::Ref<Data::CategoryOwner>& category : dataBase->CategoriesData) {
        if (!category || !category->IsCompleted() || list.size() > 3) {
            continue;
        }
        const std::string name = Data::CategoryName(category->Type);
        list.push_back({CategoryType(m_platform, category->Type), kIconBookmark, "",
                        Translate("QuickActions_ProTip_Title"), Translate("Category_" + name)});
    }
    return list;
}

void QuickActionsManager::ValidateQuickAction() {
    const auto& shortcuts = m_platform.shortcuts;
    if (!shortcuts) {
        return;
    }
    // Titles that would read as keys (no table, or one without the shortcut rows) never replace
    // the last good list.
    std::vector<std::string> keys = {"QuickActions_Continue", "QuickActions_Continue_Subtitle",
                                     "QuickActions_ProTip_Title"};
    for (int type = 0; type <= static_cast<int>(Data::ECategoryMenu::PraiseAndAppreciation);
         ++type) {
        keys.push_back("Category_" + Data::CategoryName(static_cast<Data::ECategoryMenu>(type)));
    }
    for (const std::string& key : keys) {
        if (!HasText(key)) {
            engine::Log::Warning("QuickActionsManager: the translation table has no " + key +
                                 "; the launcher shortcuts stay as they were");
            return;
        }
    }
    const std::vector<QuickAction> list = BuildQuickActions();
    std::vector<engine::AppShortcut> published;
    published.reserve(list.size());
    for (const QuickAction& action : list) {
        published.push_back({action.type, action.title, action.subtitle, IconName(action.icon)});
    }
    shortcuts->Publish(published);
}

bool QuickActionsManager::AllScenesCompleted() {
    Data::ScenesDataBase* dataBase = Data::ScenesDataBase::Instance();
    if (!dataBase) {
        return true;
    }
    for (const engine::Ref<Data::CategoryOwner>& category : dataBase->CategoriesData) {
        if (category && !category->IsCompleted()) {
            return false;
        }
    }
    return true;
}

bool QuickActionsManager::IsLaunchedByShortcut() const {
    const auto& shortcuts = m_platform.shortcuts;
    return shortcuts && shortcuts->LaunchShortcut().has_value();
}

Data::ECategoryMenu QuickActionsManager::LastCategory(const engine::Platform& platform) {
    const auto& prefs = platform.prefs;
    if (!prefs || !prefs->HasKey(kLastCategoryKey)) {
        return Data::ECategoryMenu::HandlingEmotions;
    }
    const int value = prefs->GetInt(kLastCategoryKey, 0);
    if (value < 0 || value > static_cast<int>(Data::ECategoryMenu::PraiseAndAppreciation)) {
        engine::Log::Warning("QuickActionsManager: LastCategory " + std::to_string(value) +
                             " names no category; using HandlingEmotions");
        return Data::ECategoryMenu::HandlingEmotions;
    }
    return static_cast<Data::ECategoryMenu>(value);
}

void QuickActionsManager::ShowUI(std::function<void()> defaultAction) {
    const auto& shortcuts = m_platform.shortcuts;
    if (!shortcuts || !shortcuts->LaunchShortcut()) {
        if (defaultAction) {
            defaultAction();
        }
        return;
    }
    const std::string type = *shortcuts->LaunchShortcut();
    engine::Log::Info("QuickActionsManager: launched through the shortcut " +
                      engine::LogQuote(type, 256));
    auto route = [platform = m_platform, type] { RouteShortcut(platform, type); };
    if (UI::Fade* fade = UI::Fade::Instance()) {
        fade->Init(std::move(route), kLaunchFadeTime);
    } else {
        route();
    }
    shortcuts->ClearLaunchShortcut();
}

void QuickActionsManager::RouteShortcut(const engine::Platform& platform, const std::string& type) {
    UI::UIManager* ui = UI::UIManager::Instance();
    if (!ui) {
        engine::Log::Error("QuickActionsManager: no menu manager to open the shortcut " + type);
        return;
    }
    if (ui->BufferLogo) {
        ui->BufferLogo->GetNode().SetActive(false);
    }
    if (ui->CreditsText) {
        ui->CreditsText->GetNode().SetActive(false);
    }
    if (type == ContinueType(platform)) {
        const Data::ECategoryMenu category = LastCategory(platform);
        if (ui->CategoryMenu(category)) {
            ui->OpenCategoryInstant(category);
        } else {
            // Without that menu nothing would be shown at all; the main menu stands in.
            engine::Log::Error("QuickActionsManager: no menu for the category " +
                               Data::CategoryName(category));
            ui->SetStartCurrentMenu();
        }
        return;
    }
    for (int value = 0; value <= static_cast<int>(Data::ECategoryMenu::PraiseAndAppreciation);
         ++value) {
        const auto category = static_cast<Data::ECategoryMenu>(value);
        if (type == CategoryType(platform, category)) {
            ui->SetStartCurrentMenu();
            if (ui->Card) {
                ui->Card->Open(category, {0.0f, 0.0f, 0.0f}, false);
            }
            return;
        }
    }
    ui->SetStartCurrentMenu();
}

}  // namespace Vendra::KinQuest::QuickActions
