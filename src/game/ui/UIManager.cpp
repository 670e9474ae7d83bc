#include "game/ui/UIManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/quick_actions/QuickActionsManager.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/Fade.h"
#include "game/ui/IFeedbackFlow.h"
#include "game/ui/IntroController.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UICard.h"
#include "game/ui/UISettings.h"

namespace Vendra::UI {
namespace {

constexpr float kMenuSwitchFadeTime = 0.2f;

float RatioOf(engine::Vector2 size) {
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

// The level loader: Game's, or the first one in `world`'s scenes when Game has none.
Scene::Scenes* LevelLoader(const engine::World* world) {
    Game* game = Game::Instance();
    if (Scene::Scenes* scenes = game ? game->Scenes() : nullptr) {
        return scenes;
    }
    return world ? world->FindObjectOfType<Scene::Scenes>() : nullptr;
}

}  // namespace

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    m_Categories.clear();
    for (size_t i = 0; i < CategoryMenus.size(); ++i) {
        m_Categories[static_cast<Data::ECategoryMenu>(i)] = CategoryMenus[i];
    }
    if (CategoryStuff) {
        CategoryStuff->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void UIManager::Start() {
    if (Game* game = Game::Instance()) {
        game->QuickActions().Init();
    }
    HideAllMenus();
    Game* game = Game::Instance();
    if (Translations::I18n* i18n = game ? game->I18n() : nullptr) {
        m_languageChanged =
            i18n->LanguageChanged().Subscribe(engine::Bind(this, &UIManager::OnLanguageChanged));
    } else {
        engine::Log::Error("UIManager: no translation store; the menus start on no table");
    }
}

void UIManager::OnApplicationPause(bool paused) {
    if (!paused) {
        InitUI(true);
    }
}

void UIManager::OnLanguageChanged() {
    InitUI(false);
}

void UIManager::InitUI(bool resume) {
    if (resume) {
        if (!IsLaunchedByShortcut()) {
            return;
        }
        HideAllMenus();
        Scene::Scenes* scenes = LevelLoader(GetWorld());
        if (UI::Scenes::LevelController* level = scenes ? scenes->CurrentScene() : nullptr) {
            level->FinishLevel(false, false);
        }
    }
    if (BufferLogo) {
        BufferLogo->GetNode().SetActive(false);
    }
    if (CreditsText) {
        CreditsText->GetNode().SetActive(false);
    }
    if (!Intro) {
        OnIntroCompleted();
        return;
    }
    Intro->Init(engine::Bind(this, &UIManager::OnIntroCompleted));
}

void UIManager::OpenLaunchShortcut() {
    if (!IsLaunchedByShortcut() || !CurrentMenu()) {
        return;
    }
    HideAllMenus();
    Scene::Scenes* scenes = LevelLoader(GetWorld());
    if (UI::Scenes::LevelController* level = scenes ? scenes->CurrentScene() : nullptr) {
        level->FinishLevel(false, false);
    }
    OnIntroCompleted();
}

void UIManager::OnIntroCompleted() {
    Game* game = Game::Instance();
    if (!game) {
        ShowStartMenu();
        return;
    }
    game->QuickActions().ShowUI(engine::Bind(this, &UIManager::ShowStartMenu));
}

void UIManager::ShowStartMenu() {
    m_currentMenu = MainMenu;
    if (MainMenu) {
        MainMenu->Show();
        MainMenu->Init();
    }
}

bool UIManager::IsLaunchedByShortcut() {
    Game* game = Game::Instance();
    return game && game->QuickActions().IsLaunchedByShortcut();
}

void UIManager::OpenMenu(engine::Ref<BaseMenu> menu, Callback callback) {
    auto switchMenu = engine::Bind(this, &UIManager::SwitchMenuThen, menu, std::move(callback));
    if (Fade* fade = Fade::Instance()) {
        fade->Init(std::move(switchMenu), kMenuSwitchFadeTime);
    } else {
        switchMenu();
    }
}

void UIManager::SwitchMenuThen(engine::Ref<BaseMenu> menu, const Callback& callback) {
    SwitchMenu(menu);
    if (callback) {
        callback();
    }
}

void UIManager::OpenMainMenu(Callback onCompleted) {
    OpenMenu(MainMenu, std::move(onCompleted));
}

void UIManager::OpenCategory(Data::ECategoryMenu type, Callback callback) {
    const auto entry = m_Categories.find(type);
    if (entry == m_Categories.end()) {
        engine::Log::Error("UIManager: no menu for the category " + Data::CategoryName(type));
        return;
    }
    OpenMenu(entry->second, std::move(callback));
}

void UIManager::OpenCategoryInstant(Data::ECategoryMenu type) {
    const auto entry = m_Categories.find(type);
    if (entry == m_Categories.end()) {
        engine::Log::Error("UIManager: no menu for the category " + Data::CategoryName(type));
        return;
    }
    SwitchMenu(entry->second);
}

void UIManager::SwitchMenu(engine::Ref<BaseMenu> menu) {
    if (m_currentMenu) {
        m_currentMenu->Hide();
    }
    if (menu) {
        m_currentMenu = menu;
    }
    if (m_currentMenu) {
        m_currentMenu->Show();
    }
}

void UIManager::SetVisible(bool value) {
    if (!value && m_currentMenu) {
        m_currentMenu->Hide();
    }
    GetNode().SetActive(value);
    if (value && m_currentMenu) {
        m_currentMenu->Show();
    }
}

bool UIManager::MenusVisible() const {
    return GetNode().ActiveSelf();
}

void UIManager::SetStartCurrentMenu() {
    m_currentMenu = MainMenu;
    if (m_currentMenu) {
        m_currentMenu->Show();
    }
}

void UIManager::HideAllMenus() {
    for (const engine::Ref<BaseMenu>& menu : CategoryMenus) {
        if (menu) {
            menu->Hide();
        }
    }
    if (MainMenu) {
        MainMenu->Hide();
    }
}

void UIManager::HapticFeedback() {
    if (const auto& device = GetServices().platform.device) {
        device->Vibrate();
    }
}

IFeedbackFlow* UIManager::Feedback() {
    if (m_Feedback || !MainCanvas) {
        return m_Feedback.Get();
    }
    // Asked at the end of a level, while the menu layer is switched off: a panel whose own node is
    // on counts as present even though a hidden ancestor keeps it out of the hierarchy for now.
    IFeedbackFlow* found = nullptr;
    for (IFeedbackFlow* flow : MainCanvas->GetComponentsInChildren<IFeedbackFlow>(true)) {
        auto* component = dynamic_cast<engine::Component*>(flow);
        if (!component || !component->IsEnabled() || !component->GetNode().ActiveSelf()) {
            continue;
        }
        if (component->GetNode().ActiveInHierarchy()) {
            found = flow;
            break;
        }
        if (!found) {
            found = flow;
        }
    }
    if (auto* owner = dynamic_cast<engine::Object*>(found)) {
        m_Feedback = engine::Ref<IFeedbackFlow>(found, *owner);
    }
    return m_Feedback.Get();
}

engine::CanvasScaler* UIManager::CanvasScaler() const {
    return MainCanvas ? MainCanvas->GetComponent<engine::CanvasScaler>() : nullptr;
}

float UIManager::AspectRatio() {
    if (!m_AspectRatio) {
        m_AspectRatio =
            RatioOf(MainCanvas ? MainCanvas->GetNode().RectSize() : engine::Canvas::ScreenSize());
    }
    return *m_AspectRatio;
}

engine::Vector2 UIManager::ScreenSize() {
    if (!m_ScreenSize) {
        if (const engine::CanvasScaler* scaler = CanvasScaler()) {
            m_ScreenSize = ComputeScreenSize(*scaler, AspectRatio());
        } else {
            m_ScreenSize =
                MainCanvas ? MainCanvas->GetNode().RectSize() : engine::Canvas::ScreenSize();
        }
    }
    return *m_ScreenSize;
}

engine::Vector2 UIManager::ComputeScreenSize(const engine::CanvasScaler& scaler,
                                             float aspectRatio) {
    if (!std::isfinite(aspectRatio) || aspectRatio <= 0.0f) {
        return scaler.ReferenceResolution();
    }
    // The canvas is screen / scale, and the scale grows with the screen: any screen of this
    // shape gives the same canvas.
    const engine::Vector2 screen{aspectRatio * 1000.0f, 1000.0f};
    return screen / scaler.ScaleFactorFor(screen);
}

BaseMenu* UIManager::CategoryMenu(Data::ECategoryMenu type) const {
    const auto entry = m_Categories.find(type);
    return entry == m_Categories.end() ? nullptr : entry->second.Get();
}

void UIManager::RegisterType(engine::TypeBuilder<UIManager>& type) {
    type.Field("MainCanvas", &UIManager::MainCanvas)
        .Field("MainMenu", &UIManager::MainMenu)
        .Field("CategoryMenus", &UIManager::CategoryMenus)
        .Field("Intro", &UIManager::Intro)
        .Field("Card", &UIManager::Card)
        .Field("Settings", &UIManager::Settings)
        .Field("CategoryStuff", &UIManager::CategoryStuff)
        .Field("BufferLogo", &UIManager::BufferLogo)
        .Field("CreditsText", &UIManager::CreditsText)
        .Field("m_IsHorizontalDevice", &UIManager::m_IsHorizontalDevice);
}

KQ_REGISTER_COMPONENT(UIManager);

}  // namespace Vendra::UI
