#include "app/KinQuestProbe.h"

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/translations/I18n.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/Fade.h"
#include "game/ui/UIManager.h"

namespace app {

void KinQuestProbe::FillState(nlohmann::ordered_json& state) {
    if (Vendra::UI::UIManager* ui = Vendra::UI::UIManager::Instance()) {
        state["menusVisible"] = ui->MenusVisible();
        if (Vendra::UI::BaseMenu* menu = ui->CurrentMenu()) {
            state["menu"] = menu->GetNode().GetName();
        }
    }
    if (Vendra::UI::Fade* fade = Vendra::UI::Fade::Instance()) {
        state["fadeBusy"] = fade->IsBusy();
    }
    if (Vendra::Game* game = Vendra::Game::Instance()) {
        if (Vendra::Translations::I18n* i18n = game->I18n()) {
            state["language"] = i18n->CurrentLanguage();
        }
    }
    if (state["feedbackView"].is_null()) {
        state["feedbackView"] = -1;
    }
}

bool KinQuestProbe::FindTarget(const std::string& target, engine::Ref<engine::Node>& node,
                               std::string& problem) {
    static const char* const kGameNames[] = {"tile:", "card:", "scene:", "answer:"};
    for (const char* prefix : kGameNames) {
        if (target.rfind(prefix, 0) == 0) {
            node = nullptr;
            problem = "'" + target + "' is not available yet";
            return true;
        }
    }
    if (target == "next" || target == "back" || target == "settings") {
        node = nullptr;
        problem = "'" + target + "' is not available yet";
        return true;
    }
    return false;
}

}  // namespace app
