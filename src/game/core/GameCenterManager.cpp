#include "game/core/GameCenterManager.h"

#include "engine/content/TypeRegistry.h"

namespace Vendra::GameCenter {

void GameCenterManager::FinishCategory(Data::ECategoryMenu /*categoryName*/) {}

KQ_REGISTER_COMPONENT(GameCenterManager);

}  // namespace Vendra::GameCenter
