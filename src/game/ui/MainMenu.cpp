#include "game/ui/MainMenu.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"

namespace Vendra::UI {

void MainMenu::Awake() {
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
    if (engine::World* world = GetWorld()) {
        engine::Canvas::ForceUpdateCanvases(*world);
    }
    if (m_TitleTransform) {
        m_TitlePosition = m_TitleTransform->AnchoredPosition();
    }
}

void MainMenu::Show() {
    BaseMenu::Show();
    MyInput::SetActiveEscapeAction(engine::Bind(this, &MainMenu::CloseApp));
}

void MainMenu::Init() {
    m_IncomingElementsSequence.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    m_IncomingElementsSequence = world->Tweens().CreateSequence();
    m_IncomingElementsSequence.SetLink(this);
    for (size_t i = 0; i < IncomingElements.size(); ++i) {
        engine::Node* element = IncomingElements[i].Get();
        if (!element) {
            continue;
        }
        element->SetAnchoredPosition({kOffScreenX, 0.0f});
        // Reduced motion: every element is in its place at once, none flies in.
        m_IncomingElementsSequence.Insert(
            engine::Motion::Duration(m_DelayForNext) * static_cast<float>(i),
            engine::Tween::To<engine::Vector2>(
                element, [element] { return element->AnchoredPosition(); },
                [element](const engine::Vector2& v) { element->SetAnchoredPosition(v); },
                engine::Vector2{0.0f, 0.0f}, engine::Motion::Duration(m_Incomingduration)));
    }
}

void MainMenu::CloseApp() {
    if (m_IsHidden) {
        return;
    }
    // Under a playing level this entry is a stale one (the main menu was shown beneath the level
    // by a road that left the level's own entry below it): the back key leaves the level, as the
    // level's entry would, and never closes the game from inside it.
    const Game* game = Game::Instance();
    const Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    if (UI::Scenes::LevelController* level = scenes ? scenes->CurrentScene() : nullptr) {
        engine::Log::Warning("MainMenu: a back key under a playing level leaves the level");
        level->BackToMainMenu();
        return;
    }
    engine::Log::Warning("r u sure?");
    if (const auto& device = GetServices().platform.device) {
        device->RequestQuit();
    }
}

void MainMenu::RegisterType(engine::TypeBuilder<MainMenu>& type) {
    type.Base<BaseMenu>()
        .Field("IncomingElements", &MainMenu::IncomingElements)
        .Field("m_DelayForNext", &MainMenu::m_DelayForNext)
        .Field("m_Incomingduration", &MainMenu::m_Incomingduration)
        .Field("m_TitleTransform", &MainMenu::m_TitleTransform)
        .Method("Init", &MainMenu::Init)
        .Method("CloseApp", &MainMenu::CloseApp);
}

KQ_REGISTER_COMPONENT(MainMenu);

}  // namespace Vendra::UI
