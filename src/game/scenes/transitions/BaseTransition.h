#pragma once
// BaseTransition: the change of one view to the next inside a phase. A ViewElement adds one of
// these to its node for the duration of a single change (AddTransitionComponent) and removes it
// on its next Show or Hide; the phase builds one tween sequence per change and hands it to the
// view going out (InitHide) and then to the view coming in (InitShow), each inserting its tweens.
//
//   type                | InitShow (view coming in)            | InitHide (view going out)
//   --------------------+--------------------------------------+-------------------------------
//   BaseTransition      | activate the view's node             | nothing
//   AlphaTransition     | activate; images, then texts, fade   | every graphic fades to 0; back
//                       | in from 0 (clouds and texts that     | to alpha 1 once the sequence
//                       | play their own entrance left alone)  | ends or is killed
//   FromLeftTransition  | activate; slide in from x = -width   | slide out to x = +width, back
//                       |                                      | to x 0 at the end
//   FromRightTransition | activate; slide in from x = +width   | slide out to x = -width, back
//                       |                                      | to x 0 at the end
//
// While the slides move the views, only the backdrops show both at once: the figures (everything
// in front of the backdrop, see ViewFades) of the view going out fade out over the first
// kFigureFadeShare of the change, those of the view coming in fade in over the last, so a
// character in both views is never seen twice.
//
// The width is the screen width in canvas units (UIManager::ScreenSize().x). No tween sets an
// ease, so the tween engine's default applies; the moves do not snap to whole units.
//
// Who calls it: ViewElement::InitShow / InitHide, from ScenePhase::SetView.
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI::Scenes::Transitions {

class BaseTransition : public engine::Component {
public:
    static constexpr float kFigureFadeShare = 0.35f;

    // The view comes in: `seq` is the change's sequence, `transitionTime` its length in seconds.
    virtual void InitShow(engine::SequenceHandle& seq, float transitionTime);
    // The view goes out.
    virtual void InitHide(engine::SequenceHandle& seq, float transitionTime);

    // The screen width in canvas units: UIManager's ScreenSize; without a menu manager (a level
    // played on its own, a test) the device screen's width in pixels, 1920 without a device.
    static float ScreenWidth();

    static void RegisterType(engine::TypeBuilder<BaseTransition>& type);

protected:
    // The two slides share one shape and differ only in their side: the view comes in from
    // anchored x = `fromX` to 0, or goes out to x = `toX` and is put back at 0 once the change
    // ends. Only x moves; y stays where it is.
    void SlideIn(engine::SequenceHandle& seq, float transitionTime, float fromX);
    void SlideOut(engine::SequenceHandle& seq, float transitionTime, float toX);
};

}  // namespace Vendra::UI::Scenes::Transitions
