#include "game/data/LevelOwner.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/GameCenterManager.h"
#include "game/data/CategoryOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/pro_tips/ProTip.h"
#include "game/translations/I18n.h"

namespace Vendra::Data {

void LevelOwner::SetSuccess(bool value) {
    m_success = value;
    m_successValueChanged.Invoke(value);
}

void LevelOwner::Init(bool success, bool isFavorite) {
    SetIsFavorite(isFavorite);
    m_success = success;
    m_successValueChanged.Invoke(success);
    m_levelInited.Invoke();
}

void LevelOwner::SetLevelStatus(bool success, bool favorite) {
    if (!success) {
        return;
    }
    SetIsFavorite(favorite);
    SetSuccess(true);
    ScenesDataBase* registry = ScenesDataBase::Instance();
    if (!registry) {
        // A content fault; the success stays in memory for this run, and saying so beats losing
        // the player's progress without a word.
        engine::Log::Error("LevelOwner: no progress registry in the scene; the success of " +
                           GetNode().Path() + " is not saved");
        return;
    }
    registry->SaveData();
    CategoryOwner* category = registry->GetCategoryOwner(m_ownerCategory);
    if (!category || category->GetScenesCount() != category->GetCompletedScenesCount()) {
        return;
    }
    Game* game = Game::Instance();
    if (GameCenter::GameCenterManager* gameCenter = game ? game->GameCenterManager() : nullptr) {
        gameCenter->FinishCategory(m_ownerCategory);
    }
}

void LevelOwner::RefreshSceneName() {
    Game* game = Game::Instance();
    Translations::I18n* i18n = game ? game->I18n() : nullptr;
    LevelName =
        i18n ? i18n->GetTranslation(TranslationKey, i18n->CurrentLanguage()) : TranslationKey;
}

void LevelOwner::OnEnable() {
    Translated::OnEnable();
    RefreshSceneName();
}

void LevelOwner::OnLanguageChanged() {
    RefreshSceneName();
}

void LevelOwner::RegisterType(engine::TypeBuilder<LevelOwner>& type) {
    type.Base<Translations::Translated>()
        .Field("AnalyticsId", &LevelOwner::AnalyticsId)
        .Field("m_levelPath", &LevelOwner::m_levelPath)
        .Field("DebriefKey", &LevelOwner::DebriefKey);
}

KQ_REGISTER_COMPONENT(LevelOwner);

}  // namespace Vendra::Data
