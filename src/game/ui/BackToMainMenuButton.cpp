#include "game/ui/BackToMainMenuButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {

void BackToMainMenuButton::Start() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        m_clicked = button->OnClick().AddListener(engine::Bind(this, &BackToMainMenuButton::Click));
    }
}

void BackToMainMenuButton::Click() {
    if (m_IsBusy) {
        return;
    }
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    m_IsBusy = true;
    ui->OpenMainMenu(engine::Bind(this, &BackToMainMenuButton::OnMainMenuOpen));
}

void BackToMainMenuButton::OnMainMenuOpen() {
    m_IsBusy = false;
}

void BackToMainMenuButton::RegisterType(engine::TypeBuilder<BackToMainMenuButton>& type) {
    type.Method("Click", &BackToMainMenuButton::Click);
}

KQ_REGISTER_COMPONENT(BackToMainMenuButton);

}  // namespace Vendra::UI
