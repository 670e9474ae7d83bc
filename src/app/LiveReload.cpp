/*
 * Carries edits of a content folder into the running game. Prepare builds the folder once into a
 * temporary stage and returns that stage; Start then sets up the error overlay and the watcher,
 * and Update, called once a frame, moves each finished build through Take and Apply. A build that
 * arrives while a level is loading waits, merged with later ones. When Apply has the running level
 * replaced, the position is kept in m_pending until the new level has a phase, and only then is
 * the reload logged and counted. Prepare must come before Start, since the watcher works on the
 * folders it sets.
 */
#include "app/LiveReload.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "app/ContentErrorOverlay.h"
#include "app/ContentWatcher.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Vendra::UI::Scenes::LevelController;

Vendra::Scene::Scenes* LevelLoader() {
    Vendra::Game* game = Vendra::Game::Instance();
    return game ? game->Scenes() : nullptr;
}

// A level has been asked for and is not playing yet.
bool LevelLoading() {
    const Vendra::Scene::Scenes* scenes = LevelLoader();
    const LevelController* level = scenes ? scenes->CurrentScene() : nullptr;
    // A busy loader alone is not enough: a current level that already has a phase name counts as
    // playing, so a build may be applied to it.
    return scenes && scenes->IsBusy() && (!level || level->CurrentPhaseName().empty());
}

// LevelController::CurrentPhaseName's "intro" / "answer:<n>" as StartPhase's id.
int PhaseIdOf(const std::string& name) {
    // "answer:2" gives 2, and any other name gives the intro's id. What follows the prefix must
    // begin with a number, because std::stoi throws otherwise.
    return name.rfind("answer:", 0) == 0 ? std::stoi(name.substr(7))
                                         : LevelController::kIntroPhaseId;
}

// Phase ids start at -1, so the index is shifted by one: -1 reads names[0], "Intro", and 2 reads
// names[3], "Right". Ids outside that range give "?" instead of reading past the array.
std::string PhaseLabel(int phaseId) {
    const char* const names[] = {"Intro", "Left", "Middle", "Right"};
    return phaseId >= -1 && phaseId <= 2 ? names[phaseId + 1] : "?";
}

}  // namespace

// Defined here and not in the header, where ContentErrorOverlay is only declared: the unique_ptr
// member needs the complete type.
LiveReload::LiveReload() = default;

LiveReload::~LiveReload() {
    m_watcher.reset();  // its worker may be writing into the stage
    if (!m_temporary.empty()) {
        // The overload with an error code reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(m_temporary, ignored);  // links are removed, never followed
    }
}

std::string LiveReload::Prepare(const std::string& contentFolder, const std::string& fallbackAssets,
                                std::string& error) {
    std::error_code ignored;
    const fs::path content = fs::absolute(contentFolder, ignored).lexically_normal();
    // A path written with a trailing slash has an empty filename after normalising:
    // "/work/content/" becomes "/work/content" through parent_path, so the name test below works
    // for both spellings.
    const fs::path folder = content.filename().empty() ? content.parent_path() : content;
    // The content tools read <root>/content/...; the watched folder is that content/.
    if (folder.filename() != "content" || !fs::is_directory(folder / "scenes", ignored)) {
        error = "kinquest: --watch wants a content/ folder (with scenes/ in it), not '" +
                contentFolder + "'";
        return {};
    }
    // mkdtemp replaces the six X's in this string itself, so after success `pattern` holds the
    // real folder name.
    std::string pattern = (fs::temp_directory_path(ignored) / "kinquest-authoring-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "kinquest: --watch cannot make its staging folder in " + pattern;
        return {};
    }
    m_temporary = pattern;
    // Both scratch folders lie inside m_temporary, so the destructor's single remove_all clears
    // them.
    m_folders = {folder.string(), KQ_CONTENT_TOOLS, KQ_CHECKOUT_ASSETS, m_temporary + "/assets",
                 m_temporary + "/check"};
    m_build = std::make_unique<kq_content::LiveContentBuild>(m_folders);
    // Runs on the calling thread, so the game does not start before the first build has ended.
    const kq_content::LiveBuildResult first = m_build->Run();
    if (!first.ok) {
        // The game still runs from the stage, so that the fix shows when it comes; until then the
        // stage holds what the game would have run without --watch.
        m_firstProblems = first.problems;
        StageFallback(fallbackAssets);
    }
    return m_folders.stage;
}

void LiveReload::StageFallback(const std::string& assets) {
    std::error_code error;
    fs::create_directories(m_folders.stage, error);
    // An unreadable folder gives an empty iteration here, not an exception, and nothing is linked.
    for (const auto& entry : fs::directory_iterator(assets, error)) {
        // The compiler writes into generated/: a link would let it write into that folder.
        if (entry.path().filename() != "generated") {
            // The target is made absolute because a relative link would be resolved from the stage
            // folder. An entry that is already in the stage makes the call fail quietly and stays
            // as it is.
            fs::create_symlink(fs::absolute(entry.path()),
                               fs::path(m_folders.stage) / entry.path().filename(), error);
        }
    }
}

void LiveReload::Start(engine::World& world) {
    m_world = &world;
    // The overlay has to exist before anything can report problems: ShowProblems and Apply use it
    // without a test.
    m_overlay = std::make_unique<ContentErrorOverlay>(world);
    if (!m_firstProblems.empty()) {
        ShowProblems(m_firstProblems);
    }
    // The build object that Prepare used moves into the watcher, leaving m_build null.
    m_watcher = std::make_unique<ContentWatcher>(
        m_folders,
        m_build ? std::move(m_build) : std::make_unique<kq_content::LiveContentBuild>(m_folders));
    engine::Log::Info("content: watching " + m_folders.content);
}

std::string LiveReload::ErrorMessage() const {
    return m_overlay ? m_overlay->Message() : std::string();
}

void LiveReload::Update() {
    // Every table the game reads from now on is the watched folder's, staged beside the bundles.
    if (!m_tableSourceSet) {
        if (Vendra::Translations::I18n* i18n =
                m_world ? Vendra::Translations::I18n::Of(*m_world) : nullptr) {
            i18n->SetTranslationsSource(Vendra::Translations::I18n::DataSource::Offline);
            // Set only once the translations were found, so a frame that comes too early tries
            // again on the next.
            m_tableSourceSet = true;
        }
    }
    if (m_watcher) {
        if (std::optional<ContentWatcher::Update> update = m_watcher->TakeUpdate()) {
            Take(std::move(*update));
        }
    }
    if (m_waiting && !LevelLoading()) {
        // Emptied before Apply, which may start a level load; a build arriving during that load
        // then finds the slot free.
        ContentWatcher::Update waiting = std::move(*m_waiting);
        m_waiting.reset();
        Apply(waiting);
    }
    FinishPendingLevel();
}

void LiveReload::ShowProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        engine::Log::Error("content: " + problem);
    }
    m_overlay->Show(problems);
}

void LiveReload::Take(ContentWatcher::Update update) {
    if (!m_waiting) {
        m_waiting = std::move(update);
        return;
    }
    // Not applied yet (a level was loading): the new build includes the changes of the old one.
    ContentWatcher::Update& merged = *m_waiting;
    // The newer build's verdict and problems stand, while the changes of both add up. Without
    // this, a level changed only in the older build would not be replaced.
    update.build.tableChanged |= merged.build.tableChanged;
    update.build.changedLevels.insert(update.build.changedLevels.end(),
                                      merged.build.changedLevels.begin(),
                                      merged.build.changedLevels.end());
    update.changedArt.insert(update.changedArt.end(), merged.changedArt.begin(),
                             merged.changedArt.end());
    // The earlier save counts: with saves at 0 and 400 ms and the result shown at 1000 ms, the log
    // says 1000, not 600.
    update.firstChange = std::min(update.firstChange, merged.firstChange);
    merged = std::move(update);
}

void LiveReload::Apply(const ContentWatcher::Update& update) {
    const kq_content::LiveBuildResult& build = update.build;
    fprintf(stderr, "APPLY ok=%d art=%zu levels=%zu\n", build.ok, update.changedArt.size(),
            build.changedLevels.size());
    const Clock::time_point firstChange = update.firstChange;
    // Pictures are read again by the next level load, whatever the content's state.
    m_changedArt.insert(m_changedArt.end(), update.changedArt.begin(), update.changedArt.end());
    if (!build.ok) {
        ShowProblems(build.problems);
        return;
    }
    m_overlay->Hide();
    if (!m_firstProblems.empty()) {
        // Cleared so that the warning below appears once, at the first good build after a failed
        // start.
        m_firstProblems.clear();
        engine::Log::Warning(
            "content: fixed; a new or removed scene reaches the menus at the next start");
    }
    if (build.tableChanged) {
        if (Vendra::Translations::I18n* i18n =
                m_world ? Vendra::Translations::I18n::Of(*m_world) : nullptr) {
            // Comes before the level is replaced, so the new level finds the new texts.
            i18n->LoadLanguage();
        }
    }
    Vendra::Scene::Scenes* scenes = LevelLoader();
    LevelController* level = scenes ? scenes->CurrentScene() : nullptr;
    const std::string path = scenes ? scenes->CurrentLevelPath() : std::string();
    // Remembered now, since the list is emptied below and the result is still needed for the
    // decision and the log.
    const bool artChanged = !m_changedArt.empty();
    if (scenes && artChanged) {
        // Pictures from failed builds are still in this list, as it is cleared only after being
        // handed over here.
        scenes->ForgetLevelAssets(m_changedArt);
        m_changedArt.clear();
    }
    // Any changed picture counts as a change to the running level; which level uses it is not
    // checked.
    const bool levelChanged =
        artChanged || std::find(build.changedLevels.begin(), build.changedLevels.end(), path) !=
                          build.changedLevels.end();
    m_buildFigures = " (check " + std::to_string(std::lround(build.checkMilliseconds)) +
                     " ms, compile " + std::to_string(std::lround(build.compileMilliseconds)) +
                     " ms)";
    // With no level in a phase, one that is completing, or one the build did not touch, nothing is
    // replaced and the reload counts as finished at once.
    if (!level || level->IsCompleting() || level->CurrentPhaseName().empty() ||
        !(levelChanged || build.tableChanged)) {
        Reloaded(std::to_string(build.changedLevels.size()) + " level(s)" +
                     (build.tableChanged ? " and the table" : "") +
                     (artChanged ? " and pictures" : ""),
                 firstChange);
        return;
    }
    // The position is read from the old level, before the replacement takes it away.
    PendingLevel pending{path, PhaseIdOf(level->CurrentPhaseName()), level->CurrentViewIndex(),
                         firstChange};
    if (scenes->ReplaceCurrentLevel(pending.phaseId, pending.viewIndex)) {
        m_pending = pending;
    }
}

void LiveReload::FinishPendingLevel() {
    if (!m_pending) {
        return;
    }
    Vendra::Scene::Scenes* scenes = LevelLoader();
    LevelController* level = scenes ? scenes->CurrentScene() : nullptr;
    // No level and an idle loader mean that the load has failed. Dropping the pending entry keeps
    // the error from being logged again each frame.
    if (scenes && !level && !scenes->IsBusy()) {
        engine::Log::Error("content: " + m_pending->levelPath + " did not load again");
        m_pending.reset();
        return;
    }
    if (!level || level->CurrentPhaseName().empty()) {
        return;  // still loading
    }
    // Views are counted from 0 inside and from 1 in the log: phase id 0 with view index 2 reads
    // "at Left view 3".
    Reloaded(m_pending->levelPath + " at " + PhaseLabel(m_pending->phaseId) + " view " +
                 std::to_string(m_pending->viewIndex + 1),
             m_pending->firstChange);
    m_pending.reset();
}

// Also counts good builds that replaced no level, such as a change to a scene that is not running.
void LiveReload::Reloaded(const std::string& what, Clock::time_point firstChange) {
    ++m_reloads;
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - firstChange).count();
    engine::Log::Info("content: reloaded " + what + ", " +
                      std::to_string(std::lround(milliseconds)) + " ms after the save" +
                      m_buildFigures);
}

}  // namespace app
