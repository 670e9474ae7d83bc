#pragma once
// FromLeftTransition: the view coming in slides in from the left edge (anchored x from minus the
// screen width to 0), the view going out slides away to the right (to plus the screen width) and
// is put back at x 0 once the change ends, hidden. Both keep their y. Going back across a
// FromRight change uses this one, so the views move the other way.
//
// Who calls it: ViewElement (added for one change by AddTransitionComponent).
#include "game/scenes/transitions/BaseTransition.h"

namespace Vendra::UI::Scenes::Transitions {

class FromLeftTransition : public BaseTransition {
public:
    void InitShow(engine::SequenceHandle& seq, float transitionTime) override;
    void InitHide(engine::SequenceHandle& seq, float transitionTime) override;

    static void RegisterType(engine::TypeBuilder<FromLeftTransition>& type);
};

}  // namespace Vendra::UI::Scenes::Transitions
