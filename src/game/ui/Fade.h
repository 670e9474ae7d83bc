#pragma once
// Fade: the full-screen fade, and the queue that runs menu switches, level ends and feedback steps
// strictly one after another, each while the screen is covered. Reached as Fade::Instance().
//
// Who calls it: UIManager::OpenMenu, the level controller's fading end and the feedback panel
// queue actions with Init; the scene list covers the screen with Show before a level loads, and
// the level loader uncovers it with Hide once the level is in place (or failed to load).
//
// The fade drives only the alpha of the graphics on its node and below it (content: typically one
// full-screen image, authored transparent); they are gathered on first use and kept.
//
//   state            | IsBusy | queue   | graphics    | left by
//   -----------------+--------+---------+-------------+---------------------------------------
//   idle             | false  | empty   | transparent | Init (runs at once), Show, Hide
//   running action   | true   | any     | in, out     | its fade-out ends: the next action runs
//   covered (Show)   | false  | held    | opaque      | Hide; Init with an empty queue runs at once
//   hiding (Hide)    | true   | held    | going out   | its end: the next queued action runs
//
// A queued action takes twice its fade time: it runs at full cover (0.2 s for a menu switch) and
// the screen is clear again at 0.4 s. Every fade kills the running one without its completion
// handler, so an action whose fade-in is cut off by an outside Show or Hide is lost; IsBusy then
// follows the newer fade. Main thread only.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "game/core/Singleton.h"

namespace engine {
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class Fade : public Singleton<Fade> {
public:
    // One queued step: fade in over FadeTime, run Action under the covered screen, fade out over
    // FadeTime.
    struct FadeAction {
        FadeAction(std::function<void()> action, float fadeTime)
            : FadeTime(fadeTime), Action(std::move(action)) {}
        float FadeTime;
        std::function<void()> Action;
    };

    bool IsBusy() const { return m_IsBusy; }
    void SetIsBusy(bool busy) { m_IsBusy = busy; }
    // True from the start of any fade until the screen is clear again, including the time it
    // stays covered after a Show (a level loading under it).
    bool IsChangingScreen() const { return m_IsBusy || m_covered; }

    // Queues `callback` (none is ignored); it runs at once when it is alone in the queue and no
    // fade animation runs, otherwise after the actions before it.
    void Init(std::function<void()> callback, float fadeTime);
    // Covers the screen and leaves it covered, then runs `onCompleted` (may be none). Waiting
    // actions keep waiting until the next Hide has ended.
    void Show(std::function<void()> onCompleted, float fadeTime);
    // Uncovers the screen, then starts the next queued action, if any.
    void Hide(float fadeTime);
    // Runs one dequeued action; does nothing (the action is dropped) while a fade runs.
    void ExecuteAction(FadeAction source);
    // Kills the running fade (without its completion handler) and fades every graphic of
    // Maskables to alpha 1 (`value` true) or 0 over `time`, in parallel; then runs `onComplete`.
    void TweenFade(bool value, float time, std::function<void()> onComplete);

    // Every active graphic on the fade's node and below it, gathered on first use.
    const std::vector<engine::Ref<engine::Graphic>>& Maskables();
    size_t QueuedActionCount() const { return m_Actions.size(); }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<Fade>& type);

private:
    void ExecuteNextQueued();

    bool m_IsBusy = false;
    bool m_covered = false;
    std::deque<FadeAction> m_Actions;
    engine::SequenceHandle m_FadeSequence;
    std::vector<engine::Ref<engine::Graphic>> m_Maskables;
    bool m_maskablesGathered = false;
};

}  // namespace Vendra::UI
