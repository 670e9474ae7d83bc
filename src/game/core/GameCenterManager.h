#pragma once
// GameCenterManager: the hook for a platform game centre (achievements). There is none on this
// platform, so FinishCategory only logs one line naming the category; the progress registry calls
// it whenever a successful level leaves its whole category completed, so a game centre can be
// plugged in here alone. Sits on Game's node or below it; reached through Game::GameCenterManager.
#include "engine/scene/Component.h"
#include "game/data/ECategoryMenu.h"

namespace Vendra::GameCenter {

class GameCenterManager : public engine::Component {
public:
    void FinishCategory(Data::ECategoryMenu categoryName);
};

}  // namespace Vendra::GameCenter
