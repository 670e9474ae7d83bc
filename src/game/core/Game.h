#pragma once
// Game: the root service object of the main scene. It sits on one node together with I18n, with
// Audio, ProTipManager and GameCenterManager on that node or below it, and hands each service out
// through one accessor, so every other part reaches a shared service as Game::Instance()->Audio().
//
// Accessors (each found on first use and then kept; a search that finds nothing keeps nothing, so
// the next call searches again):
//   Scenes()             the level loader; the content reference m_scenes, returned as it is
//   I18n()               the first I18n on Game's own node
//   Audio()              the first Audio on Game's node or below it, depth first
//   Narrator()           the first Narrator on Game's node or below it (reads the game aloud)
//   ProTipsManager()     the first ProTipManager on the node or below it
//   GameCenterManager()  the first GameCenterManager on the node or below it
//   ScreenshotMaker()    the card window's screenshot sharing; a plain object created on first use
//   QuickActions()       the launcher's app shortcuts; a plain object created on first use
//   Accessibility()      the player's accessibility options; a plain object created on first use
//                        (from the preferences store), applied once before the first frame
//   Bindings()           the keys and pad buttons of every game action; a plain object created on
//                        first use (from the preferences store)
// The plain objects are owned by Game for the run and die with it.
//
// Before its first frame Game keeps the screen awake, lets I18n choose the stored or the device's
// language and start loading the table, and reports StartApp to analytics, in that order; when the
// application quits it reports CloseApp. ExitGame is for a control in content (none is bound to it
// in the shipped scenes: the main menu's back action already closes the game).
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class InputBindings;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra {
namespace Scene {
class Scenes;
}
namespace Translations {
class I18n;
class ProTipManager;
}  // namespace Translations
namespace Audios {
class Audio;
class Narrator;
}  // namespace Audios
namespace GameCenter {
class GameCenterManager;
}
namespace Plugins {
class ScreenshotMaker;
}
namespace KinQuest::QuickActions {
class QuickActionsManager;
}
namespace UI {
class AccessibilityOptions;
}

class Game : public Singleton<Game> {
public:
    Scene::Scenes* Scenes() const { return m_scenes.Get(); }
    Translations::I18n* I18n();
    Audios::Audio* Audio();
    Audios::Narrator* Narrator();
    Translations::ProTipManager* ProTipsManager();
    GameCenter::GameCenterManager* GameCenterManager();
    Plugins::ScreenshotMaker& ScreenshotMaker();
    KinQuest::QuickActions::QuickActionsManager& QuickActions();
    UI::AccessibilityOptions& Accessibility();
    engine::InputBindings& Bindings();

    Game();
    ~Game() override;

    // Asks the platform to quit after the current frame.
    void ExitGame();

    void Start() override;
    // While high contrast is on, texts that came since (a level) get their boxes too.
    void Update() override;
    void OnApplicationQuit() override;

    static void RegisterType(engine::TypeBuilder<Game>& type);

private:
    engine::Ref<Scene::Scenes> m_scenes;  // set in content, never looked up
    engine::Ref<Translations::I18n> m_i18n;
    engine::Ref<Audios::Audio> m_audio;
    engine::Ref<Audios::Narrator> m_narrator;
    engine::Ref<Translations::ProTipManager> m_proTipsManager;
    std::unique_ptr<Plugins::ScreenshotMaker> m_screenshotMaker;
    std::unique_ptr<KinQuest::QuickActions::QuickActionsManager> m_QuickActions;
    std::unique_ptr<UI::AccessibilityOptions> m_accessibility;
    std::unique_ptr<engine::InputBindings> m_bindings;
    engine::Ref<GameCenter::GameCenterManager> m_GameCenterManager;
};

}  // namespace Vendra
