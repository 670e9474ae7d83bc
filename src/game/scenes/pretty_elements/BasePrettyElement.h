#pragma once
// BasePrettyElement: the base of a view's animated elements (texts written word by word, speech
// clouds, pop-ups, entering pictures, answer buttons). A ViewElement plays its elements one after
// another: it calls Show(callback) on one, and the element calls `callback` exactly once when its
// entrance has ended, which starts the next one.
//
// Who calls what: the view calls Init once per level, Show for the element at its current index,
// InstantComplete on every element when the player skips and ResetElement whenever the view is
// reset or hidden. TranslatedText also calls a PrettyText's Init after every refresh.
//
// Kill-with-completion contract, which makes one skip complete a whole view: InstantComplete and
// ResetElement first kill the running entrance with completion, so a running entrance finishes
// first (its Show callback and complete listeners run once), and only then set their own end
// state. On an element that is not entering (never shown, or already finished) nothing runs.
//
//   state    | entered by                               | IsBusy
//   ---------+------------------------------------------+-------
//   hidden   | Init, ResetElement                       | false
//   entering | Show                                     | true
//   shown    | the entrance's end, InstantComplete      | false
//
// Show on an element that is still entering replaces the entrance without ending the old one (the
// view never does this).
#include <functional>

#include "engine/events/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI::Scenes::PrettyElements {

class BasePrettyElement : public engine::Component {
public:
    bool IsBusy() const { return m_isBusy; }
    void SetIsBusy(bool busy) { m_isBusy = busy; }
    // The entrance of the latest Show (a weak handle; inactive once it has ended).
    const engine::SequenceHandle& PrettyTween() const { return m_PrettyTween; }
    void SetPrettyTween(engine::SequenceHandle tween) { m_PrettyTween = std::move(tween); }

    // Bound in content; code may add runtime listeners too.
    engine::ListenerList<>& PrettyElementStartListeners() { return m_PrettyElementStartListeners; }
    engine::ListenerList<>& PrettyElementCompleteListeners() {
        return m_PrettyElementCompleteListeners;
    }

    // Prepares the hidden start state. The base does nothing.
    virtual void Init() {}
    // Plays the entrance; `callback` runs once when it ends, then the complete listeners. The base
    // runs the start listeners and builds m_OnCompleted; every kind calls it first.
    virtual void Show(std::function<void()> callback);
    // Jumps to the fully shown state.
    virtual void InstantComplete();
    // Returns to the hidden start state.
    virtual void ResetElement();

    static void RegisterType(engine::TypeBuilder<BasePrettyElement>& type);

protected:
    // A new, empty sequence on the world's tween engine, linked to this element so that it dies
    // with it. An empty handle (every call a no-op) when the element is in no world.
    engine::SequenceHandle NewSequence();
    // The completion handler the entrances of the answer, cloud, entering element and pop-up
    // share: the callback first, then the element stops being busy.
    void FinishEntrance();

    engine::ListenerList<> m_PrettyElementStartListeners;
    engine::ListenerList<> m_PrettyElementCompleteListeners;
    engine::SequenceHandle m_PrettyTween;
    std::function<void()> m_OnCompleted;

private:
    bool m_isBusy = false;
};

}  // namespace Vendra::UI::Scenes::PrettyElements
