#include "game/scenes/EndScenePanel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/Game.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/ui/DebriefView.h"

namespace Vendra::UI::Scenes {
namespace {

Scene::Scenes* LevelLoader() {
    Game* game = Game::Instance();
    return game ? game->Scenes() : nullptr;
}

}  // namespace

int EndScenePanel::AnalyticsId() {
    if (m_AnalyticsId == -1) {
        if (const LevelController* controller = GetComponentInParent<LevelController>(true)) {
            m_AnalyticsId = controller->AnalyticsId();
        }
    }
    return m_AnalyticsId;
}

void EndScenePanel::RestartCurrentLevel() {
    AnalyticsStuff::AnalyticsManager::TryAgain(GetServices().platform, AnalyticsId());
    if (Scene::Scenes* loader = LevelLoader()) {
        loader->ReloadCurrentLevel();
    } else {
        engine::Log::Error("EndScenePanel: no level loader, so the level cannot restart");
    }
}

void EndScenePanel::AddToFavorite() {
    AnalyticsStuff::AnalyticsManager::AddToFavorite(GetServices().platform, AnalyticsId());
    if (Scene::Scenes* loader = LevelLoader()) {
        loader->AddCurrentLevelToFavorite();
    } else {
        engine::Log::Error("EndScenePanel: no level loader, so the level cannot be a favourite");
    }
}

void EndScenePanel::NextButtonInvoke() {
    m_NextButtonListeners.Invoke();
}

void EndScenePanel::ShowDebrief() {
    const LevelController* controller = GetComponentInParent<LevelController>(true);
    UI::DebriefView* page = UI::DebriefView::Instance();
    if (!controller || !page) {
        engine::Log::Error(std::string("EndScenePanel: no ") +
                           (controller ? "debrief page" : "level") + ", so no debrief opens");
        return;
    }
    const int answer = static_cast<int>(controller->PlayerAnswer);
    page->Open(controller->DebriefKey, answer,
               controller->PlayerAnswer == controller->CorrectAnswer);
}

void EndScenePanel::Start() {
    if (m_RestartIcon) {
        m_RestartIcon->SetActive(!m_PositiveChoice);
    }
    if (m_FavoriteIcon) {
        m_FavoriteIcon->SetActive(m_PositiveChoice);
    }
}

void EndScenePanel::RegisterType(engine::TypeBuilder<EndScenePanel>& type) {
    type.Field("m_PositiveChoice", &EndScenePanel::m_PositiveChoice)
        .Field("m_RestartIcon", &EndScenePanel::m_RestartIcon)
        .Field("m_FavoriteIcon", &EndScenePanel::m_FavoriteIcon)
        .Method("RestartCurrentLevel", &EndScenePanel::RestartCurrentLevel)
        .Method("AddToFavorite", &EndScenePanel::AddToFavorite)
        .Method("NextButtonInvoke", &EndScenePanel::NextButtonInvoke)
        .Method("ShowDebrief", &EndScenePanel::ShowDebrief);
}

KQ_REGISTER_COMPONENT(EndScenePanel);

}  // namespace Vendra::UI::Scenes
