#pragma once
// ScenePhase: one phase of a level's story (the intro, or the playing out of one answer): an
// ordered list of views and, between each two, the transition of that change. The player steps
// through it with the play screen's next and back controls (through the level controller).
//
// The one stepping rule, SetView(target) (target clamped to the views): each tap does exactly
// one of
//
//   current view                         | what the tap does
//   -------------------------------------+--------------------------------------------------
//   coming in (a change is running)      | ends the change at once: old view hidden, new shown
//   shown, elements still playing        | completes every element of the view at once
//   completed, target is the current one | nothing
//   completed, target is another view    | starts the change towards the target (0.75 s)
//
// The change uses Transitions[i] between view i and view i + 1, in both directions, except that
// going back across FromRight slides as FromLeft (the views move the other way). The target is
// current as soon as the change starts; it is IsShown once the change's sequence has ended, when
// the old view is hidden and the new one shown (and starts its first element).
//
// Who calls it: the level controller (Init, Show, NextScreen, PreviousScreen, IsCompleted,
// GetCurrentViewElement, HidePrevious, Reset); the next control (IsCompleted,
// GetCurrentViewElement). IsFirst, SkipViewElementTransition and ValidateTransitions are for
// content and tools.
//
// Reset first ends a change that is still running, so that it cannot finish later and show its
// view over the phase that plays next.
//
// A Transitions list shorter than the views is a content fault: a change with no entry of its
// own uses Alpha, with a warning line, rather than reading past the list. Empty view entries
// (references that did not resolve) are skipped where a view is called.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"
#include "game/scenes/transitions/EViewTransition.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI::Scenes {

class LevelController;
class ViewElement;

using EViewTransition = Transitions::EViewTransition;

class ScenePhase : public engine::Component {
public:
    // Most surplus or missing entries ValidateTransitions repairs before it gives up.
    static constexpr int kMaxRepairs = 100;

    bool IsIntro = false;                                // content
    std::vector<engine::Ref<ViewElement>> ViewElements;  // content, in order
    std::vector<EViewTransition> Transitions;            // content: entry i between views i and i+1

    // The length of every change of the phase (not settable in content).
    float ViewTransitionTime() const { return viewTransitionTime; }
    int32_t CurrentViewId() const { return m_currentViewId; }
    bool Inited() const { return m_inited; }
    // The running or last change.
    const engine::SequenceHandle& TransitionTween() const { return m_TransitionTween; }

    // Prepares every view once (scaled to the level and hidden); later calls do nothing.
    void Init(const LevelController* levelController);
    // Starts at the first view. An empty phase writes "Scene phase is empty!" and does nothing.
    void Show();
    // The current view is the last one and it has completed.
    bool IsCompleted() const;
    // The stepping rule (table above).
    void SetView(int targetId);
    void NextScreen();
    void PreviousScreen();
    // SetView towards `targetId` (clamped) until that view is shown: the views on the way are
    // completed and their changes ended at once. Its own elements then play as usual.
    void JumpToView(int targetId);
    bool IsFirst() const { return m_currentViewId == 0; }
    // The current view; null when the phase has none.
    ViewElement* GetCurrentViewElement() const;
    // Hides the phase's last view (the answers view, when an answer leaves the intro).
    void HidePrevious();
    // Ends a running change at once, then ResetView of every view, in order.
    void Reset();
    // Ends the running change at once.
    void SkipViewElementTransition();
    // Writes "ValidateTranitions", then makes Transitions one entry shorter than the views:
    // appending Alpha or dropping entries from the end, giving up with "Fatal error" after 101.
    void ValidateTransitions();

    static void RegisterType(engine::TypeBuilder<ScenePhase>& type);

private:
    ViewElement* ViewAt(int32_t index) const;
    int32_t ViewCount() const { return static_cast<int32_t>(ViewElements.size()); }
    EViewTransition TransitionFor(int32_t fromId, bool forward) const;

    int32_t m_currentViewId = 0;
    const float viewTransitionTime = 0.75f;
    bool m_inited = false;
    engine::SequenceHandle m_TransitionTween;
};

}  // namespace Vendra::UI::Scenes
