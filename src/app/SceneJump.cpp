/*
 * Waits, call by call, until the menus, the scenes and a filled translation table exist, then
 * makes its one attempt: it finds the level by its path, ends the intro, opens the level's
 * category and enters the level.
 */
#include "app/SceneJump.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/data/LevelOwner.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"
#include "game/ui/IntroController.h"
#include "game/ui/UIManager.h"

namespace app {

void SceneJump::Update() {
    Vendra::UI::UIManager* ui = Vendra::UI::UIManager::Instance();
    Vendra::Game* game = Vendra::Game::Instance();
    Vendra::Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    const Vendra::Translations::I18n* i18n = Vendra::Translations::I18n::Of(m_world);
    // The menus start (and the intro plays) once the first table has arrived.
    if (m_done || !ui || !scenes || !i18n || i18n->Translations().empty()) {
        return;
    }
    // Set before the search, so an unknown path is final too and its error is logged once.
    m_done = true;
    Vendra::Data::LevelOwner* owner = nullptr;
    std::string listed;
    for (Vendra::Data::LevelOwner* level :
         m_world.FindObjectsOfType<Vendra::Data::LevelOwner>(true)) {
        if (level->LevelPath() == m_target.levelPath) {
            owner = level;
        }
        // Match or not, each path joins the list for the error line; if two are equal, the last
        // one found is used.
        listed += (listed.empty() ? "" : ", ") + level->LevelPath();
    }
    if (!owner) {
        engine::Log::Error("--scene: no scene " + m_target.levelPath + " (the scenes: " + listed +
                           ")");
        return;
    }
    if (ui->Intro) {
        ui->Intro->OnCompleted();
    }
    ui->OpenCategoryInstant(owner->OwnerCategory());
    scenes->EnterLevelAt(owner, m_target.phaseId, m_target.viewIndex);
}

}  // namespace app
