#include "game/ui/HistoryButton.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/ui/UIHistory.h"

namespace Vendra::UI {

void HistoryButton::Open() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
    if (UIHistory* history = UIHistory::Find()) {
        history->Open();
    }
}

void HistoryButton::RegisterType(engine::TypeBuilder<HistoryButton>& type) {
    type.Method("Open", &HistoryButton::Open);
}

KQ_REGISTER_COMPONENT(HistoryButton);

}  // namespace Vendra::UI
