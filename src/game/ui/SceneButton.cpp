#include "game/ui/SceneButton.h"

#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/data/LevelOwner.h"
#include "game/scenes/Scenes.h"
#include "game/ui/CategoryScrollMenu.h"
#include "game/ui/Fade.h"
#include "game/ui/SuccessButton.h"

namespace Vendra::UI {

void SceneButton::Awake() {
    m_SuccessButton = GetComponentInChildren<SuccessButton>(true);
    if (SuccessButton* badge = m_SuccessButton.Get()) {
        badge->Init(Owner);
    }
}

std::string SceneButton::SceneName() const {
    const Data::LevelOwner* owner = Owner.Get();
    return owner ? owner->LevelName : std::string();
}

void SceneButton::LoadNewLevel() {
    if (!m_Focused) {
        CategoryScrollMenu* list = GetComponentInParent<CategoryScrollMenu>();
        if (!list) {
            engine::Log::Warning("SceneButton " + GetNode().Path() + " is in no scene list");
            return;
        }
        const std::string& name = GetNode().GetName();
        int number = name.empty() ? 0 : static_cast<int>(name.front()) - 48;
        if (number < 1 || number > 9) {
            number = list->NumberOf(*this);
            engine::Log::Warning("SceneButton " + GetNode().Path() +
                                 ": the node name does not start with the scene's number; "
                                 "using its place in the list, " +
                                 std::to_string(number));
        }
        list->SnapTo(number);
        return;
    }
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
    Data::LevelOwner* owner = Owner.Get();
    if (!owner) {
        return;
    }
    auto enterLevel = [levelOwner = engine::Ref<Data::LevelOwner>(owner)] {
        Game* current = Game::Instance();
        if (Scene::Scenes* scenes = current ? current->Scenes() : nullptr) {
            scenes->EnterNewLevel(levelOwner);
        } else {
            engine::Log::Error("SceneButton: no level loader to enter the scene");
        }
    };
    if (Fade* fade = Fade::Instance()) {
        fade->Show(std::move(enterLevel), kFadeTime);
    } else {
        enterLevel();
    }
    if (const auto& prefs = GetServices().platform.prefs) {
        prefs->SetInt(kLastCategoryPrefsKey, static_cast<int>(owner->OwnerCategory()));
    }
}

void SceneButton::RegisterType(engine::TypeBuilder<SceneButton>& type) {
    type.Field("Owner", &SceneButton::Owner).Method("LoadNewLevel", &SceneButton::LoadNewLevel);
}

KQ_REGISTER_COMPONENT(SceneButton);

}  // namespace Vendra::UI
