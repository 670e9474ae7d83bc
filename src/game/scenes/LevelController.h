#pragma once
// LevelController: runs one level (scene) from its first screen to its end. It sits on the root of
// a level template; below it lie the intro phase and one answer phase per reaction, and it adds
// the play screen (next, back and settings controls) on top. The intro tells the situation and
// ends on the answers view; the answer button the player taps picks the answer phase; stepping
// past the end of that phase finishes the level, as a success exactly when the tapped answer is
// CorrectAnswer. At the end the level reports to analytics, tells its loader through
// LevelCompleted, and brings the menus back (after the feedback flow on a success).
//
// Who calls it: the level loader (Init right after instantiation, ResetCurrentPhase before it
// destroys the level, FinishLevel(fade, success) on restart and favourite), the play screen's
// buttons (Next, BackToPrevious, ShowSettings), the answer buttons (StartPhase), the end-scene
// panels (Next), the back key (BackToMainMenu) and the settings panel (FinishLevel(true, false)).
//
//   state         | entered by                 | left by
//   --------------+----------------------------+-----------------------------------------------
//   starting      | Init                       | InitLevel (end of that frame) starts the intro
//   intro         | StartPhase(-1)             | an answer: StartPhase(answer); or leaving
//   answer phase  | StartPhase(answer)         | Next past its completed last view; or leaving
//   finishing     | CompleteLevel              | the completion step (at once, or at full cover
//                 |                            | of the fade) fires LevelCompleted
//
// Leaving (back on the first intro view, the back key, the settings panel, a restart) always ends
// without success. The escape stack: Init pushes BackToMainMenu; the back key pops it before it
// runs, FinishLevel(fade, success) pops the top entry first; Next and BackToPrevious leave it in
// place, and when the back key runs it later it does nothing because the level is finished.
//
// A level completes once: a second CompleteLevel (a restart or favourite after the level has
// already ended, a settings back-to-menu racing a Next) reports nothing - no second FinishScene, no
// second LevelCompleted, no second return of the menus - and FinishLevel(fade, success) then pops
// nothing from the escape stack. One exception keeps a level from hanging: when the first end is
// still waiting for its fade (a try-again tapped during the 0.2 s fade-in after Next), that
// waiting end runs at once with its own result, because the caller's fade (Fade::Show) would
// otherwise kill the queued one and the level would never end.
//
// The completion step on a success hands over to the feedback flow (UIManager::Feedback); with no
// feedback panel in the scene the menus come back at once. When the menus come back after a scene
// played to its end (a success, or Next past the last view of a wrong answer's phase), the upload
// consent question may follow; leaving a scene midway never brings it.
//
// The play-screen controls and answer buttons bind to Next, BackToPrevious, ShowSettings and
// StartPhase. Without a play-screen template the level has no such controls and no end-scene
// panel is linked; the back key still leaves it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/data/ECategoryMenu.h"
#include "game/scenes/EAnswerOption.h"
#include "game/scenes/ResumePoint.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI::Scenes {

class ScenePhase;
class ViewElement;
class PlayScreenUI;
class EndScenePanel;

class LevelController : public engine::Component {
public:
    // An answer's value is the index of its phase in AnswerPhases and the AnswerId of its button.
    using EAnswerOption = ::Vendra::UI::Scenes::EAnswerOption;
    // The id StartPhase takes for the intro.
    static constexpr int kIntroPhaseId = -1;

    engine::Template PlayScreenUI;                      // content; empty: no play screen
    engine::Ref<ScenePhase> IntroPhase;                 // content
    std::vector<engine::Ref<ScenePhase>> AnswerPhases;  // content, in EAnswerOption order
    engine::Ref<ScenePhase> CurrentPhase;               // the phase playing now
    EAnswerOption CorrectAnswer = EAnswerOption::Left;  // content
    EAnswerOption PlayerAnswer = EAnswerOption::Left;   // Left until an answer is given
    Data::ECategoryMenu Category = Data::ECategoryMenu::HandlingEmotions;  // content, not read
    // The prefix of the scene's debrief keys ("Shoes_Debrief"); empty: the scene has none.
    std::string DebriefKey;  // content

    // Fired once the level has ended, with (success, favourite); the loader records the result,
    // destroys the level and unloads its bundle inside it.
    engine::Event<bool, bool>& LevelCompleted() { return m_levelCompleted; }
    // Fired after each forward step inside a phase.
    engine::Event<>& NextClicked() { return m_nextClicked; }

    bool IsFinished() const { return m_IsFinished; }
    void SetIsFinished(bool value) { m_IsFinished = value; }
    bool IsFavorite() const { return m_isFavorite; }
    void SetIsFavorite(bool value) { m_isFavorite = value; }
    int32_t AnalyticsId() const { return m_analyticsId; }
    void SetAnalyticsId(int32_t value) { m_analyticsId = value; }

    // Starts the level: pushes the back action, logs "Init Level", activates the node, adds the
    // play screen, and starts InitLevel.
    void Init();
    // Adds the play screen (once) sized to the screen, binds its buttons and links the end-scene
    // panels below the level.
    void InstantiateUI();
    // At the end of the frame of Init: prepares every phase, then plays the intro.
    engine::Task<> InitLevel();
    // -1 plays the intro; an answer value records the answer (vibrating on a wrong one, reporting
    // it) and plays that answer's phase. An id without a phase is a content fault: an error line,
    // and nothing changes.
    void StartPhase(int id);
    // Forward: finishes what moves, steps to the next view, or ends the level past the completed
    // last view of an answer phase (never of the intro).
    void Next();
    // Back: steps to the previous view; on the first view of the intro it leaves the level.
    void BackToPrevious();
    // Opens the settings panel in play mode.
    void ShowSettings();
    // The back key: leaves the level unless it has ended already.
    void BackToMainMenu();
    // Ends with success exactly when the player's answer is the correct one, through the fade.
    void FinishLevel();
    // Pops the top back action, then CompleteLevel(fade, success); m_IsFinished is not consulted.
    void FinishLevel(bool fade, bool success);
    // Reports FinishScene, unlinks the end-scene panels, then runs the completion step (fire
    // LevelCompleted; menus back, after the feedback flow on a success) at once or at full cover
    // of a 0.2 s queued fade. Does nothing once the level has completed.
    void CompleteLevel(bool fade, bool success);
    // Reset() of the current phase, when there is one.
    void ResetCurrentPhase();
    // A resumed scene, a bookmark, authoring (a jump to a scene, a live reload): plays phase
    // `phaseId` (kIntroPhaseId or an answer) from its view `viewIndex` (clamped to its views), the
    // views before it skipped without their changes. The answer counts as the player's, but is
    // not reported or felt again: that happened when it was chosen. An id without a phase: an
    // error line.
    void JumpTo(int phaseId, int viewIndex);
    // Where InitLevel starts instead of the intro's first view; set before Init's frame ends.
    void StartAt(int phaseId, int viewIndex) { m_startAt = {phaseId, viewIndex}; }
    // Replaces every image widget below the level (inactive ones too) by a fresh one with the
    // same sprite, material and colour.
    void FixImageComponent();

    // --- read by the scripted-play state line and the tests ---------------------------------
    // The play screen instantiated by InstantiateUI; null without one.
    UI::Scenes::PlayScreenUI* PlayScreen() const { return m_instancedPlayscreenUI.Get(); }
    // The current phase's current view index; -1 while no phase plays.
    int CurrentViewIndex() const;
    // Whether the current view has shown all its elements; false while no phase plays.
    bool CurrentViewCompleted() const;
    // Whether the current phase is on its last view with all its elements shown.
    bool CurrentPhaseCompleted() const;
    // "intro", "answer:<n>", or "" while no phase plays.
    std::string CurrentPhaseName() const;
    // True once CompleteLevel has run.
    bool IsCompleting() const { return m_completing; }

    // Auto-advance (the player's AutoAdvance option): a view that has shown everything and is not
    // the phase's last moves on by itself after its time per word (ReadingPace), as a tap on next
    // would; a view the player moved on from first, or the last one, is never stepped for them.
    void Update() override;
    // The game quits: the autosave keeps the phase, view and word the scene has reached.
    void OnApplicationQuit() override;

    // Save anytime: the phase id (kIntroPhaseId or an answer) of the running phase, -2 for none;
    // the words the current view shows so far (every text of its completed elements, and the
    // words of the one revealing); and the point both make with the level's path.
    int CurrentPhaseId() const;
    // Whether a change from one view to the next is under way (its transition still running).
    bool CurrentViewChanging() const;
    int CurrentWord() const;
    std::optional<Scene::ResumePoint> CurrentPoint() const;

    static void RegisterType(engine::TypeBuilder<LevelController>& type);

private:
    // Plays `phase` (of id `id`) in place of the current one; from a running phase, `id` becomes
    // the player's answer. Reports nothing: StartPhase reports a chosen answer.
    void EnterPhase(int id, ScenePhase& phase);
    void RunCompletionStep(bool success);
    // The player played the scene to its end (an end of `success`), rather than leaving it.
    bool Finished(bool success) const;
    ScenePhase* PhaseFor(int id) const;
    static void PlayClick();

    engine::Event<bool, bool> m_levelCompleted;
    engine::Event<> m_nextClicked;
    engine::Ref<UI::Scenes::PlayScreenUI> m_instancedPlayscreenUI;
    bool m_IsFinished = false;
    bool m_playedToTheEnd = false;  // Next ended the level past its last view
    bool m_isFavorite = false;
    // The view the auto-advance clock runs for, and how long it has been complete.
    const ViewElement* m_autoAdvanceView = nullptr;
    float m_autoAdvanceWaited = 0.0f;
    // Collected by InstantiateUI; emptied (dropped) by CompleteLevel.
    std::vector<engine::Ref<EndScenePanel>> m_EndScenePanels;
    engine::Connections m_endPanelNext;      // one per panel in m_EndScenePanels
    engine::Connections m_playScreenClicks;  // the play screen's next, back and settings
    int32_t m_analyticsId = 0;
    bool m_completing = false;                     // CompleteLevel has run
    bool m_completionDone = false;                 // its completion step (LevelCompleted) has run
    bool m_completionSuccess = false;              // the result the first CompleteLevel asked for
    std::optional<std::pair<int, int>> m_startAt;  // StartAt: phase id, view index
};

}  // namespace Vendra::UI::Scenes
