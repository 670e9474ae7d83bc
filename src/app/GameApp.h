#pragma once
// GameApp: one run of Kin Quest. It builds the platform services, the world with the game's two
// scenes (splash at build index 0, main at 1), the renderer, the UI system, the audio backend and
// the input routing, and then drives the frame loop:
//   window    at the display's pace (at most one frame per 1/60 s), player input from the window;
//   headless  the software renderer and a fixed 1/60 s step, as fast as it can, for `--seconds`;
//   script    a fixed 1/60 s step whose clock only the script moves, in a window or headless;
//             with `--script -` the commands come from standard input as they arrive.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/SceneTarget.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {
class AssetDatabase;
class AudioBackend;
class CaptureLogSink;
class Renderer;
class UiSystem;
class World;
}  // namespace engine

namespace app {

class ArtPrewarmer;
class GameProbe;
class LiveReload;
class SceneJump;
class ScriptRunner;
class WindowInput;
class WindowPlacement;

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The process exit status: 0 success, 1 a script expectation failed or the game could not
    // start, 2 a malformed script, 3 another game already runs on the data folder.
    int Run();
    static constexpr int kFolderInUse = 3;

private:
    // The scene the last run was quit in the middle of (the autosave's resume point), if any.
    std::optional<SceneTarget> ResumedScene();
    bool StartEngine();
    // The window's size, place and fullscreen state: the command line's, else the last run's.
    void PlaceWindow();
    // The state line's window: where it is and how large, and whether it is fullscreen.
    nlohmann::ordered_json WindowState() const;
    void RegisterScenes();
    void Step(float deltaTime, bool playerInput);
    void KeepRealTime(float deltaTime);
    bool QuitRequested() const;
    // One game per data folder (engine::DataFolderLock): false when another game holds it, after
    // handing it a launch shortcut and saying so in one line.
    bool LockDataFolder();
    // The run of the mode the options ask for; its exit status.
    int RunMode();
    // A scene that cannot be built (its file damaged or missing): the error line, and in a window
    // the error screen; the run ends with status 1 (headless: at once, see QuitRequested).
    void OnSceneLoadFailed(int buildIndex);
    // In the game holding the folder: routes a shortcut a second start handed over.
    void TakeForwardedShortcut();
    int RunHeadless();
    int RunWindow();
    int RunScript();
    int RunBench();
    int RunWindowBench();
    int RunMonkey();
    // Runs the lines `nextLine` hands out until it has none, an expectation fails or the game
    // quits.
    int RunScriptLines(const std::function<bool(std::string&)>& nextLine, ScriptRunner& runner);
    // The game's probe for scripted play; with --watch it also answers live authoring's keys.
    std::shared_ptr<GameProbe> MakeProbe() const;

    Options m_options;
    std::unique_ptr<engine::DataFolderLock> m_folderLock;
    std::map<int, std::string> m_sceneFiles;  // by build index
    std::string m_startError;                 // set once a scene could not load
    long m_framesSinceShortcutCheck = 0;
    // --sound-device headless runs: when the game's clock started and how far it has run.
    std::chrono::steady_clock::time_point m_gameClockStart{};
    double m_gameSeconds = 0.0;
    std::unique_ptr<AppServices> m_services;
    std::shared_ptr<engine::CaptureLogSink> m_logCapture;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::AssetDatabase> m_assets;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::UiSystem> m_ui;
    std::unique_ptr<engine::AudioBackend> m_audio;
    std::unique_ptr<WindowInput> m_input;
    std::unique_ptr<WindowPlacement> m_placement;
    std::unique_ptr<ArtPrewarmer> m_prewarmer;
    std::unique_ptr<SceneJump> m_sceneJump;    // --scene
    std::unique_ptr<LiveReload> m_liveReload;  // --watch
    // The start-up steps before the first frame and when each ended, for the frame benchmark.
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> m_startupSteps;
};

}  // namespace app
