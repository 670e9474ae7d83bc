#include "game/core/Game.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/Platform.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/Audio.h"
#include "game/core/GameCenterManager.h"
#include "game/core/Narrator.h"
#include "game/plugins/screenshot/ScreenshotMaker.h"
#include "game/pro_tips/ProTipManager.h"
#include "game/quick_actions/QuickActionsManager.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"
#include "game/ui/AccessibilityOptions.h"
#include "game/ui/HighContrastBox.h"

namespace Vendra {
namespace {

// Fills an empty cache with `find()`; a miss leaves it empty for the next call.
template <class T, class Find>
T* Cached(engine::Ref<T>& cache, Find&& find) {
    if (!cache) {
        cache = find();
    }
    return cache.Get();
}

}  // namespace

Translations::I18n* Game::I18n() {
    return Cached(m_i18n, [this] { return GetComponent<Translations::I18n>(); });
}

Audios::Audio* Game::Audio() {
    return Cached(m_audio, [this] { return GetComponentInChildren<Audios::Audio>(); });
}

Audios::Narrator* Game::Narrator() {
    return Cached(m_narrator, [this] { return GetComponentInChildren<Audios::Narrator>(); });
}

Translations::ProTipManager* Game::ProTipsManager() {
    return Cached(m_proTipsManager,
                  [this] { return GetComponentInChildren<Translations::ProTipManager>(); });
}

GameCenter::GameCenterManager* Game::GameCenterManager() {
    return Cached(m_GameCenterManager,
                  [this] { return GetComponentInChildren<GameCenter::GameCenterManager>(); });
}

Game::Game() = default;
Game::~Game() = default;

Plugins::ScreenshotMaker& Game::ScreenshotMaker() {
    if (!m_screenshotMaker) {
        m_screenshotMaker = std::make_unique<Plugins::ScreenshotMaker>();
    }
    return *m_screenshotMaker;
}

KinQuest::QuickActions::QuickActionsManager& Game::QuickActions() {
    if (!m_QuickActions) {
        m_QuickActions =
            std::make_unique<KinQuest::QuickActions::QuickActionsManager>(GetServices().platform);
    }
    return *m_QuickActions;
}

UI::AccessibilityOptions& Game::Accessibility() {
    if (!m_accessibility) {
        m_accessibility =
            std::make_unique<UI::AccessibilityOptions>(GetServices().platform.prefs.get());
        m_accessibility->SetWorld(GetWorld());
        m_accessibility->SetAudio(GetServices().audio);
    }
    return *m_accessibility;
}

engine::InputBindings& Game::Bindings() {
    if (!m_bindings) {
        m_bindings = std::make_unique<engine::InputBindings>(GetServices().platform.prefs.get());
    }
    return *m_bindings;
}

void Game::ExitGame() {
    if (const auto& device = GetServices().platform.device) {
        device->RequestQuit();
    }
}

void Game::Start() {
    engine::Log::Info("Game: main scene start-up");
    if (const auto& device = GetServices().platform.device) {
        device->KeepScreenAwake();
    }
    if (Translations::I18n* i18n = I18n()) {
        i18n->LoadSelectedTranslations();
    } else {
        engine::Log::Error("Game: no I18n on Game's node; texts stay as their keys");
    }
    Accessibility().Apply();
    AnalyticsStuff::AnalyticsManager::StartApp(GetServices().platform);
}

void Game::Update() {
    constexpr uint64_t kBoxCheckFrames = 30;
    engine::World* world = GetWorld();
    if (m_accessibility && m_accessibility->Values().highContrast && world &&
        world->GetTime().frameCount % kBoxCheckFrames == 0) {
        UI::HighContrastBox::ApplyTo(*world, true);
    }
}

void Game::OnApplicationQuit() {
    AnalyticsStuff::AnalyticsManager::CloseApp(GetServices().platform);
}

void Game::RegisterType(engine::TypeBuilder<Game>& type) {
    type.Field("m_scenes", &Game::m_scenes).Method("ExitGame", &Game::ExitGame);
}

KQ_REGISTER_COMPONENT(Game);

}  // namespace Vendra
