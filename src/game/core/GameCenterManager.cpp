#include "game/core/GameCenterManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace Vendra::GameCenter {

void GameCenterManager::FinishCategory(Data::ECategoryMenu categoryName) {
    // No platform game centre to award it on; the log keeps the moment visible.
    engine::Log::Info("[GameCenter] category " + Data::CategoryName(categoryName) + " completed");
}

KQ_REGISTER_COMPONENT(GameCenterManager);

}  // namespace Vendra::GameCenter
