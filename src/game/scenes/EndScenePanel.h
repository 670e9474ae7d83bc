#pragma once
// EndScenePanel: the panel at the end of an answer phase. After a wrong answer it offers a
// restart, after the right one to mark the level a favourite; both offer to go on. Which icon
// shows is fixed before the first frame by m_PositiveChoice.
//
//   control               | reports first            | then
//   ----------------------+--------------------------+---------------------------------------
//   RestartCurrentLevel   | TryAgain(AnalyticsId)    | the level loader reloads the level
//   AddToFavorite         | AddToFavorite(AnalyticsId)| the loader marks it a favourite and
//                         |                          | finishes it as a success
//   NextButtonInvoke      | -                        | NextButtonListeners (the level's Next)
//   ShowDebrief           | -                        | the "Why?" page for the answer played
//
// AnalyticsId is the level controller's (the nearest one above the panel), looked up on first use
// and kept. Without a level loader (a panel shown outside the game) the report still goes out and
// an error line says the action could not run.
//
// Who calls it: the panel's controls (bound in content); the level controller subscribes its Next
// to NextButtonListeners when it sets up the play screen and unsubscribes it when the level ends.
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI::Scenes {

class EndScenePanel : public engine::Component {
public:
    // The level controller adds its Next here (and removes it when the level completes).
    engine::Event<>& NextButtonListeners() { return m_NextButtonListeners; }

    bool PositiveChoice() const { return m_PositiveChoice; }
    // The level's analytics number, looked up once among the panel's ancestors; -1 outside a level.
    int AnalyticsId();

    void RestartCurrentLevel();
    void AddToFavorite();
    void NextButtonInvoke();
    // Opens the debrief page of the level (the nearest level controller above the panel) for the
    // answer the player chose; an error line when there is no level, debrief or page.
    void ShowDebrief();

    void Start() override;

    static void RegisterType(engine::TypeBuilder<EndScenePanel>& type);

private:
    bool m_PositiveChoice = false;             // content
    engine::Ref<engine::Node> m_RestartIcon;   // content
    engine::Ref<engine::Node> m_FavoriteIcon;  // content
    engine::Event<> m_NextButtonListeners;
    int m_AnalyticsId = -1;
};

}  // namespace Vendra::UI::Scenes
