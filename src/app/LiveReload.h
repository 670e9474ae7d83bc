#pragma once
// LiveReload: live authoring in the running game (`kinquest --watch DIR`, DIR a content/ folder).
// Before the game starts it stages a first build of DIR in a folder of its own, which the game
// then runs from; while the game runs, its ContentWatcher rebuilds on every change, and once a
// frame LiveReload takes the result on the main thread:
//   a good build   the error overlay goes; a changed table is read again (from the staged folder,
//                  whatever source the game used before); a running level whose bundle or texts
//                  or pictures changed is replaced by its new version at the phase and view the
//                  author was on (Scenes::ReplaceCurrentLevel: nothing recorded, progress
//                  untouched), the changed pictures read anew (Scenes::ForgetLevelAssets);
//   a failed build every problem goes to the log and the first ones to the overlay; the game goes
//                  on with the version it has.
// Each reload ends with one log line "content: reloaded ..." (with the time from the save to the
// screen) and a count the scripted-play state shows as contentReloads, beside contentError (the
// overlay's text, null while none shows). A new or removed scene reaches the menus at the next
// start (the main scene is built with the game).
//
// Who calls it: GameApp (Prepare before the platform starts, then Start, Update once a frame as
// a layout stage); AuthoringProbe reads Reloads and ErrorMessage.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LiveContentBuild.h"
#include "app/ContentWatcher.h"

namespace engine {
class World;
}

namespace app {

class ContentErrorOverlay;

class LiveReload {
public:
    LiveReload();
    ~LiveReload();
    LiveReload(const LiveReload&) = delete;
    LiveReload& operator=(const LiveReload&) = delete;

    // Stages the first build of `contentFolder`; the folder the game should run from, or empty
    // (with `error` set) when the folder is not a content folder. A first build with problems
    // still starts the watch: the stage then holds `fallbackAssets` (the folder the game runs
    // from without --watch) until a good build replaces it, and the overlay shows the problems.
    std::string Prepare(const std::string& contentFolder, const std::string& fallbackAssets,
                        std::string& error);
    // Starts the watch; the overlay shows in `world`.
    void Start(engine::World& world);
    void Update();

    int Reloads() const { return m_reloads; }
    // The overlay's text; empty while it is hidden.
    std::string ErrorMessage() const;

private:
    using Clock = std::chrono::steady_clock;
    struct PendingLevel {
        std::string levelPath;
        int phaseId = -1;
        int viewIndex = 0;
        Clock::time_point firstChange;
    };

    // A build result from the worker: applied once no level is loading (the next Update).
    void Take(ContentWatcher::Update update);
    void Apply(const ContentWatcher::Update& update);
    void StageFallback(const std::string& assets);
    void ShowProblems(const std::vector<std::string>& problems);
    void FinishPendingLevel();
    void Reloaded(const std::string& what, Clock::time_point firstChange);

    kq_content::LiveBuildFolders m_folders;
    std::string m_temporary;  // the folder holding the stage and the scratch files
    std::vector<std::string> m_firstProblems;
    std::unique_ptr<kq_content::LiveContentBuild>
        m_build;  // staged the first version; then the watcher's
    std::unique_ptr<ContentWatcher> m_watcher;
    std::unique_ptr<ContentErrorOverlay> m_overlay;
    engine::World* m_world = nullptr;  // the game's, from Start on
    std::optional<PendingLevel> m_pending;
    // A result waits while a level is loading (its own load, or the player's).
    std::optional<ContentWatcher::Update> m_waiting;
    std::vector<std::string> m_changedArt;  // pictures to read again at the next good build
    std::string m_buildFigures;  // the last good build's times, for the reload's log line
    bool m_tableSourceSet = false;
    int m_reloads = 0;
};

}  // namespace app
