#pragma once
// ViewElement: one full illustrated screen of a phase. It holds the view's animated elements and
// plays them strictly one after another when it is shown: each element is started with a
// callback that moves the index on and starts the next. A skip (InstantComplete) finishes every
// element at once; because finishing the running element runs its callback, which starts the
// next one, which the same pass then finishes, one skip leaves the whole view completed.
//
// Who calls it: its ScenePhase (Init once per level, Show, InstantComplete, ResetView, Hide, and
// InitShow / InitHide for a change between views); the next control reads IsCompleted.
//
//   state      | node     | IsShown | transition component | entered by
//   -----------+----------+---------+----------------------+------------------------------------
//   hidden     | inactive | -       | none                 | Init, Hide (elements reset, index 0)
//   coming in  | active   | false   | present              | InitShow
//   shown      | active   | true    | none                 | Show (elements start playing)
//   completed  | active   | true    | none                 | the last element's end, or a skip
//   going out  | active   | true    | present              | InitHide
//
// Views are authored for a height of 1080: Init scales the view by the level rectangle's height
// / 1080, clamped to [0, 1], so views only ever shrink. A view shown again after Hide plays its
// elements from the first. The view's rectangle is its own node; its anchored position is set to
// (0, 0) when the component is created.
//
// Hide rewinds before it resets the elements, and a callback from an element started before the
// latest rewind is ignored: a reset that completes a running element must not start the next
// element of a view that is going away (it would otherwise leave the index past the start, and the
// view would not replay when it comes in again).
//
// An end panel (an element whose node carries an EndScenePanel, after at least one other element)
// covers part of the view, so it comes only after the elements before it have ended and the
// player has had kEndPanelReadingTime to read them. A skip finishes those elements at once but
// not the pause: the panel still comes a reading time after the texts were complete. While the
// panel shows, EndPanelShowing is true (the next control stands down for the panel's Continue).
//
// Empty entries of PrettyElements (a reference that did not resolve) are skipped as if the
// element had played at once, and a skip counts every element as played even when one could not
// call back (an element outside any world), so a broken element never stalls a view.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "game/scenes/transitions/EViewTransition.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI::Scenes {

namespace PrettyElements {
class BasePrettyElement;
}
namespace Transitions {
class BaseTransition;
}
class LevelController;

using PrettyElementRef = engine::Ref<PrettyElements::BasePrettyElement>;

class ViewElement : public engine::Component {
public:
    // Views are authored for this height.
    static constexpr float kAuthoredHeight = 1080.0f;
    // How long the view's texts are left to be read before an end panel comes over them.
    static constexpr float kEndPanelReadingTime = 2.0f;

    // The view's animated elements in play order (content; AnswerMix may reorder them).
    std::vector<PrettyElementRef> PrettyElements;

    // Run each time the view has been shown / starts to be hidden by a transition (content).
    engine::ListenerList<>& ShowListeners() { return m_ShowListeners; }
    engine::ListenerList<>& HideListeners() { return m_HideListeners; }

    // The element to play next; the element count once all have played.
    int32_t CurrentPrettyElementId() const { return m_currentPrettyElementId; }
    void SetCurrentPrettyElementId(int32_t id) { m_currentPrettyElementId = id; }
    // The view has been shown and no change towards it is running.
    bool IsShown() const { return m_isShown; }
    void SetIsShown(bool shown) { m_isShown = shown; }
    // All elements have played (always true for a view without elements).
    bool IsCompleted() const;
    // The view's end panel has begun to come in (see the class comment).
    bool EndPanelShowing() const { return m_endPanelShowing; }
    // The view waits out the reading time before its end panel.
    bool ReadingBeforeEndPanel() const { return m_readingPause; }
    // The view's rectangle: its own node.
    engine::Node& Rect() const;
    // The transition component of the running change; null when none.
    Transitions::BaseTransition* CurrentTransition() const { return m_currentTransition.Get(); }

    // The scale a view takes in a level rectangle `levelHeight` high: levelHeight / 1080 in [0, 1].
    static float ScaleForLevelHeight(float levelHeight);

    // Scales the view to the level, rewinds and Inits every element, and hides the node. Without
    // a level controller the view keeps its scale.
    void Init(const LevelController* levelController);
    // Marks the view shown, activates it, drops the transition component, starts the next element
    // when some are left, then runs ShowListeners.
    void Show();
    // Plays the element at CurrentPrettyElementId; its end plays the next. Nothing once completed.
    void NextStep();
    void OnElementShown(uint64_t run);
    // Finishes every element, in list order.
    void InstantComplete();
    // Returns every element to its hidden look; the index is kept.
    void ResetView();
    // Drops the transition component, rewinds and resets every element, deactivates the node.
    void Hide();
    // The view comes in through a change of `transitionType`: no longer IsShown, the transition
    // component added and its InitShow inserted into `seq`.
    void InitShow(engine::SequenceHandle& seq, Transitions::EViewTransition transitionType,
                  float transitionTime);
    // The view goes out: the transition component's InitHide, then HideListeners.
    void InitHide(engine::SequenceHandle& seq, Transitions::EViewTransition transitionType,
                  float transitionTime);
    // Adds the component for `type` unless one is still present; an unknown value adds nothing.
    void AddTransitionComponent(Transitions::EViewTransition type);
    // Destroys the transition component, if any.
    void DestroyTransitionComponent();

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<ViewElement>& type);

private:
    PrettyElements::BasePrettyElement* ElementAt(int32_t index) const;
    // The element at `index` is an end panel that waits for its reading time.
    bool WaitsForReading(int32_t index) const;
    engine::Task<> ShowEndPanelAfterReading(uint64_t run);
    void Rewind();
    int32_t ElementCount() const { return static_cast<int32_t>(PrettyElements.size()); }

    engine::ListenerList<> m_ShowListeners;
    engine::ListenerList<> m_HideListeners;
    int32_t m_currentPrettyElementId = 0;
    bool m_isShown = false;
    engine::Ref<Transitions::BaseTransition> m_currentTransition;
    // Bumped by every rewind (Init, Hide), so a callback of an element started before it cannot
    // move the index of the view's next run.
    uint64_t m_run = 0;
    bool m_readingPause = false;     // the pause before the end panel runs
    bool m_endPanelShowing = false;  // the end panel has been started
};

}  // namespace Vendra::UI::Scenes
