#include "game/scenes/Scenes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetLoadRequest.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tasks/TaskWaits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAssetLoaders.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/MyInput.h"
#include "game/data/LevelOwner.h"
#include "game/scenes/LevelController.h"
#include "game/ui/Fade.h"
#include "game/ui/UIManager.h"

namespace Vendra::Scene {
namespace {

using UI::Scenes::LevelController;

constexpr float kPollSeconds = 0.1f;
constexpr float kRestartFadeTime = 0.2f;
constexpr float kMaxFadeTime = 2.0f;

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void SetMenusVisible(bool visible) {
    if (UI::UIManager* ui = UI::UIManager::Instance()) {
        ui->SetVisible(visible);
    }
}

engine::Vector2 ScreenSizeInCanvasUnits() {
    if (UI::UIManager* ui = UI::UIManager::Instance()) {
        return ui->ScreenSize();
    }
    return engine::Canvas::ScreenSize();
}

}  // namespace

Scenes::Scenes() = default;
Scenes::~Scenes() {
    // The open bundle decodes through the asset database; it goes first.
    m_CurrentBundleReq.reset();
}

void Scenes::Awake() {
    if (!(m_fadeTime >= 0.0f && m_fadeTime <= kMaxFadeTime)) {
        engine::Log::Warning("Scenes: m_fadeTime " + FormatSeconds(m_fadeTime) +
                             " lies outside 0 to 2 seconds; 0.5 is used");
        m_fadeTime = 0.5f;
    }
}

void Scenes::EnterNewLevel(engine::Ref<Data::LevelOwner> levelOwner) {
    if (m_IsBusy) {
        return;
    }
    m_IsBusy = true;
    m_lastLevelOwner = levelOwner;
    StartCoroutine(LoadScene(levelOwner, engine::Bind(this, &Scenes::OnLoaded, levelOwner)));
}

void Scenes::EnterLevelAt(engine::Ref<Data::LevelOwner> levelOwner, int phaseId, int viewIndex) {
    if (m_IsBusy) {
        return;
    }
    m_startAt = {phaseId, viewIndex};
    EnterNewLevel(std::move(levelOwner));
}

bool Scenes::ReplaceCurrentLevel(int phaseId, int viewIndex) {
    LevelController* level = m_currentScene.Get();
    const engine::Ref<Data::LevelOwner> owner = m_lastLevelOwner;
    if (!level || !owner) {
        return false;
    }
    // The level's back action is the top entry until it begins to end (as FinishLevel has it).
    if (!level->IsCompleting()) {
        MyInput::SkipTopAction();
    }
    level->ResetCurrentPhase();
    if (engine::World* world = GetWorld()) {
        world->Destroy(level->GetNode());
    }
    UnloadCurrentBundle();
    m_currentScene.Reset();
    m_IsBusy = false;
    EnterLevelAt(owner, phaseId, viewIndex);
    return true;
}

void Scenes::ForgetLevelAssets(const std::vector<std::string>& paths) {
    if (engine::AssetDatabase* assets = Assets()) {
        for (const std::string& path : paths) {
            assets->Release(path);
        }
    }
}

void Scenes::OnLoaded(engine::Ref<Data::LevelOwner> owner, engine::Template levelObj) {
    const bool created = !levelObj.IsEmpty() && CreateLevel(levelObj, owner);
    m_startAt.reset();
    if (!created) {
        // Whatever was opened for this attempt goes, so the next attempt starts clean.
        UnloadCurrentBundle();
        SetMenusVisible(true);
        m_IsBusy = false;
    }
    if (UI::Fade* fade = UI::Fade::Instance()) {
        fade->Hide(m_fadeTime);
    }
}

engine::Task<> Scenes::LoadScene(engine::Ref<Data::LevelOwner> owner, TemplateCallback callback) {
    engine::World* world = GetWorld();
    const double started = world ? world->GetTime().realtimeSinceStartup : 0.0;
    const std::string path = owner ? owner->LevelPath() : std::string();
    engine::Log::Info(path);

    if (!IsSafeLevelPath(path)) {
        engine::Log::Error("[VendraLog] the level path \"" + path +
                           "\" does not name a file inside the assets folder; no level is loaded");
        callback({});
        co_return;
    }
    engine::AssetDatabase* assets = Assets();
    if (!assets) {
        engine::Log::Error("[VendraLog] no packaged assets folder to load the level \"" + path +
                           "\" from");
        callback({});
        co_return;
    }
    m_CurrentBundleReq.emplace(engine::BundleLoader(*assets).OpenAsync(ToLower(path)));
    while (!m_CurrentBundleReq->IsDone()) {
        co_await engine::WaitForSeconds{kPollSeconds};
    }
    const engine::Ref<engine::Bundle> bundle = m_CurrentBundleReq->Bundle();
    if (!bundle) {
        callback({});
        co_return;
    }
    engine::AssetLoadRequest load = bundle->LoadAssetAsync(path);
    while (!load.IsDone()) {
        co_await engine::WaitForSeconds{kPollSeconds};
    }
    const double finished = world ? world->GetTime().realtimeSinceStartup : 0.0;
    engine::Log::Info("[VendraLog] scene took: " + FormatSeconds(finished - started) + " seconds.");
    callback(load.GetTemplate());
}

bool Scenes::CreateLevel(const engine::Template& levelObj, engine::Ref<Data::LevelOwner> owner) {
    engine::World* world = GetWorld();
    if (!world || !owner) {
        engine::Log::Error("Scenes: a level can only be created in a live scene for a level entry");
        return false;
    }
    std::unique_ptr<engine::Node> tree = levelObj.Instantiate();
    if (!tree) {
        return false;
    }
    if (!tree->GetComponent<LevelController>()) {
        engine::Log::Error("Scenes: the template \"" + owner->LevelPath() +
                           "\" carries no LevelController on its root");
        return false;
    }
    AnalyticsStuff::AnalyticsManager::StartScene(GetServices().platform, owner->AnalyticsId);
    engine::Node& node = world->Instantiate(std::move(tree), GetNode());
    node.SetAsFirstSibling();
    node.SetLocalScale({1.0f, 1.0f, 1.0f});
    node.SetSizeDelta(ScreenSizeInCanvasUnits());
    node.SetAnchoredPosition({0.0f, 0.0f});

    LevelController* controller = node.GetComponent<LevelController>();
    if (!controller) {  // its own Awake may have destroyed it
        world->Destroy(node);
        return false;
    }
    m_currentScene = controller;
    controller->SetAnalyticsId(owner->AnalyticsId);
    m_levelCompleted = controller->LevelCompleted().Subscribe(
        engine::Bind(this, &Scenes::OnLevelCompleted, owner));
    if (m_startAt) {
        controller->StartAt(m_startAt->first, m_startAt->second);
        m_startAt.reset();
    }
    controller->Init();
    node.SetAnchoredPosition({0.0f, 0.0f});
    SetMenusVisible(false);
    return true;
}

void Scenes::OnLevelCompleted(engine::Ref<Data::LevelOwner> owner, bool success, bool favorite) {
    LevelController* level = m_currentScene.Get();
    if (!level) {
        return;
    }
    m_IsBusy = false;
    if (owner) {
        // The controller knows only whether its favourite control was used in this play; a mark
        // set before stays (only the scene list's toggle takes it away).
        owner->SetLevelStatus(success, favorite || owner->IsFavorite());
    }
    level->ResetCurrentPhase();
    if (engine::World* world = GetWorld()) {
        world->Destroy(level->GetNode());
    }
    UnloadCurrentBundle();
    m_currentScene.Reset();
}

void Scenes::UnloadCurrentBundle() {
    if (!m_CurrentBundleReq) {
        return;
    }
    if (const engine::Ref<engine::Bundle> bundle = m_CurrentBundleReq->Bundle()) {
        bundle->Unload(true);
    }
    m_CurrentBundleReq.reset();
}

void Scenes::ReloadCurrentLevel() {
    LevelController* level = m_currentScene.Get();
    if (!level) {
        engine::Log::Warning("Scenes: no level runs, so there is none to restart");
        return;
    }
    m_restartOnCompleted =
        level->LevelCompleted().Subscribe(engine::Bind(this, &Scenes::EnterLastLevelAgain));
    auto finish = engine::Bind(this, &Scenes::FinishLevelForRestart);
    if (UI::Fade* fade = UI::Fade::Instance()) {
        fade->Show(std::move(finish), kRestartFadeTime);
    } else {
        finish();
    }
}

void Scenes::EnterLastLevelAgain(bool /*success*/, bool /*favorite*/) {
    EnterNewLevel(m_lastLevelOwner);
}

void Scenes::FinishLevelForRestart() {
    if (LevelController* current = m_currentScene.Get()) {
        current->FinishLevel(false, false);
    }
}

void Scenes::FinishCurrentLevel(bool success, bool instant) {
    if (LevelController* level = m_currentScene.Get()) {
        level->FinishLevel(!instant, success);
    }
}

void Scenes::AddCurrentLevelToFavorite() {
    LevelController* level = m_currentScene.Get();
    if (!level) {
        engine::Log::Warning("Scenes: no level runs, so there is none to mark as a favourite");
        return;
    }
    level->SetIsFavorite(true);
    level->FinishLevel(true, true);
}

Data::LevelOwner* Scenes::LastLevelOwner() const {
    return m_lastLevelOwner.Get();
}

std::string Scenes::CurrentLevelPath() const {
    const Data::LevelOwner* owner = m_lastLevelOwner.Get();
    return m_currentScene && owner ? owner->LevelPath() : std::string();
}

void Scenes::SetAssetDatabase(engine::AssetDatabase* database) {
    m_assets = database;
}

engine::AssetDatabase* Scenes::Assets() {
    if (m_assets) {
        return m_assets.Get();
    }
    if (!m_ownAssets) {
        const auto& files = GetServices().platform.files;
        if (!files) {
            return nullptr;
        }
        m_ownAssets = std::make_unique<engine::AssetDatabase>(files->AssetsFolder());
        engine::UiAssetLoaders::Register(*m_ownAssets);
    }
    return m_ownAssets.get();
}

std::string Scenes::FormatSeconds(double seconds) {
    if (!std::isfinite(seconds)) {
        return "0";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    std::string result(text);
    if (result.find('.') != std::string::npos) {
        while (result.back() == '0') {
            result.pop_back();
        }
        if (result.back() == '.') {
            result.pop_back();
        }
    }
    if (result == "-0") {
        result = "0";
    }
    return result;
}

bool Scenes::IsSafeLevelPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void Scenes::RegisterType(engine::TypeBuilder<Scenes>& type) {
    type.Field("m_fadeTime", &Scenes::m_fadeTime)
        .Method("ReloadCurrentLevel", &Scenes::ReloadCurrentLevel)
        .Method("AddCurrentLevelToFavorite", &Scenes::AddCurrentLevelToFavorite);
}

KQ_REGISTER_COMPONENT(Scenes);

}  // namespace Vendra::Scene
