#pragma once
// Scenes: the level loader. Each level is one template packed into its own level bundle, a file
// in the packaged assets folder named by the lower-cased level path; the template inside has the
// path as written. When the player starts a level, Scenes opens the bundle, loads the template,
// instantiates it as the single current level under its own node (drawn behind the loader's
// other children), hands it to its LevelController and hides the menus. When the level reports
// its end, Scenes records the result in the level's registry entry, destroys the level and
// unloads its bundle with everything loaded from it. Game::Scenes() hands out the one instance.
//
// Who calls it: the scene list's button once its fade has covered the screen (EnterNewLevel), the
// settings panel's restart and the end-scene panel's try-again (ReloadCurrentLevel), the end-scene
// panel's favourite control (AddCurrentLevelToFavorite).
//
//   state    | IsBusy | current level | bundle | entered by                 | left by
//   ---------+--------+---------------+--------+----------------------------+-------------------
//   idle     | false  | none          | none   | start; the level's end; a  | EnterNewLevel
//            |        |               |        | load that yields no level  |
//   loading  | true   | none          | open   | EnterNewLevel              | CreateLevel, or a
//            |        |               | -ing   |                            | failed load (idle)
//   running  | true   | set           | open   | CreateLevel                | LevelCompleted
//
// At most one level exists and at most one bundle is open. A request while loading or running is
// ignored. The caller covers the screen before EnterNewLevel; it stays covered while the bundle
// loads, and the loader uncovers it (Fade::Hide over m_fadeTime) once the level is in place or
// has failed to load.
//
// A failed load - a bundle that cannot be opened, a bundle without a template of the level's
// name, a template that cannot be instantiated or has no LevelController, and a level path that
// is empty, absolute or climbs out of the assets folder with ".." (refused with an error line
// before anything is opened) - brings the menus back, uncovers the screen and returns to idle. A
// bundle that was opened for a path without a matching template is unloaded at once, so the next
// attempt starts clean.
//
// Bundles open through the content module's BundleLoader over an asset database of the packaged
// assets folder (GetServices().platform.files): the one given with SetAssetDatabase, or one of its
// own made on first use with the UI's asset loaders.
//
// A restart (ReloadCurrentLevel) is entered anew by this same loader once the old level has
// ended.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/BundleOpenRequest.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class AssetDatabase;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Data {
class LevelOwner;
}

namespace Vendra::UI::Scenes {
class LevelController;
}

namespace Vendra::Scene {

class Scenes : public engine::Component {
public:
    using TemplateCallback = std::function<void(engine::Template)>;

    Scenes();
    ~Scenes() override;

    // The running level; null when none runs.
    UI::Scenes::LevelController* CurrentScene() const { return m_currentScene.Get(); }
    // True from the moment a level is requested until that level has ended.
    bool IsBusy() const { return m_IsBusy; }
    void SetIsBusy(bool busy) { m_IsBusy = busy; }
    float FadeTime() const { return m_fadeTime; }

    // Requests the level of `levelOwner`; ignored while a level loads or runs.
    void EnterNewLevel(engine::Ref<Data::LevelOwner> levelOwner);
    // The stepwise load of `owner`'s template, polling every 0.1 s; `callback` receives the
    // loaded template, or an empty one.
    engine::Task<> LoadScene(engine::Ref<Data::LevelOwner> owner, TemplateCallback callback);
    // Instantiates and starts the loaded template. False (nothing left behind) when the template
    // cannot be instantiated or carries no LevelController.
    bool CreateLevel(const engine::Template& levelObj, engine::Ref<Data::LevelOwner> owner);
    // Restarts the running level: covers the screen over 0.2 s, ends the level without success
    // and enters it anew. Nothing while no level runs.
    void ReloadCurrentLevel();
    // Authoring: EnterNewLevel that starts the level at phase `phaseId` (as StartPhase takes it),
    // view `viewIndex` (LevelController::StartAt).
    void EnterLevelAt(engine::Ref<Data::LevelOwner> levelOwner, int phaseId, int viewIndex);
    // Authoring, after the running level's bundle was rebuilt: the level is destroyed without an
    // end (no result recorded, no report, the menus stay hidden), its bundle unloaded, and the
    // fresh bundle's level started at `phaseId`, `viewIndex`. False while no level runs.
    bool ReplaceCurrentLevel(int phaseId, int viewIndex);
    // Authoring, after pictures changed on disk: the levels' own copies of these assets (paths in
    // the assets folder, "art/bg/kitchen.svg") are dropped, so the next level reads them anew.
    // The menus keep theirs.
    void ForgetLevelAssets(const std::vector<std::string>& paths);
    // CurrentScene()->FinishLevel(!instant, success); nothing while no level runs.
    void FinishCurrentLevel(bool success, bool instant);
    // Marks the running level a favourite and finishes it with a fade as a success.
    void AddCurrentLevelToFavorite();

    // --- read by the scripted-play state line and the tests ---------------------------------
    // The registry entry of the level entered last (kept after it ends).
    Data::LevelOwner* LastLevelOwner() const;
    // The level path of the running level; "" while none runs.
    std::string CurrentLevelPath() const;
    // True while a bundle is open (or opening).
    bool HasOpenBundle() const { return m_CurrentBundleReq.has_value(); }

    // The database bundles open through (not owned); without one, Scenes makes its own.
    void SetAssetDatabase(engine::AssetDatabase* database);

    // "0.##": at most two decimals, trailing zeros dropped (0.5 -> "0.5", 2 -> "2").
    static std::string FormatSeconds(double seconds);
    // True when the path stays inside the assets folder: not empty, not absolute, no "..".
    static bool IsSafeLevelPath(const std::string& path);

    // A content m_fadeTime outside 0 to 2 seconds (or not a number) is replaced by 0.5, with a
    // warning line.
    void Awake() override;

    static void RegisterType(engine::TypeBuilder<Scenes>& type);

private:
    void OnLoaded(engine::Ref<Data::LevelOwner> owner, engine::Template levelObj);
    void OnLevelCompleted(engine::Ref<Data::LevelOwner> owner, bool success, bool favorite);
    // A restart: the running level is finished unsuccessfully, then entered anew.
    void FinishLevelForRestart();
    void EnterLastLevelAgain(bool success, bool favorite);
    void UnloadCurrentBundle();
    engine::AssetDatabase* Assets();

    float m_fadeTime = 0.5f;  // content, 0 to 2
    engine::Ref<Data::LevelOwner> m_lastLevelOwner;
    std::optional<engine::BundleOpenRequest> m_CurrentBundleReq;
    engine::Ref<UI::Scenes::LevelController> m_currentScene;
    engine::Connection m_levelCompleted;      // the running level's end
    engine::Connection m_restartOnCompleted;  // set by a restart until the level ends
    bool m_IsBusy = false;
    std::optional<std::pair<int, int>> m_startAt;  // EnterLevelAt: for the next CreateLevel

    engine::Ref<engine::AssetDatabase> m_assets;
    std::unique_ptr<engine::AssetDatabase> m_ownAssets;
};

}  // namespace Vendra::Scene
